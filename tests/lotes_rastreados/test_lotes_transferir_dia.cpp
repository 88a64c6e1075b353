// The transfer of marked D.I.A. documents to another GTA of the purchase order: the page's
// refusals, the destination checks and the move, counted in the database.
#include "outrasessao.h"
#include "telalotes.h"

#include "lotes_rastreados/TF_LotesRastreadosTransferir.h"
#include "ui/RowMarks.h"

#include <QLabel>
#include <QTabWidget>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

using Transferir = lotes_rastreados::TF_LotesRastreadosTransferir;

// Drives the transfer of marked documents from GTA 501 to another GTA of order 101, through the
// editor's page and the transfer dialog. SetUp adds the possible destinations, naPagina opens the
// page, and digita or escolheNaPesquisa picks a destination in the dialog. Each expected message
// is queued in caixas before the click that raises it, and verify closes the step. The outcome is
// read back from the database with emGta, not only from the screen.
const char* kNaoLocalizado = "ATENÇÃO! Recebimento não localizado. Por favor verifique.";
const char* kSemSelecao = "Não há D.I.A. selecionados para transferência!";

class TransferirDia : public TelaLotes {
protected:
    void SetUp() override
    {
        // The base must run first: the inserts below need its connection and refer to order 101
        // and GTA 501.
        TelaLotes::SetUp();
        // Order 101 gets a second receipt with an open GTA of 5 animals, a closed one and a
        // disqualified one; GTA 501 a third unregistered document.
        pg->exec("insert into orbex_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                 "id_entidade_proprietario, data_emissao) values (1005, 101, 1, current_date - 1)");
        // GTAs 506 and 507 have 10 animals each, more than the documents the tests move, so lack
        // of room cannot be the reason they are refused.
        pg->exec("insert into orbex_pec.gta (id_gta, codigo_empresa, id_recebimento_gado, numero_gta, modelo, faixa2_m, "
                 "fechado, desclassificado) values (505, 1, 1005, 5050, '072006', 5, 0, 0), (506, 1, 1005, 5060, "
                 "'072006', 10, 1, 0), (507, 1, 1005, 5070, '072006', 10, 0, 1)");
        pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, desclassificado) values "
                 "(810, '0760000000000010', 501, 'M', 20, 0)");
    }
    // Runs the steps while the editor is open on GTA 501, with the documents' tab in front. A
    // failed ASSERT inside the steps leaves only that lambda, so the checks after this call still
    // run.
    void naPagina(const std::function<void(Editor&)>& passos)
    {
        auto& l = abreLista();
        vaiPara(501);
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            e.PageControlGTA->setCurrentWidget(e.TabSheet2);
            passos(e);
        });
    }
    // Picks GTA number `numero` in the destination search.
    void escolheNaPesquisa(Transferir& t, const char* numero)
    {
        // The handler is registered before the click below, which opens the search dialog.
        naJanela<framework::TF_PesquisaGlobal5>([numero](framework::TF_PesquisaGlobal5& d) {
            d.Word_Search->setText(QString::fromLatin1(numero));
            d.B_Localiza->click();
        });
        t.b_recebimento->click();
    }
    static void digita(Transferir& t, const char* recebimento)
    {
        // The search dialog may have taken the activation with it.
        t.activateWindow();
        (void)QTest::qWaitForWindowActive(&t);
        t.edtRecebimento->setFocus();
        t.edtRecebimento->setText(QString::fromLatin1(recebimento));
        // Setting the text from code does not count as typing; the Return key is what submits the
        // number.
        QTest::keyClick(t.edtRecebimento, Qt::Key_Return);
    }
    QString emGta(int gta)
    {
        // string_agg gives null when the GTA has no document, and coalesce turns that into an
        // empty string. The ordering makes the text comparable, for example 803,804,810.
        return valor("select coalesce(string_agg(id_dia::text, ',' order by id_dia), '') from orbex_pec.dia where "
                     "id_gta = " + std::to_string(gta));
    }
};

TEST_F(TransferirDia, ThePageRefusesWithoutMarksAndWithSlaughteredDocuments)
{
    naPagina([&](Editor& e) {
        caixas.expectMessage(MessageKind::Warning, kSemSelecao);
        e.b_tranferir->click();
        // Document 801 is already registered and 803 is not. The message names only the first, yet
        // the whole transfer is refused and 803 stays as well.
        e.MarcasDia->setMarked(801, true);
        e.MarcasDia->setMarked(803, true);
        caixas.expectMessage(MessageKind::Warning, "Atenção, Operação não permitida! D.I.A.(s) ( 0760000000000001 ) "
                                                   "já registrado(s) no Ponto de Controle #1");
        e.b_tranferir->click();
        caixas.verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(emGta(501), "801,802,803,804,810");
}

TEST_F(TransferirDia, DestinationChecksAndTheMoveOfTheMarkedDocumentsOnlyOnce)
{
    // Without this flag a dialog that never opened would skip the checks inside the callback
    // unnoticed.
    bool abriu = false;
    naPagina([&](Editor& e) {
        for (int id : {803, 804, 810}) e.MarcasDia->setMarked(id, true);
        naJanela<Transferir>([&](Transferir& t) {
            abriu = true;
            EXPECT_EQ(t.Label2->text(), "101");
            EXPECT_EQ(t.v_idGTAOrigem, 501);
            EXPECT_EQ(t.v_IdLoteAbate, 301);
            // No destination has been chosen yet at this point.
            caixas.expectMessage(MessageKind::Warning, "É necessário informar um Recebimento Válido!");
            t.B_CONFIRMA->click();
            // The source's own receipt is not offered by typing; a text is no receipt.
            for (const char* texto : {"1001", "1001 or 1=1"}) {
                caixas.expectMessage(MessageKind::Warning, kNaoLocalizado);
                digita(t, texto);
                // A failed lookup must leave no destination behind; 0 stands for none.
                EXPECT_EQ(t.v_idGTA, 0);
            }
            caixas.verify();
            // Closed and disqualified destinations are refused, nothing moves.
            for (const auto& [numero, mensagem] :
                 {std::pair{"5060", "ATENÇÃO! A GTA de destino está fechada. Por favor verifique."},
                  std::pair{"5070", "ATENÇÃO! A GTA de destino está desclassificada. Por favor verifique."}}) {
                // The search does offer these GTAs and the dialog shows them; the refusal comes
                // only on confirming.
                escolheNaPesquisa(t, numero);
                EXPECT_TRUE(t.txtRecebimento->text().contains(QStringLiteral("GTA: ") + numero));
                caixas.expectMessage(MessageKind::Warning, mensagem);
                t.B_CONFIRMA->click();
                caixas.verify();
                EXPECT_EQ(emGta(501), "801,802,803,804,810");
            }
            // Room: 5 animals for 3 documents; with 2 animals it is refused.
            digita(t, "1005");
            // Receipt 1005 also holds the closed GTA 506 and the disqualified 507, but typing its
            // number settles on the open one.
            EXPECT_EQ(t.v_idGTA, 505);
            // The room shrinks after the destination was chosen, so confirming has to read the
            // current figure: 2 animals cannot take 3 documents.
            pg->exec("update orbex_pec.gta set faixa2_m = 2 where id_gta = 505");
            caixas.expectMessage(MessageKind::Warning, "ATENÇÃO! A GTA de destino não comporta os D.I.A.(s) "
                                                       "selecionados: tem 2 animais e 0 D.I.A.(s). Por favor verifique.");
            t.B_CONFIRMA->click();
            caixas.verify();
            // Nothing moves at all, not even the two documents that would fit.
            EXPECT_EQ(emGta(505), "");
            pg->exec("update orbex_pec.gta set faixa2_m = 5 where id_gta = 505");
            caixas.expectMessage(MessageKind::Warning, "Transferência concluída!");
            t.B_CONFIRMA->click();
            caixas.verify();
            EXPECT_EQ(emGta(505), "803,804,810");
            // Of the five documents 803, 804 and 810 have left, so 801 and 802 remain.
            EXPECT_EQ(e.Q_Dia->recordCount(), 2) << "the page shows what stays";
            // Confirming again moves nothing more.
            caixas.expectMessage(MessageKind::Warning, kSemSelecao);
            t.B_CONFIRMA->click();
            caixas.verify();
        });
        e.b_tranferir->click();
    });
    EXPECT_TRUE(abriu) << "the transfer dialog did not open";
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(emGta(501), "801,802");
    EXPECT_EQ(emGta(505), "803,804,810");
}

// Another desk's transfer to GTA 505 (5 animals) is waited for, and the room is counted after it.
TEST_F(TransferirDia, ATransferWaitsForTheOtherSessionsAndCountsWhatItMoved)
{
    naPagina([&](Editor& e) {
        for (int id : {803, 804, 810}) e.MarcasDia->setMarked(id, true);
        naJanela<Transferir>([&](Transferir& t) {
            digita(t, "1005");
            // The locks and inserts below are aimed at GTA 505, so the test makes no sense with
            // another destination.
            ASSERT_EQ(t.v_idGTA, 505);
            OutraSessao outra(db->connect("compras"));
            // The other session holds the order and the destination GTA, and its inserts stay
            // invisible to this one until it commits.
            outra.exec("select 1 from orbex_pec.ordem_compra_gado where id_ordem_compra_gado = 101 for update");
            outra.exec("select 1 from orbex_pec.gta where id_gta = 505 for update");
            outra.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) select 9400 + g, "
                       "lpad((987000000000000 + g)::text, 16, '0'), 505, 'M' from generate_series(1, 4) g");
            // The commit is scheduled before the click, because the click waits for these locks
            // and this thread could not release them meanwhile.
            outra.confirmaEm(500);
            // With the 4 new documents, 3 more would make 7 for 5 animals. A count taken before
            // the wait would have seen 0 and let the transfer through.
            caixas.expectMessage(MessageKind::Warning, "ATENÇÃO! A GTA de destino não comporta os D.I.A.(s) "
                                                       "selecionados: tem 5 animais e 4 D.I.A.(s). Por favor verifique.");
            t.B_CONFIRMA->click();
            EXPECT_EQ(outra.aguarda(), "");
            caixas.verify();
        });
        e.b_tranferir->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(emGta(501), "801,802,803,804,810");
    // Only the 4 rows of the other session are there; none of the marked ones joined them.
    EXPECT_EQ(valor("select count(*) from orbex_pec.dia where id_gta = 505"), "4");
}

}  // namespace
