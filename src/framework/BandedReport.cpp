#include "BandedReport.h"

#include "db/Query.h"
#include "ui/FieldText.h"

#include <QCoreApplication>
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

QFont reportFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(std::lround(pointSize * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

ReportItem* ReportBand::add(ReportItem item)
{
    items.push_back(std::make_unique<ReportItem>(std::move(item)));
    return items.back().get();
}

void ReportBand::remove(const ReportItem* item)
{
    std::erase_if(items, [item](const auto& i) { return i.get() == item; });
}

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

QSizeF BandedReport::paperSize() const
{
    return pageLayout().fullRect(QPageLayout::Millimeter).size() * kUnitsPerMm;
}

double BandedReport::printableWidth() const
{
    return pageLayout().paintRect(QPageLayout::Millimeter).width() * kUnitsPerMm;
}

ReportItem* BandedReport::item(const QString& name) const
{
    for (const ReportBand* band :
         {&PageHeaderBand, &ColumnHeaderBand, &GroupHeaderBand, &DetailBand, &GroupFooterBand, &PageFooterBand})
        if (ReportItem* i = band->find(name)) return i;
    return nullptr;
}

int BandedReport::prepare()
{
    if (beforePrint) beforePrint();
    printedAt_ = QDateTime::currentDateTime();
    rows_.clear();
    groupKeys_.clear();
    dataItems_.clear();
    pages_.clear();
    db::Query* q = dataset_;
    if (q && q->active()) {
        // Texts are read by position, so the dataset and its controls do not move.
        std::vector<std::pair<const db::Field*, int>> columns;
        for (const ReportBand* band :
             {&PageHeaderBand, &ColumnHeaderBand, &GroupHeaderBand, &DetailBand, &GroupFooterBand, &PageFooterBand})
            for (const auto& i : band->items) {
                if (i->kind != ReportItemKind::DataText) continue;
                const db::Field* f = q->findField(i->field);
                dataItems_.push_back(i.get());
                columns.emplace_back(f, f ? f->index() : -1);
            }
        const db::Field* group = groupField.isEmpty() ? nullptr : q->findField(groupField);
        const int count = q->recordCount();
        rows_.reserve(size_t(count));
        for (int r = 0; r < count; ++r) {
            QStringList texts;
            for (const auto& [f, index] : columns) texts << (f ? ui::displayText(*f, q->valueAt(r, index)) : QString());
            rows_.push_back(std::move(texts));
            groupKeys_.push_back(group ? q->valueAt(r, group->index()).toString() : QString());
        }
    }
    paginate();
    prepared_ = true;
    return pageCount();
}

void BandedReport::paginate()
{
    const double printable = pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm;
    const double body = printable - PageHeaderBand.height - ColumnHeaderBand.height - PageFooterBand.height;
    const bool grouped = !groupField.isEmpty();
    double used = 0;
    const auto newPage = [&] {
        pages_.push_back({});
        used = 0;
    };
    // A band that does not fit starts a new page (a page always takes at least one band).
    const auto place = [&](const ReportBand& band, int row, int groupRows) {
        const double height = std::max(band.kind == BandKind::Detail ? 1.0 : 0.0, band.height);
        if (pages_.empty() || (used + height > body && !pages_.back().lines.empty())) newPage();
        Page& page = pages_.back();
        if (page.firstRow < 0) page.firstRow = row;
        page.lines.push_back({&band, row, groupRows});
        used += height;
    };
    const int rowCount = int(rows_.size());
    for (int first = 0; first < rowCount;) {
        int last = first + 1;
        if (grouped)
            while (last < rowCount && groupKeys_[size_t(last)] == groupKeys_[size_t(first)]) ++last;
        else
            last = rowCount;
        if (grouped) {
            if (groupStartsNewPage && !pages_.empty() && !pages_.back().lines.empty()) newPage();
            place(GroupHeaderBand, first, last - first);
        }
        for (int r = first; r < last; ++r) place(DetailBand, r, 0);
        if (grouped) place(GroupFooterBand, first, last - first);
        first = last;
    }
    if (pages_.empty() && printIfEmpty) pages_.push_back({});
}

QString BandedReport::cellText(int row, const ReportItem& item) const
{
    if (row < 0 || row >= int(rows_.size())) return {};
    for (size_t c = 0; c < dataItems_.size(); ++c)
        if (dataItems_[c] == &item) return rows_[size_t(row)].value(int(c));
    return {};
}

void BandedReport::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= pageCount()) return;
    const Page& p = pages_[size_t(page)];
    const QRectF area(pageLayout().paintRect(QPageLayout::Millimeter).topLeft() * kUnitsPerMm,
                      QSizeF(printableWidth(), pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm));
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), area.size()));
    if (beforePageHeader) beforePageHeader();
    const Line pageLine{nullptr, p.firstRow, 0};
    double top = 0;
    paintBand(painter, PageHeaderBand, top, page, pageLine);
    top += PageHeaderBand.height;
    paintBand(painter, ColumnHeaderBand, top, page, pageLine);
    top += ColumnHeaderBand.height;
    for (const Line& line : p.lines) {
        paintBand(painter, *line.band, top, page, line);
        top += line.band->height;
    }
    paintBand(painter, PageFooterBand, area.height() - PageFooterBand.height, page, pageLine);
    painter.restore();
}

void BandedReport::paintBand(QPainter& painter, const ReportBand& band, double top, int page, const Line& line) const
{
    for (const auto& i : band.items) {
        if (!i->enabled) continue;
        QRectF at = i->rect.translated(0, top);
        // Rules run across the whole printable width, in either orientation.
        if (i->kind == ReportItemKind::Rule) at = QRectF(0, at.top(), printableWidth(), at.height());
        paintItem(painter, *i, at, page, line);
    }
}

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
    default:
        break;
    }
    QString text;
    switch (item.kind) {
    case ReportItemKind::Label: text = item.text; break;
    case ReportItemKind::DataText: text = cellText(line.row, item); break;
    case ReportItemKind::PageNumber: text = QString::number(page + 1); break;
    case ReportItemKind::PageCount: text = QString::number(pageCount()); break;
    case ReportItemKind::GroupCount: text = QString::number(line.groupRows); break;
    case ReportItemKind::PrintDate: text = printedAt_.toString(kDateTimeFormat); break;
    default: break;
    }
    painter.setPen(Qt::black);
    painter.setFont(reportFont(item.pointSize, item.bold));
    const int flags = item.wordWrap ? int(item.alignment | Qt::AlignTop) | Qt::TextWordWrap
                                    : int(item.alignment | Qt::AlignVCenter) | Qt::TextSingleLine;
    painter.drawText(at, flags, text);
}

QImage BandedReport::pageImage(int page, double zoom) const
{
    const QSizeF paper = paperSize() * zoom;
    QImage image(QSize(int(std::ceil(paper.width())), int(std::ceil(paper.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom, zoom);
    paintPage(painter, page);
    return image;
}

bool BandedReport::print(QPagedPaintDevice& device)
{
    if (!prepared_) prepare();
    if (pageCount() == 0) return false;
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The painter's origin is the device's printable area; report units start at the paper.
    const QPointF origin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft() * kUnitsPerMm;
    const double scale = device.logicalDpiX() / 96.0;
    painter.scale(scale, scale);
    painter.translate(-origin);
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0) device.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

bool BandedReport::exportPdf(const QString& path)
{
    if (!prepared_) prepare();
    if (pageCount() == 0) return false;
    QPdfWriter writer(path);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setTitle(reportTitle);
    return print(writer);
}

}  // namespace orbex::framework
