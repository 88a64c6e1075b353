// The preview window over a listing of several pages: generation on first entry to the page
// field, navigation buttons, the page field's keys, zoom items, printing and PDF export.
#include "reportstest.h"

#include "framework/ReportOutput.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Listagem.h"
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace orbex::test {
namespace {

using framework::TF_Preview;

// Sends printing to a PDF file and answers the PDF file name from the test.
class TestOutput : public framework::ReportOutput {
public:
    // Installs this object as the report output and keeps the one it displaced, which the
    // destructor puts back. Two of these in one scope therefore have to end in reverse order of
    // creation.
    explicit TestOutput(QString printerFile) : printerFile_(std::move(printerFile))
    {
        previous_ = framework::setReportOutput(this);
    }
    ~TestOutput() override { framework::setReportOutput(previous_); }
    bool setupPrinter(QPrinter& printer, QWidget*) override
    {
        // Counted before the cancel check, so a refused dialog counts as well.
        ++printerDialogs;
        if (cancel) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerFile_);
        return true;
    }
    QString pdfFileName(const QString& suggested, QWidget*) override
    {
        suggestedName = suggested;
        // A null name stands for a cancelled dialog, even when pdfAnswer holds a path.
        return cancel ? QString() : pdfAnswer;
    }
    bool cancel = false;
    int printerDialogs = 0;
    QString pdfAnswer, suggestedName;

private:
    QString printerFile_;
    framework::ReportOutput* previous_;
};

// Builds the listing first and the window over it afterwards, so each test starts with the preview
// shown, active and its pending events handled.
class PreviewTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        enchimento(150);  // three pages in portrait
        query.open();
        grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome do item", 200}, {"VALOR", "Valor", 120}});
        // The report takes its columns from the grid, so the query is opened and the columns set
        // before this call.
        listagem.CriaRelatorio(&grid);
        listagem.QRLabel1->text = QStringLiteral("Listagem de itens");
        preview = new TF_Preview;
        preview->Attach(&listagem);
        preview->show();
        preview->activateWindow();
        // The tests rely on keyboard focus, which needs an active window. A failed assertion here
        // skips the test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        // Lets the focus events of the new window arrive, since entering the page field is what
        // generates the report.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the listing it is attached to, which lives until the fixture is
        // destroyed. Deleting a null pointer is harmless if SetUp stopped early.
        delete preview;
        ReportsTest::TearDown();
    }

    framework::ReportViewer& viewer() { return *preview->ppViewer1; }
    // Sends the key straight to the page field, whichever widget a test used before.
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(preview->NumEdit1, Qt::Key(k), m); }

    framework::TF_Listagem5 listagem;
    TF_Preview* preview = nullptr;
};

TEST_F(PreviewTest, ComponentsAndCaptions)
{
    EXPECT_EQ(preview->windowTitle(), "Visualização");
    EXPECT_EQ(preview->B_Sair->text(), "&Sair");
    EXPECT_EQ(preview->B_Sair->toolTip(), "Fechar a janela");
    EXPECT_EQ(preview->B_Imprime->text(), "&Imprime");
    EXPECT_EQ(preview->B_Imprime->toolTip(), "Imprimir o relatório");
    const char* hints[] = {"Primeira página", "Página anterior", "Próxima página", "Última página"};
    // The hints follow the button numbers: i = 0 checks SpeedButton3 (first page) and i = 3 checks
    // SpeedButton6 (last page).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(preview->component<QToolButton>(QStringLiteral("SpeedButton%1").arg(i + 3))->toolTip(),
                  QString::fromUtf8(hints[i]));
    EXPECT_EQ(preview->NumEdit1->toolTip(), "Ir para a página ...");
    EXPECT_EQ(preview->NumEdit1->Decimals(), 0);
    QStringList items;
    for (int i = 0; i < preview->AdrockComboBox1->count(); ++i) items << preview->AdrockComboBox1->itemText(i);
    // The order matters as well as the texts, because ZoomItems picks by index: 1 is the whole
    // page, 5 is 50% and 8 is 150%.
    EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                                  "100%", "150%"}));
    EXPECT_EQ(preview->Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(preview->IrParaPagina1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(preview->Zoom1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(preview->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(PreviewTest, GeneratedOnFirstEntryAndNavigatedByButtons)
{
    EXPECT_EQ(preview->AdrockComboBox1->currentIndex(), 0);
    EXPECT_EQ(viewer().zoomMode(), framework::ReportViewer::ZoomMode::PageWidth);
    // No key or click has been sent yet, so the focus gained on opening accounts for the generated
    // pages checked next.
    ASSERT_TRUE(preview->NumEdit1->hasFocus());
    EXPECT_TRUE(preview->generated());
    EXPECT_EQ(viewer().pageCount(), 3);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(preview->NumEdit1->text(), "1");
    EXPECT_EQ(preview->L_Status->text(), "Página 1 de 3");

    // Each page follows from the step before, starting at page 1: last gives 3, previous 2, first
    // 1. Previous on page 1 stays at 1, next gives 2 and then 3, and next on page 3 stays at 3.
    const struct {
        QToolButton* button;
        int page;
    } steps[] = {{preview->SpeedButton6, 3}, {preview->SpeedButton4, 2}, {preview->SpeedButton3, 1},
                 {preview->SpeedButton4, 1}, {preview->SpeedButton5, 2}, {preview->SpeedButton5, 3},
                 {preview->SpeedButton5, 3}};
    for (const auto& s : steps) {
        s.button->click();
        EXPECT_EQ(viewer().currentPage(), s.page) << s.button->objectName().toStdString();
        EXPECT_DOUBLE_EQ(preview->NumEdit1->Value(), s.page);
        EXPECT_EQ(preview->L_Status->text(), QStringLiteral("Página %1 de 3").arg(s.page));
    }
}

TEST_F(PreviewTest, PageFieldKeys)
{
    ASSERT_TRUE(preview->NumEdit1->hasFocus());
    QScrollBar* bar = viewer().verticalScrollBar();
    // The page must be taller than ten scroll steps, or the first Page Down below would stop at
    // the bottom instead of moving the full ten.
    ASSERT_GT(bar->maximum(), 10 * bar->singleStep());

    // A page typed and Enter; a page out of bounds goes to the nearest.
    QTest::keyClicks(preview->NumEdit1, "2");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 2);
    // Typing replaces the selection, so the field holds just 9. That is past the last page, so the
    // viewer goes to 3 and the field is rewritten to match. Return was used above and the keypad's
    // Enter is used here, so both keys are covered.
    preview->NumEdit1->selectAll();
    QTest::keyClicks(preview->NumEdit1, "9");
    key(Qt::Key_Enter);
    EXPECT_EQ(viewer().currentPage(), 3);
    EXPECT_EQ(preview->NumEdit1->text(), "3");

    // With Ctrl, Home and End change the page; without it, further down, they only scroll within
    // the page.
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer().currentPage(), 1);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer().currentPage(), 3);
    // The scroll values below are counted from the top of page 1.
    key(Qt::Key_Home, Qt::ControlModifier);

    // Page Down scrolls ten steps until the bottom, then turns to the next page's top.
    key(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 10 * bar->singleStep());
    EXPECT_EQ(viewer().currentPage(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 11 * bar->singleStep());
    // Two single steps back from 11 leave the bar at 9.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(bar->value(), 9 * bar->singleStep());
    key(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(viewer().currentPage(), 1);
    // The bar is already at its maximum, so this press turns the page instead of scrolling.
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(preview->NumEdit1->text(), "2");

    // Page Up at the top goes to the previous page's bottom; elsewhere it scrolls.
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), bar->maximum() - 10 * bar->singleStep());
    EXPECT_EQ(viewer().currentPage(), 1);
    key(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    // Page 1 has no page before it, so at its top the key changes neither page nor position.
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PreviewTest, ZoomItems)
{
    QComboBox* box = preview->AdrockComboBox1;
    // This factor depends on the window's width, so it is read before any item is chosen. The last
    // case returns to item 0 and must arrive at the same value.
    const double pageWidth = viewer().zoom();
    const struct {
        int item;
        framework::ReportViewer::ZoomMode mode;
        double zoom;  // 0: not checked
    } cases[] = {{1, framework::ReportViewer::ZoomMode::WholePage, 0},
                 {2, framework::ReportViewer::ZoomMode::Percentage, 1.0},
                 {5, framework::ReportViewer::ZoomMode::Percentage, 0.5},
                 {8, framework::ReportViewer::ZoomMode::Percentage, 1.5},
                 {0, framework::ReportViewer::ZoomMode::PageWidth, pageWidth}};
    for (const auto& c : cases) {
        // Moves the focus away from the page field, so that the check at the end of the loop shows
        // that choosing an item brings it back.
        box->setFocus();
        box->setCurrentIndex(c.item);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit box->activated(c.item);
        EXPECT_EQ(viewer().zoomMode(), c.mode) << c.item;
        // The whole-page factor depends on the window size and has no fixed number to compare; its
        // effect is checked after the loop.
        if (c.zoom > 0) {
            EXPECT_DOUBLE_EQ(viewer().zoom(), c.zoom) << c.item;
        }
        EXPECT_TRUE(preview->NumEdit1->hasFocus()) << c.item;
    }
    // The last case left the view at page width, so the whole page is chosen again before
    // measuring.
    box->setCurrentIndex(1);
    emit box->activated(1);
    // The whole page fits the viewer.
    EXPECT_LE(viewer().widget()->height(), viewer().viewport()->height());
}

TEST_F(PreviewTest, PrintAndPdfExport)
{
    // Declared inside the body so that the previous output is back in place before TearDown runs.
    TestOutput output(pdfPath("impresso.pdf"));
    preview->B_Imprime->click();
    EXPECT_EQ(output.printerDialogs, 1);
    const QString printed = pdfText(pdfPath("impresso.pdf"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Listagem de itens")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Item 150")));
    // The label is expected once per page, so three matches show that printing covers the whole
    // listing and not just the page on view.
    EXPECT_EQ(printed.count(QStringLiteral("Página:")), 3);

    output.pdfAnswer = pdfPath("exportado.pdf");
    preview->B_ExportaPDF->click();
    // The suggestion is the window title checked in ComponentsAndCaptions, with the extension
    // added.
    EXPECT_EQ(output.suggestedName, "Visualização.pdf");
    EXPECT_TRUE(pdfText(output.pdfAnswer).contains(QStringLiteral("Item 150")));

    // From here both dialogs answer as cancelled. A usable path is still set, so a file at that
    // path would mean the cancellation was ignored.
    output.cancel = true;
    output.pdfAnswer = pdfPath("cancelado.pdf");
    preview->B_ExportaPDF->click();
    preview->B_Imprime->click();
    EXPECT_FALSE(QFile::exists(pdfPath("cancelado.pdf")));
    // One accepted and one cancelled print: the dialog was asked both times.
    EXPECT_EQ(output.printerDialogs, 2);
}

TEST_F(PreviewTest, EscapeCloses)
{
    key(Qt::Key_Escape);
    QApplication::processEvents();
    // The window is still read here and deleted in TearDown, so closing it must not destroy it.
    EXPECT_FALSE(preview->isVisible());
}

}  // namespace
}  // namespace orbex::test
