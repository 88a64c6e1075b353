// ROWNUM: limits of plain queries, and row numbers in select lists.
#include "SqlQueryBlock.h"

#include <algorithm>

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

}  // namespace

// WHERE ROWNUM = 1 / ROWNUM <= n / ROWNUM < n as a LIMIT of a plain query.
bool rownumLimit(Tokens& t, const QueryBlock& b)
{
    const auto parts = whereConjuncts(t, b);
    for (size_t k = 0; k < parts.size(); ++k) {
        std::vector<size_t> sig;
        for (size_t i = parts[k].first; i < parts[k].second; ++i)
            if (t[i].significant()) sig.push_back(i);
        if (sig.size() != 3 || !t[sig[0]].is("rownum")) continue;
        const Token& op = t[sig[1]];
        const Token& v = t[sig[2]];
        QString limit;
        if (v.kind == Kind::Number && !v.text.contains(u'.')) {
            const long n = v.text.toLong();
            if (op.isSymbol("=") && n == 1) limit = QStringLiteral("1");
            else if (op.isSymbol("<=")) limit = QString::number(n);
            else if (op.isSymbol("<")) limit = QString::number(std::max(0L, n - 1));
        } else if (v.kind == Kind::Param && op.isSymbol("<=")) {
            limit = v.text;
        }
        if (limit.isEmpty()) return false;
        const size_t firstItem = nextSig(t, b.select + 1);
        const bool plain = !b.setOperand && b.groupBy == npos && b.having == npos && !t[firstItem].is("distinct")
                           && b.from != npos && !hasAggregate(t, b.select, b.from);
        if (!plain) return false;
        const size_t at = b.forUpdate != npos ? b.forUpdate : b.end;
        splice(t, at, at, QStringLiteral(" LIMIT %1 ").arg(limit));
        removeConjuncts(t, b, parts, {k});
        return true;
    }
    return false;
}

// ROWNUM in the select list numbers the rows; MAX(ROWNUM) OVER () is their count. The
// numbering follows the block's ORDER BY, so the last number falls on the last row shown.
void rownumInSelectList(Tokens& t, const QueryBlock& b)
{
    const QString order = windowOrder(t, b);
    for (bool found = true; found;) {
        found = false;
        const QueryBlock now = scanBlock(t, b.select);
        const size_t to = now.from == npos ? now.end : now.from;
        for (size_t i = now.select + 1; i < to && i < t.size() && !found; ++i) {
            if (!t[i].is("rownum")) continue;
            found = true;
            const size_t open = prevSig(t, i);
            const size_t max = open == npos ? npos : prevSig(t, open);
            const size_t close = nextSig(t, i + 1);
            const size_t over = close < t.size() ? nextSig(t, close + 1) : t.size();
            if (max != npos && t[max].is("max") && t[open].isSymbol("(") && close < t.size()
                && t[close].isSymbol(")") && over < t.size() && t[over].is("over"))
                splice(t, max, close + 1, QStringLiteral("count(*)"));
            else
                splice(t, i, i + 1, QStringLiteral("row_number() OVER (%1)").arg(order));
        }
    }
}

}  // namespace orbex::db::sql
