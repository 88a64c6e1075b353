// The company grids' buttons and cells on the server: alter and delete follow the rows, the
// TFSA box drives its buttons, a typed category shows its description and a typed sigla is
// checked as it is written.
#include "telaparametros.h"

#include "db/Field.h"
#include "ui/DBGrid.h"

#include <QCheckBox>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

// A missing component is recorded as a failure and then counts as disabled. An EXPECT_FALSE on a
// misspelt name therefore still fails the test.
bool habilitado(Editor& e, const char* nome)
{
    auto* w = e.component<QWidget>(nome);
    if (!w) ADD_FAILURE() << nome << " missing";
    return w && w->isEnabled();
}

// The cell of `coluna` on the grid's current row.
QModelIndex celula(ui::DBGrid* grid, const QString& coluna)
{
    // Column names are compared without regard to case. The dataset counts records from 1 and the
    // model counts rows from 0, so record 1 is row 0. The dataset must stand on the wanted row,
    // hence the locate() calls before its use.
    for (size_t c = 0; c < grid->columns().size(); ++c)
        if (grid->columns()[c].field.compare(coluna, Qt::CaseInsensitive) == 0)
            return grid->model()->index(grid->dataSource()->dataSet()->recNo() - 1, int(c));
    // Reached when no column has this field. The invalid index returned makes the caller's read or
    // write fail as well.
    ADD_FAILURE() << coluna.toStdString() << " is not a column";
    return {};
}

}  // namespace

// The two kinds of exemption share a table but not a button state: removing the last category must
// switch off its own delete button and leave the supplier's alone.
TEST_F(TelaParametros, FundeinfraDeleteButtonsFollowTheirGridsRows)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 mostra(e.component<QWidget>("btnDeleteCategoriaEntrada"));
                 EXPECT_TRUE(habilitado(e, "btnDeleteCategoriaEntrada")) << "company 1 exempts one category";
                 EXPECT_TRUE(habilitado(e, "btnDeleteFornecedor"));
                 // Registered before the click, because the question is asked and answered while
                 // the click is being handled.
                 caixas.expectMessage(ui::MessageKind::Confirmation, "Deseja excluir registro?", ui::Answer::Yes);
                 e.component<QToolButton>("btnDeleteCategoriaEntrada")->click();
                 caixas.verify();
                 EXPECT_FALSE(habilitado(e, "btnDeleteCategoriaEntrada")) << "its grid has no row left";
                 EXPECT_TRUE(habilitado(e, "btnDeleteFornecedor"));
             });
    // Counts the rows of all companies, straight from the server.
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros_fundeinfra where categoria_entrada_isenta is not null"),
              "0");
    // Errors that were shown without a box being scripted are gathered here. Checked after the
    // editor has closed, so that errors raised on closing count too.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, NatureAlterAndDeleteFollowTheRowsAndATypedCategoryShowsItsDescription)
{
    // Removes the record of company 1, so that the same company can be typed into a new one.
    pg->exec("delete from orbex_pec.parametros where codigo_empresa = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 // Typing the company gives the grids a company to work with; until then a new
                 // record has none.
                 digita(e.DBEdit1, "1");
                 // With no row there is nothing to alter or delete, while the third button stays
                 // available.
                 EXPECT_FALSE(habilitado(e, "SpeedButton18"));
                 EXPECT_FALSE(habilitado(e, "SpeedButton19"));
                 EXPECT_TRUE(habilitado(e, "SpeedButton17"));

                 db::Query& naturezas = e.gradeEmpresa("DBGridNaturezaOperacao")->query();
                 naturezas.append();
                 // An unknown category is accepted in the field and leaves the description empty.
                 // The next value replaces it on the same row, and the description is looked up
                 // again.
                 naturezas.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsString("99");
                 EXPECT_TRUE(naturezas.fieldByName("DESCRICAO_CATEGORIA").isNull()) << "no such category";
                 naturezas.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsString("3");
                 EXPECT_EQ(naturezas.fieldByName("DESCRICAO_CATEGORIA").asString(), "Complemento de preço de gado");
                 naturezas.fieldByName("NATUREZA_DENTRO_ESTADO").setAsString("1949");
                 naturezas.fieldByName("NATUREZA_FORA_ESTADO").setAsString("2101");
                 // The row is posted while the new parameter record itself has not been saved.
                 naturezas.post();
                 EXPECT_TRUE(habilitado(e, "SpeedButton18"));
                 EXPECT_TRUE(habilitado(e, "SpeedButton19"));

                 // Deleting the single row takes both buttons back to disabled, the state they had
                 // before the row was added.
                 e.component<QToolButton>("SpeedButton19")->click();
                 EXPECT_TRUE(naturezas.isEmpty());
                 EXPECT_FALSE(habilitado(e, "SpeedButton18"));
                 EXPECT_FALSE(habilitado(e, "SpeedButton19"));
             });
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros_natureza_operacao"), "0") << "deleted at once";
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Two things move the delete button: the TFSA box, which switches it together with the add button,
// and adding a row, which gives it something to delete.
TEST_F(TelaParametros, TfsaBoxEnablesItsButtonsAndAddingEnablesDelete)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* caixa = e.component<QCheckBox>("chkTfsaUtiliza");
                 mostra(caixa);
                 ASSERT_TRUE(caixa->isChecked()) << "company 1 uses TFSA";
                 EXPECT_TRUE(habilitado(e, "b_Adiciona"));
                 EXPECT_TRUE(habilitado(e, "b_Exclui"));
                 caixa->click();
                 EXPECT_FALSE(habilitado(e, "b_Adiciona"));
                 EXPECT_FALSE(habilitado(e, "b_Exclui"));
                 caixa->click();
                 EXPECT_TRUE(habilitado(e, "b_Adiciona"));

                 // Disabled by hand, since the box has just been ticked and may have enabled it.
                 // Whatever enables it after this must be the click on the add button.
                 e.component<QWidget>("b_Exclui")->setEnabled(false);
                 totaisFunrural(e);
                 e.component<QToolButton>("b_Adiciona")->click();
                 EXPECT_EQ(e.gradeEmpresa("DBGridTfsa")->query().state(), db::DataSetState::Insert);
                 EXPECT_TRUE(habilitado(e, "b_Exclui")) << "a row to delete again";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, SiglaTypedInThePreSummaryGridIsCheckedAsItIsWritten)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* grid = e.component<ui::DBGrid>("cxGridParametrosSumario");
                 mostra(grid);
                 db::Query& sumario = e.gradeEmpresa("cxGridParametrosSumario")->query();
                 // Makes the row with IDA the current one; celula() takes its row from there.
                 ASSERT_TRUE(sumario.locate("MOTIVO_SIGLA_VELTRANO", "IDA"));

                 // Written as the cell is left, looked up beside it.
                 EXPECT_TRUE(grid->model()->setData(celula(grid, "MOTIVO_SIGLA_VELTRANO"), "BRI", Qt::EditRole));
                 EXPECT_EQ(sumario.fieldByName("DESCRICAO_MOTIVO_VELTRANO").asString(), "Brinco ilegível");

                 // An inactive reason is refused with the check's text and the cell keeps its value.
                 EXPECT_FALSE(grid->model()->setData(celula(grid, "MOTIVO_SIGLA_VELTRANO"), "ANT", Qt::EditRole));
                 // The refusal reaches the user as an error text, the same one that
                 // ValidarSiglaMotivo returns.
                 EXPECT_EQ(erros, QStringList{"Sigla Motivo não localizado. Por favor verifique"});
                 EXPECT_EQ(sumario.fieldByName("MOTIVO_SIGLA_VELTRANO").asString(), "BRI");
                 EXPECT_EQ(sumario.fieldByName("DESCRICAO_MOTIVO_VELTRANO").asString(), "Brinco ilegível");
                 // The refusal was expected. Clearing it lets the final check catch later errors
                 // alone.
                 erros.clear();

                 // Until now BRI was in the dataset's row; posting is what sends it to the server.
                 sumario.post();
             });
    EXPECT_EQ(valor("select motivo_sigla_veltrano from orbex_pec.parametros_sumario where id_parametros_sumario = 1"),
              "BRI");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The menu keys are meant to be the same actions as the two buttons, so they add and delete a row
// when the buttons are enabled and do nothing when they are not.
TEST_F(TelaParametros, TfsaTypeShowsItsListTextAndTheDetailMenuAddsAndDeletes)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* grid = e.component<ui::DBGrid>("DBGridTfsa");
                 mostra(grid);
                 db::Query& tfsa = e.gradeEmpresa("DBGridTfsa")->query();
                 // The cell shows the text of the type list and not the stored letter, so the two
                 // demo rows must give two different texts.
                 ASSERT_TRUE(tfsa.locate("ID_PARAMETROS_TFSA", 2));
                 EXPECT_EQ(celula(grid, "TIPO").data().toString(), "Por Valor do Animal Abatido");
                 ASSERT_TRUE(tfsa.locate("ID_PARAMETROS_TFSA", 1));
                 EXPECT_EQ(celula(grid, "TIPO").data().toString(), "Por Animal Abatido");

                 EXPECT_EQ(grid->menu(), e.PopupMenu2);
                 EXPECT_FALSE(e.Modifica1->isVisible());
                 totaisFunrural(e);
                 // The keys act on the focused grid, so the focus is set again before each of
                 // them.
                 grid->setFocus();
                 QTest::keyClick(grid, Qt::Key_Insert);
                 EXPECT_EQ(tfsa.state(), db::DataSetState::Insert) << "Insert adds a row as b_Adiciona does";
                 tfsa.fieldByName("ID_ESPECIE_GADO").setAsString("3");
                 tfsa.fieldByName("ALIQUOTA").setAsString("0.5");
                 tfsa.post();
                 // Exactly one row for species 3, so the 0 after Ctrl+Delete is the effect of that
                 // key and not an empty start.
                 ASSERT_EQ(valor("select count(*) from orbex_pec.parametros_tfsa where id_especie_gado = 3"), "1");
                 grid->setFocus();
                 QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
                 EXPECT_EQ(valor("select count(*) from orbex_pec.parametros_tfsa where id_especie_gado = 3"), "0")
                     << "Ctrl+Delete deletes as b_Exclui does";

                 // With TFSA off the buttons, and so the menu keys, do nothing.
                 e.component<QCheckBox>("chkTfsaUtiliza")->click();
                 // Counted after the box is off, so that a row added by the key would show.
                 const int linhas = tfsa.recordCount();
                 grid->setFocus();
                 QTest::keyClick(grid, Qt::Key_Insert);
                 EXPECT_EQ(tfsa.state(), db::DataSetState::Browse);
                 EXPECT_EQ(tfsa.recordCount(), linhas);
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Delete alone empties a cell, unlike Ctrl+Delete, which removes the row. The second half follows
// Tab through the grid, which must wrap to the next row and hold at the end instead of passing the
// focus to the next control.
TEST_F(TelaParametros, DeleteEmptiesThePreSummarySiglaAndTabStaysInTheGrid)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* grid = e.component<ui::DBGrid>("cxGridParametrosSumario");
                 mostra(grid);
                 db::Query& sumario = e.gradeEmpresa("cxGridParametrosSumario")->query();
                 grid->setFocus();
                 grid->setCurrentIndex(celula(grid, "MOTIVO_SIGLA_VELTRANO"));
                 QTest::keyClick(grid, Qt::Key_Delete);
                 // Emptying the cell puts the row in edit, and the looked-up description goes
                 // along with the sigla.
                 EXPECT_EQ(sumario.state(), db::DataSetState::Edit);
                 EXPECT_TRUE(sumario.fieldByName("MOTIVO_SIGLA_VELTRANO").isNull());
                 EXPECT_TRUE(sumario.fieldByName("DESCRICAO_MOTIVO_VELTRANO").isNull());
                 // Gives the row its sigla back, so the Tab steps run on unchanged rows.
                 sumario.cancel();

                 // Tab walks the cells and, on the last cell of the last row, stays.
                 const int ultimaColuna = int(grid->columns().size()) - 1;
                 grid->setCurrentIndex(grid->model()->index(sumario.recordCount() - 1, ultimaColuna));
                 QTest::keyClick(grid, Qt::Key_Tab);
                 EXPECT_EQ(QApplication::focusWidget(), grid);
                 EXPECT_EQ(grid->currentIndex().column(), ultimaColuna);
                 // From the last column of row 0, Tab must land on column 0 of row 1. This needs
                 // at least two rows in the grid.
                 grid->setCurrentIndex(grid->model()->index(0, ultimaColuna));
                 QTest::keyClick(grid, Qt::Key_Tab);
                 EXPECT_EQ(QApplication::focusWidget(), grid);
                 EXPECT_EQ(grid->currentIndex().row(), 1);
                 EXPECT_EQ(grid->currentIndex().column(), 0);
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}
