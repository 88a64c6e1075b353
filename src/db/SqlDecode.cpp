// DECODE(e, s1, r1, s2, r2, ..., [d]) as a CASE expression. The original compares e with each
// search value after converting it, and takes Null as equal to Null; a CASE does both for
// values of any type (a NUMBER against integer literals, a COUNT, a text) and any length.
#include "SqlRewritePasses.h"

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

bool isDecodeAt(const Tokens& t, size_t i)
{
    if (t[i].kind != Kind::Name || !t[i].is("decode")) return false;
    const size_t before = prevSig(t, i), open = nextSig(t, i + 1);
    if (before != npos && t[before].isSymbol(".")) return false;  // a routine of some schema
    return open < t.size() && t[open].isSymbol("(");
}

// A search value that is never Null: a text or a number written in the statement.
bool isPlainLiteral(const Tokens& t, size_t from, size_t to)
{
    size_t i = nextSig(t, from);
    if (i < to && (t[i].isSymbol("-") || t[i].isSymbol("+"))) {
        i = nextSig(t, i + 1);
        if (i >= to || t[i].kind != Kind::Number) return false;
    }
    if (i >= to || (t[i].kind != Kind::Number && t[i].kind != Kind::String)) return false;
    // '' is Null on the original server.
    if (t[i].kind == Kind::String && t[i].text == QLatin1String("''")) return false;
    return nextSig(t, i + 1) >= to;
}

// NULL, or '' (which the original reads as Null).
bool isNullWord(const Tokens& t, size_t from, size_t to)
{
    const size_t i = nextSig(t, from);
    return i < to && (t[i].is("null") || (t[i].kind == Kind::String && t[i].text == QLatin1String("''")))
           && nextSig(t, i + 1) >= to;
}

QString rendered(const Tokens& t, size_t from, size_t to);

// The CASE for the DECODE at `at`; `end` receives the index after its ")". Empty when the call
// is not one DECODE can mean (fewer than three arguments): it is left to the server.
QString decodeCase(const Tokens& t, size_t at, size_t& end)
{
    const size_t open = nextSig(t, at + 1), close = matchingClose(t, open);
    if (close == npos) return {};
    const auto args = splitTopLevel(t, open + 1, close, ",");
    if (args.size() < 3) return {};
    end = close + 1;
    const QString subject = u'(' + rendered(t, args[0].first, args[0].second).trimmed() + u')';
    const size_t pairs = (args.size() - 1) / 2;
    bool simple = true;
    for (size_t p = 0; p < pairs; ++p)
        simple = simple && isPlainLiteral(t, args[1 + 2 * p].first, args[1 + 2 * p].second);

    // Literal search values compare once with e (evaluated once); a Null or a value only known
    // when the statement runs (a parameter, a column) is compared Null-safe, e repeated.
    QString out = simple ? QStringLiteral("CASE ") + subject : QStringLiteral("CASE");
    for (size_t p = 0; p < pairs; ++p) {
        const auto& search = args[1 + 2 * p];
        const auto& result = args[2 + 2 * p];
        const QString value = u'(' + rendered(t, search.first, search.second).trimmed() + u')';
        out += QStringLiteral(" WHEN ");
        if (simple)
            out += value;
        else if (isNullWord(t, search.first, search.second))
            out += subject + QStringLiteral(" IS NULL");
        else
            out += subject + QStringLiteral(" IS NOT DISTINCT FROM ") + value;
        out += QStringLiteral(" THEN (") + rendered(t, result.first, result.second).trimmed() + u')';
    }
    if (args.size() % 2 == 0)
        out += QStringLiteral(" ELSE (") + rendered(t, args.back().first, args.back().second).trimmed() + u')';
    return out + QStringLiteral(" END");
}

// The text of [from, to) with every DECODE in it written as a CASE.
QString rendered(const Tokens& t, size_t from, size_t to)
{
    QString out;
    for (size_t i = from; i < to; ++i) {
        size_t end = 0;
        if (isDecodeAt(t, i)) {
            const QString text = decodeCase(t, i, end);
            if (!text.isEmpty()) {
                out += text;
                i = end - 1;
                continue;
            }
        }
        out += t[i].text;
    }
    return out;
}

// Whether the DECODE at [at, end) is a whole item of a select list without an alias: the
// column keeps the name DECODE it has on the original server (not CASE).
bool unnamedSelectItem(const Tokens& t, size_t at, size_t end)
{
    const size_t before = prevSig(t, at), after = nextSig(t, end);
    if (before == npos || !(t[before].isSymbol(",") || isAnyOf(t[before], {"select", "distinct", "all", "unique"})))
        return false;
    if (after < t.size() && !t[after].isSymbol(",") && !t[after].isSymbol(")") && !t[after].isSymbol(";")
        && !isAnyOf(t[after], {"from", "into", "union", "minus", "except", "intersect"}))
        return false;
    // The clause it stands in: the nearest keyword before it at its own depth.
    int depth = 0;
    for (size_t i = before + 1; i-- > 0;) {
        if (t[i].isSymbol(")")) ++depth;
        else if (t[i].isSymbol("(")) {
            if (--depth < 0) return false;  // an argument list, a subquery's start
        } else if (depth == 0 && t[i].kind == Kind::Name
                   && isAnyOf(t[i], {"select", "from", "where", "by", "having", "on", "set", "values", "when",
                                     "then", "else", "and", "or", "in", "using", "returning"})) {
            return t[i].is("select");
        }
    }
    return false;
}

}  // namespace

void rewriteDecode(Tokens& t)
{
    std::vector<Edit> edits;
    for (size_t i = 0; i < t.size(); ++i) {
        size_t end = 0;
        if (!isDecodeAt(t, i)) continue;
        const QString text = decodeCase(t, i, end);
        if (text.isEmpty()) continue;
        edits.push_back({i, end, unnamedSelectItem(t, i, end) ? text + QStringLiteral(" AS decode") : text});
        i = end - 1;
    }
    if (!edits.empty()) spliceAll(t, edits);
}

}  // namespace orbex::db::sql
