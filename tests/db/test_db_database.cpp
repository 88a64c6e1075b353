// Named connections: registry, parameter list, borrowed and own sessions, transactions.
#include "db_fixture.h"

#include <QFile>

#include <libpq-fe.h>

using namespace orbex::db;
using namespace orbex::test;

// A plain TEST without the fixture, so the fixture's connection of the same name is not there to
// answer the lookups.
TEST(DbDatabase, RegistryAndParametersIgnoreCase)
{
    {
        Database data(QStringLiteral("Data_Base"));
        EXPECT_EQ(Database::find("DATA_BASE"), &data);
        EXPECT_EQ(Database::find("data_base"), &data);
        EXPECT_EQ(Database::find("Data_Base2"), nullptr);
        data.setParams({"LANGUAGE=3", "DEFAULT COMPANY=12", "language=9", "EMPTY="});
        EXPECT_EQ(data.param("Language"), "3");  // the first line wins
        EXPECT_EQ(data.param("default company"), "12");
        // A name with nothing after its equals sign is present with an empty text, while PASSWORD
        // has no line at all; hasParam is what tells the two cases apart.
        EXPECT_TRUE(data.hasParam("EMPTY"));
        EXPECT_EQ(data.param("EMPTY"), "");
        EXPECT_FALSE(data.hasParam("PASSWORD"));
        EXPECT_EQ(data.state(), Database::State::Closed);
        EXPECT_FALSE(data.inTransaction());
    }
    // The inner block has destroyed the connection, so its name must have left the registry too;
    // otherwise find would return a dangling pointer.
    EXPECT_EQ(Database::find("Data_Base"), nullptr);
}

// Lets go of the borrowed session in three ways, by detach, close and destruction, and after each
// one queries it directly to show that it is still open.
TEST_F(DbTest, BorrowedSessionSurvivesDetachCloseAndDestruction)
{
    int hookRuns = 0;
    // The fixture attached the session before this hook was set, so the counter covers the two
    // attach calls below.
    database->afterConnect = [&](Database&) { ++hookRuns; };
    EXPECT_EQ(database->state(), Database::State::Attached);
    EXPECT_EQ(database->handle(), session->get());

    auto q = items();
    q->open();
    database->detach();
    EXPECT_FALSE(q->active()) << "detaching closes the datasets";
    EXPECT_EQ(database->state(), Database::State::Closed);
    EXPECT_EQ(PQstatus(session->get()), CONNECTION_OK);
    // PQstatus reports only what libpq last knew of the connection, so a real query is needed to
    // prove that the server still answers.
    EXPECT_EQ(session->value("select count(*) from orbex_ven.t_item"), "3");

    database->attach(session->get());
    q->open();
    database->close();
    EXPECT_FALSE(q->active());
    EXPECT_EQ(session->value("select 1"), "1");

    database->attach(session->get());
    // The query outlives its connection here: q was closed above and is destroyed only at the end
    // of the test.
    database.reset();
    EXPECT_EQ(session->value("select 1"), "1");
    EXPECT_EQ(hookRuns, 0) << "attaching never runs afterConnect";
}

TEST_F(DbTest, OwnSessionOpensFromParametersAndRunsAfterConnect)
{
    // The borrowed session has to go first, or the query below would run on it instead of opening
    // one from the parameters.
    database->detach();
    database->setParams({QStringLiteral("USER NAME=compras"),
                         QStringLiteral("DATABASE NAME=%1").arg(QString::fromStdString(db->name())),
                         QStringLiteral("DEFAULT COMPANY=7")});
    std::vector<std::string> hook;
    // The hook runs a statement of its own while the connection is still being opened, so the
    // session must already accept statements by then. The single entry in `hook` afterwards shows
    // that this inner statement did not start a second opening.
    database->afterConnect = [&](Database& d) {
        hook.push_back("afterConnect");
        Query set;
        set.setSql("select pkg_orbex.set_empresa(:empresa) from dual");
        set.paramByName("empresa").setAsFloat(d.param("DEFAULT COMPANY").toDouble());
        set.execSql();
    };
    auto q = query("select pkg_orbex.get_empresa() empresa, current_user usuario from dual");
    q->open();  // needs the connection while closed
    EXPECT_EQ(database->state(), Database::State::Own);
    EXPECT_EQ(hook, std::vector<std::string>{"afterConnect"});
    // The 7 travels from the parameter list through the hook into the session, so reading it back
    // shows that the hook finished before the query that caused the opening was run.
    EXPECT_EQ(q->fieldByName("EMPRESA").asInteger(), 7);
    EXPECT_EQ(q->fieldByName("usuario").asString(), "compras");
    EXPECT_NE(database->handle(), session->get());

    database->close();
    EXPECT_FALSE(q->active());
    EXPECT_EQ(database->state(), Database::State::Closed);
    EXPECT_EQ(PQstatus(session->get()), CONNECTION_OK);

    database->setParams({QStringLiteral("DATABASE NAME=no_such_database_here")});
    try {
        database->open();
        FAIL() << "opened a database that does not exist";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("no_such_database_here")) << e.what();
    }
    EXPECT_EQ(database->state(), Database::State::Closed);
    // Still the one entry from the successful opening: a failed one never reaches the hook.
    EXPECT_EQ(hook.size(), 1u);
}

TEST_F(DbTest, TransactionStateComesFromTheServer)
{
    auto insert = query("insert into orbex_ven.t_item (id, nome) values (:id, :nome)");
    insert->paramByName("id").setAsInteger(10);
    insert->paramByName("nome").setAsString("Touro");

    database->startTransaction();
    EXPECT_TRUE(database->inTransaction());
    insert->execSql();
    EXPECT_EQ(insert->rowsAffected(), 1);
    database->rollback();
    EXPECT_FALSE(database->inTransaction());
    // `cell` reads through the separate `pg` connection, which sees only committed rows.
    EXPECT_EQ(cell("select count(*) from orbex_ven.t_item where id = 10"), "0");

    database->startTransaction();
    // The same query runs again with the parameter values set before the rollback.
    insert->execSql();
    database->commit();
    EXPECT_EQ(cell("select nome from orbex_ven.t_item where id = 10"), "Touro");

    // A transaction begun by someone else on the borrowed session counts too.
    PQclear(PQexec(session->get(), "begin"));
    // This begin goes straight to libpq, past startTransaction, so a flag kept by that method
    // would miss it. The rollback below must end such a transaction too.
    EXPECT_TRUE(database->inTransaction());
    database->rollback();
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(DbTest, OwnSessionTakesCredentialsFromTheParameters)
{
    // The password of `compras` from the cluster's password file, which is then hidden.
    QFile passFile(qEnvironmentVariable("PGPASSFILE"));
    ASSERT_TRUE(passFile.open(QIODevice::ReadOnly));
    QString password;
    // The prefix is 14 characters long, so mid(14) leaves just the password. With several matching
    // lines the last one is taken.
    for (const QByteArray& line : passFile.readAll().split('\n'))
        if (line.startsWith("*:*:*:compras:")) password = QString::fromUtf8(line.mid(14));
    ASSERT_FALSE(password.isEmpty());
    const QByteArray savedPassFile = qgetenv("PGPASSFILE");
    // With the file hidden, libpq cannot find the password by itself, so the successful open below
    // must have used the PASSWORD parameter. The file stays hidden until that open is done,
    // because libpq looks for it while connecting.
    qputenv("PGPASSFILE", "/dev/null");

    database->detach();
    const QString base = QStringLiteral("DATABASE NAME=%1").arg(QString::fromStdString(db->name()));
    database->setParams({"USER NAME=compras", "PASSWORD=wrong", base,
                         "SERVER NAME=" + qEnvironmentVariable("PGHOST")});
    EXPECT_THROW(database->open(), DatabaseError);
    EXPECT_EQ(database->state(), Database::State::Closed);
    database->setParams({"USER NAME=compras", "PASSWORD=" + password, base,
                         "SERVER NAME=" + qEnvironmentVariable("PGHOST")});
    database->open();
    qputenv("PGPASSFILE", savedPassFile);
    EXPECT_EQ(database->state(), Database::State::Own);
    auto who = query("select current_user u from dual");
    who->open();
    EXPECT_EQ(who->fieldByName("U").asString(), "compras");
}
