// Query-level rewrites: "(+)" outer joins of comma-joined FROM lists, ROWNUM limits and
// numbering, and aliases for subqueries in FROM (PostgreSQL requires one).
#include "SqlRewritePasses.h"

#include <QSet>

#include <algorithm>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;
using Range = std::pair<size_t, size_t>;

bool endsQueryBlock(const Token& tok)
{
    return tok.isSymbol(";") || isAnyOf(tok, {"union", "minus", "except", "intersect"});
}

// Clause positions of one SELECT, all at its own parenthesis depth.
struct QueryBlock {
    size_t select = 0, from = npos, where = npos, whereEnd = npos, end = 0;
    size_t groupBy = npos, having = npos, orderBy = npos, forUpdate = npos;
    bool setOperand = false;  // part of UNION / EXCEPT / INTERSECT
};

QueryBlock scanBlock(const Tokens& t, size_t select)
{
    QueryBlock b;
    b.select = select;
    int depth = 0;
    size_t i = select + 1;
    for (; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.isSymbol("(")) ++depth;
        else if (tok.isSymbol(")") && --depth < 0) break;
        if (depth != 0 || !tok.significant()) continue;
        if (endsQueryBlock(tok)) {
            b.setOperand = !tok.isSymbol(";");
            break;
        }
        if (tok.is("from") && b.from == npos) b.from = i;
        else if (tok.is("where") && b.where == npos) b.where = i;
        else if (tok.is("group")) b.groupBy = i;
        else if (tok.is("having")) b.having = i;
        else if (tok.is("order")) b.orderBy = i;
        else if (tok.is("for")) b.forUpdate = i;
        else continue;
        if (b.where != npos && b.whereEnd == npos && i != b.where) b.whereEnd = i;
    }
    b.end = i;
    if (b.where != npos && b.whereEnd == npos) b.whereEnd = b.end;
    if (const size_t p = prevSig(t, select); p != npos && isAnyOf(t[p], {"union", "all", "minus", "except", "intersect"}))
        b.setOperand = true;
    return b;
}

size_t fromEnd(const QueryBlock& b)
{
    for (size_t c : {b.where, b.groupBy, b.having, b.orderBy, b.forUpdate})
        if (c != npos && c > b.from) return c;
    return b.end;
}

// One entry of a comma-joined FROM list.
struct FromItem {
    Range range;         // the item's tokens, without the separating commas
    size_t core = 0;     // first significant token
    QString alias;       // folded
    QString aliasText;   // as written
    bool joined = false; // holds an explicit JOIN
};

std::vector<FromItem> fromItems(Tokens& t, QueryBlock& b, int& aliasCounter)
{
    std::vector<FromItem> items;
    if (b.from == npos) return items;
    for (auto [from, to] : splitTopLevel(t, b.from + 1, fromEnd(b), ",")) {
        FromItem item{{from, to}, nextSig(t, from), {}, {}, false};
        if (item.core >= to) return {};
        for (size_t k = item.core; k < to; ++k)
            if (t[k].is("join")) item.joined = true;
        size_t after;
        if (t[item.core].isSymbol("(")) {
            const size_t close = matchingClose(t, item.core);
            if (close == npos || close >= to) return {};
            after = nextSig(t, close + 1);
            if (after >= to) {
                // A subquery without alias: give it one.
                const QString alias = QStringLiteral("orbex_sq%1").arg(++aliasCounter);
                splice(t, close + 1, close + 1, u' ' + alias);
                b = scanBlock(t, b.select);
                return fromItems(t, b, aliasCounter);
            }
        } else {
            const DottedName n = dottedNameAt(t, item.core);
            if (n.size() == 0) return {};
            item.alias = foldedName(t[n.parts.back()]);
            item.aliasText = t[n.parts.back()].text;
            after = nextSig(t, n.end);
        }
        if (after < to && t[after].is("as")) after = nextSig(t, after + 1);
        if (after < to && (t[after].kind == Kind::Name || t[after].kind == Kind::QuotedName) && !item.joined) {
            item.alias = foldedName(t[after]);
            item.aliasText = t[after].text;
        }
        items.push_back(item);
    }
    return items;
}

// Conjuncts of the WHERE clause split at top-level AND; empty when it has a top-level OR.
std::vector<Range> whereConjuncts(const Tokens& t, const QueryBlock& b)
{
    std::vector<Range> parts;
    if (b.where == npos) return parts;
    int depth = 0;
    bool between = false;
    size_t start = b.where + 1;
    for (size_t i = start; i < b.whereEnd; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        if (depth != 0) continue;
        if (t[i].is("or")) return {};
        if (t[i].is("between")) between = true;
        else if (t[i].is("and")) {
            if (between) {
                between = false;
                continue;
            }
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, b.whereEnd);
    return parts;
}

// Rebuilds the WHERE clause without the conjuncts in `drop`; their comments stay in place.
void removeConjuncts(Tokens& t, const QueryBlock& b, const std::vector<Range>& parts, const std::vector<size_t>& drop)
{
    QString text;
    bool any = false;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (std::find(drop.begin(), drop.end(), k) != drop.end()) {
            for (size_t i = parts[k].first; i < parts[k].second; ++i)
                if (t[i].kind == Kind::Comment) text += u' ' + t[i].text + u' ';
            continue;
        }
        if (any) text += QStringLiteral("AND");
        text += join(t, parts[k].first, parts[k].second);
        any = true;
    }
    splice(t, b.where, b.whereEnd, (any ? QStringLiteral("WHERE") : QStringLiteral(" ")) + text);
}

bool hasAggregate(const Tokens& t, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (isAnyOf(t[i], {"count", "sum", "avg", "min", "max", "listagg", "string_agg", "stddev", "variance"})
            && nextSig(t, i + 1) < to && t[nextSig(t, i + 1)].isSymbol("("))
            return true;
    return false;
}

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

// Positions of "(+)" in [from, to): the "(" of each.
std::vector<size_t> outerMarks(const Tokens& t, size_t from, size_t to)
{
    std::vector<size_t> marks;
    for (size_t i = from; i < to; ++i) {
        if (!t[i].isSymbol("(")) continue;
        const size_t plus = nextSig(t, i + 1);
        const size_t close = plus < to ? nextSig(t, plus + 1) : to;
        if (plus < to && t[plus].isSymbol("+") && close < to && t[close].isSymbol(")")) marks.push_back(i);
    }
    return marks;
}

// Qualifiers "x." used in [from, to), folded.
QSet<QString> qualifiers(const Tokens& t, size_t from, size_t to)
{
    QSet<QString> names;
    for (size_t i = from; i + 1 < to; ++i)
        if ((t[i].kind == Kind::Name || t[i].kind == Kind::QuotedName) && t[i + 1].isSymbol(".")
            && !(i > 0 && t[i - 1].isSymbol(".")))
            names.insert(foldedName(t[i]));
    return names;
}

// Text of [from, to) with its "(+)" marks removed, trimmed.
QString withoutMarks(const Tokens& t, size_t from, size_t to)
{
    Tokens copy(t.begin() + qsizetype(from), t.begin() + qsizetype(to));
    for (size_t m : outerMarks(t, from, to)) {
        const size_t close = nextSig(t, nextSig(t, m + 1) + 1);
        for (size_t k = m; k <= close; ++k) copy[k - from].text.clear();
    }
    for (Token& tok : copy)
        if (tok.kind == Kind::Comment) tok.text.clear();
    return trimmedText(copy, 0, copy.size());
}

// A "*" standing alone in the select list (npos when there is none).
size_t bareStar(const Tokens& t, const QueryBlock& b)
{
    for (auto [from, to] : splitTopLevel(t, b.select + 1, b.from, ",")) {
        size_t first = nextSig(t, from);
        if (first < to && isAnyOf(t[first], {"distinct", "all"})) first = nextSig(t, first + 1);
        if (first < to && t[first].isSymbol("*") && nextSig(t, first + 1) >= to) return first;
    }
    return npos;
}

// Comma-joined FROM list with "(+)" conditions -> CROSS JOIN / LEFT JOIN ... ON.
bool outerJoins(Tokens& t, QueryBlock& b, const std::vector<FromItem>& items)
{
    if (b.where == npos || outerMarks(t, b.where, b.whereEnd).empty()) return false;
    const auto parts = whereConjuncts(t, b);
    if (parts.empty() || items.empty()) return false;
    QSet<QString> aliases;
    for (const FromItem& it : items) {
        if (it.joined || it.alias.isEmpty() || aliases.contains(it.alias)) return false;
        aliases.insert(it.alias);
    }
    // Conditions of each optional table and the tables they need first.
    QHash<QString, std::vector<size_t>> conditions;
    QHash<QString, QSet<QString>> needs;
    for (size_t k = 0; k < parts.size(); ++k) {
        const auto marks = outerMarks(t, parts[k].first, parts[k].second);
        if (marks.empty()) continue;
        QString optional;
        for (size_t m : marks) {
            const size_t column = prevSig(t, m);
            const size_t dot = column == npos ? npos : prevSig(t, column);
            if (dot == npos || !t[dot].isSymbol(".") || dot == 0) return false;
            const QString alias = foldedName(t[dot - 1]);
            if (!optional.isEmpty() && optional != alias) return false;
            optional = alias;
        }
        if (!aliases.contains(optional)) return false;
        conditions[optional].push_back(k);
        QSet<QString> refs = qualifiers(t, parts[k].first, parts[k].second) & aliases;
        refs.remove(optional);
        needs[optional] += refs;
    }
    // Tables in their original order; an optional table waits for the tables it needs.
    QString text;
    QSet<QString> placed;
    std::vector<const FromItem*> waiting;
    QStringList order, originalOrder;
    for (const FromItem& it : items) originalOrder << it.alias;
    auto place = [&](const FromItem& it) {
        order << it.alias;
        const QString itemText = trimmedText(t, it.range.first, it.range.second);
        if (!conditions.contains(it.alias)) {
            text += placed.isEmpty() ? itemText : QStringLiteral(" CROSS JOIN ") + itemText;
        } else {
            QStringList on;
            for (size_t k : conditions[it.alias]) on << withoutMarks(t, parts[k].first, parts[k].second);
            text += QStringLiteral(" LEFT JOIN %1 ON %2").arg(itemText, on.join(QStringLiteral(" AND ")));
        }
        placed.insert(it.alias);
    };
    auto ready = [&](const FromItem& it) { return (needs[it.alias] - placed).isEmpty() && !placed.isEmpty(); };
    for (const FromItem& it : items) {
        if (conditions.contains(it.alias) && !ready(it)) {
            waiting.push_back(&it);
            continue;
        }
        place(it);
        for (bool moved = true; moved;) {
            moved = false;
            for (auto w = waiting.begin(); w != waiting.end(); ++w)
                if (ready(**w)) {
                    place(**w);
                    waiting.erase(w);
                    moved = true;
                    break;
                }
        }
    }
    if (!waiting.empty()) return false;
    std::vector<size_t> moved;
    // Removed after the FROM list is in place, so earlier positions stay valid.
    const size_t star = order != originalOrder ? bareStar(t, b) : npos;
    for (const auto& [alias, ks] : conditions.asKeyValueRange()) moved.insert(moved.end(), ks.begin(), ks.end());
    removeConjuncts(t, b, parts, moved);
    splice(t, items.front().range.first, items.back().range.second, u' ' + text + u' ');
    if (star != npos) {
        // SELECT * lists the tables' columns in FROM order, whatever order the joins took.
        QStringList all;
        for (const FromItem& it : items) all << it.aliasText + QStringLiteral(".*");
        splice(t, star, star + 1, all.join(QStringLiteral(", ")));
    }
    return true;
}

}  // namespace

void rewriteQueryBlocks(Tokens& t)
{
    std::vector<size_t> selects;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].is("select")) selects.push_back(i);
    int aliasCounter = 0;
    // Innermost and later blocks first: edits then never move a block still to do.
    for (auto s = selects.rbegin(); s != selects.rend(); ++s) {
        QueryBlock b = scanBlock(t, *s);
        const std::vector<FromItem> items = fromItems(t, b, aliasCounter);
        if (outerJoins(t, b, items)) b = scanBlock(t, *s);
        if (rownumLimit(t, b)) b = scanBlock(t, *s);
        rownumInSelectList(t, b);
    }
}

}  // namespace orbex::db::sql
