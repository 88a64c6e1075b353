// The error form: the server's translation of a message, the technical copy, and the
// accounting inconsistencies branch.
#include "HostTest.h"

#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Gateway.h"
#include "plugin/TF_Erro.h"
#include "framework/BandedReport.h"
#include "plugin/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace orbex;
using orbex::test::HostTest;

namespace {

// The form has no parent, so TearDown deletes it, and does so before the base class takes the
// database session down.
class ErrorFormTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        form = ui::createForm<host::TF_Erro>(nullptr);
    }
    void TearDown() override
    {
        delete form;
        HostTest::TearDown();
    }
    // Runs `action` while noting what modal window appeared and closing it.
    QString modalDuring(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect = {})
    {
        QString seen;
        QTimer watcher;
        watcher.setInterval(20);
        // `action` blocks inside the modal window's event loop, so only a timer served by that
        // loop can act meanwhile. Every 20 ms it looks for a modal window, notes its name and
        // closes it, which lets `action` return. The result is empty when no window appeared, and
        // the last name seen when there were several.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                seen = m->objectName();
                // The inspection comes before the close, while the window still holds what the
                // user would see.
                if (inspect) inspect(m);
                m->close();
            }
        });
        watcher.start();
        action();
        watcher.stop();
        return seen;
    }
    host::TF_Erro* form = nullptr;
    ui::ScriptedDialogs dialogs;
};

TEST_F(ErrorFormTest, ShowsTheServerTranslationAndCopiesTheTechnicalText)
{
    // Company 1 already exists in the test data, so the insert breaks the primary key and gives a
    // genuine server message to translate.
    const QString raw = QString::fromStdString(pg->error("insert into orbex_fis.empresa (codigo_empresa, razao_social) "
                                                         "values (1, 'x')"));
    QString shown;
    EXPECT_EQ(modalDuring([&] { form->Translate(raw); }, [&](QWidget*) { shown = form->Memo1->toPlainText(); }),
              "F_Erro");
    EXPECT_EQ(shown, "Registro já cadastrado. Não é permitido gravar valores repetidos (restrição EMPRESA_PKEY).");
    EXPECT_EQ(form->sMensagemTecnica, raw);
    // The copy puts the displayed text and the raw text under their own banners, with "\r\n" line
    // ends throughout.
    form->Copiarinformaestcnicas1Click();
    EXPECT_EQ(dialogs.clipboardText(),
              "****** Mensagem Exibida ******\r\n" + shown + "\r\n\r\n****** Mensagem Técnica ******\r\n" + raw + "\r\n");
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

TEST_F(ErrorFormTest, LowerCaseAccountingWordIsAnOrdinaryError)
{
    // The accounting branch is chosen by the upper-case word CTB_ONLINE. In lower case the message
    // takes the ordinary path, and as the server has no better wording for it, the text is shown
    // unchanged.
    EXPECT_EQ(modalDuring([&] { form->Translate(QStringLiteral("falha ctb_online no lote")); }), "F_Erro");
    EXPECT_EQ(form->Memo1->toPlainText(), "falha ctb_online no lote");
}

TEST_F(ErrorFormTest, RawMessageWhenTheTranslationCannotRun)
{
    database->detach();  // no session and nothing to open one with
    database->setParams({"USER NAME=ninguem_existe", "DATABASE NAME=nao_existe"});
    // The failed translation query must not replace the message the user was meant to read: the
    // form falls back to the text it was given.
    EXPECT_EQ(modalDuring([&] { form->Translate(QStringLiteral("Saldo insuficiente!")); }), "F_Erro");
    EXPECT_EQ(form->Memo1->toPlainText(), "Saldo insuficiente!");
}

// A lost session: the user reads what became of the data in the session's language (the
// translation query cannot run), support still copies the client library's own words.
TEST_F(ErrorFormTest, ALostSessionIsShownInTheUsersWordsWithTheRawTextKeptForSupport)
{
    const QString raw = QStringLiteral("server closed the connection unexpectedly");
    // The error is handed over as an exception pointer, so its type goes with it and the wording
    // need not be guessed from the text.
    const auto lost = std::make_exception_ptr(db::ConnectionLostError(raw, false));
    QString shown;
    EXPECT_EQ(modalDuring([&] { form->Translate(lost); }, [&](QWidget*) { shown = form->Memo1->toPlainText(); }),
              "F_Erro");
    EXPECT_EQ(shown, ui::errorMessage(lost));
    EXPECT_TRUE(shown.startsWith("A conexão com o servidor de banco de dados foi perdida.")) << shown.toStdString();
    EXPECT_EQ(form->sMensagemTecnica, raw);
}

TEST_F(ErrorFormTest, AccountingErrorListsTheInconsistenciesThenClearsThem)
{
    // The company is set first because the list works for the session's current company, and the
    // recorded row belongs to company 1.
    session->exec("select pkg_orbex.set_empresa(1)");
    session->exec("select pkg_inconsistencia_contabil.registra(1, to_date('02/12/2026','dd/mm/yyyy'), 9, 'NFE', '55', "
             "'Conta contábil não informada')");
    // The start value -1 tells "the list was never inspected" apart from "the list was empty".
    int rows = -1;
    const QString seen = modalDuring(
        [&] { form->Translate(QStringLiteral("ORA-20001: falha na contabilização CTB_ONLINE: ver inconsistências")); },
        [&](QWidget* m) {
            auto* list = qobject_cast<host::TF_ProcessarContabilizacaoInconsistencia*>(m);
            // The cast gives null for any other window. This ASSERT leaves only the lambda, so the
            // watcher still closes the window and the test goes on to its own checks.
            ASSERT_TRUE(list);
            rows = list->Q_Inconsistencia->recordCount();
            EXPECT_EQ(list->sEmpresaContabil, "FRIGORÍFICO SUL PECUÁRIA LTDA");
            EXPECT_EQ(list->Footer_Total->text(), "Total:1");
        });
    EXPECT_EQ(seen, "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(rows, 1);
    // The list takes the place of the error form; the two are not shown one after the other.
    EXPECT_FALSE(form->isVisible());
    // The row was counted while the list was open and is gone once it has closed.
    EXPECT_EQ(session->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ErrorFormTest, AccountingErrorWithNothingRecordedShowsNothing)
{
    // With no inconsistency recorded there is nothing to list, so modalDuring sees no window and
    // returns an empty string.
    EXPECT_EQ(modalDuring([&] { form->Translate(QStringLiteral("CTB_ONLINE")); }), "");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(session->value("select count(*) from orbex_fis.inconsistencia_contabilizacao"), "0");
}

// The report is laid out by the banded renderer: header with company and period on every
// page, one line per row that grows with its whole description, and the page footer.
TEST_F(HostTest, InconsistencyReportPrintsHeaderRowsAndFooter)
{
    session->exec("select pkg_orbex.set_empresa(2)");
    QString longa;
    // Forty numbered words cannot fit on one line of the column, and the distinct last word shows
    // whether the end of the text was cut off.
    for (int i = 1; i <= 40; ++i) longa += QStringLiteral("palavra%1 ").arg(i);
    longa += QStringLiteral("derradeira-palavra");
    session->exec("insert into orbex_fis.inconsistencia_contabilizacao values "
                  "(2, to_date('03/12/2026','dd/mm/yyyy'), 31, 'CTE', '901', '" + longa.toStdString() + "')");
    // Sixty short rows join the long one, 61 in all, so that the report has to break onto a second
    // page. They are dated a day later than the long row, which is checked as row 0.
    session->exec("insert into orbex_fis.inconsistencia_contabilizacao "
                  "select 2, to_date('04/12/2026','dd/mm/yyyy'), 100 + n, 'NF', 'D' || n, 'Conta inexistente ' || n "
                  "from generate_series(1, 60) n");
    std::unique_ptr<host::TF_ProcessarContabilizacaoInconsistencia> list(
        ui::createForm<host::TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    framework::BandedReport& relatorio = *list->Relatorio;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relatorio.pdf");
    // The export lays the report out, so it has to come before the page count and row heights are
    // read.
    ASSERT_TRUE(relatorio.exportPdf(pdf));
    EXPECT_EQ(relatorio.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_GE(relatorio.pageCount(), 2);
    // The long description grows its line; the others keep the band's height.
    EXPECT_GT(relatorio.rowHeight(0), 2 * relatorio.DetailBand.height);
    EXPECT_EQ(relatorio.rowHeight(1), relatorio.DetailBand.height);

    QProcess text;
    // The finished file is checked by extracting its text with pdftotext, which must be installed:
    // "-layout" keeps the columns in place and "-" sends the text to standard output. If the
    // program cannot start, the wait below returns false and the test stops.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one. Skipping empty parts makes the pieces match the pages.
    const QStringList pages = out.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), relatorio.pageCount()) << out.toStdString();
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Each page is checked separately, because a header printed on the first page alone would pass
    // a search of the whole text.
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        for (const QString& expected :
             {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
              QStringLiteral("FRIGORÍFICO SUL PECUÁRIA LTDA - FILIAL GOIÁS"), QStringLiteral("Período:"),
              today + " a " + today, QStringLiteral("Espécie"), QStringLiteral("Documento"),
              QStringLiteral("ORBEX - Sistemas Corporativos"), QStringLiteral("Emissão:")})
            EXPECT_TRUE(page.contains(expected)) << "page " << p + 1 << ": " << expected.toStdString() << "\n"
                                                 << page.toStdString();
        // The multiline option lets "$" match at the end of any line, not just of the page. The
        // number must end its line, so page 1 is not satisfied by "Pag.: 12".
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s*$").arg(p + 1),
                                                     QRegularExpression::MultilineOption)))
            << page.toStdString();
    }
    // Every word of the long description is printed, on lines of its own below the first.
    for (const QString& word : longa.split(QLatin1Char(' ')))
        EXPECT_TRUE(pages[0].contains(word)) << word.toStdString();
    EXPECT_TRUE(pages[0].contains("901"));
    // This is the last generated row; finding it shows that the rows were carried through to the
    // end.
    EXPECT_TRUE(out.contains("Conta inexistente 60"));
}

}  // namespace
