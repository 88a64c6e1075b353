// The lot editor on the server: a new GTA with its defaults, the save checks, the
// head-count totals, the invoice look-up, closing and reopening, the lot disqualification
// and the update restriction.
#include "telalotes.h"

#include "host/Rotinas.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"

#include <QTabWidget>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

// The text made here is typed into the date edits, built into the expected receipt message and
// compared with to_char(..., 'dd/mm/yyyy') from the database, so its format must stay in step with
// all three.
QString data(const QDate& d) { return d.toString("dd/MM/yyyy"); }

// The row is picked by receipt 1003 with 0 for the GTA. The new GTA must take receipt 1003 and lot
// 304 from it without either being typed.
TEST_F(TelaLotes, NewGtaIsStoredWithItsDefaultsAndItsOnlyLot)
{
    auto& l = abreLista();
    vaiPara(0, 1003);
    // The typed dates are relative to this one: issue yesterday and validity nine days ahead, so
    // the validity is neither before the issue date nor expired.
    const QDate hoje = host::DataServidor().date();
    noEditor([&] { l.B_Novo->click(); }, [&](Editor& e) {
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(e.windowTitle(), "Lotes Rastreados Detalhes");
        EXPECT_TRUE(e.cmbSeqLote->isVisible());
        EXPECT_EQ(e.cmbSeqLote->currentText(), "4") << "the receipt's only lot is chosen";
        EXPECT_TRUE(e.PageControlGTA->isTabVisible(e.PageControlGTA->indexOf(e.TabGuia072006)));
        EXPECT_FALSE(e.PageControlGTA->isTabVisible(e.PageControlGTA->indexOf(e.TabGuia011995)));
        digita(e.DBEdit1, "778899");
        // Twelve is the head count this receipt needs. The save checks further down type 10 for
        // the same receipt and are refused for the sum, while 12 gets past it to the date check.
        digita(e.component<ui::DBEdit>("DBEditFAIXA2_M"), "12");
        EXPECT_EQ(e.MainTable->fieldByName("TOTAL_MACHO").asFloat(), 12) << "the total follows when the edit is left";
        digita(e.cxDBDataEmissao, data(hoje.addDays(-1)));
        digita(e.cxDBDataValidade, data(hoje.addDays(9)));
        e.B_Grava->click();
        // A successful save closes the editor, so an editor that is no longer visible is the sign
        // that no check refused.
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // In order: receipt 1003, lot 304, company 1, model 072006, species B, value 0, 12 males in
    // range 2, 0 females in range 1 and the closed flag 0. The zeros nobody typed must be stored
    // as zeros, because a single null in a chain of || would make the whole result null.
    EXPECT_EQ(valor("select id_recebimento_gado || '/' || id_lote_abate || '/' || codigo_empresa || '/' || modelo || '/' "
                    "|| especie_animal || '/' || valor_gta || '/' || faixa2_m || '/' || faixa1_f || '/' || fechado "
                    "from orbex_pec.gta where numero_gta = 778899"),
              "1003/304/1/072006/B/0/12/0/0");
    EXPECT_GE(valor("select id_gta from orbex_pec.gta where numero_gta = 778899").toInt(), 1000) << "from SQ_GTA";
    ASSERT_TRUE(l.MainTable->locate("NUMERO_GTA", 778899)) << "the list shows the saved GTA";
}

// A new GTA started from another lot's row covers the animals of the lot it gets: receipt 1002
// has 25, lot 302 (the row's) 15, lot 303 10.
TEST_F(TelaLotes, ANewGtaOfOneLotIsCheckedAgainstThatLotsAnimals)
{
    // Frees lot 303, which GTA 503 held, so that the new GTA can be given that lot. The history
    // rows are deleted before the GTA they point to.
    pg->exec("delete from orbex_pec.historico_anomalia_gta where id_gta = 503");
    pg->exec("delete from orbex_pec.gta where id_gta = 503");
    auto& l = abreLista();
    vaiPara(502);
    ASSERT_TRUE(l.B_Novo->isEnabled());
    const QDate hoje = host::DataServidor().date();
    noEditor([&] { l.B_Novo->click(); }, [&](Editor& e) {
        // The received total must follow the lot at once. The GTA was started from the row of lot
        // 302 with 15 animals, and after this change the total must read 10, the animals of lot
        // 303.
        e.MainTable->fieldByName("ID_LOTE_ABATE").setValue(303);  // as the lot box sets it
        EXPECT_EQ(e.MainTable->fieldByName("TOTAL_RECEBIDO").asFloat(), 10);
        digita(e.DBEdit1, "778800");
        digita(e.cxDBDataEmissao, data(hoje.addDays(-1)));
        digita(e.cxDBDataValidade, data(hoje.addDays(9)));
        // Both wrong counts are the ones a check against the wrong total would accept: 15 is the
        // lot the GTA was started from, 25 the whole receipt. Each is refused and the editor stays
        // open for the next value.
        for (const char* machos : {"15", "25"}) {
            digita(e.component<ui::DBEdit>("DBEditFAIXA2_M"), machos);
            // The expected box is announced before the click, because the click itself brings it
            // up. Verifying inside the loop ties one box to each attempt.
            caixas.expectMessage(MessageKind::Information,
                                 "A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! ");
            e.B_Grava->click();
            caixas.verify();
        }
        digita(e.component<ui::DBEdit>("DBEditFAIXA2_M"), "10");
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select id_recebimento_gado || '/' || id_lote_abate || '/' || faixa2_m from orbex_pec.gta "
                    "where numero_gta = 778800"),
              "1002/303/10");
    // Altered later, it is still checked against its lot.
    ASSERT_TRUE(l.MainTable->locate("NUMERO_GTA", 778800));
    EXPECT_EQ(l.MainTable->fieldByName("TOTAL_RECEBIDO").asFloat(), 10);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        // 4 males and 6 females make the lot's 10, so the save can pass only if the check adds the
        // two sexes.
        digita(e.component<ui::DBEdit>("DBEditFAIXA2_M"), "4");
        digita(e.component<ui::DBEdit>("DBEditFAIXA1_F"), "6");
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select faixa2_m || '/' || faixa1_f from orbex_pec.gta where numero_gta = 778800"), "4/6");
}

// Each case breaks one rule and keeps clear of the checks that would hide it: the sum case has
// good dates, and the expired case has the right head count of 12. A refused save must neither
// close the editor nor lose what was typed.
TEST_F(TelaLotes, SaveChecksRefuseWithTheirMessagesAndKeepTheEditorOpen)
{
    // A later receipt of the same order must not decide the receipt date of this row.
    pg->exec("insert into orbex_pec.recebimento_gado values (1000, 101, 1, current_date + 3)");
    const QDate hoje = host::DataServidor().date();
    auto& l = abreLista();
    // One refused save. A `gta` of 0 means a new GTA on the row of `recebimento`, otherwise that
    // GTA is altered. An empty `machos` leaves the stored head counts alone.
    struct Caso {
        const char* nome;
        double gta, recebimento;
        QString emissao, validade, machos;
        MessageKind tipo;
        QString mensagem;
    };
    // GTA 501 was received yesterday. In "issue" the validity is yesterday too, so it breaks only
    // the rule against today's issue date. In "receipt" it is two days ago: after the issue date
    // of five days ago, but before the receipt. In "expired on insert" the validity is today,
    // which already counts as expired for a new GTA.
    const std::vector<Caso> casos = {
        {"sum", 0, 1003, data(hoje), data(hoje.addDays(5)), "10", MessageKind::Information,
         "A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! "},
        {"issue", 501, 0, data(hoje), data(hoje.addDays(-1)), {}, MessageKind::Warning,
         "Data de validade não pode ser menor que data de emissão !"},
        {"receipt", 501, 0, data(hoje.addDays(-5)), data(hoje.addDays(-2)), {}, MessageKind::Warning,
         "Data de validade não pode ser menor que data de recebimento! " + data(hoje.addDays(-1)) + "."},
        {"expired on insert", 0, 1003, data(hoje.addDays(-3)), data(hoje), "12", MessageKind::Warning,
         "Atenção! GTA Vencida! Verifique o campo Data Validade"},
    };
    for (const Caso& c : casos) {
        vaiPara(c.gta, c.recebimento);
        noEditor([&] { c.gta ? l.B_Altera->click() : l.B_Novo->click(); }, [&](Editor& e) {
            if (!c.machos.isEmpty()) digita(e.component<ui::DBEdit>("DBEditFAIXA1_M"), c.machos);
            digita(e.cxDBDataEmissao, c.emissao);
            digita(e.cxDBDataValidade, c.validade);
            caixas.expectMessage(c.tipo, c.mensagem);
            e.B_Grava->click();
            caixas.verify();
            EXPECT_TRUE(e.isVisible()) << c.nome;
            // The dataset must still be in edit or insert after a refusal; back in browse, the
            // user would have nothing left to correct.
            EXPECT_NE(e.MainTable->state(), db::DataSetState::Browse) << c.nome;
            // Drops the refused values, so that leaving the editor raises no question about
            // unsaved changes and the next case starts from the stored row.
            e.MainTable->cancel();
        });
    }
    // Altering, the same expired date is accepted; the row's own receipt date counts.
    vaiPara(501);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        digita(e.cxDBDataEmissao, data(hoje.addDays(-3)));
        // Today is after the row's own receipt date, yesterday, but before the receipt inserted at
        // the start, which lies three days ahead. Judged by the order's latest receipt, this save
        // would be refused.
        digita(e.cxDBDataValidade, data(hoje));
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select to_char(data_validade, 'dd/mm/yyyy') from orbex_pec.gta where id_gta = 501"), data(hoje));
}

TEST_F(TelaLotes, InvoiceOfAnotherOrderClearsTheInvoiceKeyAndAValidOneFillsTheOrigin)
{
    auto& l = abreLista();
    vaiPara(501);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        caixas.expectMessage(MessageKind::Information, "É necessário selecionar uma nota fiscal válida para esta GTA !");
        // Invoice 3457 exists, but it belongs to the order of GTA 502, as the search dialog test
        // shows. The key and the origin must both be emptied, or GTA 501 would keep pointing at
        // its former invoice while showing another number.
        digita(e.DBEdit19, "3457");
        caixas.verify();
        EXPECT_TRUE(e.MainTable->fieldByName("ID_NOTA_FISCAL_PRODUTOR").isNull());
        EXPECT_TRUE(e.MainTable->fieldByName("PECUARISTA").isNull());
        digita(e.DBEdit19, "3456");
        // The same edit must recover after a refusal: number 3456 is resolved to key 601, and the
        // city is filled in with it.
        EXPECT_EQ(e.MainTable->fieldByName("ID_NOTA_FISCAL_PRODUTOR").asFloat(), 601);
        EXPECT_EQ(e.MainTable->fieldByName("CIDADE").asString(), "Ribas do Rio Pardo");
        // An unknown state is refused when left.
        caixas.expectMessage(MessageKind::Information, "Estado Inválido ou não cadastrado no Sistema! ");
        digita(e.DBEdit35, "xx");
        caixas.verify();
    });
}

// Closing and reopening are stored by their own button, not by a later save. Each step is
// therefore checked on the controls, in the dataset and in the table.
TEST_F(TelaLotes, CloseAndReopenLeaveServerAndScreenInAgreement)
{
    auto& l = abreLista();
    vaiPara(501);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        EXPECT_EQ(e.btnFechar->text(), "&Fechar");
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Fechar a GTA?", Answer::Yes);
        e.btnFechar->click();
        caixas.verify();
        EXPECT_EQ(e.btnFechar->text(), "&Reabrir");
        EXPECT_TRUE(e.DBEdit1->isReadOnly());
        EXPECT_FALSE(e.b_Desclassifica->isEnabled());
        EXPECT_FALSE(e.MainTable->updatesPending()) << "nothing is left for a later save";
        // Leaving now asks nothing: the closing is stored.
        e.B_Sair->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Closing also records who did it and when. The stored moment is truncated to its day before
    // the comparison, and the boolean becomes the text "true" in the concatenation.
    EXPECT_EQ(valor("select fechado || '/' || usuario_fechamento || '/' || "
                    "(trunc(data_fechamento) = current_date) from orbex_pec.gta where id_gta = 501"),
              "1/COMPRAS/true");
    vaiPara(501);
    EXPECT_EQ(l.MainTable->fieldByName("FECHADO").asFloat(), 1);

    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        EXPECT_EQ(e.btnFechar->text(), "&Reabrir");
        // No must change nothing. The second click proves it, since it asks to reopen again; had
        // the first one acted, it would ask to close.
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Reabrir a GTA?", Answer::No);
        e.btnFechar->click();
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Reabrir a GTA?", Answer::Yes);
        e.btnFechar->click();
        caixas.verify();
        EXPECT_EQ(e.btnFechar->text(), "&Fechar");
        EXPECT_FALSE(e.DBEdit1->isReadOnly());
        e.B_Sair->click();
    });
    // Reopening empties the closing user. Without the coalesce that null would make the whole
    // result null, and the flag could not be read.
    EXPECT_EQ(valor("select fechado || '/' || coalesce(usuario_fechamento, '-') from orbex_pec.gta where id_gta = 501"),
              "0/-");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, ClosingSavesPendingChangesFirstAndAFailedReopenChangesNothing)
{
    auto& l = abreLista();
    vaiPara(502);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        // The mark is typed but not saved. Closing must write it first, otherwise the edit would
        // be lost or left waiting on a GTA that can no longer be changed.
        digita(e.component<ui::DBEdit>("DBEditMARCA_REBANHO"), "ZZ");
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Fechar a GTA?", Answer::Yes);
        e.btnFechar->click();
        caixas.verify();
        e.B_Sair->click();
    });
    EXPECT_EQ(valor("select marca_rebanho || '/' || fechado from orbex_pec.gta where id_gta = 502"), "ZZ/1");

    // Another session reopened the GTA meanwhile: the server refuses, the screen stays closed.
    vaiPara(502);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        // The update runs after the editor has read the row, so the screen holds FECHADO 1 while
        // the table holds 0. Run before the editor opens, it would make the button offer to close,
        // and the conflict would not arise.
        pg->exec("update orbex_pec.gta set fechado = 0 where id_gta = 502");
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Reabrir a GTA?", Answer::Yes);
        e.btnFechar->click();
        caixas.verify();
        // An ASSERT, because the next line reads the first element of the list.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("não está fechada")) << erros[0].toStdString();
        EXPECT_EQ(e.btnFechar->text(), "&Reabrir");
        // Button, field and pending state must all be as they were before the click. A FECHADO of
        // 0 left in the dataset could be written by a later save as if the reopening had
        // succeeded.
        EXPECT_EQ(e.MainTable->fieldByName("FECHADO").asFloat(), 1);
        EXPECT_FALSE(e.MainTable->updatesPending());
        e.MainTable->cancel();
    });
}

TEST_F(TelaLotes, LotDisqualificationRecordsAndCancelsOnlyItsOwnAnomalies)
{
    // Registrations of GTA 502's lot and of the receipt's other lot (GTA 503's), with
    // anomalies of other control points and of another GTA.
    pg->exec("insert into orbex_pec.registro_abate (id_registro_abate, id_lote_abate, numero_brinco, sequencia_abate) "
             "values (904, 302, 'B904', 4), (905, 303, 'B905', 5)");
    // One anomaly for each registration, to catch a cancellation that deletes too much. The row of
    // 904 is in the right lot but at control point CAL; the row of 905 is at CUR, the point the
    // disqualification writes, but in the other lot.
    pg->exec("insert into orbex_pec.historico_anomalia values (50, 904, 'EX', 'BRI', 'CAL'), (51, 905, 'EX', 'IDA', 'CUR')");
    auto& l = abreLista();
    vaiPara(502);
    // Four counts in one text: anomalies of GTA 502, of registration 904, of registration 905 and
    // of GTA 503. Two motives give 2/3/1/1, where the 3 is the old row of 904 plus two new ones;
    // cancelling must bring it to 0/1/1/1.
    const auto contagem = [this] {
        return valor("select (select count(*) from orbex_pec.historico_anomalia_gta where id_gta = 502) || '/' || "
                     "(select count(*) from orbex_pec.historico_anomalia where id_registro_abate = 904) || '/' || "
                     "(select count(*) from orbex_pec.historico_anomalia where id_registro_abate = 905) || '/' || "
                     "(select count(*) from orbex_pec.historico_anomalia_gta where id_gta = 503)");
    };
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        EXPECT_EQ(e.b_Desclassifica->text(), "&Desclassificar Lote");
        caixas.expectMessage(MessageKind::Warning, "Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?",
                             Answer::Yes);
        QStringList oferecidos;
        // Set up before the button is clicked, because the dialog opens during that click and this
        // code works in it while it is up.
        naJanela<framework::TF_PesquisaMultiplaSelecao>([&](framework::TF_PesquisaMultiplaSelecao& d) {
            db::Query& q = *d.QueryConsulta;
            for (int row = 0; row < q.recordCount(); ++row) oferecidos << q.valueAt(row, 1).toString();
            for (const char* motivo : {"IDA", "SEX"}) {
                // Stops if the motive is not offered; going on would edit whatever row happened to
                // be current.
                ASSERT_TRUE(q.locate("Motivo", QString::fromLatin1(motivo)));
                q.edit();
                // A SEL of 1 marks the row as chosen. It is posted before the next motive is
                // located, so both marks are in the dataset when OK is clicked.
                q.fieldByName("SEL").setAsInteger(1);
                q.post();
            }
            d.B_OK->click();
        });
        e.b_Desclassifica->click();
        caixas.verify();
        // Sorted because only the set of motives offered matters here, not the order in which the
        // dialog lists them.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{"BRI", "IDA", "SEX"})) << "active motives of the pens";
        EXPECT_EQ(e.b_Desclassifica->text(), "&Classificar Lote");
        EXPECT_TRUE(e.Panel4->isVisible());
        EXPECT_TRUE(e.PageControlGTA->isTabVisible(e.PageControlGTA->indexOf(e.tabMotivos)));
        EXPECT_EQ(e.Q_Motivos->recordCount(), 2);
        EXPECT_EQ(e.Q_Motivos->fieldByName("RESULTADO_CLASSIFICACAO").asString(), "EX");
        EXPECT_FALSE(e.MainTable->updatesPending());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Own lot only: 904 gets a "CUR" row per motive; 905 (the other lot) none.
    EXPECT_EQ(contagem(), "2/3/1/1");
    // The total of 3 alone would not tell the new rows from the old one. Counting only those at
    // CUR leaves out the row at CAL and must give one for each motive.
    EXPECT_EQ(valor("select count(*) from orbex_pec.historico_anomalia where id_registro_abate = 904 and "
                    "ponto_controle = 'CUR'"),
              "2");
    EXPECT_EQ(valor("select desclassificado || '/' || usuario_desclassificacao from orbex_pec.gta where id_gta = 502"),
              "1/COMPRAS");

    vaiPara(502);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        // This is a newly opened editor, so the text must come from the stored flag and not from
        // what the previous click left on the screen.
        EXPECT_EQ(e.b_Desclassifica->text(), "&Classificar Lote");
        caixas.expectMessage(MessageKind::Warning, "Deseja realmente cancelar a desclassificação que foi feita no lote?",
                             Answer::Yes);
        e.b_Desclassifica->click();
        caixas.verify();
        EXPECT_EQ(e.b_Desclassifica->text(), "&Desclassificar Lote");
        EXPECT_FALSE(e.Panel4->isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The other control point's row and the other GTA's anomaly stay.
    EXPECT_EQ(contagem(), "0/1/1/1");
    EXPECT_EQ(valor("select desclassificado || '/' || coalesce(usuario_desclassificacao, '-') from orbex_pec.gta "
                    "where id_gta = 502"),
              "0/-");
}

TEST_F(TelaLotes, DisqualificationNeedsTheLotAndNoDisqualifiedDocuments)
{
    auto& l = abreLista();
    vaiPara(501);  // document 803 of GTA 501 is disqualified
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        caixas.expectMessage(MessageKind::Error, "OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta Guia "
                                                 "de Trânsito. Por favor verifique!");
        e.b_Desclassifica->click();
        caixas.verify();
        // Document 803 is still disqualified at this point. Getting the message about the lot
        // therefore shows that a missing lot is checked before the documents are.
        e.MainTable->fieldByName("ID_LOTE_ABATE").clear();
        caixas.expectMessage(MessageKind::Error, "OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é "
                                                 "necessário informar a Sequência do Lote. Por favor verifique!");
        e.b_Desclassifica->click();
        caixas.verify();
        // Throws away the cleared lot, which must not reach the table.
        e.MainTable->cancel();
    });
    EXPECT_EQ(valor("select count(*) from orbex_pec.historico_anomalia_gta where id_gta = 501"), "0");
}

TEST_F(TelaLotes, UpdateRestrictionKeepsCloseAndDisqualifyOff)
{
    // The user is changed before the list opens, so that list and editor both work under the
    // restricted rights.
    conectaComo("consulta");
    auto& l = abreLista();
    vaiPara(502);
    EXPECT_FALSE(l.B_Novo->isEnabled());
    EXPECT_FALSE(l.B_Exclui->isEnabled());
    // Altering stays available to this user, unlike inserting and deleting: the editor can be
    // opened, and the restriction is applied inside it.
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        // Lets waiting events run first, so that the buttons are judged in the state they settle
        // in.
        QApplication::processEvents();
        EXPECT_FALSE(e.btnFechar->isEnabled());
        EXPECT_FALSE(e.b_Desclassifica->isEnabled());
        // Even reached directly the actions refuse.
        const QString recusa =
            "Atenção! Operação não permitida! O usuário não tem permissão para alterar registros!";
        caixas.expectMessage(MessageKind::Warning, recusa);
        // A click on a disabled button does nothing in Qt, so the handlers are called directly to
        // reach their own permission check. Both flags must still be 0 in the table afterwards.
        ui::guarded([&] { e.btnFecharClick(); });
        caixas.expectMessage(MessageKind::Warning, recusa);
        ui::guarded([&] { e.b_DesclassificaClick(); });
        caixas.verify();
    });
    EXPECT_EQ(valor("select fechado || '/' || desclassificado from orbex_pec.gta where id_gta = 502"), "0/0");
}

TEST_F(TelaLotes, ModelPagesSeriesAndTheDiaTabInTheSaveOrder)
{
    // Puts 2 animals in range 5 and 10 in range 3. Once range 1 is set to 0 the males must total
    // 20; leaving out range 5, which has no edit on this page, would give 18.
    pg->exec("update orbex_pec.gta set faixa5_m = 2, faixa3_m = 10 where id_gta = 501");
    auto& l = abreLista();
    vaiPara(501);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        const auto visivel = [&](QWidget* pagina) { return e.PageControlGTA->isTabVisible(e.PageControlGTA->indexOf(pagina)); };
        EXPECT_TRUE(visivel(e.TabGuia072006));
        EXPECT_FALSE(visivel(e.TabGuia011995));
        EXPECT_FALSE(visivel(e.tabMotivos));
        // Range 5 is not shown on the 2006 page but still counts.
        EXPECT_EQ(e.component<ui::DBEdit>("DBEditFAIXA5_M"), nullptr);
        digita(e.component<ui::DBEdit>("DBEditFAIXA1_M"), "0");
        EXPECT_EQ(e.MainTable->fieldByName("TOTAL_MACHO").asFloat(), 20);
        // The 1995 model shows its own page with five ranges.
        e.MainTable->fieldByName("MODELO").setAsString("011995");
        // Called by hand because the model was set in the field and not by a click on the group.
        // The handler is what swaps the model pages.
        e.DBRadioGroup3Click();
        EXPECT_TRUE(visivel(e.TabGuia011995));
        EXPECT_FALSE(visivel(e.TabGuia072006));
        EXPECT_NE(e.component<ui::DBEdit>("DBEditFAIXA5_M_011995"), nullptr);
        // The series takes letters only, in upper case.
        e.DBEdit34->setFocus();
        e.DBEdit34->selectAll();
        // Real key strokes are sent so that the filter sees each one: "m1s" loses its digit and
        // becomes "MS". The old text was selected first so that typing replaces it, and the Tab
        // afterwards leaves the edit.
        QTest::keyClicks(e.DBEdit34, "m1s");
        QTest::keyClick(e.DBEdit34, Qt::Key_Tab);
        EXPECT_EQ(e.MainTable->fieldByName("SERIE").asString(), "MS");
        // Entering the D.I.A. page reads the GTA's documents; a row being edited there is
        // written before the GTA is saved.
        e.PageControlGTA->setCurrentWidget(e.TabSheet2);
        ASSERT_TRUE(e.Q_Dia->active());
        EXPECT_EQ(e.Q_Dia->recordCount(), 4);
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 802));
        e.Q_Dia->edit();
        e.Q_Dia->fieldByName("IDADE_MESES").setAsInteger(21);
        // 21 is not the age of its birth date: the save rules ask first.
        const QString meses = valor("select trunc(months_between(current_date, data_nascimento)) from orbex_pec.dia "
                                    "where id_dia = 802");
        // The number of months comes from the server because it grows with the calendar; a fixed
        // one would soon make the expected text wrong. Yes lets the save go on with the differing
        // age.
        caixas.expectMessage(MessageKind::Confirmation,
                             "A \"Idade Meses\" informada(21) é diferente da quantidade de meses entre a data de "
                             "nascimento e hoje(" + meses + ").\rDeseja continuar?",
                             Answer::Yes, QStringLiteral(".:: Advertência ::."));
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // A single click on save must have stored both the document's age and, in the next check, the
    // GTA's model and series.
    EXPECT_EQ(valor("select idade_meses from orbex_pec.dia where id_dia = 802"), "21");
    EXPECT_EQ(valor("select modelo || '/' || serie from orbex_pec.gta where id_gta = 501"), "011995/MS");
}

TEST_F(TelaLotes, InvoiceAndStateArePickedInTheSearchDialog)
{
    auto& l = abreLista();
    vaiPara(502);
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        QStringList notas;
        naJanela<framework::TF_PesquisaGlobal5>([&](framework::TF_PesquisaGlobal5& d) {
            // The whole list is collected before any search text is entered, so that the search
            // cannot affect which invoices are seen.
            for (d.Query->first(); !d.Query->eof(); d.Query->next()) notas << d.Query->field(0).asString();
            d.Word_Search->setText("3458");
            d.B_Localiza->click();
        });
        e.DBEdit19->setFocus();
        // F3 in the invoice edit opens the search, which is why the code that answers the dialog
        // had to be in place already.
        QTest::keyClick(e.DBEdit19, Qt::Key_F3);
        notas.sort();
        EXPECT_EQ(notas, (QStringList{"3457", "3458"})) << "the invoices of the row's order";
        EXPECT_EQ(e.MainTable->fieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").asFloat(), 3458);
        // Number and key must change together: choosing 3458 has to bring key 603, or the GTA
        // would show one invoice and be tied to another.
        EXPECT_EQ(e.MainTable->fieldByName("ID_NOTA_FISCAL_PRODUTOR").asFloat(), 603);

        naJanela<framework::TF_PesquisaGlobal5>([&](framework::TF_PesquisaGlobal5& d) {
            d.Word_Search->setText("MT");
            d.B_Localiza->click();
        });
        e.SpeedButton1->click();
        EXPECT_EQ(e.MainTable->fieldByName("UF_GTA").asString(), "MT");
        // Only the fields matter in this test, so the picked values are dropped and GTA 502 stays
        // as stored.
        e.MainTable->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
