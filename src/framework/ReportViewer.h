#pragma once
// Shows the pages of a banded report one at a time, zoomed to the page width, the whole
// page or a percentage, with dead space around the page. The report is generated on demand.
#include <QPointer>
#include <QScrollArea>

namespace orbex::framework {

class BandedReport;

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };
    static constexpr int kDeadSpace = 30;

    explicit ReportViewer(QWidget* parent = nullptr);

    BandedReport* report() const { return report_; }
    void setReport(BandedReport* report);
    // Prepares the report and shows its first page.
    void generate();
    bool generated() const { return generated_; }

    int pageCount() const;
    int currentPage() const { return page_; }  // 1-based; 0 with no page
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoomMode(ZoomMode mode, int percentage = 100);
    ZoomMode zoomMode() const { return zoomMode_; }
    // Screen pixels per report unit.
    double zoom() const;

    // Scrolling within the page by scroll steps (negative: up) and to its ends.
    void scrollSteps(int steps, Qt::Orientation orientation = Qt::Vertical);
    bool atTop() const;
    bool atBottom() const;
    void scrollToTop();
    void scrollToBottom();

    QString status() const { return status_; }
    // Asks for a printer and prints every page; false when cancelled or nothing printed.
    bool print();
    // Asks for a file name and writes the report as PDF; false when cancelled.
    bool exportPdf();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void relayout();
    void setStatus(const QString& status);

    QPointer<BandedReport> report_;
    Canvas* canvas_;
    bool generated_ = false;
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percentage_ = 100;
    QString status_;
};

}  // namespace orbex::framework
