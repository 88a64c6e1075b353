/*
 * Sorts a grid by rewriting the SQL of its query and opening it again. A title click finds the
 * field behind the column, passes the current SQL to one of two rewriters and reopens the query
 * with the result. ordenaLinhas() works on lines and takes the direction from its caller, while
 * ordenaTexto() works out the direction from the SQL itself.
 */
#include "TitleSort.h"

#include "db/Errors.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>

namespace orbex::framework {
namespace {

db::Query& datasetOf(ui::DBGrid& grid)
{
    db::Query* q = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    if (!q) throw db::Error(QStringLiteral("A grade não está ligada a uma consulta."));
    return *q;
}

void reopenWith(db::Query& q, const QStringList& sql)
{
    q.close();
    q.setSql(sql);
    q.open();
}

}  // namespace

// Searches from the end; a line matches even when it holds more than the marker.
int ultimaLinhaCom(const QStringList& lines, const QString& marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

QStringList ordenaLinhas(const QStringList& sql, const QString& campo, const QString& direcao)
{
    QStringList lines = sql;
    const bool hasWhere = lines.join(QLatin1Char('\n')).contains(kClausulaWhere);
    const int order = ultimaLinhaCom(lines, kClausulaOrderBy);
    // Drops the old marker with its order, as both are added again below; repeated sorts then
    // replace the order and do not pile up.
    if (order > 0) lines = lines.mid(0, order);
    if (!hasWhere) lines << kClausulaWhere;
    QString orderBy = QStringLiteral("ORDER BY ") + nomeColuna(campo);
    if (!direcao.isEmpty()) orderBy += QLatin1Char(' ') + direcao;
    lines << kClausulaOrderBy << orderBy;
    return lines;
}

QStringList ordenaTexto(const QString& sql, const QString& campo, bool alternando)
{
    const QString coluna = nomeColuna(campo);
    QString direcao;
    // The comment written by the previous sort is the only memory of the direction. A first click
    // on a column gives ASC, the second finds that text and gives DESC, and the third gives ASC
    // again.
    if (alternando)
        direcao = sql.contains(QStringLiteral("ORDER BY ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"))
                      ? QStringLiteral(" DESC /* ORDER DESC */")
                      : QStringLiteral(" ASC /* ORDER ASC */");
    QStringList lines;
    if (const qsizetype cut = sql.indexOf(kClausulaOrderBy); cut >= 0) {
        QString base = sql.left(cut);
        // The line break before the marker goes too, or each sort would add an empty line.
        if (base.endsWith(QLatin1Char('\n'))) base.chop(1);
        lines = base.split(QLatin1Char('\n'));
    } else {
        // Wrapping puts the new order outside the original statement, whatever clauses that ends
        // with. The marker added below keeps the next sort from wrapping again.
        lines << QStringLiteral("SELECT * FROM (") << sql.split(QLatin1Char('\n')) << QStringLiteral(") X");
    }
    lines << kClausulaOrderBy << QStringLiteral("ORDER BY ") + coluna + direcao;
    return lines;
}

QString campoDaColuna(const ui::DBGrid& grid, int column)
{
    const db::Field* f = grid.dataModel()->field(column);
    if (!f) throw db::Error(QStringLiteral("A coluna não mostra nenhum campo."));
    return f->fieldName();
}

void CliqueTitulo(ui::DBGrid& grid, int column)
{
    ui::WaitCursor wait;
    // The field is looked up before the query is touched, so a column without one raises its error
    // with the list still open.
    const QString campo = campoDaColuna(grid, column);
    db::Query& q = datasetOf(grid);
    reopenWith(q, ordenaLinhas(q.sql(), campo));
}

void CliqueTituloCxGrid(ui::DBGrid& grid)
{
    ui::WaitCursor wait;
    const int column = grid.currentIndex().isValid() ? grid.currentIndex().column() : -1;
    const QString campo = campoDaColuna(grid, column);
    QHeaderView* header = grid.horizontalHeader();
    // Compares the header's arrow with the focused column, so moving to another column starts
    // ascending.
    const bool ascendingNow = header->isSortIndicatorShown() && header->sortIndicatorSection() == column &&
                              header->sortIndicatorOrder() == Qt::AscendingOrder;
    db::Query& q = datasetOf(grid);
    reopenWith(q, ordenaLinhas(q.sql(), campo, ascendingNow ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    // The arrow changes only after the query has opened, so an error on the way leaves the header
    // as it was.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString ordenaPorTitulo(ui::DBGrid& grid, int column, bool alternando)
{
    ui::WaitCursor wait;
    const QString campo = campoDaColuna(grid, column);
    db::Query& q = datasetOf(grid);
    reopenWith(q, ordenaTexto(q.sqlText(), campo, alternando));
    return nomeColuna(campo);
}

}  // namespace orbex::framework
