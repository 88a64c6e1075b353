#pragma once
// A small banded report: page header, column header, detail and page footer bands whose
// items are placed in report units (1/96 inch, the grid's pixels). prepare() takes a
// snapshot of the dataset's rows and splits them into pages; paintPage() draws one page,
// so the preview, the printer and PDF files all show the same drawing.
#include "db/Query.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace orbex::framework {

// Report units per millimetre.
constexpr double kUnitsPerMm = 96.0 / 25.4;

// GroupCount: the number of detail rows of the group (in a group band); PageCount: the
// number of pages.
enum class ReportItemKind { Label, DataText, Image, PageNumber, PrintDate, Rule, GroupCount, PageCount };

struct ReportItem {
    QString name{};
    ReportItemKind kind = ReportItemKind::Label;
    QRectF rect{};                 // relative to its band, in report units
    QString text{};                // a label's caption
    QString field{};               // a data text's field
    Qt::Alignment alignment = Qt::AlignLeft;
    double pointSize = 8;
    bool bold = false;
    QImage picture{};              // an image's picture, stretched over rect
    bool enabled = true;
    bool wordWrap = false;         // long texts break into lines inside rect
};

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, PageFooter };

struct ReportBand {
    ReportBand(BandKind kind, QString name) : kind(kind), name(std::move(name)) {}
    BandKind kind;
    QString name;
    double height = 0;
    std::vector<std::unique_ptr<ReportItem>> items;

    ReportItem* add(ReportItem item);
    // Removes and destroys `item`.
    void remove(const ReportItem* item);
    ReportItem* find(const QString& name) const;
    // The right edge of the rightmost item (0 when the band is empty).
    double rightEdge() const;
};

class BandedReport : public QObject {
    Q_OBJECT
public:
    explicit BandedReport(QObject* parent = nullptr);
    ~BandedReport() override;

    ReportBand PageHeaderBand{BandKind::PageHeader, QStringLiteral("PageHeaderBand1")};
    ReportBand ColumnHeaderBand{BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1")};
    ReportBand DetailBand{BandKind::Detail, QStringLiteral("DetailBand1")};
    ReportBand PageFooterBand{BandKind::PageFooter, QStringLiteral("PageFooterBand1")};
    // Rows with the same value of `groupField` (consecutive) form a group, printed between
    // its header and footer bands; data texts there show the group's first row. Without a
    // group field the two bands are not printed.
    ReportBand GroupHeaderBand{BandKind::GroupHeader, QStringLiteral("GroupHeaderBand1")};
    ReportBand GroupFooterBand{BandKind::GroupFooter, QStringLiteral("GroupFooterBand1")};
    QString groupField;
    bool groupStartsNewPage = false;

    db::Query* dataSet() const { return dataset_; }
    void setDataSet(db::Query* dataset) { dataset_ = dataset; }
    // Whether a report over an empty dataset still prints its page frame.
    bool printIfEmpty = true;
    QString reportTitle;
    // How a preview of this report opens.
    bool previewMaximized = true;
    bool previewZoomToFit = true;

    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    // A4 with margins of 10 mm in the report's orientation.
    QPageLayout pageLayout() const;
    // Paper and printable sizes in report units.
    QSizeF paperSize() const;
    double printableWidth() const;

    ReportItem* item(const QString& name) const;

    // Snapshot of the rows and pagination; runs beforePrint first. Returns the page count.
    int prepare();
    bool prepared() const { return prepared_; }
    int pageCount() const { return int(pages_.size()); }
    QDateTime printedAt() const { return printedAt_; }
    // The text of a data text in one snapshot row.
    QString cellText(int row, const ReportItem& item) const;

    // Draws page `page` (0-based) with the painter's origin at the paper's top-left corner
    // and one painter unit per report unit.
    void paintPage(QPainter& painter, int page) const;
    // Page `page` as an image at `zoom` (1: 96 dots per inch).
    QImage pageImage(int page, double zoom) const;
    // Prints every page (preparing first when needed); false when there was nothing to print.
    bool print(QPagedPaintDevice& device);
    bool exportPdf(const QString& path);

    // Runs before the report is prepared and before each page header is drawn.
    std::function<void()> beforePrint;
    std::function<void()> beforePageHeader;

private:
    // One band printed on a page: for a detail the row, for a group band the group's first
    // row and its row count; page bands show the page's first row.
    struct Line {
        const ReportBand* band = nullptr;
        int row = -1;
        int groupRows = 0;
    };
    struct Page {
        std::vector<Line> lines;
        int firstRow = -1;
    };
    void paginate();
    void paintBand(QPainter& painter, const ReportBand& band, double top, int page, const Line& line) const;
    void paintItem(QPainter& painter, const ReportItem& item, const QRectF& at, int page, const Line& line) const;

    QPointer<db::Query> dataset_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    bool prepared_ = false;
    std::vector<Page> pages_;
    // Per row, the text of every data text of every band, in dataItems_'s order.
    std::vector<const ReportItem*> dataItems_;
    std::vector<QStringList> rows_;
    std::vector<QString> groupKeys_;
    QDateTime printedAt_;
};

// A font of `pointSize` points whose size is given in report units, so it scales with the
// painter the same way on every device.
QFont reportFont(double pointSize, bool bold = false);

}  // namespace orbex::framework
