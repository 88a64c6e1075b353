// The plug-in as a host uses it: dlopen, then its four exports in order on a real session.
#include "pgtest.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

using namespace orbex::test;

namespace {

using DBSyncFn = void (*)(void*, PGconn*, void*);
using ScreenFn = void (*)(void*, unsigned int);
using ExitFn = void (*)();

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

}  // namespace
