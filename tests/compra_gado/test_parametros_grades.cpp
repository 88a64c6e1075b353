// The editor's company grids: rows written as soon as they are posted, their row checks, the
// company bound when opening, and the read-only mode of a user with the update restriction.
#include "datatest.h"

#include "compra_gado/ParametrosAbate.h"
#include "compra_gado/ParametrosCompraGadoPadroes.h"
#include "compra_gado/ParametrosCompraGadoSql.h"
#include "compra_gado/ParametrosFaturamento.h"
#include "compra_gado/ParametrosFunrural.h"
#include "compra_gado/ParametrosGrades.h"
#include "compra_gado/ParametrosRastreabilidade.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/ScriptedDialogs.h"

#include <functional>
#include <memory>

using namespace orbex;
using compra_gado::GradeEmpresa;
using ui::MessageKind;

namespace {

// Each test starts with company 2 present in parametros and with `registro` holding an unposted
// record for company 1. The Fundesa and nature-of-operation definitions take that record as an
// argument, so a test sets the values they depend on there, in memory, without saving anything.
class GradesParametros : public test::DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // Several tests open a grid for company 2 as well. The conflict clause lets the setup run
        // whether or not the demo data already has that company.
        pg->exec("insert into orbex_pec.parametros (codigo_empresa) values (2) on conflict do nothing");
        registro.setSql(compra_gado::SQL_MainTable);
        registro.open();
        // The record stays in insert state, since no test here posts it. What a test sets on it is
        // therefore read from this dataset and not from the server.
        registro.append();
        compra_gado::AplicaValoresPadraoParametros(registro);
        // Set after the defaults, so the company is 1 whatever the defaults have put in the field.
        registro.fieldByName("CODIGO_EMPRESA").setValue(1);
    }

    // Reads one value straight from the server, past the grid's dataset, which is how the tests
    // tell a written row from one that is merely pending. When the query yields no value the
    // result is an empty text, so it cannot be mistaken for a count of "0".
    QString umValor(const QString& sql, const std::vector<test::Cell>& parametros = {})
    {
        return QString::fromStdString(pg->value(sql.toStdString(), parametros).value_or(""));
    }
    // Reports what the scripted boxes recorded as problems and then resets them, so that one
    // step's expectations cannot spill into the next. Call it after each step that shows a box, or
    // that must show none.
    void semProblemas()
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        dialogs.reset();
    }
    // Fills the current row and posts it, expecting a refusal with this box.
    void recusada(GradeEmpresa& grade, MessageKind kind, const QString& texto, std::optional<QString> titulo = {})
    {
        // The box opens inside post(), so its expectation has to be registered first.
        dialogs.expectMessage(kind, texto, ui::Answer::Ok, titulo);
        EXPECT_THROW(grade.query().post(), db::Abort) << texto.toStdString();
        // A refusal must leave the row in edit: the callers go on correcting that same row and
        // post it again.
        EXPECT_TRUE(grade.emEdicao());
        semProblemas();
    }

    db::Query registro;
    ui::ScriptedDialogs dialogs;
};

// Sets the fields in the order listed and posts nothing. The dataset must already be in insert or
// edit state, which the callers ensure with append() or edit(), or by going on with a row that was
// just refused.
void preenche(db::Query& q, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    for (const auto& [campo, valor] : valores) q.fieldByName(campo).setValue(valor);
}

// A repetition is the same species within the same company. The test goes through an insert, a
// refused repeat, the same species for company 2, an edit of the row itself and a delete, and
// reads the server after each of them without saving the parameter record in between.
TEST_F(GradesParametros, TfsaWrittenAtOnceAndOneRowPerSpeciesOfTheCompany)
{
    // Starting from an empty table makes the later totals exact: 1 after the first post, still 1
    // after the refusal, 2 once company 2 has its row.
    pg->exec("delete from orbex_pec.parametros_tfsa");
    GradeEmpresa tfsa(compra_gado::DefinicaoTfsa());
    tfsa.abre(1);
    tfsa.query().append();
    // append() alone fills the type, the company given to abre() and a key above zero, so the user
    // has just the species and the rate to enter.
    EXPECT_EQ(tfsa.query().fieldByName("TIPO").asString(), "A");
    EXPECT_EQ(tfsa.query().fieldByName("CODIGO_EMPRESA").asFloat(), 1);
    EXPECT_GT(tfsa.query().fieldByName("ID_PARAMETROS_TFSA").asFloat(), 0);
    preenche(tfsa.query(), {{"ID_ESPECIE_GADO", 1}, {"ALIQUOTA", 0.5}});
    tfsa.query().post();
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_tfsa where codigo_empresa = 1 and id_especie_gado = 1"), "1");

    // The rate differs, 0.7 against 0.5, and the row is still refused: the species decides, not
    // the whole row.
    tfsa.query().append();
    preenche(tfsa.query(), {{"ID_ESPECIE_GADO", 1}, {"ALIQUOTA", 0.7}});
    recusada(tfsa, MessageKind::Warning, "Somente é permitido um parametro para cada Espécie de Gado!", "Atenção");
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_tfsa"), "1");

    // The same species for another company is its own row.
    GradeEmpresa outra(compra_gado::DefinicaoTfsa());
    // This grid is opened while the first one still holds its refused row; the two datasets do not
    // disturb each other.
    outra.abre(2);
    outra.query().append();
    preenche(outra.query(), {{"ID_ESPECIE_GADO", 1}, {"ALIQUOTA", 0.7}});
    EXPECT_NO_THROW(outra.query().post());
    semProblemas();
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_tfsa"), "2");

    // Editing the row itself does not count as a repetition; deleting writes at once.
    tfsa.query().cancel();
    // Reopening reads the rows back from the server. Exactly one is expected, because the row of
    // company 2 is outside this grid.
    tfsa.abre(1);
    ASSERT_EQ(tfsa.query().recordCount(), 1);
    // Species 1 is already on the server, but in this very row, so the check has to leave the
    // current row out of its search. Without that no rate could ever be corrected.
    tfsa.query().edit();
    tfsa.query().fieldByName("ALIQUOTA").setValue(0.9);
    EXPECT_NO_THROW(tfsa.query().post());
    EXPECT_EQ(umValor("select aliquota from orbex_pec.parametros_tfsa where codigo_empresa = 1"), "0.9");
    tfsa.query().deleteRecord();
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_tfsa where codigo_empresa = 1"), "0");
}

// The statement keeps its placeholder and the company travels as a parameter, so one definition
// serves every company and abre() can be called again with another number.
TEST_F(GradesParametros, CompanyIsBoundNotPasted)
{
    GradeEmpresa tara(compra_gado::DefinicaoTaraGrupoEspecie());
    tara.abre(1);
    EXPECT_TRUE(tara.query().sqlText().contains(":codigo_empresa"));
    EXPECT_EQ(tara.query().paramByName("codigo_empresa").value().toDouble(), 1.0);
    tara.query().append();
    EXPECT_EQ(tara.query().fieldByName("TARA").asFloat(), 0);
    tara.query().fieldByName("ID_GRUPO_ESPECIE").setValue(2);
    tara.query().post();
    tara.abre(2);
    // Compared with a count taken from the server rather than a fixed number, so the test holds
    // however many demo rows company 2 has.
    EXPECT_EQ(tara.query().recordCount(),
              umValor("select count(*) from orbex_pec.tara_grupo_especie where codigo_empresa = 2").toInt());
    tara.abre(1);
    // Going back to company 1 brings its rows again, which shows that each abre() binds the
    // company anew.
    EXPECT_TRUE(tara.query().locate("ID_GRUPO_ESPECIE", 2));
}

// Covers the refusal that no row check foresees. A check stops post() with db::Abort before
// anything is sent; an error from the server arrives as db::DatabaseError. In both cases the row
// stays in the dataset for correction.
TEST_F(GradesParametros, RowRefusedByTheServerStaysUnposted)
{
    GradeEmpresa tara(compra_gado::DefinicaoTaraGrupoEspecie());
    tara.abre(1);
    const int linhas = tara.query().recordCount();
    tara.query().append();
    tara.query().fieldByName("ID_TARA_GRUPO_ESPECIE").setValue(1);  // the key of a demo row
    tara.query().fieldByName("ID_GRUPO_ESPECIE").setValue(2);
    EXPECT_THROW(tara.query().post(), db::DatabaseError);
    // Still in insert state, so the key can be replaced on the same row and posted again without
    // retyping the rest.
    EXPECT_EQ(tara.query().state(), db::DataSetState::Insert);
    tara.query().fieldByName("ID_TARA_GRUPO_ESPECIE").setValue(901);
    EXPECT_NO_THROW(tara.query().post());
    tara.abre(1);
    // One more than at the start: the failed attempt left nothing behind and the second one wrote
    // a single row.
    EXPECT_EQ(tara.query().recordCount(), linhas + 1);
}

TEST_F(GradesParametros, FundesaHeadValueFollowsTheRecordQuotation)
{
    // The quotation is set on the unposted record, so the grid has to take it from there and not
    // from the saved parameters.
    registro.fieldByName("FUNDESA_COTACAO_INDICE").setValue(5.45);
    GradeEmpresa fundesa(compra_gado::DefinicaoFundesa(registro));
    fundesa.abre(1);
    fundesa.query().append();
    preenche(fundesa.query(), {{"ID_GRUPO_ESPECIE", 2}, {"VALOR_INDICE", 1.23456}});
    fundesa.query().post();
    EXPECT_DOUBLE_EQ(fundesa.query().fieldByName("VALOR_CABECA").asFloat(), 6.7284);
    // A derived value: it follows the index and the quotation and cannot be typed over.
    EXPECT_TRUE(fundesa.query().fieldByName("VALOR_CABECA").readOnly());
    // Four decimals and a decimal comma are a matter of display. The query that follows shows that
    // the server keeps all five decimals.
    EXPECT_EQ(fundesa.query().fieldByName("VALOR_INDICE").displayText(), "1,2346");
    EXPECT_EQ(umValor("select valor_indice from orbex_pec.parametros_fundesa where id_parametros_fundesa = $1",
                      {fundesa.query().fieldByName("ID_PARAMETROS_FUNDESA").asString().toStdString()}),
              "1.23456");
}

// One table holds two kinds of row, told apart by which column is filled: the exempt supplier or
// the exempt category. Each grid must list and delete its own kind, and an exempt supplier must
// vanish from the search that offers suppliers.
TEST_F(GradesParametros, FundeinfraExemptionsShareTheTableAndLeaveTheSearch)
{
    pg->exec("delete from orbex_pec.parametros_fundeinfra");
    const QString pesquisa = compra_gado::SQL_PesquisaFornecedorFundeinfra;
    // Opens a new query on each call, so the count reflects what is on the server at that moment.
    auto listados = [&] {
        db::Query q;
        q.setSql(pesquisa);
        q.paramByName("CODIGO_EMPRESA").setAsFloat(1);
        q.open();
        return q.recordCount();
    };
    const int antes = listados();
    // With no supplier on offer there would be none to exempt, and the count of one less could not
    // be tested.
    ASSERT_GT(antes, 0);
    db::Query primeiro;
    primeiro.setSql(pesquisa);
    primeiro.paramByName("CODIGO_EMPRESA").setAsFloat(1);
    primeiro.open();
    // The first column of the search is the supplier code. It is kept as a QVariant so that it
    // reaches the field without a conversion.
    const QVariant fornecedor = primeiro.field(0).value();

    GradeEmpresa fornecedores(compra_gado::DefinicaoFundeinfraFornecedor());
    fornecedores.abre(1);
    fornecedores.query().append();
    fornecedores.query().fieldByName("CODIGO_FORNECEDOR_ISENTO").setValue(fornecedor);
    fornecedores.query().post();
    EXPECT_EQ(listados(), antes - 1);

    GradeEmpresa categorias(compra_gado::DefinicaoFundeinfraCategoria());
    categorias.abre(1);
    categorias.query().append();
    categorias.query().fieldByName("CATEGORIA_ENTRADA_ISENTA").setValue(1);
    categorias.query().post();
    // Two rows for the company, one from each grid.
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_fundeinfra where codigo_empresa = 1"), "2");

    fornecedores.abre(1);
    // The table now has two rows for company 1, yet this grid shows one: the category row is
    // filtered out.
    ASSERT_EQ(fornecedores.query().recordCount(), 1);
    fornecedores.query().deleteRecord();
    EXPECT_EQ(listados(), antes);
    // Deleting the supplier returned it to the search and left the category row in place.
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_fundeinfra where codigo_empresa = 1"), "1");
}

TEST_F(GradesParametros, ReadOnlyGridsRefuseEveryChange)
{
    // Edit and delete need a row to be refused on, so the nature grid is given one of its own
    // here.
    pg->exec("insert into orbex_pec.parametros_natureza_operacao (id_parametros_nat_operacao, codigo_empresa, "
             "sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado) values (900, 1, 4, 1101, 2101)");
    using Definicao = std::function<compra_gado::GradeDefinicao()>;
    // std::function lets plain functions share the list with the lambda that has to pass the
    // record.
    const std::vector<std::pair<const char*, Definicao>> grades{
        {"TFSA", compra_gado::DefinicaoTfsa},
        {"Fundeinfra", compra_gado::DefinicaoFundeinfraCategoria},
        {"Tara", compra_gado::DefinicaoTaraGrupoEspecie},
        {"Pesagem", compra_gado::DefinicaoUsuarioPermiteAltPesagem},
        {"Sumário", compra_gado::DefinicaoParametrosSumario},
        {"Natureza", [this] { return compra_gado::DefinicaoNaturezaOperacao(registro); }},
    };
    for (const auto& [nome, definicao] : grades) {
        SCOPED_TRACE(nome);
        GradeEmpresa grade(definicao());
        grade.abre(1);
        // On an empty grid edit() and deleteRecord() could fail for lack of a row, which would
        // prove nothing about the read-only mode.
        ASSERT_GT(grade.query().recordCount(), 0) << "demo rows expected for company 1";
        const int linhas = grade.query().recordCount();
        // Switched on after opening, so the mode must take effect on a dataset that is already
        // active.
        grade.setSomenteLeitura(true);
        EXPECT_THROW(grade.query().append(), db::Abort);
        EXPECT_THROW(grade.query().edit(), db::Abort);
        EXPECT_THROW(grade.query().deleteRecord(), db::Abort);
        EXPECT_FALSE(grade.emEdicao());
        // Reopened to count the server's rows instead of those held in memory.
        grade.abre(1);
        EXPECT_EQ(grade.query().recordCount(), linhas);
    }
    // A row being edited when the switch turns on is dropped, not written.
    GradeEmpresa tara(compra_gado::DefinicaoTaraGrupoEspecie());
    tara.abre(1);
    // The sum over the whole table would move if the pending 99 were written.
    const QString antes = umValor("select sum(tara) from orbex_pec.tara_grupo_especie");
    tara.query().edit();
    tara.query().fieldByName("TARA").setValue(99);
    tara.setSomenteLeitura(true);
    EXPECT_FALSE(tara.emEdicao());
    EXPECT_EQ(umValor("select sum(tara) from orbex_pec.tara_grupo_especie"), antes);
}

// The three required fields are checked in the order tag, description, sigla, with one box for
// each attempt. The test fills them one at a time on the same row, so each post gets past one
// check and meets the next.
TEST_F(GradesParametros, PreSummaryChecksAndRepeatedDescriptionWithinOneCompany)
{
    // Emptied so that the query for company and tag can return one row alone, and so that the
    // final count is exactly 2.
    pg->exec("delete from orbex_pec.parametros_sumario");
    GradeEmpresa sumario(compra_gado::DefinicaoParametrosSumario());
    sumario.abre(1);
    sumario.query().append();
    recusada(sumario, MessageKind::Warning, "Atenção! É obrigatório preencher a Tag. Por favor verifique.");
    preenche(sumario.query(), {{"MOTIVO_SUMARIO_TAG", "R01"}});
    recusada(sumario, MessageKind::Warning, "Atenção! É obrigatório preencher a Descrição. Por favor verifique.");
    preenche(sumario.query(), {{"MOTIVO_SUMARIO_DESCRICAO", "Idade"}});
    recusada(sumario, MessageKind::Warning, "Atenção! É obrigatório preencher a Sigla. Por favor verifique.");
    preenche(sumario.query(), {{"MOTIVO_SIGLA_VELTRANO", "IDA"}});
    EXPECT_NO_THROW(sumario.query().post());
    semProblemas();
    EXPECT_EQ(umValor("select codigo_empresa || '/' || motivo_sumario_tag from orbex_pec.parametros_sumario"), "1/R01");

    sumario.query().append();
    // Tag and sigla are new and the description alone is repeated, so the refusal can come from
    // nothing else.
    preenche(sumario.query(), {{"MOTIVO_SUMARIO_TAG", "R02"}, {"MOTIVO_SUMARIO_DESCRICAO", "Idade"},
                               {"MOTIVO_SIGLA_VELTRANO", "SEX"}});
    recusada(sumario, MessageKind::Warning, "Atenção! Motivo Idade já está parametrizado para esta empresa.");

    GradeEmpresa outra(compra_gado::DefinicaoParametrosSumario());
    outra.abre(2);
    outra.query().append();
    // Company 2 repeats tag, description and sigla of company 1 and is accepted, because the
    // comparison stays within one company.
    preenche(outra.query(), {{"MOTIVO_SUMARIO_TAG", "R01"}, {"MOTIVO_SUMARIO_DESCRICAO", "Idade"},
                             {"MOTIVO_SIGLA_VELTRANO", "IDA"}});
    EXPECT_NO_THROW(outra.query().post());
    semProblemas();
    EXPECT_EQ(umValor("select count(*) from orbex_pec.parametros_sumario"), "2");
}

// ValidarSiglaMotivo answers with a text: empty when the sigla is accepted, otherwise the message
// for the user. On acceptance it also writes the description beside the sigla in the current row,
// so the grid needs a row in insert or edit state first.
TEST_F(GradesParametros, SiglaOfThePreSummaryMustBeAnActiveReason)
{
    // The reason exists but is inactive, so its refusal below comes from the active flag and not
    // from a missing row.
    pg->exec("insert into orbex_pec.motivo_desclassificacao (sigla, descricao, ativo) values ('OLD', 'Antigo', 0) "
             "on conflict do nothing");
    GradeEmpresa sumario(compra_gado::DefinicaoParametrosSumario());
    sumario.abre(1);
    sumario.query().append();
    EXPECT_EQ(compra_gado::ValidarSiglaMotivo(sumario, "IDA"), "");
    EXPECT_EQ(sumario.query().fieldByName("DESCRICAO_MOTIVO_VELTRANO").asString(), "Idade divergente da D.I.A.");
    EXPECT_EQ(compra_gado::ValidarSiglaMotivo(sumario, "OLD"), "Sigla Motivo não localizado. Por favor verifique");
    // An empty sigla is no error here; it leaves the description empty too. The missing sigla is
    // refused later, when the row is posted.
    EXPECT_EQ(compra_gado::ValidarSiglaMotivo(sumario, QVariant()), "");
    EXPECT_TRUE(sumario.query().fieldByName("DESCRICAO_MOTIVO_VELTRANO").isNull());
}

// There are two ways to post here. query().post() drops out silently on an incomplete row, while
// GravaNaturezaOperacao, used when closing, explains what is missing and returns false. Once the
// row is complete, the remaining checks show their own boxes, one for each attempt.
TEST_F(GradesParametros, NatureOfOperationRowChecks)
{
    pg->exec("delete from orbex_pec.parametros_natureza_operacao");
    // Category 2 is taken by the record's cash purchase category, so that a grid row with category
    // 2 clashes with it further down.
    preenche(registro, {{"CATEGORIA_A_VISTA", 2}});
    GradeEmpresa naturezas(compra_gado::DefinicaoNaturezaOperacao(registro));
    naturezas.abre(1);
    naturezas.query().append();
    EXPECT_EQ(naturezas.query().fieldByName("GERA_FINANCEIRO").asFloat(), 0);

    // Incomplete: refused without a word while posting...
    preenche(naturezas.query(), {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}, {"NATUREZA_DENTRO_ESTADO", 1101}});
    EXPECT_THROW(naturezas.query().post(), db::Abort);
    semProblemas();
    // ...but the close step tells the user and keeps the row.
    dialogs.expectMessage(MessageKind::Warning,
                          "Atenção! Informe a Categoria Entrada, o CFOP Dentro do Estado e o CFOP Fora do Estado da "
                          "linha de Outras Operações, ou exclua a linha.");
    EXPECT_FALSE(compra_gado::GravaNaturezaOperacao(naturezas));
    semProblemas();
    EXPECT_TRUE(naturezas.emEdicao());

    // Completing the row lets it reach the next check: category 2 is the one set on the record
    // above. The carriage return is part of the expected text.
    preenche(naturezas.query(), {{"NATUREZA_FORA_ESTADO", 2101}});
    recusada(naturezas, MessageKind::Warning,
             "Categoria já cadastrada Para Faturamento Entrada - A Vista. \rNa Aba Faturamento -  Natureza da "
             "Operação / Categoria - Faturamento Entrada - Grupo Categoria - A Vista. ");
    // Category 4 clears the clash, and 9999 then fails as an unregistered CFOP.
    preenche(naturezas.query(), {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"NATUREZA_FORA_ESTADO", 9999}});
    recusada(naturezas, MessageKind::Warning, "CFOP Fora do Estado Não Cadastrada! Por Favor Verifique");
    preenche(naturezas.query(), {{"NATUREZA_FORA_ESTADO", 2101}});
    // With a registered CFOP the same function returns true and the row is on the server.
    EXPECT_TRUE(compra_gado::GravaNaturezaOperacao(naturezas));
    semProblemas();
    EXPECT_EQ(umValor("select natureza_fora_estado from orbex_pec.parametros_natureza_operacao where "
                      "codigo_empresa = 1 and sequencial_categoria_entrada = 4"),
              "2101");

    naturezas.query().append();
    // The row matches the one just written; the category is what may not occur twice in a company.
    preenche(naturezas.query(), {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"NATUREZA_DENTRO_ESTADO", 1101},
                                 {"NATUREZA_FORA_ESTADO", 2101}});
    recusada(naturezas, MessageKind::Warning, "Esta Categoria Entrada ja está parametrizada!", "Atenção");
}

// The mark is a column of the product itself, not a row per company, so whatever company the grid
// is opened for, the same products appear.
TEST_F(GradesParametros, HumpProductsHoldForEveryCompany)
{
    // A product not yet marked is needed, otherwise marking it would not add a row.
    const QString codigo = umValor("select codigo_produto from orbex_ven.produto where produto_cupim = 0 limit 1");
    ASSERT_FALSE(codigo.isEmpty());
    GradeEmpresa produtos(compra_gado::DefinicaoProdutoCupim());
    produtos.abre(1);
    const int antes = produtos.query().recordCount();
    // Writes to the product table directly, past the open grid, so the grid has to be opened again
    // to show it.
    compra_gado::AtualizaProdutoCupim(1, codigo);
    produtos.abre(2);
    EXPECT_EQ(produtos.query().recordCount(), antes + 1);
    // locate() also makes the product the current row, so the edit below changes this one and no
    // other.
    ASSERT_TRUE(produtos.query().locate("CODIGO_PRODUTO", codigo));
    produtos.query().edit();
    produtos.query().fieldByName("ID_ESPECIE_GADO_CUPIM").setValue(2);
    produtos.query().post();
    EXPECT_EQ(umValor("select id_especie_gado_cupim from orbex_ven.produto where codigo_produto = $1", {codigo.toStdString()}), "2");
    // 1 marks and 0 unmarks; the product leaves the grid and the count is back where it began.
    compra_gado::AtualizaProdutoCupim(0, codigo);
    produtos.abre(1);
    EXPECT_EQ(produtos.query().recordCount(), antes);
}

// Checks the queries behind the drop-down lists and search windows. The fixed lists are held to
// their row count and first code, which also pins their order; the searches are held to whom or
// what they offer and leave out.
TEST_F(GradesParametros, FixedListsAndSearchTexts)
{
    // Returns an open query owned by the caller, so several can be held side by side.
    auto abre = [](const QString& sql) {
        auto q = std::make_unique<db::Query>();
        q->setSql(sql);
        q->open();
        return q;
    };
    const struct {
        QString sql;
        QString primeiro;  // first column of the first row
        int linhas;
    } listas[] = {
        {compra_gado::SQL_QuandoImprimir, "S", 2},
        {compra_gado::SQL_TipoLote, "A", 2},
        {compra_gado::SQL_FormaEscala, "E", 2},
        {compra_gado::SQL_PesquisaTipoTfsa, "A", 2},
        {compra_gado::SQL_PontoDesclassificacao, "CAL", 3},
        {compra_gado::SQL_UsuarioValorAdicionalFrete, "COMPRAS", 1},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(l.sql.toStdString());
        auto q = abre(l.sql);
        EXPECT_EQ(q->recordCount(), l.linhas);
        EXPECT_EQ(q->field(0).asString(), l.primeiro);
    }
    // A user authorised to change weighings for one company is offered to no other company.
    auto usuarios = abre(compra_gado::SQL_PesquisaUsuarioPesagem);
    EXPECT_FALSE(usuarios->locate("Usuário", "GERENTE"));
    EXPECT_TRUE(usuarios->locate("Usuário", "COMPRAS"));
    auto siglas = abre(compra_gado::SQL_PesquisaSiglaMotivo);
    EXPECT_TRUE(siglas->locate("Sigla", "IDA"));
    auto frete = abre(compra_gado::SQL_PesquisaUsuarioValorAdicionalFrete);
    // COMPRAS is the one user in the freight list above, so GERENTE does not have the permission
    // yet and must be on offer.
    EXPECT_TRUE(frete->locate("Usuário", "GERENTE"));
    EXPECT_FALSE(frete->locate("Usuário", "ANTIGO"));
    // Category 3 is already exempt for company 1 (demo rows), not for company 2.
    auto isentaveis = [](double empresa) {
        auto q = std::make_unique<db::Query>();
        q->setSql(compra_gado::SQL_PesquisaCategoriaFundeinfra);
        q->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
        q->open();
        return q;
    };
    EXPECT_FALSE(isentaveis(1)->locate("Código", 3));
    EXPECT_TRUE(isentaveis(2)->locate("Código", 3));
}

}  // namespace
