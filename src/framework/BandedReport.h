#pragma once
// A small banded report: page header, column header, group (nested levels), detail,
// sub-report and page footer bands whose items are placed in report units (1/96 inch, the
// grid's pixels). prepare() takes a snapshot of the dataset's rows and splits them into
// pages; paintPage() draws one page, so the preview, the printer and PDF files all show the
// same drawing. Every printed report of the library is laid out by it.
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

// The product caption at the foot of the report pages.
inline const QString kLegendaProduto = QStringLiteral("ORBEX - Sistemas Corporativos");

// Report units per millimetre.
constexpr double kUnitsPerMm = 96.0 / 25.4;

// GroupCount: the number of detail rows of the group (in a group band); PageCount: the
// number of pages; CheckBox: a data text drawn as a box, ticked when its value is 1.
enum class ReportItemKind { Label, DataText, Image, PageNumber, PrintDate, Rule, GroupCount, PageCount, CheckBox };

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
    bool autoStretch = false;      // a wrapping text whose band line grows to fit it
    QString displayFormat{};       // a data text's number mask ("0.00 %"); the field's own otherwise
};

// A rectangle given in millimetres, in report units.
inline QRectF mm(double x, double y, double w, double h)
{
    return QRectF(x * kUnitsPerMm, y * kUnitsPerMm, w * kUnitsPerMm, h * kUnitsPerMm);
}

// A label with its caption and font.
inline ReportItem labelItem(const char* name, const QString& text, QRectF rect, bool bold, double pointSize,
                            Qt::Alignment alignment)
{
    ReportItem i;
    i.name = QLatin1String(name);
    i.text = text;
    i.rect = rect;
    i.bold = bold;
    i.pointSize = pointSize;
    i.alignment = alignment;
    return i;
}

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, PageFooter, SubHeader, SubDetail };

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

// A group level nested inside the report's own group (or inside the previous level):
// consecutive rows with the same value of `field` print between its header and footer.
struct ReportGroup {
    explicit ReportGroup(QString field, const QString& name)
        : field(std::move(field)), HeaderBand(BandKind::GroupHeader, QStringLiteral("GroupHeaderBand") + name),
          FooterBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand") + name)
    {
    }
    QString field;
    ReportBand HeaderBand;
    ReportBand FooterBand;
};

// A child report printed under each detail line: before the line is laid out, the
// sub-report's dataset is reopened with its parameter `paramName` set to the detail row's
// `masterField`; when it has rows, its header band and one detail band per row follow the
// line (breaking pages like any band), otherwise nothing is printed for it. Data texts are
// read in the detail band only; the header holds labels.
struct SubReport {
    explicit SubReport(QString name)
        : name(std::move(name)), HeaderBand(BandKind::SubHeader, this->name + QStringLiteral("HeaderBand")),
          DetailBand(BandKind::SubDetail, this->name + QStringLiteral("DetailBand"))
    {
    }
    QString name;
    QPointer<db::Query> dataSet;
    QString masterField;
    QString paramName;
    ReportBand HeaderBand;
    ReportBand DetailBand;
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
    // Group levels inside the one of `groupField`, outermost first.
    std::vector<std::unique_ptr<ReportGroup>> groups;
    ReportGroup& addGroup(const QString& field);
    // Child reports printed under each detail line, in this order.
    std::vector<std::unique_ptr<SubReport>> subReports;
    SubReport& addSubReport(const QString& name);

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
    // The height of the detail line of a snapshot row: the band's, or more when a stretching
    // data text needs it.
    double rowHeight(int row) const;
    // The rows a sub-report printed under detail row `row`.
    int subReportRows(const SubReport& sub, int row) const;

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
        double height = 0;  // the band's, or a stretched line's
        int sub = -1;       // in a sub-report's band: the sub-report and its row
        int subRow = -1;
    };
    // The texts of the data texts of some bands, per row of a dataset.
    struct Snapshot {
        std::vector<const ReportItem*> items;
        std::vector<QStringList> rows;
        std::vector<double> heights;  // per row, of the stretching band
        QString text(int row, const ReportItem& item) const;
    };
    struct Page {
        std::vector<Line> lines;
        int firstRow = -1;
    };
    void paginate();
    void paginateGroups(int first, int last, size_t level, const std::function<void(const Line&, double)>& place);
    void placeDetail(int row, const std::function<void(const Line&, double)>& place);
    std::vector<const ReportBand*> allBands() const;
    static Snapshot snapshot(db::Query& q, const std::vector<const ReportBand*>& bands, const ReportBand* stretching);
    static double measure(const ReportBand& band, const std::function<QString(const ReportItem&)>& text);
    void paintBand(QPainter& painter, const ReportBand& band, double top, int page, const Line& line) const;
    void paintItem(QPainter& painter, const ReportItem& item, const QRectF& at, int page, const Line& line) const;

    QPointer<db::Query> dataset_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    bool prepared_ = false;
    std::vector<Page> pages_;
    // Per row, the text of every data text of every band of the report's own dataset.
    Snapshot main_;
    // Per group level (the report's own first), the key of every row.
    std::vector<std::vector<QString>> groupKeys_;
    std::vector<QString> groupLevelFields() const;
    // The bands of group level `level` (the report's own group first).
    const ReportBand& groupHeader(size_t level) const;
    const ReportBand& groupFooter(size_t level) const;
    // Per sub-report, per detail row, its rows.
    std::vector<std::vector<Snapshot>> subRows_;
    QString lineText(const Line& line, const ReportItem& item) const;
    QDateTime printedAt_;
};

// A font of `pointSize` points whose size is given in report units, so it scales with the
// painter the same way on every device.
QFont reportFont(double pointSize, bool bold = false);

}  // namespace orbex::framework
