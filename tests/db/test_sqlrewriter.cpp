// The Oracle-dialect rewriter: statements of the library's screens, rewritten and run on
// the stand-in server, plus text checks for what must survive a rewrite unchanged.
#include "pgtest.h"

#include "db/Errors.h"
#include "db/SqlLexer.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlRewriter.h"

#include <map>
#include <stdexcept>

using namespace orbex::test;
namespace sql = orbex::db::sql;
using orbex::db::DataType;

namespace {

using Binds = std::map<std::string, Cell>;  // upper-case parameter name -> value

// Everything is kept as text in the server's own format, so tests compare with "2" or "100" rather
// than numbers. The affected count is text as well, since that is what libpq reports.
struct Result {
    std::vector<std::string> columns;
    Rows rows;
    std::string affected;
};

// Runs one step with its ":name" parameters bound as $n, as the dataset client does.
Result runStep(PGconn* conn, const QString& text, const Binds& binds)
{
    // Working on tokens rather than on raw text means that a colon inside a literal, as in
    // 'S.NEXTVAL (+) :X', or in a cast such as x::text is not mistaken for a parameter.
    sql::Tokens tokens = sql::tokenize(text);
    QStringList order;
    std::vector<const char*> values;
    for (sql::Token& tok : tokens) {
        if (tok.kind != sql::Token::Kind::Param) continue;
        const QString name = tok.text.mid(1).toUpper();
        // A name used twice gets one number and one value: ":A, :B, :a" becomes "$1, $2, $1" with
        // two entries in values. Both lists grow together, so position i in order always matches
        // position i in values.
        if (!order.contains(name)) {
            order << name;
            const auto it = binds.find(name.toStdString());
            // A logic_error is not a runtime_error, so failure() lets it through. A bind forgotten
            // in a test therefore fails that test and can't pass for a message of the server.
            if (it == binds.end()) throw std::logic_error("no value for " + name.toStdString());
            // The pointer refers to the string held in binds, which outlives the call, so nothing
            // is copied. A null pointer is how libpq sends SQL NULL, while an empty string would
            // stay an empty string.
            values.push_back(it->second ? it->second->c_str() : nullptr);
        }
        // indexOf counts from 0 and the server's placeholders from $1, hence the added 1.
        tok.text = QStringLiteral("$%1").arg(order.indexOf(name) + 1);
    }
    const QByteArray utf8 = sql::join(tokens).toUtf8();
    // The null type list leaves the server to infer each parameter's type from its place in the
    // statement. Lengths and formats may be null because all values are zero-terminated text, and
    // the final 0 asks for text results too.
    PGresult* res = PQexecParams(conn, utf8.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // Only the primary message is taken, without severity, position or hint, so tests can
        // compare it whole. It has to be copied before PQclear, which frees the memory the field
        // points to.
        const std::string message = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(res);
        throw std::runtime_error(message);
    }
    Result r;
    r.affected = PQcmdTuples(res);
    for (int c = 0; c < PQnfields(res); ++c) r.columns.push_back(PQfname(res, c));
    // SQL NULL becomes an empty Cell, which stays distinct from a Cell holding an empty string.
    // The values are copied, so the rows remain valid after the libpq result is cleared.
    for (int row = 0; row < PQntuples(res); ++row) {
        Row cells;
        for (int c = 0; c < PQnfields(res); ++c)
            cells.push_back(PQgetisnull(res, row, c) ? Cell() : Cell(PQgetvalue(res, row, c)));
        r.rows.push_back(cells);
    }
    PQclear(res);
    return r;
}

// Sends text without parameters and drops the answer unread. It suits the transaction commands of
// run(), where no rows are wanted; statements whose outcome matters go through runStep.
void plain(PGconn* conn, const char* text)
{
    PQclear(PQexec(conn, text));
}

// Executes a rewritten plan: steps in order, a block all or nothing, COMMIT / ROLLBACK
// steps ending the transaction. Returns the last statement's result.
Result run(PGconn* conn, const QString& oracleSql, const Binds& binds = {},
           const QHash<QString, DataType>& types = {})
{
    // The rewriter learns the parameters' names from the text and their types from this map, but
    // gets no values. Those are bound later, step by step, in runStep.
    const sql::Plan plan = sql::rewrite(oracleSql, types);
    Result last;
    // A plan that is not a block gets no BEGIN, so its statement commits by itself under the
    // server's autocommit.
    if (plan.block) plain(conn, "BEGIN");
    try {
        for (size_t i = 0; i < plan.steps.size(); ++i) {
            const sql::Step& step = plan.steps[i];
            if (step.kind == sql::Step::Kind::Statement) {
                // Each statement overwrites the previous result, and Commit or Rollback steps
                // leave it alone. After "UPDATE ...; commit" the caller still gets the count of
                // the UPDATE.
                last = runStep(conn, step.text, binds);
                continue;
            }
            plain(conn, step.kind == sql::Step::Kind::Commit ? "COMMIT" : "ROLLBACK");
            // After a commit or rollback in the middle, the remaining steps need a transaction of
            // their own to stay all or nothing. When it is the last step nothing is opened, and
            // the closing COMMIT below then finds no transaction, which PostgreSQL answers with a
            // mere warning.
            if (plan.block && i + 1 < plan.steps.size()) plain(conn, "BEGIN");
        }
    } catch (...) {
        // After an error PostgreSQL refuses further statements until the transaction ends, so this
        // must come before the rethrow if the test is to go on using the connection. It undoes the
        // work since the last Commit step, not what that step already made permanent.
        if (plan.block) plain(conn, "ROLLBACK");
        throw;
    }
    if (plan.block) plain(conn, "COMMIT");
    return last;
}

// Turns the outcome into a string, so that a statement which unexpectedly succeeds shows up as
// "(no error)" in the comparison. It passes no parameter types to the rewriter.
std::string failure(PGconn* conn, const QString& oracleSql, const Binds& binds = {})
{
    try {
        run(conn, oracleSql, binds);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// Small tables of the schemas the statements name, in place of the stand-in's own (each
// test has a database of its own).
constexpr const char* kFixture = R"(
  set client_min_messages = warning;
  drop schema if exists orbex_fin, orbex_pec, pkg_gta cascade;
  create schema orbex_fin;
  create table orbex_fin.conta_corrente (sequencial_conta_corrente numeric primary key, nome varchar2(50),
                                         numero_conta varchar2(20));
  create table orbex_fin.banco (codigo_banco numeric primary key, nome varchar2(50),
                                sequencial_conta_corrente numeric);
  insert into orbex_fin.conta_corrente values (10, 'Conta Movimento', '123-4');
  insert into orbex_fin.banco values (1, 'Banco Um', 10), (2, 'Banco Dois', null);
  drop sequence if exists orbex_ven.sq_item_grupo_icms;
  create sequence orbex_ven.sq_item_grupo_icms start 100;
  create sequence public.sq_avulsa;
  create schema orbex_pec;
  create table orbex_pec.parametros (codigo_empresa numeric primary key, observacao_funrural_folha varchar2(200),
                                     observacao_funrural_receita varchar2(200));
  insert into orbex_pec.parametros values (1, null, null), (2, null, null);
  create table orbex_pec.recebimento_gado (id_recebimento_gado numeric, id_ordem_compra_gado numeric);
  create table orbex_pec.lote_abate (id_lote_abate numeric, sequencia numeric);
  create table orbex_pec.motivo (sigla varchar2(5), descricao varchar2(50));
  create table orbex_pec.gta (id_gta numeric, id_recebimento_gado numeric, id_lote_abate numeric,
                              motivo_desclassificacao varchar2(5), fechado numeric default 0);
  create table orbex_pec.registro_abate (numero_brinco varchar2(20), id_gta numeric);
  insert into orbex_pec.recebimento_gado values (1, 50), (2, 50), (3, 51);
  insert into orbex_pec.lote_abate values (7, 3);
  insert into orbex_pec.motivo values ('MT', 'Magro');
  insert into orbex_pec.gta values (100, 1, 7, 'MT'), (101, 2, null, null);
  insert into orbex_pec.registro_abate values ('B3', 100), ('B1', 100), ('B2', 100), ('C1', 101);
  create schema pkg_gta;
  create procedure pkg_gta.fechar_gta(p_id numeric) language sql as
    $$ update orbex_pec.gta set fechado = 1 where id_gta = p_id $$;
  create function pkg_gta.concatena_sequencia_lote(p_id numeric) returns text language sql as
    $$ select string_agg(l.sequencia::text, ',') from orbex_pec.gta g join orbex_pec.lote_abate l
         on l.id_lote_abate = g.id_lote_abate where g.id_recebimento_gado = p_id $$;
)";

// Tests of this class need the server, while those under SqlRewriterText only compare text and run
// without a connection.
class SqlRewriter : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the next line already uses pg.
        DatabaseTest::SetUp();
        pg->exec(kFixture);
    }
};

// The binds are keyed in upper case whatever the statement writes, as runStep looks them up that
// way. In expected, {} stands for a NULL cell, and the order of the rows counts.
struct QueryCase {
    const char* what;
    const char* oracle;
    Binds binds;
    Rows expected;
};

// The fixture's data is chosen so that a wrong rewrite shows. Bank 2 has no account, so an inner
// join would lose its row. The tags are inserted as B3, B1, B2, so numbering them before sorting
// would put the last-row flag on B2 instead of B3. With two banks, COUNT(*) under ROWNUM <= 1 must
// give 1, which holds only if the limit applies before the count.
TEST_F(SqlRewriter, ScreenQueriesRunOnTheServer)
{
    // The company is stored for the session, and the Get_Empresa cases below read this 5 back over
    // the same connection.
    pg->exec("select pkg_orbex.set_empresa(5)");
    // The cases share one session and run in the order listed. CURRVAL is defined only once
    // NEXTVAL has been called in the session, so the case that reads 100 must stay behind the one
    // that draws it; drawing another number in between would change its answer.
    const QueryCase cases[] = {
        {"orafce functions pass", "select decode(1,1,'a','b') from dual", {}, {{"a"}}},
        {"sequence with schema", "SELECT ORBEX_VEN.SQ_ITEM_GRUPO_ICMS.NEXTVAL SEQUENCIAL FROM DUAL", {}, {{"100"}}},
        {"current value", "select orbex_ven.sq_item_grupo_icms.currval from orbex.dual", {}, {{"100"}}},
        {"sequence without schema", "SELECT sq_avulsa.NEXTVAL SEQUENCIAL FROM DUAL", {}, {{"1"}}},
        {"package function as a value", "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual", {}, {{"5"}}},
        {"package function in a condition",
         "SELECT 1 FROM ORBEX.DUAL WHERE 5 = ORBEX.PKG_ORBEX.GET_EMPRESA", {}, {{"1"}}},
        {"package function of another schema with arguments",
         "select orbex_pec.pkg_gta.concatena_sequencia_lote(:id) formula from orbex.dual", {{"ID", "1"}}, {{"3"}}},
        {"SYSDATE and TRUNC(SYSDATE)",
         "SELECT CASE WHEN TRUNC(SYSDATE) <= SYSDATE AND SYSDATE > TO_DATE('01/01/2020','dd/mm/yyyy') "
         "THEN 1 ELSE 0 END X FROM DUAL", {}, {{"1"}}},
        {"outer join, account found",
         " SELECT B.CODIGO_BANCO, B.NOME, CC.NOME DESCRICAO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA "
         "FROM ORBEX_FIN.BANCO B, ORBEX_FIN.CONTA_CORRENTE CC WHERE CC.SEQUENCIAL_CONTA_CORRENTE(+) = "
         "B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :CODIGO_BANCO ",
         {{"CODIGO_BANCO", "1"}}, {{"1", "Banco Um", "Conta Movimento", "10", "123-4"}}},
        {"outer join, bank without account",
         " SELECT B.CODIGO_BANCO, B.NOME, CC.NOME DESCRICAO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA "
         "FROM ORBEX_FIN.BANCO B, ORBEX_FIN.CONTA_CORRENTE CC WHERE CC.SEQUENCIAL_CONTA_CORRENTE(+) = "
         "B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :CODIGO_BANCO ",
         {{"CODIGO_BANCO", "2"}}, {{"2", "Banco Dois", {}, {}, {}}}},
        {"SELECT * keeps the columns in FROM order",
         "SELECT * FROM ORBEX_FIN.CONTA_CORRENTE CC, ORBEX_FIN.BANCO B WHERE CC.SEQUENCIAL_CONTA_CORRENTE(+) = "
         "B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = 2", {}, {{{}, {}, {}, "2", "Banco Dois", {}}}},
        {"outer joins in a chain, listed before the tables they hang on",
         "SELECT /*PRG# 7387*/ R.ID_RECEBIMENTO_GADO, G.ID_GTA, LA.SEQUENCIA, M.DESCRICAO "
         "FROM ORBEX_PEC.LOTE_ABATE LA, ORBEX_PEC.MOTIVO M, ORBEX_PEC.RECEBIMENTO_GADO R, ORBEX_PEC.GTA G "
         "/* Clausula WHERE */ WHERE R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO(+) "
         "AND G.ID_LOTE_ABATE = LA.ID_LOTE_ABATE(+) AND M.SIGLA(+) = G.MOTIVO_DESCLASSIFICACAO "
         "AND R.ID_ORDEM_COMPRA_GADO BETWEEN 50 AND 50 /* Clausula ORDER BY */ ORDER BY 1",
         {}, {{"1", "100", "3", "Magro"}, {"2", "101", {}, {}}}},
        {"outer join to a subquery",
         "SELECT /*PRG# 5998*/ Tmp.*, o.descricao FROM( SELECT c.id_gta, c.motivo_desclassificacao FROM "
         "orbex_pec.gta c WHERE c.id_gta = :id_gta )tmp, orbex_pec.motivo o WHERE "
         "tmp.motivo_desclassificacao = o.sigla (+)",
         {{"ID_GTA", "101"}}, {{"101", {}, {}}}},
        {"subquery in FROM without alias", "SELECT * FROM ( SELECT CODIGO_BANCO FROM ORBEX_FIN.BANCO ) ORDER BY 1",
         {}, {{"1"}, {"2"}}},
        {"ROWNUM = 1",
         "SELECT COUNT(*) FROM (SELECT NOME FROM ORBEX_FIN.BANCO WHERE CODIGO_BANCO > 0 AND ROWNUM = 1)", {}, {{"1"}}},
        {"an aggregate limited by ROWNUM counts the rows numbered",
         "SELECT COUNT(*) FROM ORBEX_FIN.BANCO WHERE ROWNUM <= 1", {}, {{"1"}}},
        {"ROWNUM <= n", "SELECT CODIGO_BANCO FROM ORBEX_FIN.BANCO WHERE ROWNUM <= 1 ORDER BY CODIGO_BANCO", {},
         {{"1"}}},
        {"last-row flag follows the order shown",
         "SELECT NUMERO_BRINCO, CASE WHEN MAX(ROWNUM) OVER () = ROWNUM THEN 1  ELSE 0 END ULTIMA_LINHA "
         "FROM ORBEX_PEC.REGISTRO_ABATE WHERE ID_GTA = 100 ORDER BY NUMERO_BRINCO", {},
         {{"B1", "0"}, {"B2", "0"}, {"B3", "1"}}},
        {"last-row flag of a grouped list",
         "SELECT ID_GTA, COUNT(*) N, CASE WHEN MAX(ROWNUM) OVER () = ROWNUM THEN 1  ELSE 0 END ULTIMA_LINHA "
         "FROM ORBEX_PEC.REGISTRO_ABATE GROUP BY ID_GTA ORDER BY 1 DESC", {}, {{"101", "1", "0"}, {"100", "3", "1"}}},
        {"MINUS", "SELECT CODIGO_BANCO FROM ORBEX_FIN.BANCO MINUS SELECT 1 FROM DUAL", {}, {{"2"}}},
        {"SUBSTR from position 0",
         "SELECT SUBSTR(ORBEX_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO) || 'xyz', 0, 2) ESPECIE "
         "FROM ORBEX_PEC.RECEBIMENTO_GADO R WHERE R.ID_RECEBIMENTO_GADO = 1", {}, {{"3x"}}},
        {"LISTAGG",
         " select LISTAGG(r.numero_brinco, ',') WITHIN GROUP(ORDER BY r.numero_brinco) DIA_ABATE "
         " from orbex_pec.registro_abate r where r.id_gta = :id_gta", {{"ID_GTA", "100"}}, {{"B1,B2,B3"}}},
        {"quoted names in normal form",
         "SELECT \"DESCRICAO\" FROM (SELECT NOME DESCRICAO FROM ORBEX_FIN.CONTA_CORRENTE)", {}, {{"Conta Movimento"}}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Only the rows are compared, not the column names. On a mismatch the rewritten text
            // is printed, which usually tells whether the rewrite or the data is at odds.
            EXPECT_EQ(run(pg->get(), QString::fromUtf8(c.oracle), c.binds).rows, c.expected)
                << sql::rewriteStatement(QString::fromUtf8(c.oracle)).toStdString();
        } catch (const std::exception& e) {
            // Catching here lets one refused statement be reported with its rewritten text while
            // the remaining cases still run.
            ADD_FAILURE() << e.what() << "\n" << sql::rewriteStatement(QString::fromUtf8(c.oracle)).toStdString();
        }
    }
}

TEST_F(SqlRewriter, ColumnNamesKeepMixedCaseAliases)
{
    // A quoted name entirely in upper case is the same as an unquoted one in Oracle, so it becomes
    // lower case, PostgreSQL's normal form: "USER" gives user. Mixed case such as "Data" can only
    // be meant literally and stays.
    const Result r = run(pg->get(), "SELECT SYSDATE \"Data\", user \"USER\", C.NOME \"Descrição\", "
                                    "C.NOME \"DESCRICAO\" FROM ORBEX_FIN.CONTA_CORRENTE C");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"Data", "user", "Descrição", "descricao"}));
    // Oracle reports user names in upper case, whereas the login role here is the lower-case
    // postgres.
    EXPECT_EQ(r.rows.at(0).at(1), "POSTGRES");
}

TEST_F(SqlRewriter, UserAndRoleCatalogs)
{
    // The names with "#" can't stand unquoted in PostgreSQL, so this also exercises their quoting.
    // The correlated subquery names the outer table by its own name, user$, which must still
    // resolve after the rewrite.
    const QString hasRole = "SELECT name USERNAME, user# USER_ID\nFROM sys.user$\n"
                            "WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
                            "where privs.grantee# = user$.user#\nand privs.privilege# = role.user#\n"
                            "and role.name = :ROLE)\nAND name = USER";
    // Role membership depends on who is logged in, so these checks need a session of another user
    // than the one behind pg.
    auto buyer = db->connect("compras");
    const Rows granted = run(buyer->get(), hasRole, {{"ROLE", "ORBEX_USER"}}).rows;
    // An ASSERT, because the next line indexes the first row.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0][0], "COMPRAS");
    // Without the membership EXISTS is false and the user's own row disappears, so the answer is
    // an empty list and not an error.
    EXPECT_TRUE(run(buyer->get(), hasRole, {{"ROLE", "ORBEX_ADMIN"}}).rows.empty());
    EXPECT_EQ(run(buyer->get(), "select user \"USER\" from dual").rows, (Rows{{"COMPRAS"}}));

    // The role comes by membership: the statement checks it; the password never reaches the server.
    EXPECT_NO_THROW(run(buyer->get(), "SET ROLE ORBEX_USER IDENTIFIED BY ABCDEFGHIJKLMNOPQRSTUVWXYZ123"));
    // The same statement for a role the user is not a member of must fail, which shows that the
    // membership is really looked up and the statement not just swallowed.
    EXPECT_EQ(failure(buyer->get(), "SET ROLE ORBEX_ADMIN IDENTIFIED BY ABCDEFGHIJKLMNOPQRSTUVWXYZ123"),
              "role \"ORBEX_ADMIN\" not granted");
    EXPECT_FALSE(sql::rewriteStatement("SET ROLE ORBEX_USER IDENTIFIED BY SECRET99").contains("SECRET99"));
    // The rewritten statement only checks. A real SET ROLE would have changed current_user to the
    // role.
    EXPECT_EQ(buyer->value("select current_user"), "compras");
}

TEST_F(SqlRewriter, WritingStatements)
{
    // DELETE without FROM, on the session's key lists.
    pg->exec("insert into orbex.clausula_in (chave, numero) values (3, 1), (3, 2), (4, 1)");
    // Two of the three rows have key 3, so "2" are affected and the row with key 4 is left. The
    // statement writes :Chave, yet the value is found under CHAVE.
    EXPECT_EQ(run(pg->get(), "DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave", {{"CHAVE", "3"}}).affected, "2");
    EXPECT_EQ(pg->value("select count(*) from orbex.clausula_in"), "1");

    // An insert taking its key from a sequence.
    run(pg->get(), "insert /*PRG# 7629*/ into Orbex_Pec.Motivo (SIGLA, DESCRICAO) values "
                   "(ORBEX_VEN.SQ_ITEM_GRUPO_ICMS.NEXTVAL, :DESCRICAO)",
        {{"DESCRICAO", "Sem descrição"}});
    // The fixture starts the sequence at 100 and this is its first use in this test's database, so
    // the key is '100', stored as text because sigla is a character column.
    EXPECT_EQ(pg->value("select descricao from orbex_pec.motivo where sigla = '100'"), "Sem descrição");

    // An update whose assignments name the table's alias: the freight permission of every
    // employee with a user name (a Null name means all of them), or of one.
    pg->exec("create table orbex_fin.funcionario_t (username varchar2(30), permite numeric)");
    // The row without a user name is there to show that neither update touches it.
    pg->exec("insert into orbex_fin.funcionario_t values ('ANA', 0), ('BIA', 0), (null, 0)");
    {
        // This part goes through the library's Database and Query instead of run(), so the
        // client's own binding and row count are covered too. q is declared after dataBase and is
        // therefore destroyed before it.
        orbex::db::Database dataBase(QStringLiteral("Data_Base"));
        dataBase.attach(pg->get());
        orbex::db::Query q;
        q.setSql(QStringLiteral("UPDATE ORBEX_FIN.FUNCIONARIO_T F SET F.PERMITE = :PERMITE WHERE F.USERNAME = "
                                "DECODE(NVL(:USERNAME, 'TODOS'), 'TODOS', F.USERNAME, :USERNAME) AND F.USERNAME IS NOT NULL"));
        q.paramByName("PERMITE").setAsFloat(1);
        // The null QString has to reach the server as NULL for NVL to replace it; the count of 2
        // below, ANA and BIA, depends on that.
        q.paramByName("USERNAME").setAsString(QString());
        q.execSql();
        EXPECT_EQ(q.rowsAffected(), 2);
        // The same query runs again with new values and without setting its SQL anew, so the
        // parameters must survive the first execution.
        q.paramByName("PERMITE").setAsFloat(0);
        q.paramByName("USERNAME").setAsString("BIA");
        q.execSql();
        EXPECT_EQ(q.rowsAffected(), 1);
    }
    // ANA keeps the 1 of the first update, BIA is set back to 0 by the second. PostgreSQL sorts
    // NULL last in ascending order, which puts the row without a name at the end.
    EXPECT_EQ(pg->rows("select username, permite from orbex_fin.funcionario_t order by 1"),
              (Rows{{"ANA", "1"}, {"BIA", "0"}, {std::nullopt, "0"}}));
    // PostgreSQL rejects an alias before the column being assigned, so "a.x" on the left becomes
    // "x". The alias on the right-hand side and in WHERE is valid and stays, as does a target in
    // parentheses.
    EXPECT_EQ(sql::rewriteStatement("update t a set a.x = a.y + 1, (b) = 2 where a.z = 1"),
              "update t a set x = a.y + 1, (b) = 2 where a.z = 1");

    // The no-op modify statement of an in-memory dataset: one row, nothing changed.
    EXPECT_EQ(run(pg->get(), "UPDATE DUAL SET DUMMY = DUMMY").affected, "1");
    EXPECT_EQ(pg->value("select dummy from dual"), "X");
}

TEST_F(SqlRewriter, BlocksRunStatementByStatementWithTheirValues)
{
    // A stand-in function called as a procedure, then a real procedure.
    run(pg->get(), "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"EMPRESA", "7"}},
        {{"EMPRESA", DataType::Float}});
    // The value is kept per session, so it is read back over the connection that ran the block.
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa()"), "7");
    run(pg->get(), "BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
    // The procedure is called without parentheses or arguments, which the rewrite has to supply.
    // The changed setting is its visible effect.
    EXPECT_EQ(pg->value("select current_setting('orafce.nls_date_format')"), "DD/MM/YYYY");

    // A commit inside the block ends the transaction: another session sees the change.
    auto other = db->connect();
    run(pg->get(),
        "begin UPDATE ORBEX_PEC.PARAMETROS SET OBSERVACAO_FUNRURAL_FOLHA = :OBSERVACAO_FUNRURAL_FOLHA, "
        "OBSERVACAO_FUNRURAL_RECEITA = :OBSERVACAO_FUNRURAL_RECEITA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ; "
        "commit; end ;",
        {{"OBSERVACAO_FUNRURAL_FOLHA", "folha"}, {"OBSERVACAO_FUNRURAL_RECEITA", "receita"}, {"CODIGO_EMPRESA", "2"}});
    // A second session sees only committed rows. Had the transaction been left open, both columns
    // would still be null here, as the fixture inserted them.
    EXPECT_EQ(other->rows("select observacao_funrural_folha, observacao_funrural_receita from orbex_pec.parametros "
                          "where codigo_empresa = 2"),
              (Rows{{"folha", "receita"}}));

    // PostgreSQL has no packages, so the fixture models pkg_gta as a schema and the owner in front
    // must go: orbex_pec.pkg_gta.fechar_gta has to reach pkg_gta.fechar_gta. The loose blanks
    // around the statements and semicolons must not disturb the splitting.
    run(pg->get(), QString(" begin ") + "  orbex_pec.pkg_gta.fechar_gta(:id_gta); " + "  commit ; " + " end;",
        {{"ID_GTA", "100"}}, {{"ID_GTA", DataType::Float}});
    EXPECT_EQ(other->value("select fechado from orbex_pec.gta where id_gta = 100"), "1");

    // Procedure call and DELETE without FROM in one block.
    pg->exec("insert into orbex_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro) values (1, 'x')");
    run(pg->get(), QString("BEGIN") + "  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                       "  DELETE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
    // One row was inserted just before, so a count of 0 shows that the block took effect.
    EXPECT_EQ(pg->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(SqlRewriter, ProceduralBlocksReadTheirValuesWithoutPastingThem)
{
    // DECLARE and IF keep this block from being split into plain statements, and PostgreSQL's
    // anonymous blocks accept no $n parameters. The values must reach the variables v and n by
    // another way than in a simple block.
    const QString block = "declare v varchar2(200); n number; begin v := :texto; n := :codigo_empresa; "
                          "if v is not null then update orbex_pec.parametros set observacao_funrural_receita = v "
                          "where codigo_empresa = n; end if; orbex.pkg_orbex.set_empresa(n); end;";
    // Keys are in upper case, like those of the binds, although the block writes the names in
    // lower case.
    const QHash<QString, DataType> types{{"TEXTO", DataType::String}, {"CODIGO_EMPRESA", DataType::Integer}};
    // The apostrophe would end a literal early and the rest would be read as further SQL. Carried
    // as a value, the text must come back character for character.
    const std::string hostile = "O'Brien'); drop table orbex_pec.parametros; --";
    run(pg->get(), block, {{"TEXTO", hostile}, {"CODIGO_EMPRESA", "1"}}, types);
    EXPECT_EQ(pg->value("select observacao_funrural_receita from orbex_pec.parametros where codigo_empresa = 1"),
              hostile);
    // n also feeds the call after END IF, so the company must be the same 1 that chose the row.
    EXPECT_EQ(pg->value("select pkg_orbex.get_empresa()"), "1");
    // An empty value arrives as Null, as the client sends empty texts.
    run(pg->get(), block, {{"TEXTO", std::nullopt}, {"CODIGO_EMPRESA", "2"}}, types);
    // With a Null text the IF skips the update, and the column keeps the NULL of the fixture.
    EXPECT_EQ(pg->value("select observacao_funrural_receita from orbex_pec.parametros where codigo_empresa = 2"),
              std::nullopt);
    for (const sql::Step& s : sql::rewrite(block, types).steps) EXPECT_FALSE(s.text.contains("O'Brien"));

    // Both GTA rows have the default fechado of 0, so n becomes 2 and the dynamic text reads
    // "WHERE 2 = 2", which deletes the only motivo. Any other count would leave the row, so the
    // result proves that both the parameter and n arrived.
    run(pg->get(), "DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM ORBEX_PEC.GTA WHERE FECHADO = :FECHADO; "
                   "EXECUTE IMMEDIATE 'DELETE FROM ORBEX_PEC.MOTIVO WHERE 2 = ' || n; END;",
        {{"FECHADO", "0"}}, {{"FECHADO", DataType::Integer}});
    EXPECT_EQ(pg->value("select count(*) from orbex_pec.motivo"), "0");

    // A query loop whose record the original declares by itself.
    run(pg->get(), "BEGIN\n FOR R IN (SELECT ID_GTA FROM ORBEX_PEC.GTA WHERE ID_RECEBIMENTO_GADO = :ID) LOOP\n"
                   "  ORBEX_PEC.PKG_GTA.FECHAR_GTA(R.ID_GTA);\n END LOOP;\nEND;",
        {{"ID", "2"}}, {{"ID", DataType::Float}});
    // Receipt 2 belongs to GTA 101 alone, so the loop closes that one and 100 stays open. PL/pgSQL
    // wants the loop's record declared, which the block itself doesn't do.
    EXPECT_EQ(pg->rows("select id_gta, fechado from orbex_pec.gta order by 1"), (Rows{{"100", "0"}, {"101", "1"}}));
}

// What the rewriter can't translate goes on to the server, whose own error then reaches the
// caller. A rewrite that silently changed the meaning would show here as "(no error)".
TEST_F(SqlRewriter, UnknownFormsFailWithTheServersMessage)
{
    struct Case {
        const char* oracle;
        // The whole primary message, compared exactly. Names come back in lower case even where
        // the statement writes them in upper case.
        const char* message;
    } cases[] = {
        // "(+)" under OR has no join equivalent.
        {"SELECT B.NOME FROM ORBEX_FIN.BANCO B, ORBEX_FIN.CONTA_CORRENTE CC WHERE "
         "CC.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE OR B.CODIGO_BANCO = 1",
         "syntax error at or near \")\""},
        {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", "syntax error at or near \"BY\""},
        {"SELECT ORBEX_VEN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL", "relation \"orbex_ven.sq_nao_existe\" does not exist"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(pg->get(), c.oracle), c.message) << c.oracle;

    // Only the text becomes the message; the number -20001 does not appear in it. No type is given
    // for :ID, and the concatenation still has to work.
    EXPECT_EQ(failure(pg->get(), "BEGIN RAISE_APPLICATION_ERROR(-20001, 'GTA ' || :ID || ' fechada'); END;",
                      {{"ID", "7"}}),
              "GTA 7 fechada");

    // A failing statement undoes the whole block.
    EXPECT_EQ(failure(pg->get(), "BEGIN UPDATE ORBEX_PEC.PARAMETROS SET OBSERVACAO_FUNRURAL_FOLHA = 'x'; "
                                 "DELETE ORBEX_PEC.NAO_EXISTE; END;"),
              "relation \"orbex_pec.nao_existe\" does not exist");
    // The UPDATE had matched every row of the table before the DELETE failed, so a count of 0
    // means that run() rolled it back together with the failed statement.
    EXPECT_EQ(pg->value("select count(*) from orbex_pec.parametros where observacao_funrural_folha = 'x'"), "0");
}

// Words such as SYSDATE or USER inside comments and literals are not code and must stay.
// Upper-casing rules reach accented letters: "CÓDIGO" becomes "código", while the mixed-case
// "Descrição" is kept.
TEST(SqlRewriterText, CommentsQuotesAndTextsSurvive)
{
    struct Case {
        const char* oracle;
        const char* rewritten;
    } cases[] = {
        {"SELECT /*PRG# 6101*/ P.* FROM ORBEX_PEC.PARAMETROS P\n/* Clausula WHERE */\n/* Clausula ORDER BY */",
         "SELECT /*PRG# 6101*/ P.* FROM ORBEX_PEC.PARAMETROS P\n/* Clausula WHERE */\n/* Clausula ORDER BY */"},
        {"SELECT A /*TAG(I)*/, B /*TAG(F)*/ FROM T -- SYSDATE USER",
         "SELECT A /*TAG(I)*/, B /*TAG(F)*/ FROM T -- SYSDATE USER"},
        {"SELECT 'SYSDATE USER S.NEXTVAL (+) :X' FROM DUAL", "SELECT 'SYSDATE USER S.NEXTVAL (+) :X' FROM DUAL"},
        {"SELECT \"Descrição\", \"CÓDIGO\", \"Valor ad rem ICMS por litro\" FROM T",
         "SELECT \"Descrição\", \"código\", \"Valor ad rem ICMS por litro\" FROM T"},
        {"SELECT x::text, u.user# FROM T U WHERE a = :A", "SELECT x::text, u.\"user#\" FROM T U WHERE a = :A"},
        {"SELECT T.USER_ID, \"USER\" FROM T", "SELECT T.USER_ID, \"user\" FROM T"},
        {"SELECT 1 FROM A, B /* Clausula WHERE */ WHERE A.X = B.X(+) /* Clausula ORDER BY */",
         "SELECT 1 FROM A LEFT JOIN B /* Clausula WHERE */ ON A.X = B.X    /* Clausula ORDER BY */ "},
    };
    // The comparison counts blanks as well. In the outer join case the extra spaces before and
    // after the last comment are what remains of the removed words, and comments keep their places
    // around the new ON.
    for (const Case& c : cases)
        EXPECT_EQ(sql::rewriteStatement(QString::fromUtf8(c.oracle)).toStdString(), c.rewritten);
}

// PostgreSQL treats a backslash in a LIKE pattern as an escape by default and Oracle does not.
// ESCAPE '' switches that off, so both match the same texts.
TEST(SqlRewriterText, LikeTakesNoEscapeCharacter)
{
    struct Case {
        const char* oracle;
        const char* rewritten;
    } cases[] = {
        {"SELECT 1 FROM T WHERE A LIKE :P AND B NOT LIKE 'x' || :Q",
         "SELECT 1 FROM T WHERE A LIKE :P ESCAPE '' AND B NOT LIKE 'x' || :Q ESCAPE ''"},
        {"SELECT 1 FROM T WHERE UPPER(A) LIKE UPPER(:P) -- c\nORDER BY 1",
         "SELECT 1 FROM T WHERE UPPER(A) LIKE UPPER(:P) ESCAPE '' -- c\nORDER BY 1"},
        {"SELECT CASE WHEN A LIKE T.P||'%' THEN 1 END FROM T", "SELECT CASE WHEN A LIKE T.P||'%' ESCAPE '' THEN 1 END FROM T"},
        {"SELECT 1 FROM T WHERE (A LIKE '%\\%')", "SELECT 1 FROM T WHERE (A LIKE E'%\\\\%' ESCAPE '')"},
        // An ESCAPE of the statement's own, and patterns of another form, stay as written.
        {"SELECT 1 FROM T WHERE A LIKE '!%' ESCAPE '!'", "SELECT 1 FROM T WHERE A LIKE '!%' ESCAPE '!'"},
        {"SELECT 1 FROM T WHERE A LIKE CASE WHEN B = 1 THEN 'a' END", "SELECT 1 FROM T WHERE A LIKE CASE WHEN B = 1 THEN 'a' END"},
    };
    // The clause belongs after the complete pattern: behind 'x' || :Q and not behind 'x', but
    // before AND, THEN, a closing parenthesis or a trailing comment. A literal containing a
    // backslash also becomes an E'' string with the backslash doubled, so that it still denotes a
    // single one.
    for (const Case& c : cases)
        EXPECT_EQ(sql::rewriteStatement(QString::fromUtf8(c.oracle)).toStdString(), c.rewritten);
}

TEST(SqlRewriterText, NestingBeyondWhatTheOriginalTakesIsRefused)
{
    // Wraps the number 1 in depth subqueries: depth 1 gives "SELECT (SELECT 1 FROM DUAL) FROM
    // DUAL". The outermost SELECT is not counted in depth.
    auto nested = [](int depth) {
        QString sql = QStringLiteral("1");
        for (int i = 0; i < depth; ++i) sql = QStringLiteral("(SELECT ") + sql + QStringLiteral(" FROM DUAL)");
        return QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM DUAL");
    };
    // The last depth accepted and, below, the first one refused, so a limit shifted by one in
    // either direction is noticed.
    EXPECT_NO_THROW(sql::rewrite(nested(255)));
    try {
        sql::rewrite(nested(256));
        // Reached only if rewrite returns normally. An exception of another type is not caught
        // below and fails the test by itself.
        ADD_FAILURE() << "no error";
    } catch (const orbex::db::Error& e) {
        // The message has to name the limit, while its remaining wording is left free.
        EXPECT_TRUE(e.message().contains("255")) << e.message().toStdString();
    }
}

TEST(SqlRewriterText, BlockPlans)
{
    using K = sql::Step::Kind;
    // BEGIN and END produce no steps of their own, even with a blank before the last semicolon,
    // and the step's text comes without its semicolon.
    const sql::Plan plan = sql::rewrite("begin UPDATE T SET A = :A; commit; end ;");
    // An ASSERT, since the checks that follow index both steps.
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[0].kind, K::Statement);
    EXPECT_EQ(plan.steps[0].text, "UPDATE T SET A = :A");
    EXPECT_EQ(plan.steps[1].kind, K::Commit);
    EXPECT_TRUE(plan.block);
    // A single statement is not a block.
    EXPECT_FALSE(sql::rewrite("BEGIN DELETE T; END;").block);
    // A ROLLBACK is a step of its own kind, which run() turns into a transaction command instead
    // of sending it through runStep.
    EXPECT_EQ(sql::rewrite("BEGIN DELETE T; ROLLBACK; END;").steps.at(1).kind, K::Rollback);
}

}  // namespace
