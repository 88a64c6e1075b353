// The D.I.A. page's disqualification of documents (the "Desclassificado" box, the motive
// choice for one or several marked documents) and the page's rules (what entering the page
// and the current document allow, the pop-up commands, the documents' total).
#include "telalotes.h"

#include "ui/DBGrid.h"
#include "ui/RowMarks.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

using Pesquisa = framework::TF_PesquisaMultiplaSelecao;

// Drives the D.I.A. page of the lot editor through its real windows and compares what the page
// shows with what the database holds. Each test enters through naPagina, which opens the list,
// moves to a GTA, presses the change button and runs the test's steps inside the editor's modal
// loop. Motive searches and message boxes are modal as well, so escolhe and the expected messages
// must be set up before the click that brings them up. Results are read back over the fixture's
// own connection, not the screen's session, so they show what the screen has committed.
class DesclassificacaoDia : public TelaLotes {
protected:
    void SetUp() override
    {
        // The base runs first: it clears the demo orders and signs in the buyer's session before
        // the extra documents are added.
        TelaLotes::SetUp();
        // A third unregistered document on GTA 501 and one on the disqualified GTA 503.
        pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, desclassificado) values "
                 "(810, '0760000000000010', 501, 'M', 20, 0), (811, '0520000000000020', 503, 'F', 20, 0)");
    }
    // Opens the editor on GTA `gta`, runs `antes` and then enters the D.I.A. page and runs `passos`.
    void naPagina(double idGta, const std::function<void(Editor&)>& passos,
                  const std::function<void(Editor&)>& antes = {})
    {
        // Opening the list replaces the one from an earlier call, so a test may call this in a
        // loop and get fresh data each time.
        auto& l = abreLista();
        vaiPara(idGta);
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            // Runs before the page change because entering the page evaluates its rules; a flag
            // such as NO_Insert set afterwards would come too late.
            if (antes) antes(e);
            e.PageControlGTA->setCurrentWidget(e.TabSheet2);
            ASSERT_TRUE(e.Q_Dia->active());
            passos(e);
            // A failed ASSERT in the steps only leaves the function it stands in, so control still
            // comes back here and a half-edited document is dropped.
            if (e.Q_Dia->state() != db::DataSetState::Browse) e.Q_Dia->cancel();
        });
    }
    // Looks the column up by field name, so the tests do not depend on the grid's column order;
    // gives -1 when no column shows the field.
    static int coluna(Editor& e, const char* campo)
    {
        const auto& cs = e.DTVDia->columns();
        for (size_t i = 0; i < cs.size(); ++i)
            if (cs[i].field == QLatin1String(campo)) return int(i);
        return -1;
    }
    // Ticks or unticks document `id`'s box the way a click in the grid does.
    static void clicaCaixa(Editor& e, int id, bool marca)
    {
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", id));
        // recNo() counts from 1 and model rows from 0: the third document is row 2.
        const QModelIndex i = e.DTVDia->dataModel()->index(e.Q_Dia->recNo() - 1, coluna(e, "DESCLASSIFICADO"));
        // Checked first so that a locked box fails here with a clear message, not later as a
        // missing change.
        ASSERT_TRUE(e.DTVDia->dataModel()->flags(i) & Qt::ItemIsUserCheckable) << "box not editable";
        // Returns after everything the tick sets off has finished, including the motive search and
        // any question, so callers can check results on the next line.
        e.DTVDia->dataModel()->setData(i, marca ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Chooses `motivos` in the next motive search (none: cancels it).
    void escolhe(const QStringList& motivos, QStringList* oferecidos = nullptr)
    {
        // Only arms a timer that waits for the search window, and so returns at once. The motives
        // are captured by value for that reason, and the list behind `oferecidos` must live until
        // the search has been shown.
        naJanela<Pesquisa>([this, motivos, oferecidos](Pesquisa& d) {
            ++abertas;
            db::Query& q = *d.QueryConsulta;
            // Collected before any row is selected; column 1 holds the motive code.
            if (oferecidos)
                for (int row = 0; row < q.recordCount(); ++row) *oferecidos << q.valueAt(row, 1).toString();
            if (motivos.isEmpty()) {
                d.B_Cancela->click();
                return;
            }
            for (const QString& motivo : motivos) {
                // If the motive is not offered, the ASSERT leaves these steps and naJanela closes
                // the search, so the test fails without hanging.
                ASSERT_TRUE(q.locate("Motivo", motivo));
                q.edit();
                q.fieldByName("SEL").setAsInteger(1);
                q.post();
            }
            d.B_OK->click();
        });
    }
    int abertas = 0;  // motive searches shown
    // Gives the document's motives with their results in motive order, a slash and its
    // disqualified flag: "IDA=DE,SEX=DE/1" for two motives, "/0" for none and not disqualified.
    // The aggregate returns a row even without motives; a document that does not exist makes the
    // whole text null, which valor shows as "<null>".
    QString motivos(int dia)
    {
        return valor("select coalesce(string_agg(motivo_desclassificacao || '=' || resultado_classificacao, ',' order "
                     "by motivo_desclassificacao), '') || '/' || (select desclassificado from orbex_pec.dia where "
                     "id_dia = " + std::to_string(dia) + ") from orbex_pec.historico_anomalia_dia where id_dia = " +
                     std::to_string(dia));
    }
};

// With a single document marked no question is asked: none is scripted, and verify() runs after
// the editor closes.
TEST_F(DesclassificacaoDia, OneMarkedDocumentAndTwoMotivesRecordsBothForItOnly)
{
    naPagina(501, [&](Editor& e) {
        e.MarcasDia->setMarked(804, true);
        QStringList oferecidos;
        escolhe({"IDA", "SEX"}, &oferecidos);
        clicaCaixa(e, 804, true);
        // Sorted because the order in which the search lists the motives is not what is being
        // tested.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{"BRI", "IDA", "SEX"})) << "active motives visible at the pens";
        EXPECT_EQ(e.Q_Dia->state(), db::DataSetState::Browse);
        EXPECT_EQ(e.Q_Dia->fieldByName("ID_DIA").asFloat(), 804);
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 1);
        EXPECT_EQ(e.Q_Dia->fieldByName("MOTIVOS_DESCLAS").asString(), "IDA, SEX");
        // Nothing may wait for a later save; the motives and the flag are recorded as soon as the
        // choice is confirmed.
        EXPECT_FALSE(e.Q_Dia->updatesPending());
    });
    caixas.verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(motivos(804), "IDA=DE,SEX=DE/1");
    // Document 803 was already disqualified for IDA, so an unchanged value shows that an unmarked
    // neighbour was left out.
    EXPECT_EQ(motivos(803), "IDA=DE/1");
    EXPECT_EQ(motivos(810), "/0");
}

TEST_F(DesclassificacaoDia, SeveralMarkedDocumentsAskFirstAndNoLeavesThemAsTheyWere)
{
    struct Caso {
        Answer resposta;
        const char *d803, *d804, *d810;
    };
    // No must come before Yes: it leaves the data untouched, so the second pass starts from the
    // same state. 803 then keeps IDA and gains SEX, while 804 and 810 receive SEX alone.
    for (const Caso& c : {Caso{Answer::No, "IDA=DE/1", "/0", "/0"},
                          Caso{Answer::Yes, "IDA=DE,SEX=DE/1", "SEX=DE/1", "SEX=DE/1"}}) {
        SCOPED_TRACE(c.resposta == Answer::Yes ? "Yes" : "No");
        naPagina(501, [&](Editor& e) {
            for (int id : {803, 804, 810}) e.MarcasDia->setMarked(id, true);
            escolhe({"SEX"});
            caixas.expectMessage(MessageKind::Confirmation,
                                 "Deseja Inserir os motivos (SEX), para todos registros selecionados?", c.resposta);
            clicaCaixa(e, 804, true);
            caixas.verify();
            EXPECT_EQ(e.Q_Dia->fieldByName("ID_DIA").asFloat(), 804) << "back on the document ticked";
            EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), c.resposta == Answer::Yes ? 1 : 0);
            // The marks survive the operation, whatever the answer.
            EXPECT_EQ(e.MarcasDia->count(), 3);
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(motivos(803), c.d803);
        EXPECT_EQ(motivos(804), c.d804);
        EXPECT_EQ(motivos(810), c.d810);
    }
}

TEST_F(DesclassificacaoDia, CancellingTheChoiceKeepsTheDocumentAndUntickingRemovesItsMotives)
{
    naPagina(501, [&](Editor& e) {
        // F3 on a disqualified document, cancelled: its motives stay.
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 803));
        escolhe({});
        e.DTVDia->setFocus();
        QTest::keyClick(e.DTVDia, Qt::Key_F3);
        // The count proves that the search did open; otherwise a key that did nothing would look
        // the same as a cancelled choice.
        ASSERT_EQ(abertas, 1);
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 1);
        // The box ticked and the choice cancelled: the document is as it was.
        escolhe({});
        clicaCaixa(e, 804, true);
        ASSERT_EQ(abertas, 2);
        EXPECT_EQ(e.Q_Dia->state(), db::DataSetState::Browse);
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 0);
        // The column's button adds a motive to a disqualified document; the choice offers only the ones it lacks.
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 803));
        QStringList oferecidos;
        escolhe({"BRI"}, &oferecidos);
        EXPECT_TRUE(e.DTVDia->pressColumnButton("CODIGO"));
        ASSERT_EQ(abertas, 3);
        EXPECT_FALSE(oferecidos.contains("IDA"));
        // Read while the editor is still open, so the added motive is already committed. The flag
        // stays 1 although BRI itself is recorded as EX.
        EXPECT_EQ(motivos(803), "BRI=EX,IDA=DE/1");
        // Unticking removes every motive of the document.
        clicaCaixa(e, 803, false);
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 0);
        EXPECT_TRUE(e.Q_Dia->fieldByName("MOTIVOS_DESCLAS").isNull());
    });
    caixas.verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(motivos(803), "/0");
    EXPECT_EQ(motivos(804), "/0");
}

// No motive search is prepared, since the refusal is expected to come before any choice of
// motives.
TEST_F(DesclassificacaoDia, ADisqualifiedGtaRefusesAndTheBoxGoesBack)
{
    naPagina(503, [&](Editor& e) {
        caixas.expectMessage(MessageKind::Error, "OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!");
        clicaCaixa(e, 811, true);
        caixas.verify();
        EXPECT_EQ(e.Q_Dia->fieldByName("DESCLASSIFICADO").asFloat(), 0);
        EXPECT_EQ(e.Q_Dia->state(), db::DataSetState::Browse);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(motivos(811), "/0");
}

// What entering the page allows: GTA 501's receipt is being slaughtered (801 and 802 are
// registered), GTA 502's is not.
TEST_F(DesclassificacaoDia, EnteringThePageAndEachDocumentFollowTheirRules)
{
    // The first fields set up the data and the editor; the last four are what must be allowed for
    // the current document: add, delete, change and tick the box.
    struct Caso {
        const char* nome;
        double gta;
        int fechado, permiteAlterarDia;
        bool noInsert;
        int documento;  // made current after entering
        bool adiciona, exclui, altera, caixa;
    };
    // Adding depends on the page, the other three also on the document: with 801 current, adding
    // stays allowed while the rest is blocked. Restricting inserts on GTA 502 blocks adding alone,
    // and the parameter at 0 does not matter there because that receipt is not being slaughtered.
    // A closed GTA blocks all four even with the parameter at 1.
    const std::vector<Caso> casos = {
        {"slaughtering, allowed, registered document", 501, 0, 1, false, 801, true, false, false, false},
        {"slaughtering, allowed, free document", 501, 0, 1, false, 804, true, true, true, true},
        {"slaughtering, not allowed", 501, 0, 0, false, 804, false, false, false, false},
        {"slaughtering, closed GTA", 501, 1, 1, false, 804, false, false, false, false},
        {"not slaughtering, insert restricted", 502, 0, 0, true, 805, false, true, true, true},
        {"not slaughtering, closed GTA", 502, 1, 1, false, 805, false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pg->exec("update orbex_pec.parametros set permite_alterar_dia = " + std::to_string(c.permiteAlterarDia) +
                 " where codigo_empresa = 1");
        // Written for both GTAs on every pass, so the closing done by one case is undone for the
        // next.
        pg->exec("update orbex_pec.gta set fechado = " + std::to_string(c.fechado) + " where id_gta in (501, 502)");
        naPagina(
            c.gta,
            [&](Editor& e) {
                ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", c.documento));
                // Each button is checked together with its pop-up command, since the two must
                // agree.
                EXPECT_EQ(e.B_Adiciona->isEnabled(), c.adiciona);
                EXPECT_EQ(e.Adiciona1->isEnabled(), c.adiciona);
                EXPECT_EQ(e.B_Exclui->isEnabled(), c.exclui);
                EXPECT_EQ(e.Exclui1->isEnabled(), c.exclui);
                EXPECT_EQ(e.B_AlteraDIA->isEnabled(), c.altera);
                EXPECT_EQ(e.Modifica1->isEnabled(), c.altera);
                const QModelIndex i =
                    e.DTVDia->dataModel()->index(e.Q_Dia->recNo() - 1, coluna(e, "DESCLASSIFICADO"));
                EXPECT_EQ(bool(e.DTVDia->dataModel()->flags(i) & Qt::ItemIsUserCheckable), c.caixa);
                // The document number is never edited in the grid.
                const QModelIndex n = e.DTVDia->dataModel()->index(e.Q_Dia->recNo() - 1, coluna(e, "NUMERO_DIA"));
                EXPECT_FALSE(e.DTVDia->dataModel()->flags(n) & Qt::ItemIsEditable);
            },
            [&](Editor& e) { e.NO_Insert = c.noInsert; });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(DesclassificacaoDia, PopupCommandsRunTheButtonsAndTheFooterCountsWithGrouping)
{
    // GTA 502 already has documents 805 and 806, so 1232 more make 1234, enough for the footer to
    // need a thousands separator.
    pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) select 20000 + g, '97' || lpad(g::text, 14, '0'), "
             "502, 'M' from generate_series(1, 1232) g");
    naPagina(502, [&](Editor& e) {
        auto* total = e.findChild<QLabel*>("lblTotalDia");
        ASSERT_TRUE(total);
        EXPECT_EQ(total->text(), "Total : 1.234");
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 805));
        // Ctrl+Del in the grid asks as the delete button does.
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Excluir os Registros selecionados?", Answer::No);
        e.DTVDia->setFocus();
        QTest::keyClick(e.DTVDia, Qt::Key_Delete, Qt::ControlModifier);
        caixas.verify();
        // "&Exclui" from the menu deletes the marked document.
        e.MarcasDia->setMarked(806, true);
        caixas.expectMessage(MessageKind::Confirmation, "Deseja Excluir os Registros selecionados?", Answer::Yes);
        e.Exclui1->trigger();
        caixas.verify();
        // One less than 1.234 also shows that the earlier No deleted nothing, and that the footer
        // is refreshed without entering the page again.
        EXPECT_EQ(total->text(), "Total : 1.233");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select count(*) from orbex_pec.dia where id_dia = 806"), "0");
}

}  // namespace
