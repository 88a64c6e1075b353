// ROWNUM: limits of plain queries, and row numbers in select lists.
#include "SqlQueryBlock.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

bool hasAggregate(const Tokens& t, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (isAnyOf(t[i], {"count", "sum", "avg", "min", "max", "listagg", "string_agg", "stddev", "variance"})
            && nextSig(t, i + 1) < to && t[nextSig(t, i + 1)].isSymbol("("))
            return true;
    return false;
}

// The block's ORDER BY as a window ordering: output aliases and positions become the
// select-list expressions they name (a window cannot see output names). Empty when the
// block has no ORDER BY or an item cannot be expressed.
QString windowOrder(const Tokens& t, const QueryBlock& b)
{
    if (b.orderBy == npos || b.from == npos) return {};
    const size_t by = nextSig(t, b.orderBy + 1);
    if (by >= t.size() || !t[by].is("by")) return {};
    QStringList aliases, expressions;
    size_t listStart = b.select + 1;
    if (const size_t d = nextSig(t, listStart); d < b.from && (t[d].is("distinct") || t[d].is("all"))) listStart = d + 1;
    for (auto [from, to] : splitTopLevel(t, listStart, b.from, ",")) {
        const size_t last = prevSig(t, to);
        const size_t beforeLast = last == npos ? npos : prevSig(t, last);
        const bool aliased = beforeLast != npos && beforeLast >= from && !t[beforeLast].isSymbol(".")
                             && (t[last].kind == Kind::Name || t[last].kind == Kind::QuotedName);
        const size_t exprEnd = aliased ? (t[beforeLast].is("as") ? beforeLast : last) : to;
        aliases << (aliased || last != npos ? foldedName(t[last]) : QString());
        expressions << trimmedText(t, from, exprEnd);
    }
    QStringList items;
    const size_t end = b.forUpdate != npos && b.forUpdate > by ? b.forUpdate : b.end;
    for (auto [from, to] : splitTopLevel(t, by + 1, end, ",")) {
        const size_t first = nextSig(t, from);
        if (first >= to) return {};
        QString item = trimmedText(t, from, to);
        const bool single = nextSig(t, first + 1) >= to || t[nextSig(t, first + 1)].is("asc")
                            || t[nextSig(t, first + 1)].is("desc") || t[nextSig(t, first + 1)].is("nulls");
        if (single) {
            const size_t rest = nextSig(t, first + 1);
            const QString suffix = rest < to ? u' ' + trimmedText(t, rest, to) : QString();
            qsizetype k = -1;
            if (t[first].kind == Kind::Number) k = t[first].text.toInt() - 1;
            else if (t[first].kind == Kind::Name || t[first].kind == Kind::QuotedName) k = aliases.indexOf(foldedName(t[first]));
            if (k >= 0 && k < expressions.size()) item = expressions[k] + suffix;
            else if (t[first].kind == Kind::Number) return {};
        }
        if (item.contains(QLatin1String("rownum"), Qt::CaseInsensitive)) return {};
        items << item;
    }
    return QStringLiteral("ORDER BY ") + items.join(QStringLiteral(", "));
}

// How many rows ROWNUM <op> v lets through, as a LIMIT argument; empty for another form.
// ROWNUM counts 1, 2, 3 ...: "<= 2.7" lets 2 rows through, "= 2" none, and a Null none.
QString limitOf(const Token& op, const Token& v)
{
    if (v.kind == Kind::Number) {
        bool ok = false;
        const double d = v.text.toDouble(&ok);
        if (!ok) return {};
        double n;
        if (op.isSymbol("<=")) n = std::floor(d);
        else if (op.isSymbol("<")) n = std::ceil(d) - 1;
        else if (op.isSymbol("=")) n = d == 1 ? 1 : 0;
        else return {};
        if (n >= 1e18) return QStringLiteral("ALL");
        return QString::number(n <= 0 ? 0 : qint64(n));
    }
    if (v.kind != Kind::Param) return {};
    const QString value = QStringLiteral("CAST(%1 AS numeric)").arg(v.text);
    if (op.isSymbol("<=")) return QStringLiteral("greatest(coalesce(floor(%1), 0), 0)").arg(value);
    if (op.isSymbol("<")) return QStringLiteral("greatest(coalesce(ceil(%1) - 1, 0), 0)").arg(value);
    if (op.isSymbol("=")) return QStringLiteral("CASE WHEN %1 = 1 THEN 1 ELSE 0 END").arg(value);
    return {};
}

}  // namespace

// WHERE ROWNUM = 1 / <= n / < n. ROWNUM numbers the rows that pass the WHERE clause, before
// any grouping, DISTINCT or ORDER BY: a plain query takes a LIMIT; otherwise the one table
// (or derived table) of the FROM list becomes a limited subquery under its own name. Any
// other block is refused.
bool rownumLimit(Tokens& t, const QueryBlock& b)
{
    const auto parts = whereConjuncts(t, b);
    for (size_t k = 0; k < parts.size(); ++k) {
        std::vector<size_t> sig;
        for (size_t i = parts[k].first; i < parts[k].second; ++i)
            if (t[i].significant()) sig.push_back(i);
        if (sig.size() != 3 || !t[sig[0]].is("rownum")) continue;
        const QString limit = limitOf(t[sig[1]], t[sig[2]]);
        if (limit.isEmpty()) return false;
        const size_t firstItem = nextSig(t, b.select + 1);
        const bool plain = !b.setOperand && b.groupBy == npos && b.having == npos && b.orderBy == npos
                           && !t[firstItem].is("distinct") && b.from != npos && !hasAggregate(t, b.select, b.from);
        if (plain) {
            const size_t at = b.forUpdate != npos ? b.forUpdate : b.end;
            splice(t, at, at, QStringLiteral(" LIMIT %1 ").arg(limit));
            removeConjuncts(t, b, parts, {k});
            return true;
        }
        QueryBlock block = b;
        int noAlias = 0;
        const std::vector<FromItem> items = fromItems(t, block, noAlias);
        // One table or one derived table (which has its alias by now) takes the limit alike.
        if (items.size() != 1 || items[0].joined || items[0].alias.isEmpty())
            throw Error(QStringLiteral("ROWNUM: a limit on a query with joins, grouping or ordering needs "
                                       "a subquery of its own: %1").arg(trimmedText(t, parts[k].first, parts[k].second)));
        QStringList conditions;
        for (size_t other = 0; other < parts.size(); ++other)
            if (other != k) conditions << trimmedText(t, parts[other].first, parts[other].second);
        const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral("\n AND "));
        const QString table = trimmedText(t, items[0].range.first, items[0].range.second);
        // The WHERE clause goes first: it lies after the FROM list.
        splice(t, block.where, block.whereEnd, QStringLiteral(" "));
        splice(t, items[0].range.first, items[0].range.second,
               QStringLiteral(" (SELECT * FROM %1%2\n LIMIT %3) %4 ").arg(table, where, limit, items[0].aliasText));
        return true;
    }
    return false;
}

// ROWNUM in the select list numbers the rows; MAX(ROWNUM) OVER () is their count. The
// numbering follows the block's ORDER BY, so the last number falls on the last row shown.
void rownumInSelectList(Tokens& t, const QueryBlock& b)
{
    const size_t to = b.from == npos ? b.end : b.from;
    std::vector<Edit> edits;
    QString order;
    for (size_t i = b.select + 1; i < to && i < t.size(); ++i) {
        if (!t[i].is("rownum")) continue;
        if (edits.empty()) order = windowOrder(t, b);
        const size_t open = prevSig(t, i);
        const size_t max = open == npos ? npos : prevSig(t, open);
        const size_t close = nextSig(t, i + 1);
        const size_t over = close < t.size() ? nextSig(t, close + 1) : t.size();
        if (max != npos && t[max].is("max") && t[open].isSymbol("(") && close < t.size() && t[close].isSymbol(")")
            && over < t.size() && t[over].is("over")) {
            edits.push_back({max, close + 1, QStringLiteral("count(*)")});
            i = close;
        } else {
            edits.push_back({i, i + 1, QStringLiteral("row_number() OVER (%1)").arg(order)});
        }
    }
    spliceAll(t, edits);
}

}  // namespace orbex::db::sql
