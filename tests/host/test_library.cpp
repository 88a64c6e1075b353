// The library's life: singletons, showing screens and the clock check.
#include "HostTest.h"

#include "framework/BaseForm.h"
#include "host/DataModuleLibrary.h"
#include "plugin/Library.h"
#include "plugin/TF_Erro.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

using namespace orbex;
using host::LibraryApplication;
using orbex::test::HostTest;

namespace {

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

TEST(Library, StartUpAndExitWithoutDBSync)
{
    // A default-constructed QLocale takes the application's default at this moment. It is read
    // before startUp so that the comparison below can reveal a change.
    const QLocale hostLocale;
    LibraryApplication::startUp({});
    // An empty list still creates the error form and the data module; the list only adds
    // singletons to these two.
    ASSERT_TRUE(host::F_Erro);
    ASSERT_TRUE(host::DataModule_Library);
    // The library's windows format the short date as "dd/mm/yyyy"; the host's default stays.
    EXPECT_EQ(host::F_Erro->locale().toString(QDate(2026, 3, 4), QLocale::ShortFormat), "04/03/2026");
    EXPECT_EQ(QLocale(), hostLocale);
    LibraryApplication::libExit();
    // libExit clears the global pointers as well as freeing the objects, which is what makes the
    // second call harmless.
    EXPECT_FALSE(host::F_Erro);
    EXPECT_FALSE(host::DataModule_Library);
    LibraryApplication::libExit();  // nothing is freed twice
}

TEST(Library, SingletonsAreCreatedAndFreedInOrder)
{
    QStringList log;
    QWidget* first = nullptr;
    // The entry carries the address of the pointer and a factory that creates the object. libExit
    // uses the address to null `first` again, as the last check shows.
    LibraryApplication::startUp({{&first, nullptr, [&] {
                                      log << "first";
                                      first = new QWidget;
                                      QObject::connect(first, &QObject::destroyed, [&] { log << "first freed"; });
                                      return first;
                                  }}});
    // These two objects exist only after startUp, so their signals are connected here and not in
    // the list above.
    QObject::connect(host::F_Erro, &QObject::destroyed, [&] { log << "F_Erro freed"; });
    QObject::connect(host::DataModule_Library, &QObject::destroyed, [&] { log << "DataModule freed"; });
    LibraryApplication::libExit();
    // The listed singleton goes first and the data module last, so the module is still there while
    // the windows are destroyed.
    EXPECT_EQ(log, (QStringList{"first", "first freed", "F_Erro freed", "DataModule freed"}));
    EXPECT_FALSE(first);
}

class ExibeTelaTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Start each case early in a second, so the server's clock (to the second) and the
        // simulated local one are read within the same second.
        while (QTime::currentTime().msec() > 200) QThread::msleep(10);
    }
    void TearDown() override
    {
        // localClock is static and outlives the test. The simulated one holds `this`, so the real
        // clock has to be put back before the fixture goes away.
        LibraryApplication::localClock = [] { return QDateTime::currentDateTime(); };
        HostTest::TearDown();
    }
    // The local clock `offset` seconds away from the server's.
    void localClockOffset(qint64 offset)
    {
        // The server is asked at every call, not once here, so the simulated difference stays at
        // `offset` however long the test has been running.
        LibraryApplication::localClock = [this, offset] {
            return QDateTime::fromString(QString::fromStdString(*pg->value("select to_char(sysdate(), 'YYYY-MM-DD HH24:MI:SS')")),
                                         "yyyy-MM-dd HH:mm:ss")
                .addSecs(offset);
        };
    }
    // Shows a new screen modally; true when it appeared (it is closed at once).
    bool shownModally(QPointer<ui::Form>& screen)
    {
        bool shown = false;
        screen = ui::createForm<framework::TF_Single_Form5>(nullptr);
        // ExibeTela blocks while a modal screen is open, so the closing has to be scheduled
        // beforehand. Comparing with `screen` keeps another modal window from counting as the
        // screen.
        QTimer::singleShot(50, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m == screen.data()) {
                shown = true;
                m->close();
            }
        });
        LibraryApplication::ExibeTela(screen, true);
        return shown;
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(ExibeTelaTest, ModalClockBoundaryBothWays)
{
    struct Case { qint64 localMinusServer; bool shown; };
    // The limit is three hours and includes its end: 10800 seconds either way still shows the
    // screen, 10801 refuses it with the warning.
    const Case cases[] = {{-3 * 3600, true}, {-3 * 3600 - 1, false}, {3 * 3600, true}, {3 * 3600 + 1, false}};
    for (const Case& c : cases) {
        localClockOffset(c.localMinusServer);
        // The warning has to be announced before the screen is shown; the accepted cases announce
        // none, so there it would be unexpected.
        if (!c.shown) dialogs.expectMessage(ui::MessageKind::Warning, kClockWarning);
        QPointer<ui::Form> screen;
        EXPECT_EQ(shownModally(screen), c.shown) << c.localMinusServer;
        EXPECT_FALSE(screen) << "a modal screen is freed when the export returns";
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        while (QTime::currentTime().msec() > 200) QThread::msleep(10);
    }
}

TEST_F(ExibeTelaTest, ModelessScreensIgnoreTheClockAndLiveUntilUnload)
{
    LibraryApplication::startUp({});
    // A full day is far beyond the three hours a modal screen tolerates, yet both screens appear
    // and no message is recorded.
    localClockOffset(24 * 3600);
    QPointer<ui::Form> a = ui::createForm<framework::TF_Single_Form5>(nullptr);
    QPointer<ui::Form> b = ui::createForm<framework::TF_Single_Form5>(nullptr);
    LibraryApplication::ExibeTela(a, false);
    LibraryApplication::ExibeTela(b, false);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    a->close();  // closing hides
    QApplication::processEvents();
    // The QPointer would be null had closing destroyed the screen. It stays alive until libExit
    // frees it together with the one still visible.
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isVisible());
    LibraryApplication::libExit();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
