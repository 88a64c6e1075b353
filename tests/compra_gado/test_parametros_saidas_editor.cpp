// The editor's exit checks as the user reaches them: a value picked in a search is judged by
// the edit's own check, F3 in the integration edits checks instead of searching, the return
// occurrence is checked when left, and the pages and lists sit where the user looks for them.
#include "telaparametros.h"

#include "db/Field.h"
#include "ui/BandedHeader.h"
#include "ui/DBCheckBox.h"
#include "ui/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

// Picks the radio button by its zero-based place among the group's QRadioButton descendants, so
// item 2 needs a group of at least three. A fatal assertion inside a void helper returns from the
// helper alone: when the group is too short nothing is clicked and the calling test goes on.
void clicaItem(Editor& e, const char* grupo, int item)
{
    const auto botoes = e.component<QWidget>(grupo)->findChildren<QRadioButton*>();
    ASSERT_GT(botoes.size(), item) << grupo;
    botoes[item]->click();
}

}  // namespace

// Species 2 ("CA") comes before species 1 ("CO") on purpose: the record starts on a
// bank-collecting species, so the first pick has to lock the bank edit and the second has to open
// it again.
TEST_F(TelaParametros, CollectionSpeciesPickedInTheSearchDecidesBankAndAccount)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* botao = e.component<QToolButton>("Spb_EspecieCobranca");
                 auto* banco = e.campos().editDe("Edt_CodigoBanco");
                 mostra(botao);
                 ASSERT_FALSE(banco->isReadOnly()) << "company 1 collects by bank ('CO')";
                 struct Caso {
                     const char* especie;
                     const char* tipo;
                     bool bancoEditavel;
                 };
                 for (const Caso& c : {Caso{"2", "CA", false}, Caso{"1", "CO", true}}) {
                     SCOPED_TRACE(c.especie);
                     // The handler is registered before the click below, because that click is
                     // what opens the search.
                     naPesquisa([&](framework::TF_PesquisaGlobal5& d) {
                         // The species list shows the description first, the code second.
                         for (d.Query->first(); !d.Query->eof(); d.Query->next())
                             if (d.Query->field(1).asString() == c.especie) break;
                         // When no row carries the code the loop stops at the end of the list and
                         // OK is clicked all the same; the species type compared further down is
                         // what would show the wrong pick.
                         d.B_OK->click();
                     });
                     botao->click();
                     // The search dialog had the activation, so the editor is made the active
                     // window again before its state is read and the next round clicks its button.
                     e.activateWindow();
                     ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
                     EXPECT_EQ(e.MainTable->fieldByName("TIPO_ESPECIE_COBRANCA").asString(), c.tipo);
                     EXPECT_EQ(!banco->isReadOnly(), c.bancoEditavel);
                 }
                 // Read after the loop has ended on the "CO" species: the bank emptied by the
                 // carteira pick does not come back when a bank-collecting species is chosen
                 // again.
                 EXPECT_TRUE(e.MainTable->fieldByName("CODIGO_BANCO").isNull()) << "a carteira species has no bank";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, NewRecordChecksTheReturnOccurrenceAndF3ChecksTheIntegration)
{
    // The row of company 1 goes first, so that the new record can be typed with that same code.
    pg->exec("delete from orbex_pec.parametros where codigo_empresa = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "1");
                 auto* somaDevolucao = e.component<QCheckBox>("DBCheckBox33");
                 mostra(somaDevolucao);
                 // Ticking this box is what opens the occurrence edit for typing; the assertion
                 // below stops the test if it stayed read-only.
                 somaDevolucao->click();
                 auto* ocorrencia = e.campos().editDe("DBEdit37");
                 ASSERT_FALSE(ocorrencia->isReadOnly());

                 caixas.expectMessage(ui::MessageKind::Warning,
                                      "Ocorrência não permitida! Informe apenas ocorrências do tipo Débito",
                                      ui::Answer::Ok, QStringLiteral("Atenção"));
                 // Occurrence 3 is refused on leaving the edit, so the expected warning has to be
                 // queued before the typing starts.
                 digita(ocorrencia, "3");
                 caixas.verify();
                 EXPECT_EQ(QApplication::focusWidget(), ocorrencia) << "back to the refused occurrence";
                 // Occurrence 2 is accepted by the same check, which also brings its description
                 // into the record.
                 digita(ocorrencia, "2");
                 EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_OCORRENCIA_ACERTO").asString(),
                           "Devolução de produtor pessoa física");

                 // F3 in the integration edit checks the typed id; it opens no search.
                 auto* api = e.campos().editDe("edtAPIIntegracaoClassificacaoAutomatica");
                 mostra(api);
                 clicaItem(e, "cxDBRadioGroup5", 2);
                 ASSERT_TRUE(api->isEnabled());
                 // The id goes straight into the field instead of being typed, so that F3 is what
                 // triggers the check of 99.
                 e.MainTable->fieldByName("ID_API_CLASS_AUTO_CARCACA").setAsString("99");
                 api->setFocus();
                 // The counter is zeroed here so that the comparison after F3 covers that key
                 // press alone.
                 pesquisas = 0;
                 naPesquisa([](framework::TF_PesquisaGlobal5&) {});
                 caixas.expectMessage(ui::MessageKind::Error,
                                      "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor "
                                      "verifique!");
                 QTest::keyClick(api, Qt::Key_F3);
                 // Pending events are run before the count is read, so a search opened through a
                 // queued event would not be missed.
                 QApplication::processEvents();
                 caixas.verify();
                 EXPECT_EQ(pesquisas, 0);
                 // The id that could not be found is not kept: the refusal leaves the field null.
                 EXPECT_TRUE(e.MainTable->fieldByName("ID_API_CLASS_AUTO_CARCACA").isNull());

                 // Below version 2.0 the integration edits are off altogether.
                 clicaItem(e, "cxDBRadioGroup5", 1);
                 EXPECT_FALSE(api->isEnabled());
                 EXPECT_TRUE(api->isReadOnly());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, TraceabilityIsAPageOfAbateAndThePreSummaryGridHasItsBands)
{
    pg->exec("update orbex.config_orbex set lotes_abate_manual_reservados = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 EXPECT_GE(e.PageControl2->indexOf(e.tbRastreabilidade), 0);
                 // indexOf gives -1 for a widget that is not a page of the tab control, so a
                 // negative result here means the page is absent from the other control.
                 EXPECT_LT(e.PageControl1->indexOf(e.tbRastreabilidade), 0);
                 e.PageControl1->setCurrentWidget(e.findChild<QWidget*>("Pesagem"));
                 e.PageControl2->setCurrentWidget(e.tbRastreabilidade);
                 EXPECT_EQ(e.component<QTabWidget>("pgcRastreabilidade")->currentIndex(), 0) << "\"Dados Gerais\" first";

                 auto* grid = e.component<ui::DBGrid>("cxGridParametrosSumario");
                 // qobject_cast yields null when the grid carries a plain header, and the
                 // assertion stops the test before the bands are read through it.
                 auto* cabecalho = qobject_cast<ui::BandedHeader*>(grid->horizontalHeader());
                 ASSERT_NE(cabecalho, nullptr);
                 EXPECT_EQ(cabecalho->bands().size(), 2u);
                 EXPECT_EQ(cabecalho->bands()[1].caption, "Veltrano");

                 // "Tipo Lote" shows the reserved-lots box at once for manual lots.
                 auto* tipoLote = e.component<QComboBox>("cmbTipoLote");
                 mostra(tipoLote);
                 auto* reservados = e.dbcbLoteAbateReservaPecuarista;
                 for (const auto& [texto, visivel] : {std::pair{"Manual", true}, std::pair{"Automático", false}}) {
                     SCOPED_TRACE(texto);
                     const int i = tipoLote->findText(QString::fromUtf8(texto));
                     ASSERT_GE(i, 0);
                     tipoLote->setCurrentIndex(i);
                     // setCurrentIndex does not emit activated, which Qt reserves for a choice
                     // made by the user, so the signal is sent by hand to play that part.
                     emit tipoLote->activated(i);
                     // isVisibleTo leaves the editor's own visibility out of the answer and looks
                     // at the box and the parents between the two.
                     EXPECT_EQ(reservados->isVisibleTo(&e), visivel);
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, ScheduleStartTimesReadAndWriteAsTimesOfDay)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 EXPECT_EQ(e.component<ui::DBEdit>("edtHoraInicioAbate")->text(), "06:00");
                 EXPECT_EQ(e.component<ui::DBEdit>("edtLimiteHorasInicioAbate")->text(), "02:00");
             });
    pg->exec("delete from orbex_pec.parametros where codigo_empresa = 1");
    // The list is opened again after the delete, and the button below is reached through the
    // fixture's lista because l was bound before this second opening.
    abreLista();
    noEditor([&] { lista->B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "1");
                 auto* hora = e.component<ui::DBEdit>("edtHoraInicioAbate");
                 mostra(hora);
                 digita(hora, "05:45");
                 // Just the time part is compared, so the test sets no rule for the date stored
                 // beside it.
                 EXPECT_EQ(e.MainTable->fieldByName("HORA_INICIO_ABATE").asDateTime().time(), QTime(5, 45));
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}
