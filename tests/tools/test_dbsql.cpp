// The SQL console: statements of the library's dialect run through the dataset client.
#include "pgtest.h"

#include <QProcess>

using namespace orbex::test;

namespace {

struct Outcome {
    int exitCode;
    QString out, err;
};

class Dbsql : public DatabaseTest {
protected:
    // Puts -d and the fixture's connection string ahead of the test's own arguments, so the child
    // process opens its own session on the same test database. Statements go in through stdin as
    // UTF-8, and both output streams are read back the same way.
    Outcome dbsql(const QStringList& args, const QString& input)
    {
        QProcess p;
        p.start(QStringLiteral(DBSQL_PATH),
                QStringList{QStringLiteral("-d"), QString::fromStdString(db->conninfo())} + args);
        p.write(input.toUtf8());
        // Ends the child's input. A child that reads up to the end of its input would otherwise
        // sit there until the 30-second limit below.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(Dbsql, PrintsRowsUnderAHeader)
{
    // The blank line separates the two statements, and the last one needs no terminator. An
    // expression without an alias is headed by its function name; columns are split by tabs, and
    // the null V leaves nothing after the tab.
    const Outcome r = dbsql({}, "select decode(1,1,'a','b') from dual\n\nselect 1 N, null V from dual");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "DECODE\na\nN\tV\n1\t\n");
}

TEST_F(Dbsql, RunsABlockWithABindValueAndItsCommit)
{
    pg->exec("create table orbex.t_console (id numeric, nome varchar2(40))");
    // The name holds an apostrophe and an accented letter, so it survives only if binding and
    // encoding both work. The block's semicolons split it into an insert and a commit, echoed
    // separately, and only the insert reports a row count.
    const Outcome r = dbsql({"--param", "NOME=d'Ávila", "--param", "ID:integer=7", "--show-rewrite"},
                        "BEGIN\n  INSERT INTO ORBEX.T_CONSOLE (ID, NOME) VALUES (:ID, :NOME);\n  COMMIT;\nEND;\n\n"
                        "select nome from orbex.t_console where id = :ID\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "-- INSERT INTO ORBEX.T_CONSOLE (ID, NOME) VALUES (:ID, :NOME)\n-- COMMIT\n1 row(s)\n"
                     "-- select nome from orbex.t_console where id = :ID\nNOME\nd'Ávila\n");
    // Committed: another session sees the row.
    EXPECT_EQ(pg->value("select nome from orbex.t_console where id = 7"), "d'Ávila");
}

TEST_F(Dbsql, ReportsTheServersErrorAndFails)
{
    const Outcome r = dbsql({}, "select * from nao_existe\n\nselect 2 X from dual\n");
    // One failed statement is enough for exit code 1, even though the one after it succeeds.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("relation \"nao_existe\" does not exist")) << r.err.toStdString();
    // The statements after a failure still run.
    EXPECT_EQ(r.out, "X\n2\n");
}

TEST_F(Dbsql, ABlankLineInsideATextOrACommentDoesNotEndTheStatement)
{
    pg->exec("create table orbex.t_console (id numeric, nome varchar2(60)); "
             "insert into orbex.t_console values (1, 'um'), (2, 'dois')");
    // Blank lines fall inside a quoted text, inside a block comment and after a line comment, and
    // only the last of these ends its statement. The output is therefore one updated row, the
    // count 2 and the value 4; the commented select 3 prints nothing.
    const Outcome r = dbsql({}, "update orbex.t_console set nome = 'linha\n\ndelete from orbex.t_console' where id = 1\n\n"
                                "/* a note\n\nselect 3 from dual */\nselect count(*) n from orbex.t_console -- rows\n\n"
                                "select 4 x from dual\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1 row(s)\nN\n2\nX\n4\n");
    // Both rows are still there, so the delete was stored as text and not run.
    EXPECT_EQ(pg->rows("select id, nome from orbex.t_console order by id"),
              (Rows{{"1", "linha\n\ndelete from orbex.t_console"}, {"2", "dois"}}));
}

}  // namespace
