/*
 * Shows a report in a modal window with page, zoom, print and PDF controls around a viewer.
 * Execute attaches the report and shows the window; FormShow applies the starting zoom and focuses
 * the page box, and the first entry into that box generates the pages. The page box is also the
 * keyboard centre: the viewer takes no focus, so scrolling and paging keys are caught in the box
 * and passed on. The viewer reports page changes back, which keeps the number in step.
 */
#include "TF_Preview.h"

#include "BandedReport.h"
#include "ReportViewer.h"
#include "TNumEdit.h"
#include "ui/Commands.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::framework {

using ui::named;

namespace {
// AdrockComboBox1Change knows the first three items by position, so their order must agree with
// its case constants. The rest must be a whole number and one closing character, as the text
// itself is parsed.
const QStringList kItensZoom = {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                                QStringLiteral("Tamanho Normal"),    QStringLiteral("10%"),
                                QStringLiteral("25%"),               QStringLiteral("50%"),
                                QStringLiteral("75%"),               QStringLiteral("100%"),
                                QStringLiteral("150%")};
// Scroll steps taken by one Page Up or Page Down inside a page.
constexpr int kPassosPorPagina = 10;

QToolButton* botao(QToolBar* bar, const char* name, const QString& caption, const QString& hint)
{
    auto* b = named(new QToolButton(bar), name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}
}  // namespace

TF_Preview::TF_Preview(QWidget* owner) : ui::Form(owner, ui::FormOptions{true, false, false, true})
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = named(new QToolBar(this), "ToolBar1");
    layout->addWidget(bar);
    B_Imprime = botao(bar, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_ExportaPDF = botao(bar, "B_ExportaPDF", QStringLiteral("&PDF"), QStringLiteral("Salvar como PDF"));
    bar->addSeparator();
    SpeedButton3 = botao(bar, "SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = botao(bar, "SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"));
    SpeedButton5 = botao(bar, "SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = botao(bar, "SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"));
    bar->addSeparator();
    Label1 = named(new QLabel(QStringLiteral("Paginação"), bar), "Label1");
    bar->addWidget(Label1);
    NumEdit1 = named(new TNumEdit(bar), "NumEdit1");
    NumEdit1->setDecimals(0);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    bar->addWidget(NumEdit1);
    Label2 = named(new QLabel(QStringLiteral("Zoom"), bar), "Label2");
    bar->addWidget(Label2);
    AdrockComboBox1 = named(new QComboBox(bar), "AdrockComboBox1");
    AdrockComboBox1->addItems(kItensZoom);
    bar->addWidget(AdrockComboBox1);
    bar->addSeparator();
    B_Sair = botao(bar, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    ppViewer1 = named(new ReportViewer(this), "ppViewer1");
    // Clicking the pages must not take the focus from NumEdit1, or the keys handled in
    // NumEdit1KeyDown would stop working.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(ppViewer1, 1);
    L_Status = named(new QLabel(this), "L_Status");
    L_Status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(L_Status);

    ui::onClick(B_Imprime, [this] { B_ImprimeClick(); });
    ui::onClick(B_ExportaPDF, [this] { B_ExportaPDFClick(); });
    ui::onClick(SpeedButton3, [this] { ppViewer1->firstPage(); });
    ui::onClick(SpeedButton4, [this] { ppViewer1->priorPage(); });
    ui::onClick(SpeedButton5, [this] { ppViewer1->nextPage(); });
    ui::onClick(SpeedButton6, [this] { ppViewer1->lastPage(); });
    ui::onClick(B_Sair, [this] { close(); });
    // `activated` fires when the user picks an item, not on setCurrentIndex, so FormShow has to
    // call the handler itself.
    ui::connectGuarded(AdrockComboBox1, &QComboBox::activated, this, [this] { AdrockComboBox1Change(); });
    NumEdit1->OnEnter = [this] { NumEdit1Enter(); };
    NumEdit1->OnExit = [this] { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QKeyEvent* e) { return NumEdit1KeyDown(e); };
    // Covers page changes from the toolbar and the keys alike, so those handlers need not update
    // the box.
    connect(ppViewer1, &ReportViewer::pageChanged, this, [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &ReportViewer::statusChanged, L_Status, &QLabel::setText);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Imprime1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    IrParaPagina1 = ui::addMenuItem(PopupMenu1, QStringLiteral("IrParaPagina1"), QStringLiteral("Ir para página ..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    Zoom1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                            QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
    Sair1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                            B_Sair);
    setPopupMenu(PopupMenu1);
    onEscape = [this] { B_Sair->click(); };
    onShow = [this] { FormShow(); };
    setFocusProxy(NumEdit1);
}

void TF_Preview::Attach(BandedReport* report)
{
    // The window keeps its caption "Visualização"; the report's title names its pages and PDF.
    ppViewer1->setReport(report);
}

// Returns the modal result. The report must be attached before showModal, because showing the
// window starts its generation, and it must stay alive until this call returns, since printing and
// export use it too.
int TF_Preview::Execute(BandedReport* report)
{
    Attach(report);
    // Adds the maximized flag to the present state, leaving the other window flags as they are.
    if (previewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
    return showModal();
}

void TF_Preview::FormShow()
{
    AdrockComboBox1->setCurrentIndex(zoomInicial);
    AdrockComboBox1Change();
    // Lets the next entry into NumEdit1 generate the report again, so a window shown a second time
    // does not rely on the earlier run.
    generated_ = false;
    NumEdit1->setFocus();
}

// Generates the report on the first entry after a show; later entries, such as coming back from
// the zoom list, return at once and keep the pages.
void TF_Preview::NumEdit1Enter()
{
    if (generated_) return;
    // Set before generate() so that a focus change during generation cannot start a second run. If
    // generate() throws, the flag stays set until the next FormShow.
    generated_ = true;
    ppViewer1->generate();
    NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::AdrockComboBox1Change()
{
    const int item = AdrockComboBox1->currentIndex();
    switch (item) {
    case LarguraDaPagina: ppViewer1->setZoomMode(ReportViewer::ZoomMode::PageWidth); break;
    case PaginaInteira: ppViewer1->setZoomMode(ReportViewer::ZoomMode::WholePage); break;
    case TamanhoNormal: ppViewer1->setZoomMode(ReportViewer::ZoomMode::Percentage, 100); break;
    default: {
        // Percent items are read from their own text: "75%" loses its last character and gives 75.
        QString text = AdrockComboBox1->currentText();
        text.chop(1);
        ppViewer1->setZoomMode(ReportViewer::ZoomMode::Percentage, text.toInt());
    }
    }
    // Hands the keyboard back to the page box, so the arrow keys scroll the report instead of
    // changing the zoom item.
    NumEdit1->setFocus();
}

// Goes to the typed page when the box is left or Enter is pressed. Nothing moves before the report
// is generated or when the number is the page in view. The box is then rewritten from the viewer,
// so it shows the page really reached, not just the number typed.
void TF_Preview::NumEdit1Exit()
{
    const int page = int(NumEdit1->Value());
    if (ppViewer1->generated() && page != ppViewer1->currentPage()) ppViewer1->gotoPage(page);
    NumEdit1->setValue(ppViewer1->currentPage());
}

// Turns the page box's keys into viewer movements. True means the key was used here; digits and
// other keys return false and remain the edit's own.
bool TF_Preview::NumEdit1KeyDown(QKeyEvent* event)
{
    ReportViewer* v = ppViewer1;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    // Enter goes to the typed page without leaving the box, so another number can follow.
    case Qt::Key_Enter: NumEdit1Exit(); return true;
    case Qt::Key_PageUp:
        // Page Up crosses pages only from the top edge: at the top of page 3 it shows the bottom
        // of page 2, so reading goes on backwards. Further down, or on page 1, it just scrolls.
        // Page Down mirrors this at the bottom edge and stops crossing at the last page.
        if (v->atTop() && v->currentPage() > 1) {
            v->priorPage();
            v->scrollToBottom();
        } else {
            v->scrollSteps(-kPassosPorPagina);
        }
        return true;
    case Qt::Key_PageDown:
        if (v->atBottom() && v->currentPage() < v->pageCount()) {
            v->nextPage();
            v->scrollToTop();
        } else {
            v->scrollSteps(kPassosPorPagina);
        }
        return true;
    // Home and End move within the current page; with Ctrl they go to the first or last page.
    case Qt::Key_Home: ctrl ? v->firstPage() : v->scrollToTop(); return true;
    case Qt::Key_End: ctrl ? v->lastPage() : v->scrollToBottom(); return true;
    case Qt::Key_Up: v->scrollSteps(-1); return true;
    case Qt::Key_Down: v->scrollSteps(1); return true;
    case Qt::Key_Left: v->scrollSteps(-1, Qt::Horizontal); return true;
    case Qt::Key_Right: v->scrollSteps(1, Qt::Horizontal); return true;
    default: return false;
    }
}

void TF_Preview::B_ImprimeClick() { ppViewer1->print(); }

void TF_Preview::B_ExportaPDFClick() { ppViewer1->exportPdf(); }

}  // namespace orbex::framework
