#pragma once
// Sorting a list by a column title: the marker lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */" in a query's SQL say where the filter and the sort order go.
#include "Predicado.h"

#include <QString>
#include <QStringList>

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBGrid;
}

namespace orbex::framework {

inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line that contains `marker`; -1 when none does.
int ultimaLinhaCom(const QStringList& lines, const QString& marker);

// The sort of the flavour-5 lists: the old order from the last sort marker on is replaced
// by the marker and "ORDER BY <campo> [direcao]"; a missing WHERE marker is added first.
QStringList ordenaLinhas(const QStringList& sql, const QString& campo, const QString& direcao = {});

// The sort of the flavour-2 lists: the same column clicked again alternates between
// ascending and descending (read from the direction comment of the current text); the text
// is wrapped once in "SELECT * FROM (...) X" when it has no sort marker yet. With
// `alternando` false the order is plain ascending without a direction.
QStringList ordenaTexto(const QString& sql, const QString& campo, bool alternando = true);

// The field behind a grid column; Error when the column shows none.
QString campoDaColuna(const ui::DBGrid& grid, int column);

// Flavour-5 title click on a plain data grid: sorts the grid's dataset by the column.
void CliqueTitulo(ui::DBGrid& grid, int column);
// Flavour-5 title click on a toolkit grid: sorts by the focused column, descending when it
// is sorted ascending now, else ascending; the header shows the new direction.
void CliqueTituloCxGrid(ui::DBGrid& grid);

// Flavour-2 title click (`alternando`) and its always-ascending form; returns the quoted
// field name it sorted by, for the list that remembers its last order.
QString ordenaPorTitulo(ui::DBGrid& grid, int column, bool alternando);

}  // namespace orbex::framework
