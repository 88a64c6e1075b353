/*
 * Shows one page at a time of a report that belongs to someone else, and keeps the page number,
 * zoom and status text in step with it. Page changes go through gotoPage, which generates the
 * report on first use, while relayout sizes the inner canvas for the current zoom and drops its
 * cached picture. The canvas draws lazily: the page image is rendered at the first paint after an
 * invalidation and reused until the next one. Printing and PDF export need a prepared report too,
 * so they generate it first when necessary, then ask reportOutput() for the destination.
 */
#include "ReportViewer.h"

#include "BandedReport.h"
#include "ReportOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

namespace orbex::framework {

// Paints the current page, drawn afresh at the viewer's zoom, on a grey ground.
class ReportViewer::Canvas : public QWidget {
public:
    explicit Canvas(ReportViewer* viewer) : QWidget(viewer), viewer_(viewer) {}
    void invalidate()
    {
        // A null image marks the cache as stale; without this the next paint would reuse a picture
        // of the old page or zoom.
        image_ = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        BandedReport* report = viewer_->report();
        if (!report || viewer_->currentPage() <= 0) return;
        // The viewer counts pages from 1 and the report from 0, so page 3 is asked for as index 2.
        if (image_.isNull()) image_ = report->pageImage(viewer_->currentPage() - 1, viewer_->zoom());
        painter.drawImage(kDeadSpace, kDeadSpace, image_);
    }

private:
    ReportViewer* viewer_;
    QImage image_;
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(this))
{
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void ReportViewer::setReport(BandedReport* report)
{
    report_ = report;
    generated_ = false;
    // Page 0 means nothing to show, so the canvas stays grey until generate or gotoPage runs.
    page_ = 0;
    relayout();
}

void ReportViewer::generate()
{
    if (!report_) return;
    setStatus(QStringLiteral("Gerando páginas..."));
    report_->prepare();
    generated_ = true;
    // Back to 0 so that gotoPage(1) sees a change and emits pageChanged even when page 1 was
    // showing before.
    page_ = 0;
    if (pageCount() > 0) {
        gotoPage(1);
    } else {
        relayout();
        setStatus(QStringLiteral("Nenhuma página"));
    }
}

int ReportViewer::pageCount() const { return report_ && generated_ ? report_->pageCount() : 0; }

void ReportViewer::gotoPage(int page)
{
    // generate sets generated_ before it calls gotoPage(1), so the two cannot recurse endlessly.
    if (!generated_) generate();
    if (pageCount() == 0) return;
    // Makes priorPage and nextPage harmless at the ends: from page 1, a request for page 0 becomes
    // 1 again.
    page = std::clamp(page, 1, pageCount());
    const bool changed = page != page_;
    page_ = page;
    relayout();
    scrollToTop();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    if (changed) emit pageChanged(page_);
}

void ReportViewer::setZoomMode(ZoomMode mode, int percentage)
{
    zoomMode_ = mode;
    percentage_ = percentage;
    relayout();
}

double ReportViewer::zoom() const
{
    if (!report_) return 1;
    const QSizeF paper = report_->paperSize();
    const QSize room = viewport()->size() - QSize(2 * kDeadSpace, 2 * kDeadSpace);
    // A viewport 876 wide leaves 816 after the dead space, and 800 after a 16-pixel scroll bar;
    // paper 400 units wide then gives zoom 2. The floor of 0.05 keeps the zoom positive in a tiny
    // window.
    const double width = std::max(0.05, (room.width() - verticalScrollBar()->sizeHint().width()) / paper.width());
    switch (zoomMode_) {
    case ZoomMode::PageWidth: return width;
    case ZoomMode::WholePage: return std::max(0.05, std::min(room.width() / paper.width(), room.height() / paper.height()));
    case ZoomMode::Percentage: break;
    }
    return percentage_ / 100.0;
}

void ReportViewer::relayout()
{
    QSize size(2 * kDeadSpace, 2 * kDeadSpace);
    if (report_ && page_ > 0) {
        const QSizeF paper = report_->paperSize() * zoom();
        // Rounded up so a fractional page edge is not cut off: 500.2 becomes 501, plus 60 of dead
        // space.
        size += QSize(int(std::ceil(paper.width())), int(std::ceil(paper.height())));
    }
    canvas_->resize(size);
    canvas_->invalidate();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A fixed percentage does not depend on the viewport, so its cached image can stay.
    if (zoomMode_ != ZoomMode::Percentage) relayout();
}

void ReportViewer::scrollSteps(int steps, Qt::Orientation orientation)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

bool ReportViewer::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool ReportViewer::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }
void ReportViewer::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void ReportViewer::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void ReportViewer::setStatus(const QString& status)
{
    if (status == status_) return;
    status_ = status;
    emit statusChanged(status_);
}

bool ReportViewer::print()
{
    if (!report_) return false;
    if (!generated_) generate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report_->pageLayout());
    printer.setDocName(report_->reportTitle);
    if (!reportOutput().setupPrinter(printer, this)) return false;
    return report_->print(printer);
}

bool ReportViewer::exportPdf()
{
    if (!report_) return false;
    if (!generated_) generate();
    const QString path = reportOutput().pdfFileName(report_->reportTitle + QStringLiteral(".pdf"), this);
    // An empty path means the user cancelled, and the export is then not started.
    return !path.isEmpty() && report_->exportPdf(path);
}

}  // namespace orbex::framework
