/*
 * Lays out a report from a grid: each printed column gets a header label and a detail text sharing
 * the same left edge and width. Positions build up from left to right, so every column depends on
 * the ones placed before it. A grid without a dataset leaves the report with no columns.
 */
#include "ListingColumns.h"

#include "TF_Relatorio_Default.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QHeaderView>

namespace orbex::framework {

namespace {
constexpr double kEspacoEntreColunas = 10;
constexpr double kPrimeiraColuna = 1;

// Grid pixels in report units.
double larguraDaColuna(const ui::DBGrid& grid, int column)
{
    // A hidden column has no usable width on screen, so the width in its definition is taken, then
    // the header's default.
    int pixels = grid.isColumnHidden(column) ? 0 : grid.columnWidth(column);
    if (pixels <= 0) pixels = grid.columns()[size_t(column)].width;
    if (pixels <= 0) pixels = grid.horizontalHeader()->defaultSectionSize();
    // Scales to 96 units per inch: 120 pixels on a 144 dpi screen give 80.
    return pixels * 96.0 / grid.logicalDpiX();
}
}  // namespace

void criaColunas(RelatorioPadrao& report, const ui::DBGrid& grid, const ListingColumnRule& rule)
{
    db::Query* dataset = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    report.setDataSet(dataset);
    if (!dataset) return;
    const auto& columns = grid.columns();
    const QHeaderView* header = grid.horizontalHeader();
    // Walks the visual order, so columns the user has dragged print where they are seen.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        if (c < 0 || c >= int(columns.size())) continue;
        const ui::GridColumn& column = columns[size_t(c)];
        if (rule.onlyVisible && (!column.visible || grid.isColumnHidden(c))) continue;
        const db::Field* field = grid.dataModel()->field(c);

        // A first column 80 wide runs from 1 to 81, so the next one starts at 91.
        const double left = report.ColumnHeaderBand.items.empty()
                                ? kPrimeiraColuna
                                : report.ColumnHeaderBand.rightEdge() + kEspacoEntreColunas;
        const QRectF rect(left, 2, larguraDaColuna(grid, c), 16);
        ReportItem* label = report.ColumnHeaderBand.add(
            {.name = QStringLiteral("QRLabel_%1").arg(column.field),
             .rect = rect,
             .text = grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
             .alignment = rule.labelAlignment(grid, c, field),
             .bold = true});
        ReportItem* text = report.DetailBand.add({.name = QStringLiteral("QRDBText_%1").arg(column.field),
                                                  .kind = ReportItemKind::DataText,
                                                  .rect = QRectF(left, 0, rect.width(), 16),
                                                  .field = column.field,
                                                  .alignment = rule.textAlignment(grid, c, field)});
        // Landscape is tried before a column is given up. One that still overflows loses both
        // label and text, and the loop goes on, so a narrower later column may take its place.
        if (report.printableWidth() < text->rect.right()) report.viraPaisagem();
        if (report.printableWidth() < text->rect.right()) {
            report.ColumnHeaderBand.remove(label);
            report.DetailBand.remove(text);
        }
    }
}

}  // namespace orbex::framework
