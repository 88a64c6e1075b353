/*
 * Draws a grid header in two rows. sizeHint asks for one extra row of height, paintSection pushes
 * each column caption down by the same bandHeight(), and paintEvent then draws the bands into the
 * strip left free on top. The three must agree on that height, or captions and bands overlap.
 */
#include "BandedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace orbex::ui {

BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void BandedHeader::setBands(std::vector<GridBand> bands)
{
    bands_ = std::move(bands);
    updateGeometry();
    viewport()->update();
}

int BandedHeader::bandHeight() const { return fontMetrics().height() + 8; }

QSize BandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + bandHeight());
    return size;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Column captions take the lower row; the bands are painted over the upper one.
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void BandedHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (const auto& band : bands_) {
        // The band spans the outermost edges of its shown columns, taken from their positions
        // since sections can be moved. Columns at 100 (50 wide) and 150 (80 wide) give left 100,
        // right 230.
        int left = INT_MAX, right = INT_MIN;
        for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c) {
            const int visual = visualIndex(c);
            if (visual < 0 || isSectionHidden(c)) continue;
            const int x = sectionViewportPosition(c);
            left = std::min(left, x);
            right = std::max(right, x + sectionSize(c));
        }
        // Still inverted when the band has no shown column, so nothing is drawn.
        if (left >= right) continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, right - left, bandHeight());
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

}  // namespace orbex::ui
