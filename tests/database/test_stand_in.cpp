// The stand-in suite database: session state, user rights, error messages and catalogs.
#include "pgtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace orbex::test;

namespace {

// Checks a PostgreSQL database that answers Oracle-style SQL, through the functions, views and
// catalogs that client code calls. The tests share one pattern: the fixture's connection pg
// prepares tables, rows and roles, and db->connect opens further sessions under a named user to
// see what that user sees. Results come back as text, with std::nullopt for an SQL null, so
// numbers and booleans are compared as strings such as "1" or "t". Much of the state under test
// belongs to a session, so it matters which connection runs a statement and when that connection
// was opened.
class StandIn : public DatabaseTest {};

TEST_F(StandIn, OracleCompatibilityLayerAnswers)
{
    EXPECT_EQ(pg->value("select 1 from dual"), "1");
    EXPECT_EQ(pg->value("select decode(1, 1, 'a', 'b') from dual"), "a");
    // Plain PostgreSQL gives null when either side of || is null; here the null must count as
    // empty text, as in Oracle.
    EXPECT_EQ(pg->value("select 'a'::varchar2 || null::varchar2 from dual"), "a");
    // 05/11 is a valid date whether read day first or month first, so the November result proves
    // that the format mask was followed.
    EXPECT_EQ(pg->value("select to_char(to_date('05/11/2026', 'dd/mm/yyyy'), 'YYYY-MM-DD') from dual"),
              "2026-11-05");
    // Text dates are read day first, as the library writes them.
    EXPECT_EQ(pg->value("select to_char('05/11/2026'::date, 'YYYY-MM-DD')"), "2026-11-05");
    // orafce's SYSDATE follows the server's zone.
    EXPECT_EQ(pg->value("select abs(extract(epoch from (sysdate()::timestamp - localtimestamp(0)))) < 5"),
              "t");
}

TEST_F(StandIn, CurrentCompanyLivesInTheSession)
{
    // Opened before any company is set, so the null it reads later comes from separation between
    // two live sessions and not from connecting late.
    auto other = db->connect("compras");
    // Before the first set_empresa the company is null, not zero or a default.
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa()"), std::nullopt);
    pg->exec("select pkg_orbex.set_empresa(2)");
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa() from dual"), "2");
    // Survives transactions of the same session, invisible to another session.
    pg->exec("begin; select 1; commit");
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa()"), "2");
    EXPECT_EQ(other->value("select pkg_orbex.get_empresa()"), std::nullopt);
    // The reverse direction: a write in the other session must leave this one's 2 in place.
    other->exec("select pkg_orbex.set_empresa(3)");
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa()"), "2");
}

TEST_F(StandIn, RestrictionsComeFromTheUsersTable)
{
    // The three flags are text as the getters return them: "1" forbids the operation and "0"
    // allows it.
    struct Case { const char* user; const char* ins; const char* upd; const char* del; };
    for (const Case& c : {Case{"compras", "0", "0", "0"}, Case{"consulta", "1", "1", "1"}}) {
        auto conn = db->connect(c.user);
        Row r = conn->rows("select pkg_orbex.get_no_insert(), pkg_orbex.get_no_update(), "
                           "pkg_orbex.get_no_delete() from dual").at(0);
        EXPECT_EQ(r, (Row{c.ins, c.upd, c.del})) << c.user;
    }
    // The table holds the user name in capitals, while the login name passed to connect is in
    // lower case.
    pg->exec("update orbex.usuario set no_delete = 1 where usuario = 'COMPRAS'");
    // A new connection reads the changed flag, so the check does not depend on whether an open
    // session would notice the update.
    EXPECT_EQ(db->connect("compras")->value("select pkg_orbex.get_no_delete()"), "1");
    // A user missing from the table has no restriction.
    pg->exec("delete from orbex.usuario_empresa where usuario = 'GERENTE'");
    // The user's rows in usuario_empresa are deleted first, so no company row is left naming a
    // user that is gone.
    pg->exec("delete from orbex.usuario where usuario = 'GERENTE'");
    EXPECT_EQ(db->connect("gerente")->value("select pkg_orbex.get_no_insert()"), "0");
    // Users cannot lift their own restrictions.
    auto clerk = db->connect("consulta");
    EXPECT_NE(clerk->error("update orbex.usuario set no_insert = 0").find("permission denied"),
              std::string::npos);
}

TEST_F(StandIn, CompanyPermissionPerUser)
{
    auto buyer = db->connect("compras");    // all companies
    auto clerk = db->connect("consulta");   // company 1 only
    // The sense is opposite to the get_no_ functions: here "1" means the company is allowed and
    // "0" that it is refused.
    EXPECT_EQ(buyer->value("select orbex.permissao_empresa(3)"), "1");
    EXPECT_EQ(clerk->value("select orbex.permissao_empresa(1)"), "1");
    EXPECT_EQ(clerk->value("select orbex.permissao_empresa(2)"), "0");
}

TEST_F(StandIn, KeyListsAndSessionRowsArePrivateToEachSession)
{
    // Both sessions log in as the same user, so rows can only be kept apart by session, not by
    // user name.
    auto a = db->connect("compras");
    auto b = db->connect("compras");
    // The transaction stays open while the other session inserts under the same key 0, so neither
    // uncommitted rows nor a shared key may block or mix the two lists.
    a->exec("begin");
    a->exec("insert into orbex.clausula_in (chave, numero) values (0, 10), (0, 11)");
    b->exec("insert into orbex.clausula_in (chave, numero) values (0, 20)");
    a->exec("commit");
    EXPECT_EQ(a->rows("select numero from orbex.clausula_in where chave = 0 order by 1"),
              (Rows{{"10"}, {"11"}}));
    EXPECT_EQ(b->rows("select numero from orbex.clausula_in where chave = 0"), (Rows{{"20"}}));
    // The delete names the same key as the first session's rows, yet may remove only the deleting
    // session's own; the count of 2 below confirms it.
    b->exec("delete from orbex.clausula_in where chave = 0");
    EXPECT_EQ(a->value("select count(*) from orbex.clausula_in"), "2");

    a->exec("insert into orbex.orbex_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ(b->value("select count(*) from orbex.orbex_session"), "0");
    // In LIKE the asterisks are ordinary characters and only the percent sign is a wildcard, so
    // this matches names that begin with *BDE*.
    EXPECT_EQ(a->value("select c_value from orbex.orbex_session where name like '*BDE*%'"), "3");
    // The base tables are out of the users' reach.
    EXPECT_NE(b->error("select * from orbex_sessao.clausula_in").find("permission denied"),
              std::string::npos);
}

TEST_F(StandIn, RowsOfEndedSessionsAreRemoved)
{
    {
        // The connection is held only by this block, so its session ends at the closing brace with
        // its row still stored.
        auto gone = db->connect("compras");
        gone->exec("insert into orbex.clausula_in (chave, numero) values (5, 1)");
    }
    // The next session's first write clears what ended sessions left.
    auto next = db->connect("compras");
    // The server may list a session briefly after its client has gone. The loop waits until one
    // compras session is left, which is the new one, for at most 50 pauses of 20 ms, about one
    // second.
    for (int i = 0; i < 50 && pg->value("select count(*) from pg_stat_activity where usename = 'compras'") != "1"; ++i)
        usleep(20000);
    next->exec("insert into orbex.clausula_in (chave, numero) values (6, 1)");
    // Read from the base table, which shows the rows of every session: a count of 1 means the row
    // with key 5 is gone and only the new one with key 6 remains.
    EXPECT_EQ(pg->value("select count(*) from orbex_sessao.clausula_in"), "1");
}

TEST_F(StandIn, MensagemErroTranslatesConstraintViolations)
{
    // The primary key is left unnamed, so PostgreSQL calls it t_pai_pkey, and the expected message
    // carries that name in capitals. The check has a name of its own to show that chosen names are
    // reported too.
    pg->exec("create table orbex_ven.t_pai (id numeric primary key, nome varchar2(10) not null, "
             "qtd numeric constraint qtd_positiva check (qtd > 0))");
    // The unnamed foreign key gets the default name t_filho_id_fkey, which appears both when a
    // parent is missing and when a child blocks a delete.
    pg->exec("create table orbex_ven.t_filho (id numeric references orbex_ven.t_pai)");
    pg->exec("insert into orbex_ven.t_pai values (1, 'a', 1)");
    // This child row is what makes the later delete from t_pai fail.
    pg->exec("insert into orbex_ven.t_filho values (1)");
    struct Case { const char* statement; const char* expected; };
    // Each statement breaks one constraint only, so the message cannot depend on which rule the
    // server checks first. For example, the row with -1 has a new id and a name, and fails on qtd
    // alone.
    const Case cases[] = {
        {"insert into orbex_ven.t_pai values (1, 'b', 1)",
         "Registro já cadastrado. Não é permitido gravar valores repetidos (restrição T_PAI_PKEY)."},
        {"insert into orbex_ven.t_filho values (9)",
         "Registro relacionado não encontrado em T_FILHO (restrição T_FILHO_ID_FKEY)."},
        {"delete from orbex_ven.t_pai",
         "Registro não pode ser alterado ou excluído: existem registros dependentes em T_FILHO "
         "(restrição T_FILHO_ID_FKEY)."},
        {"insert into orbex_ven.t_pai values (2, null, 1)", "O campo NOME é obrigatório em T_PAI."},
        {"insert into orbex_ven.t_pai values (3, 'c', -1)",
         "Valor inválido: a regra QTD_POSITIVA não foi atendida."},
    };
    for (const Case& c : cases) {
        // The server's real error text is the input, so the test also covers the wording that
        // mensagem_erro has to recognise.
        const std::string raw = pg->error(c.statement);
        // Passing the text as a parameter keeps the quotation marks inside it from breaking the
        // statement.
        EXPECT_EQ(pg->value("select pkg_erro.mensagem_erro($1)", {raw}), c.expected) << raw;
    }
    // Other texts pass through unchanged, also with the client's prefix.
    EXPECT_EQ(pg->value("select pkg_erro.mensagem_erro($1)", {"Saldo insuficiente!"}), "Saldo insuficiente!");
    // The function receives nothing but text, so the constraint name X must come from the message
    // itself, with the prefix and the DETAIL line left out.
    EXPECT_EQ(pg->value("select pkg_erro.mensagem_erro($1)",
                        {"ERROR:  duplicate key value violates unique constraint \"x\"\nDETAIL: ..."}),
              "Registro já cadastrado. Não é permitido gravar valores repetidos (restrição X).");
    // A null message gives empty text, not null.
    EXPECT_EQ(pg->value("select pkg_erro.mensagem_erro(null)"), "");
}

TEST_F(StandIn, RoleCheckThroughCatalogViewsCountsDirectGrantsOnly)
{
    // The catalog statement of the role check, in the form the server runs it.
    const std::string hasRole =
        "SELECT name USERNAME, \"user#\" USER_ID FROM sys.user$ "
        "WHERE exists (select * from sys.sysauth$ privs, sys.user$ role "
        "where privs.\"grantee#\" = user$.\"user#\" and privs.\"privilege#\" = role.\"user#\" "
        "and role.name = $1) AND name = upper(session_user)";
    auto manager = db->connect("gerente");
    auto buyer = db->connect("compras");
    // The statement returns the session user's own row when the role is held and no row otherwise,
    // so the row count is the answer.
    EXPECT_EQ(manager->rows(hasRole, {"ORBEX_ADMIN"}).size(), 1u);
    EXPECT_EQ(buyer->rows(hasRole, {"ORBEX_ADMIN"}).size(), 0u);
    EXPECT_EQ(buyer->rows(hasRole, {"ORBEX_USER"}).size(), 1u);
    // A role received through another role does not count.
    pg->exec("do $$ begin if not exists (select 1 from pg_roles where rolname = 'papel_t') then "
             "create role papel_t nologin; end if; end $$");
    // This makes compras a member of papel_t only by way of orbex_user. The grant's grantee is
    // orbex_user, so the catalog condition finds no row for the user.
    pg->exec("grant papel_t to orbex_user");
    EXPECT_EQ(buyer->rows(hasRole, {"PAPEL_T"}).size(), 0u);
    // Roles and their grants belong to the whole server and outlive this test's database, so the
    // grant is taken back.
    pg->exec("revoke papel_t from orbex_user");
}

TEST_F(StandIn, AccountingInconsistenciesSurviveTheFailedStatement)
{
    auto s = db->connect("compras");
    // An accounting routine notes its inconsistencies and then fails; the notes survive
    // the rollback and are recorded on request, for this session only.
    const std::string failing =
        "do $$ begin "
        "perform pkg_inconsistencia_contabil.registra(1, to_date('01/12/2026','dd/mm/yyyy'), 77, "
        "'NFE', '123', 'Conta contábil não informada'); "
        "raise exception 'CTB_ONLINE: contabilização com inconsistências'; end $$";
    EXPECT_NE(s->error(failing).find("CTB_ONLINE"), std::string::npos);
    // Noting an inconsistency does not write to the table; the row appears only after
    // grava_inconsistencia.
    EXPECT_EQ(s->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
    s->exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(s->rows("select codigo_empresa, chave, especie, documento, descricao_erro, "
                      "to_char(data, 'dd/mm/yyyy') from orbex_fis.inconsistencia_contabilizacao"),
              (Rows{{"1", "77", "NFE", "123", "Conta contábil não informada", "01/12/2026"}}));
    // A second session of the same user sees none of the recorded rows, so they are separated by
    // session.
    EXPECT_EQ(db->connect("compras")->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"),
              "0");
    // Nothing noted: recording adds nothing; reset forgets pending notes.
    s->exec("call pkg_inconsistencia_contabil.zera_inconsistencia()");
    // Removes the row recorded above, so that the final count of 0 speaks only for the note that
    // is reset next.
    s->exec("delete from orbex_fis.inconsistencia_contabilizacao");
    // The date may be null when a note is registered.
    s->exec("select pkg_inconsistencia_contabil.registra(1, null, 1, 'X', 'Y', 'Z')");
    s->exec("call pkg_inconsistencia_contabil.zera_inconsistencia()");
    // The pending note was dropped by the reset, so this call has nothing to write.
    s->exec("call pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(s->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(StandIn, SessionLanguageSettings)
{
    auto s = db->connect("compras");
    s->exec("call orbex.set_nls_parameters()");
    // There is no month 31, so this text converts only if the session still reads dates day first
    // after the call.
    EXPECT_EQ(s->value("select to_char('31/01/2026'::date, 'YYYY-MM-DD')"), "2026-01-31");
}

}  // namespace

namespace {

TEST_F(StandIn, NvlResolvesForTheSuitesColumnTypes)
{
    // One column for each type the suite passes to nvl. All are null in the single row, so each
    // call has to return its second argument.
    pg->exec("create table orbex_ven.t_nvl (t varchar2(5), d date, n numeric, ts timestamp)");
    pg->exec("insert into orbex_ven.t_nvl values (null, null, null, null)");
    // The pairs mix types on purpose: a numeric column with a whole and with a fractional literal,
    // and a date with sysdate(). A call that matched no nvl, or several equally well, would raise
    // an error, and 1.5 must keep its fraction.
    EXPECT_EQ(pg->rows("select nvl(t, 'N'), to_char(nvl(d, to_date('02/01/2026', 'dd/mm/yyyy')), 'dd/mm/yyyy'), "
                       "nvl(n, 0), nvl(n, 1.5), to_char(nvl(ts, timestamp '2026-01-03 00:00:00'), 'dd/mm/yyyy'), "
                       "nvl(d, sysdate()) is not null from orbex_ven.t_nvl"),
              (Rows{{"N", "02/01/2026", "0", "1.5", "03/01/2026", "t"}}));
    // The untyped literal must take the column's type, so the result is still varchar2.
    EXPECT_EQ(pg->value("select pg_typeof(nvl(t, 'x'))::text from orbex_ven.t_nvl"), "varchar2");
}

// DECODE of a count against a literal, beside the forms over one type that must stay
// unambiguous (a text against Null giving numbers).
TEST_F(StandIn, DecodeOfACountAgainstALiteral)
{
    pg->exec("create table orbex_ven.t_decode (uf varchar2(2), a numeric, b numeric)");
    pg->exec("insert into orbex_ven.t_decode values (null, 1, 2), ('MS', 1, 2)");
    // The table has two rows, so the first decode matches 2 and gives a, which is 1. No row has
    // GO, so the second compares 0 with 1 and gives null. The third treats null as equal to null:
    // the row without uf gives a, 1, and the MS row gives b, 2.
    EXPECT_EQ(pg->rows("select decode((select count(1) from orbex_ven.t_decode), 2, a, null), "
                       "decode((select count(1) from orbex_ven.t_decode where uf = 'GO'), 1, a, null), "
                       "decode(uf, null, a, b) from orbex_ven.t_decode order by uf nulls first"),
              (Rows{{"1", std::nullopt, "1"}, {"1", std::nullopt, "2"}}));
}

// A D.I.A. number written as the library looks it up (LPAD under the stand-in's path) is
// found through the canonical unique index, not by reading the whole table.
TEST_F(StandIn, TheCanonicalNumberLookUpUsesItsIndex)
{
    // PostgreSQL searches pg_catalog first unless the path names it. Listing it after oracle lets
    // the lpad there win, and an index on an expression serves a query only if both use the same
    // function.
    pg->exec("set search_path to \"$user\", oracle, pg_catalog, public");
    // On a small table the planner may prefer to read every row. This setting only makes that
    // choice look costly, so without a matching index the plan would still show a sequential scan
    // and the test would fail.
    pg->exec("set enable_seqscan = off");
    const Rows plan =
        pg->rows("explain select 1 from orbex_pec.dia where lpad(numero_dia, 16, '0') = '0000000000000123'");
    ASSERT_FALSE(plan.empty());
    // Only the first plan line is examined, where an index scan names its index.
    EXPECT_NE(plan[0][0].value_or("").find("dia_numero_canonico"), std::string::npos) << plan[0][0].value_or("");
}

// The build script gives a demo user a password without ever putting it on a command line
// (every local user can read those while the program runs) or in the server's log.
TEST_F(StandIn, DemoPasswordsStayOffCommandLinesAndTheLog)
{
    // Roles are shared by the whole server, so the database name keeps this one apart from those
    // of other test databases.
    const std::string role = "senha_" + db->name();
    pg->exec("create role " + role + " login");
    // A failed ASSERT returns from the test at once; the guard drops the role on that path too.
    const auto dropRole = qScopeGuard([&] { pg->exec("drop role if exists " + role); });
    QTemporaryDir dir;
    const QString passfile = dir.filePath("pgpass");
    // The script writes to the password file, so it gets a copy and the suite's own file stays
    // unchanged.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PGPASSFILE"), passfile));
    // libpq ignores a password file that group or others can access, so only the owner keeps
    // rights.
    QFile::setPermissions(passfile, QFile::ReadOwner | QFile::WriteOwner);
    // Every psql the script runs is the real one, started through a wrapper that writes down
    // its command line.
    const QString arguments = dir.filePath("psql-arguments");
    const QString psqlPath = QStandardPaths::findExecutable("psql");
    ASSERT_FALSE(psqlPath.isEmpty());
    QFile wrapper(dir.filePath("psql"));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    // The wrapper appends its name and arguments to the record, then replaces itself with the real
    // psql. The full path is needed because a search through PATH would find the wrapper again.
    wrapper.write(("#!/bin/sh\nprintf '%s\\n' \"$0 $*\" >> '" + arguments + "'\nexec '" + psqlPath + "' \"$@\"\n").toUtf8());
    wrapper.close();
    wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSFILE", passfile);
    // The temporary directory comes first, so a call to plain psql finds the wrapper before the
    // real program.
    env.insert("PATH", dir.path() + ":" + env.value("PATH"));
    script.setProcessEnvironment(env);
    script.start(ORBEX_DEMO_PASSWORDS_SCRIPT, {QString::fromStdString(role)});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    QFile pgpass(passfile);
    ASSERT_TRUE(pgpass.open(QIODevice::ReadOnly));
    QByteArray password;
    // A password file line reads host:port:database:user:password. The 7 skips the six characters
    // of "*:*:*:" and the colon after the role name, which leaves the password alone.
    for (const QByteArray& line : pgpass.readAll().split('\n'))
        if (line.startsWith("*:*:*:" + QByteArray::fromStdString(role) + ":")) password = line.mid(7 + int(role.size()));
    // This must stop the test when no line matched: the password would be empty, and every text
    // contains the empty string, so the searches below would mean nothing.
    ASSERT_EQ(password.size(), 20);
    EXPECT_EQ(QFileInfo(passfile).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    QFile psqlRuns(arguments);
    // The record is created by the wrapper's first run, so a file that cannot be opened means psql
    // was never started through it.
    ASSERT_TRUE(psqlRuns.open(QIODevice::ReadOnly)) << "the script ran no psql";
    const QByteArray commandLines = psqlRuns.readAll();
    EXPECT_FALSE(commandLines.isEmpty());
    EXPECT_FALSE(commandLines.contains(password)) << commandLines.toStdString();
    // PGHOST holds a directory path here, and dir() gives its parent, so the log is looked for
    // beside that directory.
    QFile log(QFileInfo(qEnvironmentVariable("PGHOST")).dir().filePath("server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains(password));

    // The password is the one the role logs in with; a second run leaves it alone.
    {
        // The passfile setting makes libpq read the copied file, so the login uses the password
        // the script stored there.
        PgConnection user("dbname=postgres user=" + role + " passfile=" + passfile.toStdString());
        EXPECT_EQ(user.value("select current_user"), role);
    }
    // The process object keeps its environment, so the second run uses the same password file and
    // wrapper.
    script.start(ORBEX_DEMO_PASSWORDS_SCRIPT, {QString::fromStdString(role)});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0);
    // The login is repeated after the second run to show that the stored password and the role
    // still agree.
    PgConnection again("dbname=postgres user=" + role + " passfile=" + passfile.toStdString());
    EXPECT_EQ(again.value("select current_user"), role);
}

}  // namespace
