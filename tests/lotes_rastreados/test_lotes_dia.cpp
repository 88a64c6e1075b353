// The D.I.A. page of the lot editor: marks, the delete of marked documents and the save
// rules of a document (canonical numbers, duplicates, length, age question, remembered values).
#include "telalotes.h"

#include "db/Errors.h"
#include "ui/DBGrid.h"
#include "ui/RowMarks.h"

#include <QTabWidget>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

const char* kSemMarca = "ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.";
const char* kExcluir = "Deseja Excluir os Registros selecionados?";

// Every test goes through `naPagina`, and the checks made after it returns run once the editor has
// finished. Inside it, results are compared in two places: the page's own state (`Q_Dia`,
// `MarcasDia`) and the table itself through `valor` and `documentos`. Expected boxes have to be
// queued in `caixas` before the click or post that raises them.
class PaginaDia : public TelaLotes {
protected:
    // Opens the editor on GTA 501 with its D.I.A. page active and runs `passos` there.
    void naPagina(const std::function<void(Editor&)>& passos)
    {
        auto& l = abreLista();
        vaiPara(501);
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            e.PageControlGTA->setCurrentWidget(e.TabSheet2);
            // A failed ASSERT leaves only this lambda: `passos` is skipped, but the test body goes
            // on after `naPagina`.
            ASSERT_TRUE(e.Q_Dia->active());
            passos(e);
            // A test may end with an appended or refused document still open; it is abandoned here
            // so the editor is not left with an edit in progress.
            if (e.Q_Dia->state() != db::DataSetState::Browse) e.Q_Dia->cancel();
        });
    }
    static void marca(Editor& e, std::initializer_list<int> ids)
    {
        // Marks are set by document id, not by row, so the dataset's cursor stays where it is.
        for (int id : ids) e.MarcasDia->setMarked(id, true);
    }
    // Posts the current document; false when a save rule abandoned it.
    static bool posta(Editor& e)
    {
        // Only `db::Abort` counts as a refusal; any other exception leaves this helper. After
        // false the document is still open with its values, so the caller must either cancel it or
        // post it again.
        try {
            e.Q_Dia->post();
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }
    // Counts in the table rather than in `Q_Dia`, so it shows what was really stored or deleted.
    int documentos(int gta) { return valor("select count(*) from orbex_pec.dia where id_gta = " + std::to_string(gta)).toInt(); }
};

TEST_F(PaginaDia, MarksSelectAllNoneAndInvertWithoutTouchingTheData)
{
    naPagina([&](Editor& e) {
        EXPECT_EQ(e.Q_Dia->recordCount(), 4);
        e.b_SelecionarTodos->click();
        EXPECT_EQ(e.MarcasDia->count(), 4);
        e.b_DesmarcarTodos->click();
        EXPECT_EQ(e.MarcasDia->count(), 0);
        marca(e, {801});
        // With only 801 marked among four documents, inverting leaves the other three marked.
        e.b_InverterSelecao->click();
        EXPECT_FALSE(e.MarcasDia->isMarked(801));
        EXPECT_TRUE(e.MarcasDia->isMarked(803));
        EXPECT_EQ(e.MarcasDia->count(), 3);
        // Marks are kept apart from the documents, so marking must leave neither a pending update
        // nor an open edit.
        EXPECT_FALSE(e.Q_Dia->updatesPending());
        EXPECT_EQ(e.Q_Dia->state(), db::DataSetState::Browse);
        // Reopening the documents forgets the marks.
        e.PageControlGTA->setCurrentWidget(e.TabGuia072006);
        e.PageControlGTA->setCurrentWidget(e.TabSheet2);
        EXPECT_EQ(e.MarcasDia->count(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(PaginaDia, DeleteRefusesWithoutMarksAndSlaughteredDocumentsAndRemovesAnomalies)
{
    naPagina([&](Editor& e) {
        // On a document registered at slaughter Delete is disabled.
        EXPECT_FALSE(e.B_Exclui->isEnabled());
        // 803 is not registered at slaughter, so moving to it enables the button for the clicks
        // below.
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 803));
        ASSERT_TRUE(e.B_Exclui->isEnabled());
        // No: nothing happens, not even the check of the marks.
        caixas.expectMessage(MessageKind::Confirmation, kExcluir, Answer::No);
        e.B_Exclui->click();
        // Yes without marks: the warning.
        caixas.expectMessage(MessageKind::Confirmation, kExcluir, Answer::Yes);
        caixas.expectMessage(MessageKind::Warning, kSemMarca);
        e.B_Exclui->click();
        EXPECT_EQ(documentos(501), 4);
        // A marked document registered at slaughter is named and nothing is deleted.
        marca(e, {801, 802, 803});
        // 803 alone could be deleted, but 801 and 802 block the whole operation: the count stays
        // at 4.
        caixas.expectMessage(MessageKind::Confirmation, kExcluir, Answer::Yes);
        caixas.expectMessage(MessageKind::Warning, "Atenção, Operação não permitida! D.I.A.(s) ( "
                                                   "0760000000000001,0760000000000002 ) já registrado(s) no Ponto de "
                                                   "Controle #1");
        e.B_Exclui->click();
        EXPECT_EQ(documentos(501), 4);
        // Unregistered documents go with their anomaly rows; a mark of another GTA's
        // document is not this page's to delete.
        e.MarcasDia->clear();
        // The marks are cleared first because 801 or 802, if still marked, would have the delete
        // refused again.
        marca(e, {803, 804});
        caixas.expectMessage(MessageKind::Confirmation, kExcluir, Answer::Yes);
        e.B_Exclui->click();
        caixas.verify();
        // Four documents less 803 and 804 leaves two, in the table as well as on the page, and the
        // marks of the deleted ones are gone.
        EXPECT_EQ(documentos(501), 2);
        EXPECT_EQ(e.Q_Dia->recordCount(), 2);
        EXPECT_EQ(e.MarcasDia->count(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select count(*) from orbex_pec.historico_anomalia_dia where id_dia = 803"), "0");
    EXPECT_EQ(documentos(502), 2);
}

TEST_F(PaginaDia, DeleteHonoursTheDeleteRestriction)
{
    naPagina([&](Editor& e) {
        e.NO_Delete = true;
        // A click on a disabled button does nothing, so the cursor must leave the slaughtered
        // document it opens on before Delete can reach the restriction.
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 804));
        marca(e, {804});
        // Only the refusal is queued, without the `kExcluir` question: the restriction is expected
        // to come before any confirmation.
        caixas.expectMessage(MessageKind::Warning,
                             "Atenção! Operação não permitida! O usuário não tem permissão para excluir registros!");
        e.B_Exclui->click();
        e.NO_Delete = false;
    });
    EXPECT_EQ(documentos(501), 4);
}

TEST_F(PaginaDia, NumbersAreStoredIn16CharactersAndDuplicatesComparedThatWay)
{
    // Exactly one of `guardado` and `mensagem` is set in each case: a number is either stored in
    // that form or refused with that warning.
    struct Caso {
        const char* numero;
        const char* guardado;  // nullptr: refused
        const char* mensagem;
    };
    const char* kTamanho = "O D.I.A. deve ter um tamanho de 14, 15 ou 16 caracteres ! ";
    const char* kJaExiste = "Já existe este Documento de Identificação Animal !";
    // The order matters, since accepted numbers stay stored for the later cases. "23456789012345"
    // gets two zeros and "023456789012345" gets one, both giving "0023456789012345", so the second
    // is a duplicate of the first.
    const std::vector<Caso> casos = {
        {"1234567890123", nullptr, kTamanho},
        {"12345678901234567", nullptr, kTamanho},
        {"12345678901234", "0012345678901234", nullptr},
        {"123456789012345", "0123456789012345", nullptr},
        {"1234567890123456", "1234567890123456", nullptr},
        // "760000000000001" is the 16-character "0760000000000001" already stored.
        {"760000000000001", nullptr, kJaExiste},
        {"0760000000000099", nullptr, kJaExiste},
        // The one just stored, typed short.
        {"23456789012345", "0023456789012345", nullptr},
        {"023456789012345", nullptr, kJaExiste},
    };
    naPagina([&](Editor& e) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.numero);
            e.Q_Dia->append();
            e.Q_Dia->fieldByName("NUMERO_DIA").setAsString(c.numero);
            e.Q_Dia->fieldByName("SEXO").setAsString("F");
            if (c.mensagem) caixas.expectMessage(MessageKind::Warning, c.mensagem);
            EXPECT_EQ(posta(e), c.guardado != nullptr);
            caixas.verify();
            if (c.guardado) {
                EXPECT_EQ(e.Q_Dia->fieldByName("DESCRICAO_SEXO").asString(), "Fêmea");
                EXPECT_EQ(valor(std::string("select count(*) from orbex_pec.dia where id_gta = 501 and numero_dia = '") +
                                c.guardado + "'"),
                          "1");
            } else {
                // A refused document is still open and must be dropped before the next case
                // appends its own.
                e.Q_Dia->cancel();
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Four documents at the start plus the four accepted cases.
    EXPECT_EQ(documentos(501), 8);
}

TEST_F(PaginaDia, AgeQuestionAndTheRememberedValuesOfTheLastDocument)
{
    // Three days beyond 30 months keep the count of whole months at 30: on the 20th, the birth
    // date falls on the 17th, 30 months earlier.
    const QDate nascimento = QDate::currentDate().addMonths(-30).addDays(-3);
    naPagina([&](Editor& e) {
        EXPECT_EQ(e.MesesEntreDatas(QDate::currentDate(), nascimento), 30);
        e.Q_Dia->append();
        // Nothing has been saved in this showing yet, so the sex is empty, while the GTA and the
        // zero in `DESCLASSIFICADO` are filled in by the append itself.
        EXPECT_TRUE(e.Q_Dia->fieldByName("SEXO").isNull());
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 0);
        EXPECT_EQ(e.Q_Dia->fieldByName("ID_GTA").asFloat(), 501);
        e.Q_Dia->fieldByName("NUMERO_DIA").setAsString("5550000000000001");
        e.Q_Dia->fieldByName("SEXO").setAsString("M");
        e.Q_Dia->fieldByName("ID_RACA").setAsFloat(2);
        e.Q_Dia->fieldByName("DATA_NASCIMENTO").setAsDateTime(nascimento.startOfDay());
        // 24 disagrees with the 30 months since birth, which is what raises the question.
        e.Q_Dia->fieldByName("IDADE_MESES").setAsFloat(24);
        const QString pergunta = "A \"Idade Meses\" informada(24) é diferente da quantidade de meses entre a data de "
                                 "nascimento e hoje(30).\rDeseja continuar?";
        caixas.expectMessage(MessageKind::Confirmation, pergunta, Answer::No, ".:: Advertência ::.");
        // No abandons the post but keeps the typed values, so the same document can be posted
        // again below and asks the same question.
        EXPECT_FALSE(posta(e));
        caixas.expectMessage(MessageKind::Confirmation, pergunta, Answer::Yes, ".:: Advertência ::.");
        EXPECT_TRUE(posta(e));
        caixas.verify();
        // Yes stores the age as typed, 24, and does not replace it with the calculated 30.
        EXPECT_EQ(valor("select idade_meses || '/' || sexo || '/' || id_raca from orbex_pec.dia where numero_dia = "
                        "'5550000000000001'"),
                  "24/M/2");
        // The next document starts with the values of this one.
        e.Q_Dia->append();
        EXPECT_EQ(e.Q_Dia->fieldByName("SEXO").asString(), "M");
        EXPECT_EQ(e.Q_Dia->fieldByName("ID_RACA").asFloat(), 2);
        EXPECT_EQ(e.Q_Dia->fieldByName("IDADE_MESES").asFloat(), 24);
        EXPECT_EQ(e.Q_Dia->fieldByName("DATA_NASCIMENTO").asDateTime().date(), nascimento);
        e.Q_Dia->cancel();
    });
    // A new showing of the editor forgets them.
    naPagina([&](Editor& e) {
        // The document saved above is still in the table, so empty fields here show that the
        // remembered values are not read back from it.
        e.Q_Dia->append();
        EXPECT_TRUE(e.Q_Dia->fieldByName("SEXO").isNull());
        EXPECT_TRUE(e.Q_Dia->fieldByName("ID_RACA").isNull());
        e.Q_Dia->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
