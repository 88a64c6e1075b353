// The demo host run offscreen, as scripts/demo.sh runs it: when its session is killed at a
// step of the way, it ends with a message saying why and a non-zero exit instead of waiting
// for a click that cannot come.
#include "pgtest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

using namespace orbex::test;

namespace {

struct KillCase {
    const char* name;
    const char* lockedTable;  // the host's session waits for it: that is where it is killed
    const char* message;      // what the host says on stderr
};

class DemoHostKilledTest : public DatabaseTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DemoHostKilledTest, EndsWithAMessageAndAFailure)
{
    const KillCase& c = GetParam();
    auto locker = db->connect();
    locker->exec("begin");
    locker->exec(std::string("lock table ") + c.lockedTable + " in access exclusive mode");

    QTemporaryDir shots;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(ORBEX_DEMO_HOST_PATH, {"--database", QString::fromStdString(db->name()), "--user", "compras", "--open",
                                      "parametros", "--screenshots", shots.path()});
    ASSERT_TRUE(host.waitForStarted(10000));

    // Once the host's session waits for the lock, the server ends it.
    Cell killed;
    for (int wait = 0; wait < 600 && !killed; ++wait) {
        killed = pg->value("select max(pg_terminate_backend(pid)::text) from pg_stat_activity "
                           "where application_name = 'orbex_demo_host' and wait_event_type = 'Lock' "
                           "and datname = current_database()");
        if (!killed) QThread::msleep(50);
        ASSERT_EQ(host.state(), QProcess::Running) << host.readAllStandardError().toStdString();
    }
    ASSERT_EQ(killed, Cell("true")) << "the host never waited for " << c.lockedTable;
    locker->exec("rollback");

    const bool finished = host.waitForFinished(60000);
    const std::string out = host.readAllStandardOutput().toStdString();
    const std::string err = host.readAllStandardError().toStdString();
    if (!finished) host.kill(), host.waitForFinished(5000);
    ASSERT_TRUE(finished) << "the host hangs\n" << out << err;
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1) << out << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DemoHostKilledTest,
    ::testing::Values(
        // While leaving its parameters for the library, before the library is loaded.
        KillCase{"PreparingTheSession", "orbex_sessao.orbex_session", "cannot prepare the session"},
        // While the list screen reads its rows: the error form appears and is answered by nobody.
        KillCase{"OpeningAScreen", "orbex_pec.parametros",
                 "a window waits for an answer that cannot be given offscreen"}),
    [](const auto& info) { return std::string(info.param.name); });

// With its session alive the modal screen is pictured, closed, and the run ends well.
TEST_F(DatabaseTest, DemoHostRunsCleanlyWithItsSessionAlive)
{
    QTemporaryDir shots;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(ORBEX_DEMO_HOST_PATH, {"--database", QString::fromStdString(db->name()), "--user", "compras", "--open",
                                      "parametros", "--modal", "--screenshots", shots.path()});
    ASSERT_TRUE(host.waitForFinished(60000)) << "the host hangs";
    const std::string err = host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitCode(), 0) << err;
    EXPECT_EQ(err.find("orbex_demo_host:"), std::string::npos) << err;
    EXPECT_NE(host.readAllStandardOutput().indexOf("F_ParametrosCompraGado.png"), -1);
}

}  // namespace
