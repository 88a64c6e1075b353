// Editing the parameter record as a user: every coded field's button and F3 open the same
// search, pending rows of the immediate-write grids are written by "&Grava" and "&Novo",
// fields the user cannot change never hold the focus, the current account works with and
// without a bank, and the save's checks focus the controls they name.
#include "telaparametros.h"

#include "db/Field.h"
#include "ui/DBGrid.h"
#include "ui/DBSpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using ui::MessageKind;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

// Gives the cell of `coluna` in the grid's current row, so the caller moves to the wanted row
// first. The position in columns() serves as the model column. An unknown column records a failure
// and returns an invalid index.
QModelIndex celula(ui::DBGrid* grid, const QString& coluna)
{
    const auto& colunas = grid->columns();
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].field == coluna) return grid->model()->index(grid->currentIndex().row(), int(i));
    ADD_FAILURE() << "no column " << coluna.toStdString();
    return {};
}

// The search the dialog was opened with (its statement) and what it listed.
struct PesquisaVista {
    QString sql;
    QStringList linhas;
    bool operator==(const PesquisaVista&) const = default;
};

// Opens the search of each usable field twice, by the F3 handler and by the button, and compares
// the statement and the listed codes.
TEST_F(TelaParametros, EveryCodedFieldsButtonAndF3OpenTheSameSearch)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "2");
                 int comparados = 0;
                 for (const QString& nome : e.campos().nomes()) {
                     SCOPED_TRACE(nome.toStdString());
                     const auto& campo = e.campos().campo(nome);
                     ui::DBEdit* edit = e.campos().editDe(nome);
                     QToolButton* botao = e.campos().botaoDe(nome);
                     // Has to come before the test below: isVisible() is false for a button on a
                     // page that is not in front, and the field would be skipped without being
                     // compared.
                     mostra(edit);
                     if (campo.f3RodaSaida || !edit->isEnabled() || edit->isReadOnly() || !botao->isEnabled() ||
                         !botao->isVisible())
                         continue;  // F3 checks the code there, or the field is switched off
                     // Arms the search, runs `acao` and returns what the dialog showed. `acao`
                     // must return only after the dialog has closed, since the steps write into
                     // the local `vista`. They choose nothing, so naPesquisa cancels the dialog
                     // and the second search starts from the same record as the first.
                     const auto abre = [&](const std::function<void()>& acao) {
                         PesquisaVista vista;
                         naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                             vista.sql = d.Query->sqlText();
                             vista.linhas = codigos(d);
                         });
                         acao();
                         EXPECT_EQ(pesquisas, 1);
                         return vista;
                     };
                     // The F3 handler the registration gave the edit (the key itself is
                     // pressed in the current-account test below).
                     const PesquisaVista pelaTecla = abre([&] { EXPECT_TRUE(e.campos().teclaF3(nome)); });
                     const PesquisaVista peloBotao = abre([&] { botao->click(); });
                     // Without this, two searches that both recorded no statement would pass as
                     // equal.
                     EXPECT_FALSE(pelaTecla.sql.trimmed().isEmpty());
                     EXPECT_EQ(pelaTecla.sql, peloBotao.sql);
                     EXPECT_EQ(pelaTecla.linhas, peloBotao.linhas);
                     ++comparados;
                 }
                 // Guards against the skip above: if a change switched off or hid most fields, the
                 // loop would compare few or none and still pass.
                 EXPECT_GE(comparados, 30) << "most fields of a new record can be searched";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Runs the account search and the exit check twice on one record, first with no bank and then with
// bank 1.
TEST_F(TelaParametros, CurrentAccountF3AndButtonOpenTheSameListWithAndWithoutABank)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 ui::DBEdit* conta = e.campos().editDe("Edt_SequencialContaCorrente");
                 QToolButton* botao = e.campos().botaoDe("Edt_SequencialContaCorrente");
                 mostra(conta);
                 ASSERT_TRUE(conta->isEnabled());
                 struct Caso {
                     QVariant banco;
                     int contas;  // accounts listed
                 };
                 // The empty QVariant clears the bank, and the list must then hold 2 accounts;
                 // with bank 1 it must hold 1. Different counts show that the bank really narrows
                 // the search.
                 for (const Caso& c : {Caso{QVariant(), 2}, Caso{1, 1}}) {
                     SCOPED_TRACE(c.banco.toString().toStdString());
                     e.MainTable->fieldByName("CODIGO_BANCO").setValue(c.banco);
                     QStringList pelaTecla, peloBotao;
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) { pelaTecla = codigos(d); });
                     EXPECT_TRUE(e.campos().teclaF3("Edt_SequencialContaCorrente"));
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) { peloBotao = codigos(d); });
                     botao->click();
                     EXPECT_EQ(pelaTecla.size(), c.contas) << pelaTecla.join(";").toStdString();
                     EXPECT_EQ(pelaTecla, peloBotao);
                     // The exit check runs without a database error, with or without a bank.
                     e.MainTable->fieldByName("NUMERO_CONTA_CORRENTE").setAsFloat(98120);
                     // With bank 1 in the record the account belongs to another bank and must be
                     // refused. With no bank there is nothing for it to contradict, so no box is
                     // scripted.
                     if (c.banco.isValid())  // account 98120 is of bank 341
                         caixas.expectMessage(MessageKind::Error, "Conta Corrente informada não cadastrada!");
                     // Calls the exit check directly, so the result does not depend on where the
                     // focus is.
                     e.campos().sai("Edt_SequencialContaCorrente");
                     caixas.verify();
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << "no database error: " << erros.join("\n").toStdString();
}

// One grid with a way to leave a row pending in it. `gravada` counts the rows that match the new
// values, so it must give 0 before the button is pressed and 1 after.
struct LinhaPendente {
    const char* nome;
    const char* grid;
    // Puts a row of the grid in insert or edit state, leaving the focus in the grid.
    std::function<void(TelaParametros&, Editor&, ui::DBGrid*)> prepara;
    const char* gravada;  // 1 once the row is on the server
};

// Lets the test library print a case by its name instead of dumping the bytes of the struct. It is
// found through the argument's type, so it has to stay in the same namespace as LinhaPendente.
void PrintTo(const LinhaPendente& c, std::ostream* os) { *os << c.nome; }

// The bool of the parameter chooses the button: true for B_Novo, false for B_Grava. naPesquisa is
// protected in the fixture, so the table's lambdas, which are not members, need the public wrapper
// below.
class GradesPendentes : public TelaParametros, public ::testing::WithParamInterface<std::tuple<LinhaPendente, bool>> {
public:
    // The search helper of the fixture, for the table's steps.
    void escolheNaPesquisa() { naPesquisa([](framework::TF_PesquisaGlobal5& d) { d.B_OK->click(); }); }
};

// Each entry reaches the pending state by another path: Fundesa through the button and its search,
// Tara by appending to the query, Sumario by changing a cell through the grid's model.
const LinhaPendente kPendentes[] = {
    {"Fundesa", "DBGridFundesa",
     [](TelaParametros& t, Editor& e, ui::DBGrid* grid) {
         // The cast holds because the table is used only by the TEST_P below, which passes its own
         // GradesPendentes object. The search is armed before the click, as the click returns only
         // after the dialog closes.
         static_cast<GradesPendentes&>(t).escolheNaPesquisa();
         e.component<QToolButton>("bfundesaGrupoEspecie")->click();
         // The search dialog has been open in between, so the focus is put back in the grid, as
         // `prepara` promises.
         grid->setFocus();
         e.gradeEmpresa("DBGridFundesa")->query().fieldByName("VALOR_INDICE").setAsString("0.05");
     },
     "select count(*) from orbex_pec.parametros_fundesa where codigo_empresa = 1 and id_grupo_especie = 2 "
     "and valor_indice = 0.05"},
    {"Tara", "DBGridTaraGrupoEspecie",
     [](TelaParametros&, Editor& e, ui::DBGrid* grid) {
         grid->setFocus();
         db::Query& tara = e.gradeEmpresa("DBGridTaraGrupoEspecie")->query();
         tara.append();
         tara.fieldByName("ID_GRUPO_ESPECIE").setAsFloat(1);
         tara.fieldByName("TARA").setAsFloat(2.5);
     },
     "select count(*) from orbex_pec.tara_grupo_especie where codigo_empresa = 1 and tara = 2.5"},
    {"Sumario", "cxGridParametrosSumario",
     [](TelaParametros&, Editor& e, ui::DBGrid* grid) {
         db::Query& sumario = e.gradeEmpresa("cxGridParametrosSumario")->query();
         // Moves to the row first, because celula takes the grid's current row. If the row is
         // missing, the ASSERT leaves only this step and the test goes on to its own checks.
         ASSERT_TRUE(sumario.locate("MOTIVO_SIGLA_VELTRANO", "IDA"));
         grid->setFocus();
         EXPECT_TRUE(grid->model()->setData(celula(grid, "MOTIVO_SIGLA_VELTRANO"), "BRI", Qt::EditRole));
     },
     "select count(*) from orbex_pec.parametros_sumario where id_parametros_sumario = 1 "
     "and motivo_sigla_veltrano = 'BRI'"},
};

// Runs for every grid with both buttons. A row still being edited must reach the server when the
// record is saved, without the user leaving the row first.
TEST_P(GradesPendentes, PendingRowIsWrittenBeforeTheRecordWhereverTheFocusIs)
{
    const auto& [caso, novo] = GetParam();
    // Clears the way for the Fundesa case, whose count has to start at 0; an existing row of group
    // 2 could also collide with the new one. The other cases do not touch this table.
    pg->exec("delete from orbex_pec.parametros_fundesa where codigo_empresa = 1 and id_grupo_especie = 2");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* grid = e.component<ui::DBGrid>(caso.grid);
                 mostra(grid);
                 // Fills the totals that the save checks against the rates; otherwise that check
                 // could stop the save before the outcome under test.
                 totaisFunrural(e);
                 caso.prepara(*this, e, grid);
                 EXPECT_TRUE(e.gradeEmpresa(caso.grid)->emEdicao());
                 // The row exists only in the editor so far. This shows that the write seen
                 // afterwards came from the button and not from the preparation.
                 EXPECT_EQ(valor(caso.gravada), "0");
                 (novo ? e.B_Novo : e.B_Grava)->click();
                 EXPECT_EQ(valor(caso.gravada), "1");
                 // B_Grava closes the editor after saving, while B_Novo keeps it open, so the
                 // visibility must equal `novo`.
                 EXPECT_EQ(e.isVisible(), novo);
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Three grids times two buttons make six tests.
INSTANTIATE_TEST_SUITE_P(Grades, GradesPendentes,
                         ::testing::Combine(::testing::ValuesIn(kPendentes), ::testing::Bool()),
                         [](const auto& info) {
                             // Builds names such as Fundesa_Novo and Tara_Grava. The test library
                             // accepts only letters, digits and underscores here and needs each
                             // name to be different, so keep `nome` to those characters and unique
                             // in the table.
                             return std::string(std::get<0>(info.param).nome) +
                                    (std::get<1>(info.param) ? "_Novo" : "_Grava");
                         });

// A grid row that is refused must hold back the whole save: the editor stays open and the row
// stays in insert state, so what was typed can be corrected.
TEST_F(TelaParametros, RefusedPendingRowStopsTheSaveWithItsMessage)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* grid = e.component<ui::DBGrid>("DBGridTfsa");
                 mostra(grid);
                 totaisFunrural(e);
                 db::Query& tfsa = e.gradeEmpresa("DBGridTfsa")->query();
                 // The append stays in the query, so the clash over species 1 comes up only when
                 // B_Grava tries to write the row.
                 tfsa.append();
                 tfsa.fieldByName("ID_ESPECIE_GADO").setAsFloat(1);  // the company has a row of species 1
                 grid->setFocus();
                 // Scripted before the click, because the box opens and has to be answered while
                 // click() is still running.
                 caixas.expectMessage(MessageKind::Warning,
                                      "Somente é permitido um parametro para cada Espécie de Gado!");
                 e.B_Grava->click();
                 caixas.verify();
                 EXPECT_TRUE(e.isVisible());
                 EXPECT_EQ(tfsa.state(), db::DataSetState::Insert);
             });
    // Set by noEditor when it found the editor still visible after the steps; a save that had gone
    // through would have closed it.
    EXPECT_TRUE(ficouAberto);
}

// Shows both sides of one rule. A refused value keeps the focus only where the user can correct
// it; in a locked field that would trap them, so the message appears and the focus moves on.
TEST_F(TelaParametros, ReadOnlyFieldsLetTheUserLeave)
{
    // An existing record whose slaughter label layout was made inactive afterwards.
    pg->exec("update orbex_pec.parametros set id_layout_etq_abate = 90 where codigo_empresa = 1");
    pg->exec("update orbex_ven.layout_exp set ativo = 0 where id_layout_exp = 90");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 ui::DBEdit* layout = e.campos().editDe("dbLayoutAbate");
                 mostra(layout);
                 // Read before the exit check runs, to show later that the refusal leaves the
                 // description as it was.
                 const QString descricao = e.MainTable->fieldByName("DESCRICAO_LAYOUT_ABATE").asString();
                 layout->setFocus();
                 ASSERT_TRUE(layout->hasFocus());
                 caixas.expectMessage(MessageKind::Error, "O Layout (90) encontra-se inativo! Por favor, verifique! ");
                 QTest::keyClick(layout, Qt::Key_Tab);
                 // Gives queued events time to run, so a focus pulled back after the Tab would be
                 // noticed.
                 QTest::qWait(30);
                 caixas.verify();
                 EXPECT_FALSE(layout->hasFocus()) << "the focus went on";
                 EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_LAYOUT_ABATE").asString(), descricao);
             });
    // A new record: "Ocorrência Acerto" is off while "Somar no valor do Acerto..." is clear.
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 ui::DBEdit* ocorrencia = e.campos().editDe("DBEdit37");
                 mostra(ocorrencia);
                 EXPECT_FALSE(ocorrencia->isEnabled());
                 EXPECT_FALSE(e.component<QWidget>("DBEdit38")->isEnabled());
                 EXPECT_FALSE(e.campos().botaoDe("DBEdit37")->isEnabled());
                 // Qt does not give the focus to a disabled widget, so this request must have no
                 // effect.
                 ocorrencia->setFocus();
                 EXPECT_FALSE(ocorrencia->hasFocus());
                 // Ticked, the user can change it: an empty occurrence is refused and the focus stays.
                 e.component<QAbstractButton>("DBCheckBox33")->click();
                 ASSERT_TRUE(ocorrencia->isEnabled());
                 ocorrencia->setFocus();
                 caixas.expectMessage(MessageKind::Warning, "Ocorrência Acerto não informada!");
                 QTest::keyClick(ocorrencia, Qt::Key_Tab);
                 QTest::qWait(30);
                 caixas.verify();
                 // The opposite of the locked layout above: this field can be filled in, so the
                 // refused exit keeps the user there.
                 EXPECT_TRUE(ocorrencia->hasFocus());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Makes two checks of the save fail, one after the other in the same editor, and looks at where
// each one puts the focus.
TEST_F(TelaParametros, SaveChecksFocusTheFundepecDescriptionAndTheDueDay)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 totaisFunrural(e);
                 QWidget* descricao = e.component<QWidget>("edtDescricaoCampo");
                 mostra(descricao);
                 e.MainTable->fieldByName("DESCONTAR_FUNDEPEC").setAsFloat(1);
                 e.MainTable->fieldByName("DESCONTAR_FUNDEINFRA").setAsFloat(0);
                 e.MainTable->fieldByName("DESCRICAO_CAMPO_FUNDEPEC").clear();
                 caixas.expectMessage(MessageKind::Information, "É necessário informar a Descrição do Campo Fundepec!");
                 e.B_Grava->click();
                 caixas.verify();
                 EXPECT_TRUE(descricao->hasFocus());
                 // Turns the first check off again, so the next B_Grava gets past it and reaches
                 // the due-day check.
                 e.MainTable->fieldByName("DESCONTAR_FUNDEPEC").setAsFloat(0);

                 e.MainTable->fieldByName("RESSARCIMENTO_AUTOMATICO").setAsString("P");
                 // A day of 0 counts as not informed, which together with the "P" above brings up
                 // the second message.
                 e.MainTable->fieldByName("DIAS_VENCIMENTO").setAsFloat(0);
                 auto* dia = e.component<ui::DBSpinEdit>("SpE_DiaVencimento");
                 // Stops the steps here if the control is missing or of another type, as `dia` is
                 // dereferenced at the end.
                 ASSERT_NE(dia, nullptr) << "the due day is a spin edit";
                 e.PageControl1->setCurrentWidget(e.TabSheet2);
                 caixas.expectMessage(MessageKind::Information, "É necessário informar o Dia Vencimento do Ressarcimento!");
                 e.B_Grava->click();
                 caixas.verify();
                 // The page has to be in front for the spin edit to take the focus, so both are
                 // checked: first the page, then the control.
                 EXPECT_EQ(e.PageControl3->currentWidget(), e.TabS_Ressarcimento);
                 EXPECT_TRUE(dia->hasFocus());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
