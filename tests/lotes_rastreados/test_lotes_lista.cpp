// The traced lots list on the demo slaughter day: its rows, the searches, the enabling of
// New/Alter/Delete, the closed-schedule rule, the delete refusals and the print marks.
#include "telalotes.h"

#include "host/Rotinas.h"
#include "ui/DBGrid.h"
#include "ui/RowMarks.h"

#include <QAction>
#include <QComboBox>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

// New and Delete must both refuse with exactly this text, so the two expectations share one
// constant.
const QString kEscalaFechada = QStringLiteral(
    "Atenção! Operação não permitida! Escala de Abate está Fechada! Reabra a escala para realizar esta operação!");

// Turns the result set into "receipt/GTA" strings in row order, so one comparison checks the rows,
// their order and their number. A row without a GTA leaves the part after the slash empty, as in
// "1003/".
QStringList gtas(db::Query& q)
{
    QStringList r;
    for (int row = 0; row < q.recordCount(); ++row)
        r << q.valueAt(row, q.fieldByName("RECEBIMENTO").index()).toString() + QLatin1Char('/') +
                 q.valueAt(row, q.fieldByName("ID_GTA").index()).toString();
    return r;
}

TEST_F(TelaLotes, OpensOnTomorrowWithOneRowPerGtaAndReceiptsWithoutGtaOnce)
{
    auto& l = abreLista();
    EXPECT_EQ(l.windowTitle(), "Lotes Rastreados");
    // The expected day is computed from the server date and not written as a literal, so the test
    // holds on whatever day it runs.
    EXPECT_EQ(l.edtDataAbateLote->date(), host::DataServidor().date().addDays(1));
    EXPECT_EQ(l.DBLookupComboBox1->currentData().toDouble(), 1);
    EXPECT_EQ(l.DBLookupComboBox1->currentText(), " 01 - Frigorífico Sul Pecuária Ltda");
    // The receipt with two lots is listed once per GTA; the one without a GTA once.
    EXPECT_EQ(gtas(*l.MainTable), (QStringList{"1001/501", "1002/502", "1002/503", "1003/"}));
    // The field checks that follow read the current row, so a failed locate has to stop the test
    // here instead of letting them read another row.
    ASSERT_TRUE(l.MainTable->locate("ID_GTA", 503));
    EXPECT_EQ(l.MainTable->fieldByName("SEQUENCIA").asString(), "3");
    EXPECT_EQ(l.MainTable->fieldByName("ESPECIE").asString(), "Novilha");
    EXPECT_EQ(l.MainTable->fieldByName("PECUARISTA").asString(), "Agropecuária Boa Vista Ltda");
    EXPECT_EQ(l.MainTable->fieldByName("CIDADE").asString(), "Rio Verde");
    // A GTA of one lot is checked against that lot's animals of the receipt.
    EXPECT_EQ(l.MainTable->fieldByName("TOTAL_RECEBIDO").asFloat(), 10);
    EXPECT_EQ(l.MainTable->fieldByName("DESCRICAO_RASTREADO").asString(), "R");
    EXPECT_EQ(l.MainTable->fieldByName("VALOR_GTA").displayText(), "8,00");
    // This row has no ID_GTA to look for, so it is located by its receipt.
    ASSERT_TRUE(l.MainTable->locate("RECEBIMENTO", 1003));
    EXPECT_EQ(l.MainTable->fieldByName("DESCRICAO_RASTREADO").asString(), "NR");
    EXPECT_EQ(l.MainTable->fieldByName("SEQUENCIA").asString(), "4");
    EXPECT_EQ(l.MainTable->fieldByName("TOTAL_RECEBIDO").asFloat(), 12);
    EXPECT_EQ(l.cxGrid3->columns()[0].caption, "Imprime");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, SearchByDiaShowsItsGtaOrSaysItWasNotFound)
{
    auto& l = abreLista();
    const QDate amanha = l.edtDataAbateLote->date();
    // Five days past the lot's date, so the search below can only end on tomorrow if it finds the
    // GTA by its number and then moves the date itself.
    l.edtDataAbateLote->setDate(amanha.addDays(5));
    // Switching to the DIA search also closes the rows already listed; nothing is shown until the
    // next B_Localiza.
    l.cb_DIA->click();
    EXPECT_TRUE(l.edtDIA->isVisible());
    EXPECT_FALSE(l.MainTable->active());
    l.edtDIA->setText("0520000000000012");
    l.B_Localiza->click();
    EXPECT_EQ(gtas(*l.MainTable), QStringList{"1002/502"});
    EXPECT_EQ(l.edtDataAbateLote->date(), amanha) << "the date of the GTA's lot";
    // Typed as read from the tag (14 or 15 characters) the number finds the one stored in 16,
    // and an older row stored short is found by its 16 characters.
    struct Forma {
        const char *guardado, *digitado;
    };
    // The first pair lacks one leading zero (15 characters). The second lacks two (14) and has a
    // space on each side, so counting the spaces as part of the number would give 16 and miss the
    // row. The third is the reverse: 15 stored, 16 typed.
    for (const Forma& f : {Forma{"0520000000000012", "520000000000012"}, Forma{"0020000000000012", " 20000000000012 "},
                           Forma{"520000000000012", "0520000000000012"}}) {
        SCOPED_TRACE(f.digitado);
        // Each pass rewrites the same DIA row, so only the form under test is stored when the
        // search runs.
        pg->exec(std::string("update orbex_pec.dia set numero_dia = '") + f.guardado + "' where id_dia = 806");
        l.edtDIA->setText(f.digitado);
        l.B_Localiza->click();
        EXPECT_EQ(gtas(*l.MainTable), QStringList{"1002/502"});
    }

    caixas.expectMessage(MessageKind::Information,
                         "GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. ");
    // A number that matches nothing must leave an empty list and the date untouched; the message
    // is expected before the click because the click raises it.
    l.edtDIA->setText("9999999999999999");
    l.B_Localiza->click();
    caixas.verify();
    EXPECT_TRUE(l.MainTable->isEmpty());
    EXPECT_EQ(l.edtDataAbateLote->date(), amanha);

    // A GTA without a lot whose receipt has none either keeps the date the user had.
    pg->exec("insert into orbex_pec.recebimento_gado values (1010, 103, 3, current_date)");
    pg->exec("insert into orbex_pec.gta (id_gta, codigo_empresa, id_recebimento_gado, numero_gta) values (510, 1, 1010, 77)");
    pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) values (880, '0760000000000880', 510, 'M')");
    // Neither today nor tomorrow, so a date that was kept can be told from one reset to today or
    // to the opening default.
    l.edtDataAbateLote->setDate(amanha.addDays(3));
    l.edtDIA->setText("0760000000000880");
    l.B_Localiza->click();
    EXPECT_EQ(gtas(*l.MainTable), QStringList{"1010/510"});
    EXPECT_EQ(l.edtDataAbateLote->date(), amanha.addDays(3)) << "not today's date";

    l.cb_DIA->click();
    EXPECT_FALSE(l.edtDIA->isVisible());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, NewAlterAndDeleteFollowTheCurrentRow)
{
    auto& l = abreLista();
    // A zero means that key is not used to find the row: {0, 1003} is reached by its receipt,
    // {502, 0} by its GTA.
    struct Caso {
        double gta, recebimento;
        bool novo, altera, exclui;
    };
    // GTAs are registered per lot (company 1): a receipt without GTA takes one; both lots
    // of receipt 1002 already have theirs.
    for (const Caso& c : {Caso{0, 1003, true, false, false}, Caso{502, 0, false, true, true},
                          Caso{501, 0, false, true, true}}) {
        vaiPara(c.gta, c.recebimento);
        EXPECT_EQ(l.B_Novo->isEnabled(), c.novo) << c.gta << "/" << c.recebimento;
        EXPECT_EQ(l.B_Altera->isEnabled(), c.altera) << c.gta << "/" << c.recebimento;
        EXPECT_EQ(l.B_Exclui->isEnabled(), c.exclui) << c.gta << "/" << c.recebimento;
        EXPECT_EQ(l.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(l.Exclui1->isEnabled(), c.exclui);
    }
    // One GTA per receipt: a row with a GTA never takes a new one.
    pg->exec("update orbex_pec.parametros set cadastrar_gta_lote_abate = 0 where codigo_empresa = 1");
    // Leaves one lot of receipt 1002 without a GTA. Under the per-lot rule that lot could still
    // take one, so New staying disabled on 502 comes from the setting.
    pg->exec("delete from orbex_pec.gta where id_gta = 503");
    l.B_Localiza->click();
    vaiPara(502);
    EXPECT_FALSE(l.B_Novo->isEnabled());
    vaiPara(0, 1003);
    EXPECT_TRUE(l.B_Novo->isEnabled());
}

TEST_F(TelaLotes, ClosedScheduleRefusesNewAndDeleteButNotAlter)
{
    auto& l = abreLista();
    // On the demo data today's schedule is the closed one, and its only row is 1004/504.
    l.edtDataAbateLote->setDate(host::DataServidor().date());
    l.B_Localiza->click();
    ASSERT_EQ(gtas(*l.MainTable), QStringList{"1004/504"});
    caixas.expectMessage(MessageKind::Warning, kEscalaFechada);
    // The handler is called directly because click() does nothing on a disabled button; the
    // refusal has to come from the handler itself.
    l.B_NovoClick();
    caixas.expectMessage(MessageKind::Warning, kEscalaFechada);
    l.B_ExcluiClick();
    caixas.verify();
    EXPECT_EQ(valor("select count(*) from orbex_pec.gta where id_gta = 504"), "1");
    // The first function opens the editor, the second checks it while it is open. Alter stays
    // allowed on a closed schedule, and the editor's button then offers to reopen.
    noEditor([&] { l.B_AlteraClick(); }, [&](Editor& e) {
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(e.btnFechar->text(), "&Reabrir");
    });
}

TEST_F(TelaLotes, DeleteRefusesClosedGtasAndGtasWithDocumentsOrSlaughteredAnimals)
{
    pg->exec("update orbex_pec.gta set fechado = 1 where id_gta = 502");
    // The record names lot 303, not a GTA; the refusal for 503 is reached through its lot.
    pg->exec("insert into orbex_pec.registro_abate (id_registro_abate, id_lote_abate, numero_brinco, sequencia_abate) "
             "values (990, 303, 'X1', 9)");
    auto& l = abreLista();
    struct Caso {
        double gta;
        QString mensagem;
    };
    // The cases also fix the order of the checks. GTA 502 has a DIA too, yet the closed message
    // wins; 503 is also disqualified, yet the slaughter message wins.
    for (const Caso& c :
         {Caso{502, "Atenção! Operação não permitida! A GTA está fechada! Reabra a GTA para excluí-la!"},
          Caso{501, "Atenção! Operação não permitida! A GTA possui D.I.A.(s) cadastrados! Exclua ou transfira os "
                    "D.I.A.(s) antes de excluir a GTA!"},
          Caso{503, "Atenção! Operação não permitida! Os animais desta GTA já começaram a ser registrados no abate!"}}) {
        vaiPara(c.gta);
        caixas.expectMessage(MessageKind::Warning, c.mensagem);
        l.B_Exclui->click();
        caixas.verify();
        // The row must still be in the database, not merely in the list.
        EXPECT_EQ(valor("select count(*) from orbex_pec.gta where id_gta = " + std::to_string(int(c.gta))), "1");
    }
    // A disqualified GTA would leave its lot-disqualification history behind.
    pg->exec("delete from orbex_pec.registro_abate where id_registro_abate = 990");
    l.B_Localiza->click();
    vaiPara(503);
    caixas.expectMessage(MessageKind::Warning, "Atenção! Operação não permitida! A GTA está desclassificada! "
                                               "Classifique o lote antes de excluir a GTA!");
    l.B_Exclui->click();
    caixas.verify();
    EXPECT_EQ(valor("select count(*) from orbex_pec.gta where id_gta = 503"), "1");
    EXPECT_EQ(valor("select count(*) from orbex_pec.historico_anomalia_gta where id_gta = 503"), "1");
    // A GTA with nothing behind it is deleted after the question, and the list searches again.
    pg->exec("update orbex_pec.gta set desclassificado = 0 where id_gta = 503");
    pg->exec("delete from orbex_pec.historico_anomalia_gta where id_gta = 503");
    l.B_Localiza->click();
    vaiPara(503);
    caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
    l.B_Exclui->click();
    caixas.verify();
    EXPECT_EQ(valor("select count(*) from orbex_pec.gta where id_gta = 503"), "0");
    // Receipt 1002 stays listed through 502 alone; its lot that lost GTA 503 adds no "1002/" row.
    EXPECT_EQ(gtas(*l.MainTable), (QStringList{"1001/501", "1002/502", "1003/"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, PrintMarksAreKeptBesideTheDataAndNeverPostTheRow)
{
    // A GTA without validity date would fail the row validation: marking does not run it.
    pg->exec("update orbex_pec.gta set data_validade = null where id_gta = 502");
    auto& l = abreLista();
    l.b_SelecionarTodos->click();
    EXPECT_EQ(l.Marcas->count(), 3) << "every row with a GTA";
    EXPECT_EQ(l.MainTable->state(), db::DataSetState::Browse);
    EXPECT_FALSE(l.MainTable->updatesPending());
    // Inverting from all marked gives zero, so the row of receipt 1003, which has no GTA, is not
    // picked up by the inversion either.
    l.b_InverterSelecao->click();
    EXPECT_EQ(l.Marcas->count(), 0);
    // Ticking the grid's mark cell on a read-only grid.
    vaiPara(502);
    // recNo counts from 1, model rows from 0.
    const int linha = l.MainTable->recNo() - 1;
    ui::DataSetModel* modelo = l.cxGrid3->dataModel();
    EXPECT_TRUE(modelo->flags(modelo->index(linha, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(modelo->setData(modelo->index(linha, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(modelo->data(modelo->index(linha, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Marks are looked up by GTA id, not by row position.
    EXPECT_TRUE(l.Marcas->isMarked(502));
    EXPECT_EQ(l.MainTable->state(), db::DataSetState::Browse);
    EXPECT_FALSE(l.MainTable->updatesPending());
    // Only 502 is marked here, so the inversion leaves the other two of the three GTAs, 501 and
    // 503.
    l.b_InverterSelecao->click();
    EXPECT_EQ(l.Marcas->count(), 2);
    l.b_DesmarcarTodos->click();
    EXPECT_EQ(l.Marcas->count(), 0);
    // A new search starts without marks.
    l.b_SelecionarTodos->click();
    l.B_Localiza->click();
    EXPECT_EQ(l.Marcas->count(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
