// Finding the clauses of a SELECT in its tokens.
#include "SqlQueryBlock.h"

#include <algorithm>
#include <optional>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

// Only asked about tokens at the block's own depth, so a UNION inside a subquery does not end the
// outer SELECT.
bool endsQueryBlock(const Token& tok)
{
    return tok.isSymbol(";") || isAnyOf(tok, {"union", "minus", "except", "intersect"});
}

size_t fromEnd(const QueryBlock& b)
{
    // Listed in the order SQL writes the clauses, so the first one present after FROM is the
    // nearest. With none, the list runs to the block's end.
    for (size_t c : {b.where, b.groupBy, b.having, b.orderBy, b.forUpdate})
        if (c != npos && c > b.from) return c;
    return b.end;
}

}  // namespace

// Positions hold only until the tokens are next edited; callers scan again from the same SELECT
// after a rewrite.
QueryBlock scanBlock(const Tokens& t, size_t select)
{
    QueryBlock b;
    b.select = select;
    int depth = 0;
    size_t i = select + 1;
    for (; i < t.size(); ++i) {
        const Token& tok = t[i];
        // A ")" that takes the depth below zero closes the parenthesis around this SELECT, so
        // `end` is the index of that ")".
        if (tok.isSymbol("(")) ++depth;
        else if (tok.isSymbol(")") && --depth < 0) break;
        if (depth != 0 || !tok.significant()) continue;
        if (endsQueryBlock(tok)) {
            b.setOperand = !tok.isSymbol(";");
            break;
        }
        // The first FROM wins: the one in a later "IS DISTINCT FROM" falls through to the
        // `continue` and does not cut the WHERE clause short.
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
    // The last operand of a UNION has no set operator after it, so the token before its SELECT is
    // checked too; "all" covers UNION ALL.
    if (const size_t p = prevSig(t, select); p != npos && isAnyOf(t[p], {"union", "all", "minus", "except", "intersect"}))
        b.setOperand = true;
    return b;
}

namespace {

// The entry [from, to) of a FROM list; nullopt when it cannot be read. `close` is set to the
// ")" of a subquery that has no alias.
std::optional<FromItem> fromItem(const Tokens& t, size_t from, size_t to, size_t& close)
{
    FromItem item{{from, to}, nextSig(t, from), {}, {}, false};
    if (item.core >= to) return std::nullopt;
    for (size_t k = item.core; k < to; ++k)
        if (t[k].is("join")) item.joined = true;
    size_t after;
    if (t[item.core].isSymbol("(")) {
        close = matchingClose(t, item.core);
        if (close == npos || close >= to) return std::nullopt;
        after = nextSig(t, close + 1);
        // Something follows the subquery, so no alias is to be inserted.
        if (after < to) close = npos;
    } else {
        const DottedName n = dottedNameAt(t, item.core);
        if (n.size() == 0) return std::nullopt;
        // Without an alias a table goes by the last part of its name: HR.EMP is referred to as
        // EMP.
        item.alias = foldedName(t[n.parts.back()]);
        item.aliasText = t[n.parts.back()].text;
        after = nextSig(t, n.end);
    }
    if (after < to && t[after].is("as")) after = nextSig(t, after + 1);
    // In a joined entry the next name may be LEFT or JOIN, not an alias.
    if (after < to && (t[after].kind == Kind::Name || t[after].kind == Kind::QuotedName) && !item.joined) {
        item.alias = foldedName(t[after]);
        item.aliasText = t[after].text;
    }
    return item;
}

}  // namespace

// May insert tokens, so positions the caller took earlier after the FROM keyword can be stale; `b`
// is refreshed. The counter is shared by reference to keep generated names distinct between
// blocks.
std::vector<FromItem> fromItems(Tokens& t, QueryBlock& b, int& aliasCounter)
{
    std::vector<FromItem> items;
    if (b.from == npos) return items;
    std::vector<Edit> aliases;  // for subqueries without one, up to the first entry not read
    bool readable = true;
    for (auto [from, to] : splitTopLevel(t, b.from + 1, fromEnd(b), ",")) {
        size_t close = npos;
        const std::optional<FromItem> item = fromItem(t, from, to, close);
        if (!item) {
            readable = false;
            break;
        }
        if (close != npos) aliases.push_back({close + 1, close + 1, QStringLiteral(" orbex_sq%1 ").arg(++aliasCounter)});
        items.push_back(*item);
    }
    if (!aliases.empty()) {
        // All at once, then the list is read again.
        spliceAll(t, aliases);
        // The inserts lie after the SELECT keyword, so its position still holds. The second
        // reading finds an alias on each of these subqueries and inserts nothing for them.
        b = scanBlock(t, b.select);
        return fromItems(t, b, aliasCounter);
    }
    if (!readable) return {};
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
            // The first AND after BETWEEN belongs to it: "a BETWEEN 1 AND 5 AND b = 2" gives two
            // conjuncts, not three.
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
    // `drop` holds indexes into `parts`, which must come from the same unedited tokens; a repeated
    // index does no harm.
    std::vector<bool> dropped(parts.size(), false);
    for (size_t k : drop) dropped[k] = true;
    QString text;
    bool any = false;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (dropped[k]) {
            for (size_t i = parts[k].first; i < parts[k].second; ++i)
                if (t[i].kind == Kind::Comment) text += u' ' + t[i].text + u' ';
            continue;
        }
        if (any) text += QStringLiteral("AND");
        text += join(t, parts[k].first, parts[k].second);
        any = true;
    }
    // Kept conjuncts bring their own spacing: dropping the first of " a = 1 " and " b = 2 " gives
    // "WHERE b = 2 ". If none is kept, the keyword goes as well.
    splice(t, b.where, b.whereEnd, (any ? QStringLiteral("WHERE") : QStringLiteral(" ")) + text);
}

}  // namespace orbex::db::sql
