// Demo host: plays the suite's main program around the plug-in.
// Without a display it runs offscreen, saves a picture of every window it opens and exits:
// 0 when every screen opened, 1 when a window waited for an answer or the session was lost.
#include "HostOptions.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "ModalWatch.h"
#include "PluginLibrary.h"
#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool chooseOffscreen()
{
    if (std::getenv("QT_QPA_PLATFORM")) return QByteArray(std::getenv("QT_QPA_PLATFORM")) == "offscreen";
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return false;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

void report(const QStringList& files)
{
    for (const QString& f : files) std::printf("orbex_demo_host: saved %s\n", qPrintable(f));
}

// The object names of the screens the exports open.
const QStringList kScreenNames = {QStringLiteral("F_ParametrosCompraGado"), QStringLiteral("F_LotesRastreadosD7")};

// Offscreen: open each requested screen and picture every window; the modal watch closes
// modal ones.
void runOffscreen(HostWindow& window, const HostOptions& o, PluginLibrary& plugin)
{
    report(saveNewWindows(o.screenshotDir));
    const QStringList screens = o.open.isEmpty() ? QStringList{"parametros", "lotes"} : o.open;
    for (const QString& s : screens) {
        const bool available = plugin.loaded() && (s == "parametros" ? plugin.parametrosCompraGado : plugin.lotesRastreados);
        if (!available) {
            std::printf("orbex_demo_host: screen '%s' is not available in this build of the library\n", qPrintable(s));
            continue;
        }
        window.openScreen(s, o.modal);
        QApplication::processEvents();
        report(saveNewWindows(o.screenshotDir));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool offscreen = chooseOffscreen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orbex_demo_host"));
    HostOptions o = parseHostOptions(QApplication::arguments());
    if (offscreen && o.screenshotDir.isEmpty()) o.screenshotDir = QDir::current().filePath("screenshots");

    // Offscreen, a modal window that waits for an answer is reported and closed.
    std::unique_ptr<ModalWatch> watch;
    if (offscreen) watch = std::make_unique<ModalWatch>(o.screenshotDir, kScreenNames);

    HostSession session;
    if (!session.open(o.user, o.database)) {
        std::fprintf(stderr, "orbex_demo_host: cannot log in as %s: %s\n", qPrintable(o.user), qPrintable(session.lastError()));
        return 1;
    }
    if (!session.setCompany(o.company)
        || !session.leaveParameters({{"USER NAME", o.user.toUpper()},
                                     {"SERVER NAME", QString::fromLocal8Bit(qgetenv("PGHOST"))},
                                     {"DATABASE NAME", o.database},
                                     {"LANGUAGE", QString::number(o.language)},
                                     {"DEFAULT COMPANY", QString::number(o.company)}})) {
        std::fprintf(stderr, "orbex_demo_host: cannot prepare the session: %s\n", qPrintable(session.lastError()));
        return 1;
    }

    PluginLibrary plugin;
    const QString path = o.plugin.isEmpty() ? QDir(QApplication::applicationDirPath()).filePath(ORBEX_PLUGIN_FILE) : o.plugin;
    if (plugin.load(path)) {
        try {
            plugin.dbSync(nullptr, session.handle(), nullptr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orbex_demo_host: DBSync failed: %s\n", e.what());
            return 1;
        }
    } else std::fprintf(stderr, "orbex_demo_host: library not loaded (%s): %s\n", qPrintable(path), qPrintable(plugin.error()));

    int status = 0;
    {
        HostWindow window(o, plugin, session.userName(), session.companyName(o.company));
        window.show();
        if (offscreen) {
            runOffscreen(window, o, plugin);
            std::printf("orbex_demo_host: screenshots in %s\n", qPrintable(o.screenshotDir));
            if (session.lost()) {
                std::fprintf(stderr, "orbex_demo_host: the database session was lost: %s\n",
                             qPrintable(session.connectionError()));
                status = 1;
            }
            if (watch->failed()) {
                std::fprintf(stderr, "orbex_demo_host: the offscreen run needed an answer that nobody could give\n");
                status = 1;
            }
        } else {
            QTimer::singleShot(0, [&] {
                for (const QString& s : o.open) window.openScreen(s, o.modal);
            });
            status = app.exec();
        }
    }
    plugin.unload();  // LibExit before the library goes, then the host's session closes
    return status;
}
