/*
 * Builds listing reports from a grid by handing criaColunas two alignment rules, one for the
 * headings and one for the detail texts. TF_Listagem follows the alignments set on the grid and
 * falls back to defaults, while TF_Listagem5 looks at the field's type alone. Both constructors
 * turn off the maximized preview and its zoom to fit.
 */
#include "TF_Listagem.h"

#include "ListingColumns.h"
#include "db/Field.h"
#include "ui/DBGrid.h"

#include <QHeaderView>

namespace orbex::framework {

namespace {
using db::DataType;

// Drops the vertical bits: AlignRight | AlignVCenter (0x82) becomes AlignRight (0x02).
Qt::Alignment horizontal(QVariant alignment) { return Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask; }

// What the grid shows: the title's alignment, and the column's (numbers right when unset).
Qt::Alignment alinhamentoDoTitulo(const ui::DBGrid& grid, int column, const db::Field*)
{
    const QVariant a = grid.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    return a.isValid() ? horizontal(a) : grid.horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask;
}

// An alignment without horizontal bits counts as unset, so AlignVCenter alone masks to 0 and the
// field's type decides. `column` must be a valid index into the grid's columns; a null field gives
// left.
Qt::Alignment alinhamentoDaColuna(const ui::DBGrid& grid, int column, const db::Field* field)
{
    const Qt::Alignment set = grid.columns()[size_t(column)].alignment & Qt::AlignHorizontal_Mask;
    if (set) return set;
    const bool numeric = field && (field->dataType() == DataType::Float || field->dataType() == DataType::Integer);
    return numeric ? Qt::AlignRight : Qt::AlignLeft;
}

// Flavour 5 aligns by the field's type only: numbers right in a data grid; in table views
// also texts and date-times.
Qt::Alignment alinhamentoDoTipo(const db::Field* field, bool tableView)
{
    if (!field) return Qt::AlignLeft;
    switch (field->dataType()) {
    case DataType::Integer:
    case DataType::Float: return Qt::AlignRight;
    case DataType::String:
    case DataType::DateTime: return tableView ? Qt::AlignRight : Qt::AlignLeft;
    default: return Qt::AlignLeft;
    }
}
}  // namespace

TF_Listagem::TF_Listagem(QObject* owner) : TF_Relatorio_Default(owner)
{
    previewMaximized = false;
    previewZoomToFit = false;
}

void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid)
{
    criaColunas(*this, *Grid, {true, alinhamentoDoTitulo, alinhamentoDaColuna});
}

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner)
{
    previewMaximized = false;
    previewZoomToFit = false;
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid, GridKind kind)
{
    const bool tableView = kind != GridKind::DataGrid;
    // Titles and texts share this rule, so each heading lines up with its values.
    const auto byType = [tableView](const ui::DBGrid&, int, const db::Field* f) { return alinhamentoDoTipo(f, tableView); };
    criaColunas(*this, *Grid, {kind == GridKind::BandedTableView, byType, byType});
}

}  // namespace orbex::framework
