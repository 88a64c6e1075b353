// The plug-in as a host uses it: dlopen, then its four exports in order on a real session.
#include "pgtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

using namespace orbex::test;

namespace {

using DBSyncFn = void (*)(void*, PGconn*, void*);
using ScreenFn = void (*)(void*, unsigned int);
using ExitFn = void (*)();

// The library as a host holds it: loaded, its four exports looked up, unloaded at the end.
struct Plugin {
    Plugin()
    {
        library = dlopen(ORBEX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
        parametros = reinterpret_cast<ScreenFn>(dlsym(library, "Ex_F_ParametrosCompraGado"));
        lotes = reinterpret_cast<ScreenFn>(dlsym(library, "Ex_F_LotesRastreadosD7"));
        libExit = reinterpret_cast<ExitFn>(dlsym(library, "LibExit"));
    }
    bool ready() const { return library && dbSync && parametros && lotes && libExit; }
    int unload()
    {
        void* loaded = std::exchange(library, nullptr);
        return loaded ? dlclose(loaded) : 0;
    }
    ~Plugin()
    {
        if (library) dlclose(library);
    }
    void* library = nullptr;
    DBSyncFn dbSync = nullptr;
    ScreenFn parametros = nullptr, lotes = nullptr;
    ExitFn libExit = nullptr;
};

QWidget* windowNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

int windowsNamed(const QString& name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == name && w->isVisible();
    return n;
}

TEST_F(DatabaseTest, HostLoadsThePluginAndCallsItsExportsInOrder)
{
    auto host = db->connect("compras");
    host->exec("select pkg_orbex.set_empresa(2)");
    host->exec("insert into orbex.orbex_session (name, c_value, n_value) values "
               "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2), ('HOST_ONLY', 'x', 3)");

    void* library = dlopen(ORBEX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto parametros = reinterpret_cast<ScreenFn>(dlsym(library, "Ex_F_ParametrosCompraGado"));
    auto lotes = reinterpret_cast<ScreenFn>(dlsym(library, "Ex_F_LotesRastreadosD7"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && parametros && lotes && libExit);

    dbSync(nullptr, host->get(), nullptr);
    EXPECT_EQ(host->rows("select name from orbex.orbex_session"), (Rows{{"HOST_ONLY"}}));

    // Only the lowest byte of the flag counts: 0x100 is modeless.
    parametros(nullptr, 0x100);
    lotes(nullptr, 0);
    lotes(nullptr, 0);
    EXPECT_EQ(windowsNamed("F_ParametrosCompraGado"), 1);
    EXPECT_EQ(windowsNamed("F_LotesRastreadosD7"), 2);

    // The modal screen may take a while to appear on a busy machine: poll until it does.
    bool shownModally = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            poll.stop();
            shownModally = m->objectName() == "F_ParametrosCompraGado";
            m->close();
        }
    });
    poll.start();
    parametros(nullptr, 1);
    poll.stop();
    EXPECT_TRUE(shownModally);
    QApplication::processEvents();
    EXPECT_EQ(windowsNamed("F_ParametrosCompraGado"), 1) << "the modal instance is gone";

    // The borrowed session is still the host's.
    EXPECT_EQ(host->value("select pkg_orbex.get_empresa()"), "2");
    libExit();
    QApplication::processEvents();
    EXPECT_EQ(windowsNamed("F_ParametrosCompraGado") + windowsNamed("F_LotesRastreadosD7"), 0);
    EXPECT_EQ(host->value("select 1"), "1");

    // After LibExit nothing of the library is left behind in the host's event loop.
    EXPECT_EQ(dlclose(library), 0);
    QWidget afterUnload;
    afterUnload.show();
    QApplication::processEvents();
}

// A host may load, unload and load the library again in one process: each round starts it,
// opens its screens, ends it and unloads it, and the host's event loop goes on afterwards.
TEST_F(DatabaseTest, TheLibraryLoadsAgainAfterLibExitAndUnload)
{
    auto host = db->connect("compras");
    host->exec("select pkg_orbex.set_empresa(2)");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        host->exec("insert into orbex.orbex_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '1', 1)");
        Plugin plugin;
        ASSERT_TRUE(plugin.ready()) << dlerror();
        plugin.dbSync(nullptr, host->get(), nullptr);
        plugin.parametros(nullptr, 0);
        plugin.lotes(nullptr, 0);
        EXPECT_EQ(windowsNamed("F_ParametrosCompraGado"), 1);
        EXPECT_EQ(windowsNamed("F_LotesRastreadosD7"), 1);
        plugin.libExit();
        QApplication::processEvents();
        EXPECT_EQ(windowsNamed("F_ParametrosCompraGado") + windowsNamed("F_LotesRastreadosD7"), 0);
        EXPECT_EQ(plugin.unload(), 0);
        // Unloading leaves the code mapped: what Qt still points at stays valid.
        void* resident = dlopen(ORBEX_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_TRUE(resident) << "the library left memory on dlclose";
        if (resident) dlclose(resident);
        QWidget afterUnload;
        afterUnload.show();
        QApplication::processEvents();
        EXPECT_EQ(host->value("select 1"), "1");
    }
}

// The host's numbers and dates keep the host's own format through the library's whole
// life; the library's windows use the library's.
TEST_F(DatabaseTest, TheHostsLocaleStaysTheHostsBeforeAndAfterEveryExport)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto hostFormats = [] {
        const QDate day(2026, 1, 31);
        return QStringList{QLocale().toString(1234.5, 'f', 1), QLocale().toString(day, "d MMM yyyy"),
                           QLocale().toString(day, QLocale::ShortFormat)};
    };
    const QStringList hosts{"1,234.5", "31 Jan 2026", "1/31/26"};
    EXPECT_EQ(hostFormats(), hosts) << "before the load";

    auto host = db->connect("compras");
    Plugin plugin;
    ASSERT_TRUE(plugin.ready()) << dlerror();
    EXPECT_EQ(hostFormats(), hosts) << "after the load";
    plugin.dbSync(nullptr, host->get(), nullptr);
    EXPECT_EQ(hostFormats(), hosts) << "after DBSync";
    plugin.parametros(nullptr, 0);
    plugin.lotes(nullptr, 0);
    EXPECT_EQ(hostFormats(), hosts) << "after the screen exports";
    for (const char* name : {"F_ParametrosCompraGado", "F_LotesRastreadosD7"}) {
        QWidget* screen = windowNamed(name);
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->locale().toString(1234.5, 'f', 1), "1.234,5") << name;
        EXPECT_EQ(screen->locale().toString(QDate(2026, 1, 31), QLocale::ShortFormat), "31/01/2026") << name;
        // Its controls inherit it (pop-up menus are windows of their own and show no values).
        for (QWidget* control : screen->findChildren<QWidget*>()) {
            if (control->isWindow()) continue;
            EXPECT_EQ(control->locale(), screen->locale()) << name << " " << control->objectName().toStdString();
        }
    }
    bool modalShown = false;
    QTimer::singleShot(100, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            modalShown = true;
            EXPECT_EQ(hostFormats(), hosts) << "while a modal screen runs";
            m->close();
        }
    });
    plugin.parametros(nullptr, 1);
    EXPECT_TRUE(modalShown);
    plugin.libExit();
    QApplication::processEvents();
    EXPECT_EQ(hostFormats(), hosts) << "after LibExit";
    EXPECT_EQ(plugin.unload(), 0);
    EXPECT_EQ(hostFormats(), hosts) << "after the unload";
    QLocale::setDefault(previous);
}

// The clock warning of a modal screen speaks the language the host chose, with the real
// translation table of the list screen.
TEST_F(DatabaseTest, TheClockWarningSpeaksTheHostsLanguage)
{
    auto host = db->connect("compras");
    host->exec("insert into orbex.orbex_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    // The server's clock more than 3 hours away from the local one.
    const bool localEastOfUtc = QDateTime::currentDateTime().offsetFromUtc() >= 0;
    host->exec(std::string("set orafce.timezone = '") + (localEastOfUtc ? "Etc/GMT+10" : "Etc/GMT-12") + "'");
    Plugin plugin;
    ASSERT_TRUE(plugin.ready()) << dlerror();
    plugin.dbSync(nullptr, host->get(), nullptr);

    QString title, text;
    QStringList buttons;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        box->buttons().constFirst()->click();
    });
    watch.start();
    plugin.parametros(nullptr, 1);
    watch.stop();
    EXPECT_EQ(text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(title, "Warning");
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_FALSE(windowNamed("F_ParametrosCompraGado")) << "the screen is refused";
    plugin.libExit();
    QApplication::processEvents();
}

}  // namespace
