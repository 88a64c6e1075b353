// The shared database routines on the stand-in database.
#include "HostTest.h"

#include "db/Errors.h"
#include "db/Query.h"
#include "host/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orbex;
using namespace orbex::host;
using orbex::test::HostTest;

namespace {

TEST(RotinasWithoutDatabase, NomeEmpresaOfZeroOrLessNeedsNoQuery)
{
    // No connection named Data_Base exists here: a query would fail.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
}

TEST(RotinasWithoutDatabase, SubstituiTextoDoesNotRescanReplacements)
{
    // The replacement contains the searched text, so scanning it again would double it over and
    // over. Each original match counts once: three "a" turned into "aa" give six.
    EXPECT_EQ(SubstituiTexto("a:b:c", ":", "::"), "a::b::c");
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(SubstituiTexto("abc", "x", "y"), "abc");
}

TEST(RotinasWithoutDatabase, AtivaTrechoSqlSwitchesSectionsAndRoundTrips)
{
    const QString active =
        "SELECT * FROM T WHERE 1 = 1\n/*EMP(I)*/ AND CODIGO_EMPRESA = :EMPRESA /*EMP(F)*/\n"
        "/*EMP(I)*/ AND X = :X /*EMP(F)*/ ORDER BY 1";
    // Switching off turns both markers into (R) and leaves one comment around the whole section.
    // The colon is doubled, ":EMPRESA" to "::EMPRESA", so the parameter in the disabled text is
    // not taken for one to bind. One call switches both sections with the tag, and switching on
    // must restore the text exactly.
    const QString inactive = AtivaTrechoSQL(active, {"EMP"}, false);
    EXPECT_EQ(inactive,
              "SELECT * FROM T WHERE 1 = 1\n/*EMP(R) AND CODIGO_EMPRESA = ::EMPRESA EMP(R)*/\n"
              "/*EMP(R) AND X = ::X EMP(R)*/ ORDER BY 1");
    EXPECT_EQ(AtivaTrechoSQL(inactive, {"EMP"}, true), active);
    // Tags are case-sensitive; a section without its end marker stays as it is.
    EXPECT_EQ(AtivaTrechoSQL(active, {"emp"}, false), active);
    const QString onlyStart = "SELECT 1 /*EMP(I)*/ FROM DUAL";
    EXPECT_EQ(AtivaTrechoSQL(onlyStart, {"EMP"}, false), onlyStart);
}

TEST(RotinasWithoutDatabase, ValorCondicional)
{
    EXPECT_EQ(ValorCondicional(true, "a", 2), QVariant("a"));
    // The condition need not be a bool: the number 0 counts as false and selects the last
    // argument.
    EXPECT_EQ(ValorCondicional(0, "a", 2), QVariant(2));
}

TEST_F(HostTest, BuscaValorBindsTheKeyAndReturnsNullWhenMissing)
{
    // The arguments are table, column, key column, extra condition and key value. An empty
    // condition adds nothing to the key comparison.
    EXPECT_EQ(BuscaValor("orbex_fis.empresa", "razao_social", "codigo_empresa", "", 3).toString(),
              "Boi Forte Comércio de Carnes S.A.");
    // The column may be an SQL expression, and a key given as the double 2.0 still finds the
    // integer code 2.
    EXPECT_EQ(BuscaValor("orbex_fis.empresa", "(codigo_empresa||' - '||uf)", "codigo_empresa", "uf = 'GO'", 2.0)
                  .toString(),
              "2 - GO");
    // The extra condition is combined with the key: company 1 exists but is not in GO, so the
    // result is null. A null key matches no row either.
    EXPECT_FALSE(BuscaValor("orbex_fis.empresa", "razao_social", "codigo_empresa", "uf = 'GO'", 1).isValid());
    EXPECT_FALSE(BuscaValor("orbex_fis.empresa", "razao_social", "codigo_empresa", "", QVariant()).isValid());
    // A typed key can never change the statement.
    EXPECT_FALSE(BuscaValor("orbex_ven.entidade", "razao_social", "to_char(id_entidade)", "", "1' or '1'='1").isValid());
}

TEST_F(HostTest, BuscaRegistroGivesOneParameterPerColumn)
{
    auto row = BuscaRegistro("orbex_fis.empresa", "razao_social, uf, logotipo", "codigo_empresa", "", 3);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->count(), 3);
    // Names come back in upper case, though the column list was written in lower case, and follow
    // the order of that list.
    EXPECT_EQ((*row)[0].name(), "RAZAO_SOCIAL");
    EXPECT_EQ((*row)[1].asString(), "MT");
    EXPECT_EQ((*row)[2].asString(), "");  // null column: empty text
    // A missing row gives an empty result, which differs from a row whose columns are null.
    EXPECT_FALSE(BuscaRegistro("orbex_fis.empresa", "uf", "codigo_empresa", "", 99));
}

TEST_F(HostTest, ConfigurationCompanyAndLookups)
{
    EXPECT_EQ(BuscaConfiguracao("UTILIZA_ORDEM_RECEBIMENTO").toInt(), 1);
    // The fixture's session is the one the routines use, so the company set here is the one they
    // see.
    session->exec("select pkg_orbex.set_empresa(2)");
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO SUL PECUÁRIA LTDA");
    // An unknown positive code gives empty text; "<Todas>" is kept for zero and below.
    EXPECT_EQ(NomeEmpresa(42), "");
    EXPECT_EQ(RamoAtividadeEmpresa(3), "02");
    EXPECT_EQ(RamoAtividadeEmpresa(42), "");
    EXPECT_EQ(LayoutExportacaoAtivo(1), 1);
    EXPECT_EQ(LayoutExportacaoAtivo(2), 0);
    // For this routine and for EntidadeAtiva an unknown code gives 0, the same as an inactive one,
    // so callers cannot tell the two apart.
    EXPECT_EQ(LayoutExportacaoAtivo(99), 0);
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(4), 0);
    EXPECT_EQ(EntidadeAtiva(99), 0);
    pg->exec("delete from orbex.config_orbex");
    EXPECT_FALSE(BuscaConfiguracao("UTILIZA_ORDEM_RECEBIMENTO").isValid());
}

TEST_F(HostTest, LogotipoEmpresaNeverFails)
{
    session->exec("select pkg_orbex.set_empresa(1)");
    auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(120, 60));
    session->exec("select pkg_orbex.set_empresa(3)");  // no logo
    // No picture is the answer in three cases: a null column, bytes that are not an image, and a
    // company that does not exist. Callers have to test the result before using it.
    EXPECT_FALSE(LogotipoEmpresa());
    pg->exec("update orbex_fis.empresa set logotipo = 'not a picture'::bytea where codigo_empresa = 3");
    EXPECT_FALSE(LogotipoEmpresa());
    session->exec("select pkg_orbex.set_empresa(99)");
    EXPECT_FALSE(LogotipoEmpresa());
}

TEST_F(HostTest, UserRoleAndServerDate)
{
    auto buyer = db->connect("compras");
    // The fixture's session is let go first, so that the current user and roles are those of the
    // attached connection.
    database->detach();
    database->attach(buyer->get());
    EXPECT_EQ(UsuarioAtual(), "COMPRAS");
    EXPECT_FALSE(UsuarioTemPapel("ORBEX_ADMIN"));
    EXPECT_TRUE(UsuarioTemPapel("ORBEX_USER"));
    auto manager = db->connect("gerente");
    database->detach();
    database->attach(manager->get());
    EXPECT_TRUE(UsuarioTemPapel("ORBEX_ADMIN"));
    // Five seconds leave room for the query and for a server clock read to the second.
    EXPECT_LE(std::abs(DataServidor().secsTo(QDateTime::currentDateTime())), 5);
    // Both connections end with this test, so the database has to let go of the borrowed session
    // before they are destroyed.
    database->detach();
}

TEST_F(HostTest, ProximoSequencialUsesTheTrimmedName)
{
    pg->exec("create sequence orbex_ven.seq_teste start with 41");
    // The padded name takes 41 and the plain one 42, so both reach the same sequence.
    EXPECT_EQ(ProximoSequencial("  orbex_ven.seq_teste "), 41);
    EXPECT_EQ(ProximoSequencial("orbex_ven.seq_teste"), 42);
    try {
        ProximoSequencial("  orbex_ven.nao_existe  ");
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        // The message quotes the name without its outer spaces.
        EXPECT_EQ(e.message(), "Sequence orbex_ven.nao_existe não existe!");
    }
}

TEST_F(HostTest, ClausulaInKeyLists)
{
    // The type of the value chooses the column: int and double go to numero, a date to data, a
    // string to caracter, and the other two stay null. The apostrophe in the string has to arrive
    // intact. Key 11 is a second list that must not be disturbed.
    InsereClausulaIn(10, 7);
    InsereClausulaIn(10, 2.5);
    InsereClausulaIn(10, QDate(2026, 12, 1));
    InsereClausulaIn(10, QString("O'Brien"));
    InsereClausulaIn(11, 1);
    EXPECT_EQ(session->rows("select numero, to_char(data, 'dd/mm/yyyy'), caracter from orbex.clausula_in "
                       "where chave = 10 order by numero nulls last, data nulls last"),
              (test::Rows{{"2.5", {}, {}}, {"7", {}, {}}, {{}, "01/12/2026", {}}, {{}, {}, "O'Brien"}}));
    // The type decides, not the value: the int 7 was accepted above, but a qlonglong 5 is refused
    // along with bool and null. Callers with 64-bit numbers have to convert them first.
    for (const QVariant& invalid : {QVariant(true), QVariant(), QVariant(qlonglong(5))}) {
        try {
            InsereClausulaIn(10, invalid);
            FAIL() << "accepted " << invalid.typeName();
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), "Tipo de dado inválido!");
        }
    }
    // The refused values left no row behind, so the four good ones remain. Clearing list 10 then
    // leaves the single row of key 11.
    EXPECT_EQ(session->value("select count(*) from orbex.clausula_in where chave = 10"), "4");
    LimpaClausulaIn(10);
    EXPECT_EQ(session->value("select count(*) from orbex.clausula_in"), "1");
}

TEST_F(HostTest, CstMonofasicaNeedsTheFlagAndTheCode)
{
    // The last column is the flag. Code '20' has it set and still fails on the code itself, while
    // '202' ends like the accepted '102' but has the flag at 0.
    pg->exec("insert into orbex_fis.situacao_tributaria values ('20', 'Código curto', 0, 0, 1), "
             "('861', 'Teste', 0, 0, 1), ('153', 'Teste', 0, 0, 1), ('202', 'Sem marca', 0, 0, 0)");
    struct Case { const char* cst; bool expected; };
    for (const Case& c : {Case{"102", true}, Case{"015", true}, Case{"153", true}, Case{"861", true},
                          Case{"060", false}, Case{"20", false}, Case{"202", false}, Case{"999", false}})
        EXPECT_EQ(CstMonofasica(c.cst), c.expected) << c.cst;
}

TEST_F(HostTest, RegistroAlteradoByState)
{
    pg->exec("create table orbex_ven.t_reg (id numeric, nome varchar2(20))");
    pg->exec("insert into orbex_ven.t_reg values (1, 'a')");
    db::Query q;
    q.setSql("select id, nome from orbex_ven.t_reg");
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));
    // Entering edit mode is not yet a change; only the assignment below makes it one. The same
    // holds for an appended record, which counts as unchanged until a field is set.
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("NOME").setValue("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    // Cancelling drops the edited value, so the append starts from a dataset with no change
    // pending.
    q.cancel();
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("ID").setValue(2);
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST(RotinasWithoutDatabase, ExecutaProcessoKeepsArgumentsApartAndWaits)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The started program inherits the current directory, so the relative file name lands in the
    // temporary one. The old directory is restored before that one is removed.
    QDir::setCurrent(dir.path());
    // Through a shell this name would also run "touch injected".
    ExecutaProcesso("touch", {"a; touch injected"});
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(dir.filePath("a; touch injected")));
    EXPECT_FALSE(QFile::exists(dir.filePath("injected")));
    // Returns only when the program has ended.
    ExecutaProcesso("sh", {"-c", "sleep 0.3; touch \"$0\"", dir.filePath("done")});
    EXPECT_TRUE(QFile::exists(dir.filePath("done")));
    ExecutaProcesso("/nonexistent/program", {});  // not reported
}

}  // namespace
