// The report "Relação de DIA's" of the marked GTAs: its rows through the session's own key
// list, its pages as PDF text, the preview, and the pictures of the screens for the docs.
#include "telalotes.h"

#include "framework/BandedReport.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "ui/RowMarks.h"

#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orbex;
using namespace orbex::test;

namespace {

// Checks the report on the marked GTAs through the query's rows, the text of the exported PDF and
// the page count of the preview. Each test opens the list through the fixture and sets its marks
// before the report is prepared or printed, because the marks decide the rows. Windows opened by a
// click are handled by a callback given to naJanela or noEditor before that click. The last test
// also saves pictures of the three screens.
QString textoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout or a failing converter gives an empty string, which the caller must check before
    // it splits the text into pages.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TelaLotes, ReportOfTwoMarkedGtasHasAPageGroupEachAndItsTotal)
{
    auto& l = abreLista();
    // Another session's key list under the same key stays out of this one.
    pg->exec("insert into orbex.clausula_in (chave, numero) values (0, 504)");
    l.Marcas->setMarked(501, true);
    l.Marcas->setMarked(502, true);
    l.preparaRelatorio();
    // The 5 rows are the 3 of GTA 501 and the 2 of GTA 502, the same totals the two pages print
    // below.
    EXPECT_EQ(l.Q_Relatorio->recordCount(), 5) << "documents without ear tag are left out";
    // The count is taken in orbex_sessao.clausula_in, while the foreign row above went into
    // orbex.clausula_in under the same key 0.
    EXPECT_EQ(valor("select count(*) from orbex_sessao.clausula_in where chave = 0"), "3");
    // The field checks read the row that locate lands on, so a miss has to stop the test here.
    ASSERT_TRUE(l.Q_Relatorio->locate("NUMERO_DIA", "0760000000000003"));
    EXPECT_EQ(l.Q_Relatorio->fieldByName("IDADE").asString(), "25 a 36 meses");
    EXPECT_EQ(l.Q_Relatorio->fieldByName("MOTIVO_DESCLASSIFICACAO").asString(), "IDA - Idade divergente da D.I.A.");
    ASSERT_TRUE(l.Q_Relatorio->locate("NUMERO_DIA", "0760000000000002"));
    EXPECT_EQ(l.Q_Relatorio->fieldByName("IDADE").asString(), "20 Meses");
    EXPECT_EQ(l.Q_Relatorio->fieldByName("SEXO").asString(), "Macho");

    std::unique_ptr<framework::BandedReport> relatorio = l.criaRelatorio();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("dias.pdf");
    ASSERT_TRUE(relatorio->exportPdf(pdf));
    EXPECT_EQ(relatorio->pageCount(), 2) << "each GTA on its own page";
    const QString texto = textoDoPdf(pdf);
    ASSERT_FALSE(texto.isEmpty()) << "pdftotext could not read the report";
    // pdftotext ends each page with a form feed, so two pages split into three parts and the empty
    // last one is dropped.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("Relação de DIA's"));
    EXPECT_TRUE(paginas[0].contains("123456"));
    EXPECT_TRUE(paginas[0].contains("Fazenda Santa Rita"));
    // The -layout option pads columns with blanks, hence a pattern that accepts any run of them.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression("Total de DIAs:\\s+3")));
    EXPECT_FALSE(paginas[0].contains("0760000000000004")) << "no ear tag";
    EXPECT_TRUE(paginas[1].contains("223344"));
    EXPECT_TRUE(paginas[1].contains(QRegularExpression("Total de DIAs:\\s+2")));
    EXPECT_TRUE(paginas[1].contains("2/2") || paginas[1].contains(QRegularExpression("2\\s*/\\s*2")));
    EXPECT_FALSE(texto.contains("0760000000000099")) << "another session's GTA";
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, PrintWithoutMarksShowsAnEmptyReportInThePreview)
{
    auto& l = abreLista();
    // The start value -1 survives if the preview never opens, so the page check then fails.
    int paginas = -1;
    QString titulo;
    naJanela<framework::TF_Preview>([&](framework::TF_Preview& p) {
        paginas = p.ppViewer1->report()->pageCount();
        titulo = p.windowTitle();
    });
    l.B_Print->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(titulo, "Visualização") << "the preview's caption, not the report's title";
    EXPECT_TRUE(l.Q_Relatorio->isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaLotes, PicturesOfTheListTheEditorAndTheReportPreview)
{
    auto& l = abreLista();
    vaiPara(502);
    QImage editor;
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        e.resize(1000, 720);
        // Pending layout and paint events must run after the resize, or the picture could show the
        // old geometry.
        QApplication::processEvents();
        editor = e.grab().toImage();
    });
    ASSERT_FALSE(editor.isNull());
    ASSERT_TRUE(editor.save(pastaImagensLotes() + "/lotes-editor.png"));

    // Closing the editor searched again, which cleared the marks: mark now.
    l.resize(1200, 360);
    l.Marcas->setMarked(501, true);
    l.Marcas->setMarked(502, true);
    QApplication::processEvents();
    ASSERT_TRUE(l.grab().toImage().save(pastaImagensLotes() + "/lotes-lista.png"));

    QImage preview;
    int paginas = 0;
    naJanela<framework::TF_Preview>([&](framework::TF_Preview& p) {
        // A maximized window would not keep the size asked for in the next line.
        p.showNormal();
        p.resize(900, 800);
        QApplication::processEvents();
        paginas = p.ppViewer1->report()->pageCount();
        preview = p.grab().toImage();
    });
    l.B_Print->click();
    EXPECT_EQ(paginas, 2);
    ASSERT_FALSE(preview.isNull());
    ASSERT_TRUE(preview.save(pastaImagensLotes() + "/lotes-relatorio-dias.png"));
}

}  // namespace
