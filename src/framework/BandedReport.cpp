/*
 * Turns the rows of a dataset into pages of placed bands and paints them. prepare() copies the
 * texts into snapshots (main_ and subRows_) and the group keys into groupKeys_; paginate() then
 * walks the rows and fills pages_ with lines, each pointing at its band and row. Painting reads
 * data texts from the snapshots and never from the dataset, so a page can be drawn repeatedly
 * while the dataset moves. Snapshots and lines refer to items and bands by address, so bands and
 * items must stay in place between prepare() and painting. print() and exportPdf() prepare when
 * that has not been done; paintPage() and pageImage() draw what is there.
 */
#include "BandedReport.h"

#include "db/Query.h"
#include "ui/FieldText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace orbex::framework {

namespace {
constexpr double kMarginMm = 10;
const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
}  // namespace

// The size is set in pixels because the painter is already scaled to the device; a point size
// would be scaled by the device's resolution a second time. 8 points give 8 * 96 / 72 = 10.67,
// rounded to 11 units.
QFont reportFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(std::lround(pointSize * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

// The band owns the item. The returned pointer stays valid as more items are added, since the
// vector moves only the unique_ptrs; it ends with remove() or with the band.
ReportItem* ReportBand::add(ReportItem item)
{
    items.push_back(std::make_unique<ReportItem>(std::move(item)));
    return items.back().get();
}

// Matches by address, not by name; an item of another band leaves this one unchanged.
void ReportBand::remove(const ReportItem* item)
{
    std::erase_if(items, [item](const auto& i) { return i.get() == item; });
}

// With duplicate names the first item added wins; nullptr when there is none.
ReportItem* ReportBand::find(const QString& name) const
{
    for (const auto& i : items)
        if (i->name == name) return i.get();
    return nullptr;
}

double ReportBand::rightEdge() const
{
    double right = 0;
    for (const auto& i : items) right = std::max(right, i->rect.right());
    return right;
}

BandedReport::BandedReport(QObject* parent) : QObject(parent) {}

BandedReport::~BandedReport() = default;

QPageLayout BandedReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation_,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// A4 upright is 210 mm wide, so 210 * 96 / 25.4 = 793.7 units.
QSizeF BandedReport::paperSize() const
{
    return pageLayout().fullRect(QPageLayout::Millimeter).size() * kUnitsPerMm;
}

// Upright, 210 mm less two margins of 10 mm leaves 190 mm, or 718.1 units.
double BandedReport::printableWidth() const
{
    return pageLayout().paintRect(QPageLayout::Millimeter).width() * kUnitsPerMm;
}

ReportGroup& BandedReport::addGroup(const QString& field)
{
    // The suffix is worked out before the group is added, so the first one gets "2": the report's
    // own bands already carry "1".
    groups.push_back(std::make_unique<ReportGroup>(field, QString::number(groups.size() + 2)));
    return *groups.back();
}

SubReport& BandedReport::addSubReport(const QString& name)
{
    subReports.push_back(std::make_unique<SubReport>(name));
    return *subReports.back();
}

// Sub-report bands are left out because their texts come from another dataset. The order settles
// which item wins in item() when two bands hold the same name.
std::vector<const ReportBand*> BandedReport::allBands() const
{
    std::vector<const ReportBand*> bands{&PageHeaderBand, &ColumnHeaderBand, &GroupHeaderBand};
    for (const auto& g : groups) bands.push_back(&g->HeaderBand);
    bands.push_back(&DetailBand);
    for (const auto& g : groups) bands.push_back(&g->FooterBand);
    bands.insert(bands.end(), {&GroupFooterBand, &PageFooterBand});
    return bands;
}

// The report's own bands are searched before those of the sub-reports; the first match is
// returned.
ReportItem* BandedReport::item(const QString& name) const
{
    for (const ReportBand* band : allBands())
        if (ReportItem* i = band->find(name)) return i;
    for (const auto& sub : subReports)
        for (const ReportBand* band : {&sub->HeaderBand, &sub->DetailBand})
            if (ReportItem* i = band->find(name)) return i;
    return nullptr;
}

// The position in this list is the group level, which also indexes groupKeys_. groupHeader() and
// groupFooter() must number the levels the same way.
std::vector<QString> BandedReport::groupLevelFields() const
{
    std::vector<QString> fields;
    if (!groupField.isEmpty()) fields.push_back(groupField);
    for (const auto& g : groups) fields.push_back(g->field);
    return fields;
}

// Finds the column by the item's address. Gives an empty text for a row out of range, such as the
// -1 of a page without rows, and for an item that was not in the snapshot.
QString BandedReport::Snapshot::text(int row, const ReportItem& item) const
{
    if (row < 0 || row >= int(rows.size())) return {};
    for (size_t c = 0; c < items.size(); ++c)
        if (items[c] == &item) return rows[size_t(row)].value(int(c));
    return {};
}

// Items and columns grow side by side, so position c means the same item in `items`, in `columns`
// and in each row's texts. An item whose field the dataset lacks keeps its place with a null
// column and empty texts.
BandedReport::Snapshot BandedReport::snapshot(db::Query& q, const std::vector<const ReportBand*>& bands,
                                              const ReportBand* stretching)
{
    Snapshot snap;
    // Texts are read by position, so the dataset and its controls do not move.
    std::vector<const db::Field*> columns;
    for (const ReportBand* band : bands)
        for (const auto& i : band->items) {
            if (i->kind != ReportItemKind::DataText && i->kind != ReportItemKind::CheckBox) continue;
            snap.items.push_back(i.get());
            columns.push_back(q.findField(i->field));
        }
    const int count = q.recordCount();
    snap.rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        QStringList texts;
        for (size_t c = 0; c < columns.size(); ++c) {
            const db::Field* f = columns[c];
            const db::Value value = f ? q.valueAt(r, f->index()) : db::Value();
            const QString& mask = snap.items[c]->displayFormat;
            // The item's mask applies only to a value that is not Null; otherwise the field's own
            // display text is used, so Null is not printed as a zero.
            if (f && !mask.isEmpty() && !value.isNull()) texts << db::formatNumber(value.toDouble(), mask);
            else texts << (f ? ui::displayText(*f, value) : QString());
        }
        snap.rows.push_back(std::move(texts));
        // Measured only after the row's texts are stored, because the callback reads them back
        // through snap.text().
        snap.heights.push_back(
            measure(*stretching, [&snap, r](const ReportItem& i) { return snap.text(r, i); }));
    }
    return snap;
}

int BandedReport::prepare()
{
    // Runs before anything is read, so changes it makes to the bands or the dataset show in the
    // snapshot.
    if (beforePrint) beforePrint();
    printedAt_ = QDateTime::currentDateTime();
    // Emptied even when there is no active dataset, so a second prepare() neither adds to the
    // earlier pages nor keeps old rows.
    main_ = {};
    groupKeys_.clear();
    subRows_.clear();
    pages_.clear();
    db::Query* q = dataset_;
    if (q && q->active()) {
        main_ = snapshot(*q, allBands(), &DetailBand);
        const int count = int(main_.rows.size());
        for (const QString& field : groupLevelFields()) {
            const db::Field* group = q->findField(field);
            std::vector<QString> keys;
            // A group field the dataset lacks gives every row the same empty key, which makes a
            // single group at that level.
            for (int r = 0; r < count; ++r) keys.push_back(group ? q->valueAt(r, group->index()).toString() : QString());
            groupKeys_.push_back(std::move(keys));
        }
        // Each sub-report's dataset is reopened for every detail row, as its line is printed.
        for (const auto& sub : subReports) {
            // One entry per detail row, even when the sub-report has no dataset or master field:
            // placeDetail() indexes by row without checking, and an empty snapshot prints nothing.
            std::vector<Snapshot> perRow;
            perRow.resize(size_t(count));
            const db::Field* master = q->findField(sub->masterField);
            if (sub->dataSet && master)
                for (int r = 0; r < count; ++r) {
                    sub->dataSet->close();
                    sub->dataSet->paramByName(sub->paramName).setValue(q->valueAt(r, master->index()));
                    sub->dataSet->open();
                    perRow[size_t(r)] = snapshot(*sub->dataSet, {&sub->DetailBand}, &sub->DetailBand);
                }
            subRows_.push_back(std::move(perRow));
        }
    }
    paginate();
    prepared_ = true;
    return pageCount();
}

// Fills pages_ from the snapshots. Only the choice of page is recorded, not the vertical
// positions; paintPage() finds those again by adding up the line heights in the same order.
void BandedReport::paginate()
{
    const double printable = pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm;
    // The page bands repeat on every page, so their heights come off first. With bands of 60, 20
    // and 30 units, an upright page of 1046.9 leaves 936.9 for lines.
    const double body = printable - PageHeaderBand.height - ColumnHeaderBand.height - PageFooterBand.height;
    double used = 0;
    const auto newPage = [&] {
        pages_.push_back({});
        used = 0;
    };
    // A line that does not fit, together with the `keep` height that must follow it on the
    // same page, starts a new page (a page always takes at least one line).
    const auto place = [&](const Line& line, double keep) {
        // Concerns the report's own group only, not the nested levels. The check for lines already
        // on the page avoids a blank page before the first group.
        if (line.band == &GroupHeaderBand && groupStartsNewPage && !pages_.empty() && !pages_.back().lines.empty())
            newPage();
        // `keep` is tested but not added to `used`: with a body of 900 and 880 used, a line of 15
        // that keeps 20 moves on, as 915 exceeds 900. The 0.001 absorbs rounding in the summed
        // heights.
        if (pages_.empty() || (used + line.height + keep > body + 0.001 && !pages_.back().lines.empty())) newPage();
        Page& page = pages_.back();
        // The first line placed sets the row whose data the page's header and footer bands show.
        if (page.firstRow < 0) page.firstRow = line.row;
        page.lines.push_back(line);
        used += line.height;
    };
    paginateGroups(0, int(main_.rows.size()), 0, place);
    // This page keeps firstRow at -1, so data texts in its page bands come out empty.
    if (pages_.empty() && printIfEmpty) pages_.push_back({});
}

// Splits rows [first, last) into runs of equal keys at `level` and prints each run between its
// header and footer, with the inner levels in between. As the recursion stays inside one run, an
// inner group ends with its outer one: with outer keys A, A, B and inner keys x, y, y, rows 1 and
// 2 share y but form two inner groups.
void BandedReport::paginateGroups(int first, int last, size_t level,
                                  const std::function<void(const Line&, double)>& place)
{
    // Past the innermost level, or with no groups at all, only detail lines remain.
    if (level == groupKeys_.size()) {
        for (int r = first; r < last; ++r) placeDetail(r, place);
        return;
    }
    const ReportBand& header = groupHeader(level);
    const ReportBand& footer = groupFooter(level);
    // A group header stays with the inner headers and the first detail line that follow it.
    double inner = 0;
    for (size_t l = level + 1; l < groupKeys_.size(); ++l) inner += std::max(0.0, groupHeader(l).height);
    const std::vector<QString>& keys = groupKeys_[level];
    // Only neighbouring rows are compared, so a dataset not sorted by its group fields prints the
    // same key in several groups.
    for (int begin = first; begin < last;) {
        int end = begin + 1;
        while (end < last && keys[size_t(end)] == keys[size_t(begin)]) ++end;
        // The line carries the run's first row, which supplies the band's data texts, and the
        // run's length for GroupCount items.
        place({&header, begin, end - begin, std::max(0.0, header.height)}, inner + std::max(1.0, rowHeight(begin)));
        paginateGroups(begin, end, level + 1, place);
        // Keeps nothing with it, so a footer that does not fit goes to the next page without its
        // last detail line.
        place({&footer, begin, end - begin, std::max(0.0, footer.height)}, 0);
        begin = end;
    }
}

// With a group field, level 0 is the report's own band and level 1 is groups[0]; without one,
// level 0 is groups[0]. `level` must be below the number of groupLevelFields().
const ReportBand& BandedReport::groupHeader(size_t level) const
{
    if (!groupField.isEmpty()) return level == 0 ? GroupHeaderBand : groups[level - 1]->HeaderBand;
    return groups[level]->HeaderBand;
}

// Shifts the levels exactly as groupHeader() does; a mismatch would close a group with another
// level's footer.
const ReportBand& BandedReport::groupFooter(size_t level) const
{
    if (!groupField.isEmpty()) return level == 0 ? GroupFooterBand : groups[level - 1]->FooterBand;
    return groups[level]->FooterBand;
}

// Places one detail line, then for each sub-report with rows its header and one line per row. The
// row must exist in every entry of subRows_.
void BandedReport::placeDetail(int row, const std::function<void(const Line&, double)>& place)
{
    // The detail line keeps with it the header and first row of its first printed sub-report.
    double keep = 0;
    // Stops at the first sub-report that gives a height to keep; later ones do not hold the detail
    // line back.
    for (size_t s = 0; s < subReports.size() && keep == 0; ++s) {
        const Snapshot& rows = subRows_[s][size_t(row)];
        if (!rows.rows.empty()) keep = subReports[s]->HeaderBand.height + rows.heights.front();
    }
    // At least one unit is counted, so a detail band of height 0 still uses up the page instead of
    // putting every row on one.
    place({&DetailBand, row, 0, std::max(1.0, rowHeight(row))}, keep);
    for (size_t s = 0; s < subReports.size(); ++s) {
        const SubReport& sub = *subReports[s];
        const Snapshot& rows = subRows_[s][size_t(row)];
        if (rows.rows.empty()) continue;
        // The sub-row of -1 makes lineText() return nothing for data texts in this header. Keeping
        // the first row's height prevents a header alone at the foot of a page.
        place({&sub.HeaderBand, row, 0, sub.HeaderBand.height, int(s), -1}, rows.heights.front());
        for (int r = 0; r < int(rows.rows.size()); ++r)
            place({&sub.DetailBand, row, 0, std::max(1.0, rows.heights[size_t(r)]), int(s), r}, 0);
    }
}

QString BandedReport::cellText(int row, const ReportItem& item) const
{
    return main_.text(row, item);
}

// Chooses the snapshot by line.sub: below 0 the report's own rows, otherwise the rows which that
// sub-report had for this detail row.
QString BandedReport::lineText(const Line& line, const ReportItem& item) const
{
    if (line.sub < 0) return main_.text(line.row, item);
    if (line.row < 0 || line.subRow < 0) return {};
    return subRows_[size_t(line.sub)][size_t(line.row)].text(line.subRow, item);
}

// The sub-report is recognised by its address. Before prepare(), or for a row out of range, the
// answer is 0.
int BandedReport::subReportRows(const SubReport& sub, int row) const
{
    for (size_t s = 0; s < subReports.size() && s < subRows_.size(); ++s)
        if (subReports[s].get() == &sub && row >= 0 && row < int(subRows_[s].size()))
            return int(subRows_[s][size_t(row)].rows.size());
    return 0;
}

// The height a line needs so that its tallest stretching text fits, never less than the band's.
// The gap under the item is kept: in a band of 20 with an item from 2 to 16, a text 40 high needs
// 2 + 40 + 4 = 46.
double BandedReport::measure(const ReportBand& band, const std::function<QString(const ReportItem&)>& text)
{
    double height = band.height;
    for (const auto& i : band.items) {
        if (i->kind != ReportItemKind::DataText || !i->autoStretch) continue;
        const QString t = text(*i);
        if (t.isEmpty()) continue;
        const QFontMetricsF metrics(reportFont(i->pointSize, i->bold));
        // The width is the item's and the height practically unlimited, so the text wraps in full.
        // The font must be the one paintItem() uses, and the item needs wordWrap for the drawing
        // to break lines too.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, i->rect.width(), 1e6), Qt::TextWordWrap, t);
        height = std::max(height, i->rect.top() + needed.height() + (band.height - i->rect.bottom()));
    }
    return height;
}

// A row outside the snapshot gets the plain band height.
double BandedReport::rowHeight(int row) const
{
    return row >= 0 && row < int(main_.heights.size()) ? main_.heights[size_t(row)] : DetailBand.height;
}

// Draws the page bands around the lines that paginate() chose; a page out of range draws nothing.
// The painter's state is saved and restored, so the caller's transform and clipping survive.
void BandedReport::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= pageCount()) return;
    const Page& p = pages_[size_t(page)];
    const QRectF area(pageLayout().paintRect(QPageLayout::Millimeter).topLeft() * kUnitsPerMm,
                      QSizeF(printableWidth(), pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm));
    painter.save();
    // From here (0, 0) is the corner inside the margins, and the clip keeps items that are too
    // wide out of the margins.
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), area.size()));
    // Called each time a page is painted, not once per page, so a preview that redraws a page runs
    // it again.
    if (beforePageHeader) beforePageHeader();
    // Gives the page bands the page's first row. Its height stays 0, so paintBand() does not
    // stretch their items.
    const Line pageLine{nullptr, p.firstRow, 0};
    double top = 0;
    paintBand(painter, PageHeaderBand, top, page, pageLine);
    top += PageHeaderBand.height;
    paintBand(painter, ColumnHeaderBand, top, page, pageLine);
    top += ColumnHeaderBand.height;
    for (const Line& line : p.lines) {
        paintBand(painter, *line.band, top, page, line);
        top += line.height;
    }
    // Fixed to the bottom of the printable area, wherever the last line ended.
    paintBand(painter, PageFooterBand, area.height() - PageFooterBand.height, page, pageLine);
    painter.restore();
}

// Item rectangles are relative to the band, so `top` moves them to their place on the page. A
// stretching item grows by the line's excess: in a band of 20 on a line of 46, an item 14 high
// becomes 40, the height measure() found for its text.
void BandedReport::paintBand(QPainter& painter, const ReportBand& band, double top, int page, const Line& line) const
{
    for (const auto& i : band.items) {
        if (!i->enabled) continue;
        QRectF at = i->rect.translated(0, top);
        // Rules run across the whole printable width, in either orientation.
        if (i->kind == ReportItemKind::Rule) at = QRectF(0, at.top(), printableWidth(), at.height());
        // A stretching text takes the height its line grew by.
        if (i->autoStretch) at.setHeight(at.height() + std::max(0.0, line.height - band.height));
        paintItem(painter, *i, at, page, line);
    }
}

// Rules, images and check boxes are drawn and return from the first switch; the other kinds only
// choose a text in the second, and share one drawing call at the end.
void BandedReport::paintItem(QPainter& painter, const ReportItem& item, const QRectF& at, int page,
                             const Line& line) const
{
    switch (item.kind) {
    case ReportItemKind::Rule:
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(at.left(), at.center().y()), QPointF(at.right(), at.center().y()));
        return;
    case ReportItemKind::Image:
        if (!item.picture.isNull()) painter.drawImage(at, item.picture);
        return;
    case ReportItemKind::CheckBox: {
        // A square box centred in the item, with a tick for 1.
        const double side = std::min(at.width(), at.height()) - 2;
        const QRectF box(at.center().x() - side / 2, at.center().y() - side / 2, side, side);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        // The tick depends on the displayed text, not the raw value: only "1", blanks aside,
        // counts.
        if (lineText(line, item).trimmed() == QLatin1String("1")) {
            painter.setFont(reportFont(item.pointSize, true));
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("\u2713"));
        }
        return;
    }
    default:
        break;
    }
    QString text;
    switch (item.kind) {
    case ReportItemKind::Label: text = item.text; break;
    case ReportItemKind::DataText: text = lineText(line, item); break;
    // Pages are numbered from 0 inside and from 1 on paper.
    case ReportItemKind::PageNumber: text = QString::number(page + 1); break;
    case ReportItemKind::PageCount: text = QString::number(pageCount()); break;
    // Set on group header and footer lines only; in other bands it prints 0.
    case ReportItemKind::GroupCount: text = QString::number(line.groupRows); break;
    // The time of prepare(), so all pages and later reprints of the same preparation agree.
    case ReportItemKind::PrintDate: text = printedAt_.toString(kDateTimeFormat); break;
    default: break;
    }
    painter.setPen(Qt::black);
    painter.setFont(reportFont(item.pointSize, item.bold));
    // Wrapped text starts at the top so that it fills the rectangle downwards; a single line is
    // centred vertically.
    const int flags = item.wordWrap ? int(item.alignment | Qt::AlignTop) | Qt::TextWordWrap
                                    : int(item.alignment | Qt::AlignVCenter) | Qt::TextSingleLine;
    painter.drawText(at, flags, text);
}

QImage BandedReport::pageImage(int page, double zoom) const
{
    // Sizes are rounded up so the last partial pixel is kept: an upright A4 page at zoom 1 is
    // 793.7 by 1122.5 units and gives 794 by 1123 pixels.
    const QSizeF paper = paperSize() * zoom;
    QImage image(QSize(int(std::ceil(paper.width())), int(std::ceil(paper.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scaling the painter instead of the items keeps line breaks close to the layout measured in
    // report units.
    painter.scale(zoom, zoom);
    paintPage(painter, page);
    return image;
}

// An earlier preparation is reused as it stands; call prepare() again to print newer data. Returns
// false also when the device cannot be opened or the painter fails to finish.
bool BandedReport::print(QPagedPaintDevice& device)
{
    if (!prepared_) prepare();
    if (pageCount() == 0) return false;
    // Must come before begin(), so that the first page already has the report's size and
    // orientation.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The painter's origin is the device's printable area; report units start at the paper.
    const QPointF origin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft() * kUnitsPerMm;
    // Device dots per report unit: at 600 dots per inch, 600 / 96 = 6.25.
    const double scale = device.logicalDpiX() / 96.0;
    painter.scale(scale, scale);
    // Follows the scaling because `origin` is in report units. It cancels the margin offset that
    // paintPage() adds itself, which would otherwise count twice.
    painter.translate(-origin);
    for (int page = 0; page < pageCount(); ++page) {
        // Only between pages: begin() has already started the first one.
        if (page > 0) device.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

bool BandedReport::exportPdf(const QString& path)
{
    // Prepares before the title is set, so a reportTitle changed by beforePrint reaches the PDF;
    // print() then finds the report ready and does not prepare again.
    if (!prepared_) prepare();
    if (pageCount() == 0) return false;
    QPdfWriter writer(path);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setTitle(reportTitle);
    return print(writer);
}

}  // namespace orbex::framework
