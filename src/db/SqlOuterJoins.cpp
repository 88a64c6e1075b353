// "(+)" outer joins of comma-joined FROM lists as explicit joins: the tables keep their
// order where the joins allow it, an optional table follows the tables its conditions name.
#include "SqlQueryBlock.h"

#include <QSet>

#include <functional>
#include <queue>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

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
    for (size_t i = from; i + 1 < to; ++i) {
        if (t[i].kind != Kind::Name && t[i].kind != Kind::QuotedName) continue;
        const size_t next = nextSig(t, i + 1), before = prevSig(t, i);
        if (next < to && t[next].isSymbol(".") && !(before != npos && t[before].isSymbol(".")))
            names.insert(foldedName(t[i]));
    }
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

}  // namespace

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
            const size_t qualifier = dot == npos ? npos : prevSig(t, dot);
            if (qualifier == npos || !t[dot].isSymbol(".")) return false;
            const QString alias = foldedName(t[qualifier]);
            if (!optional.isEmpty() && optional != alias) return false;
            optional = alias;
        }
        if (!aliases.contains(optional)) return false;
        conditions[optional].push_back(k);
        QSet<QString> refs = qualifiers(t, parts[k].first, parts[k].second) & aliases;
        refs.remove(optional);
        needs[optional] += refs;
    }
    // Tables in their original order; an optional table waits for the tables it needs and
    // goes in once they are all in (the first listed of those ready first). Each placement
    // looks only at the tables waiting for it.
    QString text;
    QSet<QString> placed;
    QStringList order, originalOrder;
    for (const FromItem& it : items) originalOrder << it.alias;
    std::vector<size_t> unmet(items.size(), 0);
    QHash<QString, std::vector<size_t>> waitingFor;
    std::vector<size_t> waitingForAny;  // needing no table, but something to join to
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
    auto place = [&](size_t k) {
        const FromItem& it = items[k];
        order << it.alias;
        const QString itemText = trimmedText(t, it.range.first, it.range.second);
        if (!conditions.contains(it.alias)) {
            text += placed.isEmpty() ? itemText : QStringLiteral(" CROSS JOIN ") + itemText;
        } else {
            QStringList on;
            for (size_t c : conditions[it.alias]) on << withoutMarks(t, parts[c].first, parts[c].second);
            text += QStringLiteral(" LEFT JOIN %1 ON %2").arg(itemText, on.join(QStringLiteral(" AND ")));
        }
        if (placed.isEmpty())
            for (size_t w : waitingForAny) ready.push(w);
        placed.insert(it.alias);
        for (size_t w : waitingFor.take(it.alias))
            if (--unmet[w] == 0) ready.push(w);
    };
    for (size_t k = 0; k < items.size(); ++k) {
        const FromItem& it = items[k];
        if (conditions.contains(it.alias)) {
            const QSet<QString> missing = needs[it.alias] - placed;
            if (!missing.isEmpty() || placed.isEmpty()) {
                unmet[k] = size_t(missing.size());
                for (const QString& alias : missing) waitingFor[alias].push_back(k);
                if (missing.isEmpty()) waitingForAny.push_back(k);
                continue;
            }
        }
        place(k);
        while (!ready.empty()) {
            const size_t next = ready.top();
            ready.pop();
            place(next);
        }
    }
    if (size_t(order.size()) != items.size()) return false;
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

}  // namespace orbex::db::sql
