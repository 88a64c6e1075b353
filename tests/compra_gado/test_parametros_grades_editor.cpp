// The company grids and exit checks of the editor's later pages on the server: each grid
// shows the company's rows and writes a posted row at once, a restricted user changes none,
// a refused TFSA row stops the save, a refused nature-of-operation row keeps the editor open,
// the bank bounds the account and its search, and a refused tax type keeps the focus.
#include "telaparametros.h"

#include "compra_gado/ParametrosTiposImposto.h"
#include "db/Field.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "ui/DBGrid.h"
#include "ui/GridCellDelegate.h"
#include "ui/DBMemo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

// Pairs a grid with a query that counts the same rows on the server, so a test can compare what is
// shown with what is stored.
struct GradeCaso {
    const char* grid;
    const char* contagem;  // the company's rows on the server
};

// Shared by several tests. The Fundeinfra entries count one table twice, split by the column that
// is filled. The freight and hump product entries have no company condition, because those marks
// sit on the employee and on the product. The search button test reads entry 2 by position, so
// keep the category grid third.
const GradeCaso kGrades[] = {
    {"DBGridTfsa", "select count(*) from orbex_pec.parametros_tfsa where codigo_empresa = 1"},
    {"DBGridFundesa", "select count(*) from orbex_pec.parametros_fundesa where codigo_empresa = 1"},
    {"DBGridFundeinfraCategoria",
     "select count(*) from orbex_pec.parametros_fundeinfra where codigo_empresa = 1 and categoria_entrada_isenta is not null"},
    {"DBGridFundeinfraFornecedor",
     "select count(*) from orbex_pec.parametros_fundeinfra where codigo_empresa = 1 and codigo_fornecedor_isento is not null"},
    {"DBGridNaturezaOperacao", "select count(*) from orbex_pec.parametros_natureza_operacao where codigo_empresa = 1"},
    {"DBGridUsuarioValorAdicionalFrete",
     "select count(*) from orbex_rh.funcionario where coalesce(permite_valor_adicional_frete, 0) = 1"},
    {"DBGridTaraGrupoEspecie", "select count(*) from orbex_pec.tara_grupo_especie where codigo_empresa = 1"},
    {"DBGridUsuarioPesagem", "select count(*) from orbex_pec.parametros_permite_alt_pesagem where codigo_empresa = 1"},
    {"DBGridProdutoCupim", "select count(*) from orbex_ven.produto where produto_cupim = 1"},
    {"cxGridParametrosSumario", "select count(*) from orbex_pec.parametros_sumario where codigo_empresa = 1"},
};

// The values are texts, set in the order given, as a user would type them. The query must count 1
// after the post, so the values have to be ones that no demo row has.
struct NovaLinha {
    const char* grid;
    QList<QPair<const char*, const char*>> valores;
    const char* gravada;  // counts the new row on the server
};

// The TFSA query also asks for type A, which is not among the values: it has to come from the
// defaults that append() fills.
const NovaLinha kNovasLinhas[] = {
    {"DBGridTfsa", {{"ID_ESPECIE_GADO", "3"}, {"ALIQUOTA", "0.2"}},
     "select count(*) from orbex_pec.parametros_tfsa where codigo_empresa = 1 and id_especie_gado = 3 and tipo = 'A'"},
    {"DBGridTaraGrupoEspecie", {{"ID_GRUPO_ESPECIE", "1"}, {"TARA", "2.5"}},
     "select count(*) from orbex_pec.tara_grupo_especie where codigo_empresa = 1 and tara = 2.5"},
    {"DBGridUsuarioPesagem", {{"USUARIO", "COMPRAS"}},
     "select count(*) from orbex_pec.parametros_permite_alt_pesagem where codigo_empresa = 1 and usuario = 'COMPRAS'"},
    {"cxGridParametrosSumario",
     {{"MOTIVO_SUMARIO_TAG", "RACA"}, {"MOTIVO_SUMARIO_DESCRICAO", "Raça divergente"}, {"MOTIVO_SIGLA_VELTRANO", "BRI"}},
     "select count(*) from orbex_pec.parametros_sumario where codigo_empresa = 1 and motivo_sumario_tag = 'RACA'"},
    {"DBGridNaturezaOperacao",
     {{"SEQUENCIAL_CATEGORIA_ENTRADA", "3"}, {"NATUREZA_DENTRO_ESTADO", "1949"}, {"NATUREZA_FORA_ESTADO", "2101"}},
     "select count(*) from orbex_pec.parametros_natureza_operacao where codigo_empresa = 1 and sequencial_categoria_entrada = 3"},
};

// Counts the rows the grid shows. A missing grid gives -1, which no count on the server can equal.
int linhasDe(Editor& e, const char* grid)
{
    auto* g = e.component<ui::DBGrid>(grid);
    return g ? g->model()->rowCount() : -1;
}

// The first loop compares each grid with the server before anything changes; the second adds a row
// to five of them and looks for it on the server while the editor is still open.
TEST_F(TelaParametros, CompanyGridsShowTheCompanyRowsAndWriteANewRowAtOnce)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const GradeCaso& c : kGrades) {
                     SCOPED_TRACE(c.grid);
                     EXPECT_EQ(QString::number(linhasDe(e, c.grid)), valor(c.contagem));
                 }
                 for (const NovaLinha& n : kNovasLinhas) {
                     SCOPED_TRACE(n.grid);
                     compra_gado::GradeEmpresa* grade = e.gradeEmpresa(n.grid);
                     // A failed ASSERT leaves just this callback; the checks after noEditor still
                     // run.
                     ASSERT_NE(grade, nullptr);
                     grade->query().append();
                     for (const auto& [coluna, v] : n.valores) grade->query().fieldByName(coluna).setAsString(v);
                     // Posts the row in edit and returns false if a check refuses it.
                     EXPECT_TRUE(grade->gravaPendente());
                     EXPECT_EQ(valor(n.gravada), "1") << "written as soon as posted";
                 }
                 caixas.verify();
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A TFSA row belongs to a saved record, so the add button first posts the changes pending in the
// editor, puts the record back in edit and then appends the row. The checks follow that order.
TEST_F(TelaParametros, AddingATfsaRowSavesThePendingRecordFirst)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* adiciona = e.component<QToolButton>("b_Adiciona");
                 ASSERT_NE(adiciona, nullptr);
                 mostra(adiciona);
                 // An unsaved change in the main record. Finding it on the server after the click
                 // is the proof that the record was posted first.
                 e.MainTable->fieldByName("OBSERVACAO_FUNRURAL_FOLHA").setAsString("Texto salvo antes da linha");
                 totaisFunrural(e);
                 adiciona->click();
                 EXPECT_EQ(valor("select observacao_funrural_folha from orbex_pec.parametros where codigo_empresa = 1"),
                           "Texto salvo antes da linha");
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit) << "the record goes back to edit";
                 compra_gado::GradeEmpresa* tfsa = e.gradeEmpresa("DBGridTfsa");
                 // The row itself is merely begun, with its defaults filled; it still waits for a
                 // species and a rate.
                 ASSERT_EQ(tfsa->query().state(), db::DataSetState::Insert);
                 EXPECT_EQ(tfsa->query().fieldByName("TIPO").asString(), "A");
                 EXPECT_EQ(tfsa->query().fieldByName("CODIGO_EMPRESA").asFloat(), 1);
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Compares the total of all the grids' rows before and after a restricted user has tried to
// append, to delete and to use the buttons.
TEST_F(TelaParametros, RestrictedUserChangesNoCompanyGrid)
{
    // Builds a single statement of the form "select (count) + (count) + 0". The closing 0 gives
    // the last plus sign its right-hand side.
    std::string total = "select ";
    for (const GradeCaso& c : kGrades) total += std::string("(") + c.contagem + ") + ";
    total += "0";
    const QString antes = valor(total);
    // The total is read first. The change of user comes before the list and editor are opened, so
    // that both work under the restriction.
    conectaComo("consulta");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const GradeCaso& c : kGrades) {
                     SCOPED_TRACE(c.grid);
                     auto* grid = e.component<ui::DBGrid>(c.grid);
                     ASSERT_NE(grid, nullptr);
                     EXPECT_TRUE(grid->readOnly());
                     db::Query& q = e.gradeEmpresa(c.grid)->query();
                     // Whether append() throws is not the point here, so the exception is
                     // swallowed. What counts is that the dataset is still browsing afterwards.
                     try {
                         q.append();
                     } catch (...) {
                     }
                     EXPECT_EQ(q.state(), db::DataSetState::Browse);
                     // With no row there is nothing to delete, so the refusal is tested on grids
                     // that have one.
                     if (!q.isEmpty()) {
                         EXPECT_ANY_THROW(q.deleteRecord());
                     }
                 }
                 for (const char* nome : {"b_Adiciona", "b_Exclui", "SpeedButton18", "SpeedButton19",
                                          "btnDeleteCategoriaEntrada", "btnDeleteFornecedor"}) {
                     auto* botao = e.component<QToolButton>(nome);
                     mostra(botao);
                     EXPECT_FALSE(botao->isEnabled()) << nome;
                 }
                 // click() does nothing on a disabled button, so the loop can press them all. Any
                 // that is enabled gets pressed as well, and the final total shows whether it
                 // wrote something.
                 for (auto* botao : e.findChildren<QToolButton*>())
                     if (botao->objectName() == "b_Adiciona" || botao->objectName() == "btnInserirTaraPesagem" ||
                         botao->objectName() == "btnIncluirTagSumarioDIA" || botao->objectName() == "b_Exclui" ||
                         botao->objectName() == "btnExcluirTagSumarioDIA")
                         botao->click();
                 e.close();
             });
    EXPECT_EQ(valor(total), antes);
}

// Saving the record first posts the rows still being edited in the grids. If one of them is
// refused, the save stops there, the editor stays open and the row is kept for correction.
TEST_F(TelaParametros, RepeatedTfsaSpeciesStopsTheRecordsSave)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 totaisFunrural(e);
                 db::Query& tfsa = e.gradeEmpresa("DBGridTfsa")->query();
                 // Company 1 already has a row for species 1; this one is left unposted so that
                 // the save button meets it.
                 tfsa.append();
                 tfsa.fieldByName("ID_ESPECIE_GADO").setAsString("1");
                 tfsa.fieldByName("ALIQUOTA").setAsString("0.3");
                 caixas.expectMessage(ui::MessageKind::Warning,
                                      "Somente é permitido um parametro para cada Espécie de Gado!");
                 e.B_Grava->click();
                 caixas.verify();
                 EXPECT_TRUE(e.isVisible()) << "the save was refused";
                 EXPECT_EQ(tfsa.state(), db::DataSetState::Insert);
             });
    // Still the one row that was there before.
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros_tfsa where codigo_empresa = 1 and id_especie_gado = 1"),
              "1");
}

// The unfinished row is met twice: by the button for a new record, which saves first, and by
// closing. Both must warn and keep the row, and the editor may close once the row is cancelled.
TEST_F(TelaParametros, IncompleteNatureOfOperationRowKeepsTheEditorOpenAtClose)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 db::Query& naturezas = e.gradeEmpresa("DBGridNaturezaOperacao")->query();
                 naturezas.append();
                 // The category alone is filled and both CFOP fields are empty, which makes the
                 // row incomplete.
                 naturezas.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsString("4");
                 const QString aviso = "Atenção! Informe a Categoria Entrada, o CFOP Dentro do Estado e o CFOP Fora do "
                                       "Estado da linha de Outras Operações, ou exclua a linha.";
                 // "&Novo" saves as "&Grava" does: the row stops it and stays.
                 caixas.expectMessage(ui::MessageKind::Warning, aviso);
                 e.B_Novo->click();
                 caixas.verify();
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit) << "no new record";
                 ASSERT_EQ(naturezas.state(), db::DataSetState::Insert);
                 // Ends the edit of the record itself, so the grid row is the pending change left
                 // when the editor closes.
                 e.MainTable->cancel();
                 // The pending row makes closing ask; "Não" discards the record's changes, and
                 // the close step still posts the row, which is refused.
                 caixas.expectMessage(ui::MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                                      ui::Answer::No);
                 // The second box of the same close, after the question. Answering no covers the
                 // record and does not discard the grid row.
                 caixas.expectMessage(ui::MessageKind::Warning,
                                      "Atenção! Informe a Categoria Entrada, o CFOP Dentro do Estado e o CFOP Fora do "
                                      "Estado da linha de Outras Operações, ou exclua a linha.");
                 e.close();
                 caixas.verify();
                 EXPECT_TRUE(e.isVisible());
                 EXPECT_EQ(naturezas.state(), db::DataSetState::Insert) << "the row is kept for the user to finish";
                 // Nothing is pending after this, so the second close goes through and no box is
                 // scripted for it.
                 naturezas.cancel();
                 e.close();
                 EXPECT_FALSE(e.isVisible()) << "closes once the row is gone";
             });
}

// The account depends on the bank: a new bank must not keep the account of the old one, and the
// account search must offer the accounts of the bank typed.
TEST_F(TelaParametros, ChangingTheBankClearsTheAccountAndBoundsItsSearch)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* banco = e.campos().editDe("Edt_CodigoBanco");
                 auto* pesquisa = e.component<QToolButton>("Spb_ContaCorrente");
                 mostra(banco);
                 ASSERT_TRUE(banco->isEnabled());
                 // The starting account. It has to be filled, or the test could not see it being
                 // cleared.
                 ASSERT_EQ(e.MainTable->fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 2);

                 digita(banco, "237");  // a bank without a default account
                 EXPECT_TRUE(e.MainTable->fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
                 EXPECT_TRUE(e.MainTable->fieldByName("NUMERO_CONTA_CORRENTE").isNull());

                 struct Caso {
                     const char* banco;
                     QStringList contas;
                 };
                 // Bank 341 comes last, so the account picked there is the one the record is
                 // checked for at the end.
                 const Caso casos[] = {{"1", {"BB - Movimento compra de gado"}}, {"341", {"Itaú - Ressarcimentos"}}};
                 for (const Caso& c : casos) {
                     SCOPED_TRACE(c.banco);
                     digita(banco, c.banco);
                     // The search is bounded by the bank held in the record, so the typed value
                     // must have arrived there before the button is pressed.
                     ASSERT_EQ(e.MainTable->fieldByName("CODIGO_BANCO").asString(), c.banco);
                     QStringList listadas;
                     // Prepares what is to be done in the search window. It has to come before the
                     // click, which opens that window.
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                         listadas = codigos(d);
                         // Picks the one account listed: its id and number go into the record.
                         d.B_OK->click();
                     });
                     pesquisa->click();
                     e.activateWindow();  // back from the dialog, as the user is
                     ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
                     EXPECT_EQ(listadas, c.contas) << listadas.join(";").toStdString();
                 }
                 // Picking fills three fields: the id that is stored, the number and the
                 // description.
                 EXPECT_EQ(e.MainTable->fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(), 2);
                 EXPECT_EQ(e.MainTable->fieldByName("NUMERO_CONTA_CORRENTE").asFloat(), 98120);
                 EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_CONTA_CORRENTE").asString(), "Itaú - Ressarcimentos");
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Each tax type edit has its own message for an unknown code. After the box the focus must be back
// in the edit, so the user cannot move on with a wrong code, while an empty edit lets the user
// leave.
TEST_F(TelaParametros, RefusedTaxTypeKeepsTheFocusInItsEdit)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const compra_gado::TipoImpostoEdit& t : compra_gado::TiposImpostoContribuicoes()) {
                     SCOPED_TRACE(t.edit.toStdString());
                     auto* edit = e.campos().editDe(t.edit);
                     mostra(edit);
                     // A disabled or read-only edit would ignore the typing, and the missing box
                     // would look like a missing check.
                     ASSERT_TRUE(edit->isEnabled() && !edit->isReadOnly());
                     caixas.expectMessage(ui::MessageKind::Error, t.naoCadastrado);
                     // digita() types and leaves the edit, which is when the code is checked. 999
                     // is a code that no tax type has.
                     digita(edit, "999");
                     caixas.verify();
                     EXPECT_TRUE(edit->hasFocus());
                     // Emptying the edit also leaves it valid for the next one in the loop.
                     digita(edit, "");
                     EXPECT_FALSE(edit->hasFocus()) << "an empty type is accepted";
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// One grid button that opens a search and writes the row picked there.
struct Inclusao {
    const char* botao;
    const char* escolhido;  // column 1 of the row picked in the search
    const char* incluido;   // 1 once the row is written
};

// For the product the query reads the mark itself and not a count. It also gives 1 once written,
// so one comparison serves all three entries.
const Inclusao kInclusoes[] = {
    {"btnInsertCategoriaEntrada", "1",
     "select count(*) from orbex_pec.parametros_fundeinfra where codigo_empresa = 1 and categoria_entrada_isenta = 1"},
    {"btnIncluirProduto", "100902", "select produto_cupim from orbex_ven.produto where codigo_produto = '100902'"},
    {"B_AdicionaUsuario", "COMPRAS",
     "select count(*) from orbex_pec.parametros_permite_alt_pesagem where codigo_empresa = 1 and usuario = 'COMPRAS'"},
};

// Goes through the same steps for each button: open the search, find the code in its first column,
// confirm, then look for the result on the server.
TEST_F(TelaParametros, SearchButtonsOfTheGridsWriteThePickedRow)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const Inclusao& i : kInclusoes) {
                     SCOPED_TRACE(i.botao);
                     auto* botao = e.component<QToolButton>(i.botao);
                     ASSERT_NE(botao, nullptr);
                     mostra(botao);
                     ASSERT_TRUE(botao->isEnabled());
                     // Set inside the callback and checked after the click, so a code missing from
                     // the search is reported by its own message.
                     bool achou = false;
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                         // next() still runs after the match and before the condition is tested.
                         // With the match on the third row, the query already stands on the fourth
                         // when the loop ends.
                         for (d.Query->first(); !d.Query->eof() && !achou; d.Query->next())
                             achou = d.Query->field(0).asString() == i.escolhido;
                         if (!achou) return;
                         // Steps back onto the matching row, because the button below picks the
                         // current one.
                         d.Query->prior();
                         d.B_OK->click();
                     });
                     totaisFunrural(e);
                     botao->click();
                     // The search window took the activation. The editor needs it back before the
                     // next button is used.
                     e.activateWindow();
                     ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
                     EXPECT_TRUE(achou) << "offered by the search";
                     EXPECT_EQ(valor(i.incluido), "1");
                 }
                 // Entry 2 is the exempt category grid, which the first button wrote to. It must
                 // show the row without being reopened by the test.
                 EXPECT_EQ(QString::number(linhasDe(e, "DBGridFundeinfraCategoria")),
                           valor(kGrades[2].contagem)) << "the grid shows the new row";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A grid column whose code can be searched: its position, the code to pick, and the fields that
// must hold the code and the description afterwards.
struct ColunaPesquisada {
    const char* grid;
    int coluna;
    const char* escolhido;
    const char *campo, *descricao, *esperada;
};

// Positions count from 0, so the sigla of the pre-summary is the third column. The description
// field is called differently in each grid.
const ColunaPesquisada kColunas[] = {
    {"DBGridTfsa", 0, "3", "ID_ESPECIE_GADO", "Descrição Espécie", "Novilha"},
    {"cxGridParametrosSumario", 2, "BRI", "MOTIVO_SIGLA_VELTRANO", "DESCRICAO_MOTIVO_VELTRANO", "Brinco ilegível"},
    {"DBGridTaraGrupoEspecie", 0, "2", "ID_GRUPO_ESPECIE", "GRUPO_DESCRICAO", "Bovinos fêmeas"},
};

// The key and the small button inside the cell must do the same: open the search and put both the
// code and its description in the current row.
TEST_F(TelaParametros, CellButtonOrF3OnAGridColumnPicksItsCodeAndDescription)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // All columns are tried with F3 first and then again with the button, six rounds
                 // in total.
                 for (const bool clique : {false, true})
                 for (const ColunaPesquisada& c : kColunas) {
                     SCOPED_TRACE(std::string(c.grid) + (clique ? " button" : " F3"));
                     auto* grid = e.component<ui::DBGrid>(c.grid);
                     mostra(grid);
                     grid->setFocus();
                     grid->setCurrentIndex(grid->model()->index(0, c.coluna));
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                         // The break leaves the query on the matching row, so it can be confirmed
                         // directly.
                         for (d.Query->first(); !d.Query->eof(); d.Query->next())
                             if (d.Query->field(0).asString() == c.escolhido) break;
                         d.B_OK->click();
                     });
                     if (clique) {
                         // visualRect() is in viewport coordinates, so the click goes to the
                         // viewport and not to the grid. The delegate supplies the button's area,
                         // which keeps the test right if the button changes size.
                         const QRect celula = grid->visualRect(grid->model()->index(0, c.coluna));
                         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                           ui::GridCellDelegate::buttonRect(celula).center());
                     } else {
                         QTest::keyClick(grid, Qt::Key_F3);
                     }
                     // One action opens exactly one search.
                     EXPECT_EQ(pesquisas, 1);
                     db::Query& linha = e.gradeEmpresa(c.grid)->query();
                     EXPECT_EQ(linha.fieldByName(c.campo).asString(), c.escolhido);
                     EXPECT_EQ(linha.fieldByName(c.descricao).asString(), c.esperada);
                     // Picking changed the row without posting it. Dropping the change gives the
                     // next round the original values.
                     linha.cancel();
                     e.activateWindow();
                     ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The search offers just the groups that lack a row, so no group can be entered twice. Picking one
// begins a row with the description filled; it is written once the index is given and the row
// posted.
TEST_F(TelaParametros, FundesaIncludeOffersOnlyGroupsWithoutARowAndWritesThePickedOne)
{
    // Frees group 2 for company 1. It then is the one group without a row, so the list must hold
    // it and nothing else.
    pg->exec("delete from orbex_pec.parametros_fundesa where codigo_empresa = 1 and id_grupo_especie = 2");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* botao = e.component<QToolButton>("bfundesaGrupoEspecie");
                 mostra(botao);
                 QStringList oferecidos;
                 naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                     oferecidos = codigos(d);
                     d.Query->first();
                     d.B_OK->click();
                 });
                 totaisFunrural(e);
                 botao->click();
                 EXPECT_EQ(oferecidos, QStringList{"2"});
                 compra_gado::GradeEmpresa* fundesa = e.gradeEmpresa("DBGridFundesa");
                 // The pick appended the row and did not post it, since the index is still
                 // missing.
                 ASSERT_EQ(fundesa->query().state(), db::DataSetState::Insert);
                 EXPECT_EQ(fundesa->query().fieldByName("DESCRICAO_GRUPO_ESPECIE").asString(), "Bovinos fêmeas");
                 fundesa->query().fieldByName("VALOR_INDICE").setAsString("0.05");
                 EXPECT_TRUE(fundesa->gravaPendente());
             });
    EXPECT_EQ(valor("select valor_indice from orbex_pec.parametros_fundesa where codigo_empresa = 1 and id_grupo_especie = 2"),
              "0.05");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// In a new record the grids are empty until a company is typed, and then show the rows that
// company already has on the server.
TEST_F(TelaParametros, NewRecordsGridsFollowTheCompanyTyped)
{
    // The record goes but the company's grid rows are expected to remain, and they are what the
    // new record must show.
    pg->exec("delete from orbex_pec.parametros where codigo_empresa = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 ASSERT_EQ(e.MainTable->state(), db::DataSetState::Insert);
                 ASSERT_EQ(linhasDe(e, "DBGridTaraGrupoEspecie"), 0) << "no company yet";
                 digita(e.DBEdit1, "1");
                 // TFSA and Fundesa rows join the saved record, so they show once it exists.
                 for (const GradeCaso& c : kGrades) {
                     if (QString(c.grid) == "DBGridTfsa" || QString(c.grid) == "DBGridFundesa") continue;
                     SCOPED_TRACE(c.grid);
                     EXPECT_EQ(QString::number(linhasDe(e, c.grid)), valor(c.contagem));
                 }
                 // Guards the loop above, where an empty grid would also match a count of 0.
                 EXPECT_GT(linhasDe(e, "DBGridTaraGrupoEspecie"), 0) << "the company's rows, not an empty grid";
             });
}

// The permission is a mark on each employee, and the box reflects whether anyone has it. Clearing
// the box removes the mark from all of them at once, without a save. Ticking it again just enables
// the include button.
TEST_F(TelaParametros, ClearingTheFreightPermissionBoxRevokesEveryEmployeesPermission)
{
    // An employee with no value counts as not permitted.
    const std::string permitidos =
        "select count(*) from orbex_rh.funcionario where coalesce(permite_valor_adicional_frete, 0) = 1";
    // With nobody permitted the box would start unticked and there would be nothing to revoke.
    ASSERT_NE(valor(permitidos), "0");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* caixa = e.component<QCheckBox>("chkUtilizaPermissaoValorAdicionalFrete");
                 ASSERT_NE(caixa, nullptr);
                 auto* inclui = e.component<QToolButton>("BtnIncluirUsuarioValorAdicionalFrete");
                 mostra(caixa);
                 EXPECT_TRUE(caixa->isChecked()) << "some employee holds the permission";
                 EXPECT_TRUE(inclui->isEnabled());
                 caixa->click();
                 EXPECT_EQ(valor(permitidos), "0");
                 EXPECT_FALSE(inclui->isEnabled());
                 // The revoked permissions do not come back; employees must be included again one
                 // by one.
                 caixa->click();
                 EXPECT_TRUE(inclui->isEnabled());
                 EXPECT_EQ(valor(permitidos), "0") << "ticking grants nobody";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Two buttons with little in common: the first inserts a chosen placeholder into the memo text,
// the second opens the ICMS group list over the editor and returns the focus when it closes.
TEST_F(TelaParametros, DanfeButtonInsertsThePickedFieldAtTheCaretAndIcmsGroupsOpenTheGroupList)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // The two spaces matter: "Funrural:" has nine characters, so position 10 lies
                 // between them and the inserted field ends up with a space on each side.
                 e.MainTable->fieldByName("OBSERVACAO_FUNRURAL_FOLHA").setAsString("Funrural:  retido");
                 auto* botao = e.component<QToolButton>("bAdicionaVariavelFolha");
                 mostra(botao);
                 QTextCursor cursor = e.mmDadosFolha->textCursor();
                 cursor.setPosition(10);
                 // textCursor() returns a copy, so the new position has no effect until it is
                 // handed back to the memo.
                 e.mmDadosFolha->setTextCursor(cursor);
                 naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                     for (d.Query->first(); !d.Query->eof(); d.Query->next())
                         if (d.Query->field(0).asString() == "<valor_funrural>") break;
                     d.B_OK->click();
                 });
                 botao->click();
                 EXPECT_EQ(e.MainTable->fieldByName("OBSERVACAO_FUNRURAL_FOLHA").asString(),
                           "Funrural: <valor_funrural> retido");
             });
    // The ICMS group button sits on a page an existing record locks: a new record opens it.
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 // This second editor is opened for a new record, which is left unsaved.
                 auto* icms = e.component<QToolButton>("b_cad_icms");
                 ASSERT_NE(icms, nullptr);
                 mostra(icms);
                 // The ICMS group list opens modally over the editor with the groups.
                 bool abriu = false;
                 QTimer espera;
                 // The click below does not return while the list is open, so the checks run from
                 // a timer that fires inside the list's own event loop. It is started before the
                 // click and tries every 10 milliseconds.
                 espera.setInterval(10);
                 QObject::connect(&espera, &QTimer::timeout, [&] {
                     grupo_icms::TF_Grupo_Icms* lista = grupo_icms::F_Grupo_Icms;
                     // Too early: the list does not exist yet, is not on screen or has not opened
                     // its query. The next tick tries again.
                     if (!lista || !lista->isVisible() || !lista->Q_Grupo_Icms->active()) return;
                     // Stopped before the checks, so they run once.
                     espera.stop();
                     abriu = true;
                     EXPECT_TRUE(lista->isModal());
                     EXPECT_EQ(lista->parentWidget(), &e);
                     EXPECT_GT(lista->Q_Grupo_Icms->recordCount(), 0);
                     // Closing the list is what lets the click on the ICMS button return.
                     lista->B_Sair->click();
                 });
                 espera.start();
                 icms->click();
                 // Without this, a list that never opened would pass unnoticed, since the other
                 // checks sit in the timer.
                 EXPECT_TRUE(abriu);
                 EXPECT_EQ(grupo_icms::F_Grupo_Icms, nullptr) << "the list is released when it closes";
                 EXPECT_EQ(e.focusWidget(), e.component<QWidget>("DBEdit28"));
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
