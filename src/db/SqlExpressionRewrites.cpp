// Rewrites of names and function forms that PostgreSQL with orafce spells differently.
#include "SqlRewritePasses.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <queue>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

bool afterDot(const Tokens& t, size_t i)
{
    const size_t p = prevSig(t, i);
    return p != npos && t[p].isSymbol(".");
}

bool isFollowedBy(const Tokens& t, size_t end, const char* symbol)
{
    const size_t n = nextSig(t, end);
    return n < t.size() && t[n].isSymbol(symbol);
}

// Names the statement gives its tables and subqueries: NAME or ALIAS after a name or ")"
// (FROM T, T A, (...) A), and the two-part names of tables (FROM SCHEMA.T). A dotted name
// that starts with one of them is a column, not a sequence or a package routine.
struct Relations {
    QSet<QString> names;
    QSet<QString> qualified;
};

Relations relationsOf(const Tokens& t)
{
    Relations r;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Name && t[i].kind != Kind::QuotedName) continue;
        if (afterDot(t, i)) continue;
        const DottedName n = dottedNameAt(t, i);
        const size_t before = prevSig(t, i), after = nextSig(t, n.end);
        const bool relationPlace = before != npos && (t[before].kind == Kind::Name || t[before].kind == Kind::QuotedName
                                                      || t[before].isSymbol(")"));
        const bool used = after < t.size() && (t[after].isSymbol("(") || t[after].isSymbol("."));
        if (relationPlace && !used) {
            // A table is also known by its own name.
            r.names.insert(foldedName(t[n.parts.back()]));
            if (n.size() == 2) r.qualified.insert(foldedDotted(t, n));
        }
        i = n.end - 1;
    }
    return r;
}

QString firstParts(const Tokens& t, const DottedName& n, size_t count)
{
    DottedName head = n;
    head.parts.resize(count);
    return foldedDotted(t, head);
}

// Tokens [at, end) to be replaced by the tokens of `text`.
struct Replacement {
    size_t end;
    QString text;
};
using Found = std::optional<Replacement>;

// SEQ.NEXTVAL, SCHEMA.SEQ.CURRVAL -> nextval('schema.seq')
Found sequenceValue(const Tokens& t, size_t i, const Relations& relations)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() < 2 || n.size() > 3 || afterDot(t, i)) return std::nullopt;
    if (n.size() == 2 ? relations.names.contains(firstParts(t, n, 1)) : relations.qualified.contains(firstParts(t, n, 2)))
        return std::nullopt;
    const Token& last = t[n.parts.back()];
    if (!last.is("nextval") && !last.is("currval")) return std::nullopt;
    DottedName seq = n;
    seq.parts.pop_back();
    const QString fn = last.text.toLower();
    return Replacement{n.end, fn + u'(' + quoteLiteral(foldedDotted(t, seq)) + u')'};
}

// SCHEMA.PKG_X.ROUTINE[(args)] -> pkg_x.routine(args): packages are schemas of their own.
Found packageRoutine(const Tokens& t, size_t i, const Relations& relations)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() != 3 || afterDot(t, i) || t[n.parts[1]].kind != Kind::Name
        || !t[n.parts[1]].text.startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive)
        || relations.qualified.contains(firstParts(t, n, 2)))
        return std::nullopt;
    DottedName routine = n;
    routine.parts.erase(routine.parts.begin());
    QString text = foldedDotted(t, routine);
    if (!isFollowedBy(t, n.end, "(")) text += QStringLiteral("()");
    return Replacement{n.end, text};
}

// ORBEX.DUAL -> dual (orafce's one-row table)
Found qualifiedDual(const Tokens& t, size_t i)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() != 2 || afterDot(t, i) || !t[n.parts[1]].is("dual") || t[n.parts[0]].kind != Kind::Name)
        return std::nullopt;
    const QString schema = t[n.parts[0]].text.toLower();
    if (!schema.startsWith(QLatin1String("orbex")) && schema != QLatin1String("sys") && schema != QLatin1String("public"))
        return std::nullopt;
    return Replacement{n.end, QStringLiteral("dual")};
}

// SUBSTR(x, 0, n): the original counts position 0 as 1.
void substrFromZero(Tokens& t, size_t i)
{
    const size_t open = nextSig(t, i + 1);
    if (open >= t.size() || !t[open].isSymbol("(")) return;
    const size_t close = matchingClose(t, open);
    if (close == npos) return;
    const auto args = splitTopLevel(t, open + 1, close, ",");
    if (args.size() < 2) return;
    const size_t a = nextSig(t, args[1].first);
    if (a < args[1].second && t[a].kind == Kind::Number && t[a].text == QLatin1String("0")
        && nextSig(t, a + 1) >= args[1].second)
        t[a].text = QStringLiteral("1");
}

// LISTAGG(x, sep) WITHIN GROUP (ORDER BY ...) -> string_agg((x)::text, sep ORDER BY ...)
Found listagg(const Tokens& t, size_t i)
{
    const size_t open = nextSig(t, i + 1);
    if (open >= t.size() || !t[open].isSymbol("(")) return std::nullopt;
    const size_t close = matchingClose(t, open);
    if (close == npos) return std::nullopt;
    const size_t within = nextSig(t, close + 1);
    const size_t group = nextSig(t, within + 1);
    const size_t wOpen = nextSig(t, group + 1);
    if (wOpen >= t.size() || !t[within].is("within") || !t[group].is("group") || !t[wOpen].isSymbol("("))
        return std::nullopt;
    const size_t wClose = matchingClose(t, wOpen);
    const size_t order = nextSig(t, wOpen + 1);
    if (wClose == npos || !t[order].is("order")) return std::nullopt;
    if (const size_t after = nextSig(t, wClose + 1); after < t.size() && t[after].is("over")) return std::nullopt;
    const auto args = splitTopLevel(t, open + 1, close, ",");
    if (args.size() > 2) return std::nullopt;
    const QString sep = args.size() == 2 ? trimmedText(t, args[1].first, args[1].second) : QStringLiteral("''");
    const QString text = QStringLiteral("string_agg((%1)::text, %2 %3)")
                             .arg(trimmedText(t, args[0].first, args[0].second), sep,
                                  trimmedText(t, order, wClose));
    return Replacement{wClose + 1, text};
}

// A text literal that reads the same whatever the session's standard_conforming_strings:
// q'[...]' quoting becomes a plain literal, and a literal holding a backslash becomes an
// E'...' literal with the backslash doubled (the original takes a backslash as itself).
void textLiteral(Token& tok)
{
    QString text = tok.text;
    if (text.startsWith(u'q', Qt::CaseInsensitive)) {
        if (text.size() < 5) return;  // unterminated: the server reports it
        text = quoteLiteral(text.mid(3, text.size() - 5));
    }
    if (text.startsWith(u'\'') && text.contains(u'\\'))
        text = QStringLiteral("E") + text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    tok.text = text;
}

// FROM TABLE(SCHEMA.PKG.ROUTINE(args)): the original's way of reading a set-returning
// routine; the routine stands in FROM by itself here.
void tableRoutine(Tokens& t, size_t i)
{
    const size_t before = prevSig(t, i), open = nextSig(t, i + 1);
    if (before == npos || !(t[before].is("from") || t[before].is("join") || t[before].isSymbol(","))) return;
    if (open >= t.size() || !t[open].isSymbol("(")) return;
    const size_t close = matchingClose(t, open);
    const DottedName routine = dottedNameAt(t, nextSig(t, open + 1));
    const size_t args = routine.size() == 0 ? npos : nextSig(t, routine.end);
    if (close == npos || args >= t.size() || !t[args].isSymbol("(")) return;
    const size_t argsClose = matchingClose(t, args);
    if (argsClose == npos || nextSig(t, argsClose + 1) != close) return;
    for (size_t k : {i, open, close}) t[k] = Token{Kind::Space, QStringLiteral(" ")};
}

bool isAnySymbol(const Token& tok, std::initializer_list<const char*> symbols)
{
    return std::any_of(symbols.begin(), symbols.end(), [&](const char* s) { return tok.isSymbol(s); });
}

// One past the pattern of the LIKE at `like`, when it takes no ESCAPE clause: operands
// (texts, numbers, parameters, names, calls, parentheses, with casts) joined by "||" or
// arithmetic, followed by what ends an expression. npos for any other form, left as it is.
size_t likePatternEnd(const Tokens& t, size_t like)
{
    for (size_t i = nextSig(t, like + 1); i < t.size();) {
        while (i < t.size() && isAnySymbol(t[i], {"-", "+"})) i = nextSig(t, i + 1);
        if (i >= t.size()) return npos;
        size_t end;
        if (t[i].kind == Kind::String || t[i].kind == Kind::Number || t[i].kind == Kind::Param) {
            end = i + 1;
        } else if (t[i].isSymbol("(")) {
            end = matchingClose(t, i);
            if (end == npos) return npos;
            ++end;
        } else if ((t[i].kind == Kind::Name && !isAnyOf(t[i], {"case", "select", "not", "exists"}))
                   || t[i].kind == Kind::QuotedName) {
            end = dottedNameAt(t, i).end;
            if (isFollowedBy(t, end, "(")) {
                end = matchingClose(t, nextSig(t, end));
                if (end == npos) return npos;
                ++end;
            }
        } else {
            return npos;
        }
        size_t next = nextSig(t, end);
        while (next < t.size() && t[next].isSymbol("::")) {
            end = dottedNameAt(t, nextSig(t, next + 1)).end;
            if (end <= next) return npos;
            next = nextSig(t, end);
        }
        if (next < t.size() && isAnySymbol(t[next], {"||", "+", "-", "*", "/"})) {
            i = nextSig(t, next + 1);
            continue;
        }
        if (next >= t.size() || isAnySymbol(t[next], {")", ",", ";", "=", "<", ">", "<=", ">=", "<>", "!="})
            || isAnyOf(t[next], {"and", "or", "then", "when", "else", "end", "is", "order", "group", "having", "union",
                                 "minus", "except", "intersect", "for", "from", "where", "into", "returning", "loop"}))
            return end;
        return npos;
    }
    return npos;
}

}  // namespace

// One pass from left to right into a new token list, so a long statement costs its length.
void rewriteExpressions(Tokens& t)
{
    const Relations relations = relationsOf(t);
    Tokens out;
    out.reserve(t.size());
    // Where an ESCAPE clause goes, nearest first.
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> escapes;
    for (size_t i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        Found found;
        if (tok.kind == Kind::String) {
            textLiteral(tok);
        } else if (tok.kind == Kind::QuotedName) {
            tok.text = foldedName(tok);
        } else if (tok.kind == Kind::Name) {
            found = sequenceValue(t, i, relations);
            if (!found) found = packageRoutine(t, i, relations);
            if (!found) found = qualifiedDual(t, i);
            const bool qualified = afterDot(t, i) || isFollowedBy(t, i + 1, ".");
            if (found) {
            } else if (!qualified && tok.is("sysdate") && !isFollowedBy(t, i + 1, "(")) {
                tok.text = QStringLiteral("sysdate()");
            } else if (!qualified && tok.is("systimestamp")) {
                tok.text = QStringLiteral("current_timestamp");
            } else if (!qualified && tok.is("user") && !isFollowedBy(t, i + 1, "(")
                       && !(prevSig(t, i) != npos && isAnyOf(t[prevSig(t, i)], {"as", "role", "alter", "create", "drop"}))) {
                // The catalog reports user names in upper case, as the original does.
                tok.text = QStringLiteral("upper(session_user)");
            } else if (!qualified && tok.is("minus")) {
                const size_t n = nextSig(t, i + 1);
                if (n < t.size() && (t[n].is("select") || t[n].isSymbol("("))) tok.text = QStringLiteral("EXCEPT");
            } else if (tok.is("table") && !qualified) {
                tableRoutine(t, i);
            } else if (tok.is("substr") && !qualified) {
                substrFromZero(t, i);
            } else if (tok.is("listagg") && !qualified) {
                found = listagg(t, i);
            } else if (tok.is("like") && !qualified) {
                // The original's LIKE has no escape character: a backslash matches itself.
                if (const size_t end = likePatternEnd(t, i); end != npos) escapes.push(end);
            } else if (tok.text.contains(u'#')) {
                tok = Token{Kind::QuotedName, u'"' + tok.text.toLower() + u'"'};
            }
        }
        if (!found) {
            out.push_back(t[i]);  // a copy: later tokens still look back at this one
        } else {
            // The replacement's own names are done: it is taken as it is.
            for (Token& r : tokenize(found->text)) out.push_back(std::move(r));
            i = found->end - 1;
        }
        for (; !escapes.empty() && escapes.top() <= i + 1; escapes.pop())
            for (Token& r : tokenize(QStringLiteral(" ESCAPE ''"))) out.push_back(std::move(r));
    }
    t = std::move(out);
}

// UPDATE t A SET A.X = ..., A.Y = ...: PostgreSQL takes only the column name on the left of
// an assignment, so the qualifier goes (the right-hand sides keep theirs).
void unqualifySetTargets(Tokens& t, size_t update)
{
    size_t set = npos;
    int depth = 0;
    for (size_t i = update + 1; i < t.size(); ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].is("set")) {
            set = i;
            break;
        }
    }
    if (set == npos) return;
    size_t end = t.size();
    depth = 0;
    for (size_t i = set + 1; i < t.size(); ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && (isAnyOf(t[i], {"where", "returning"}) || t[i].isSymbol(";"))) {
            end = i;
            break;
        }
    }
    const auto assignments = splitTopLevel(t, set + 1, end, ",");
    // From the last one, so earlier positions stay valid while tokens go.
    for (auto it = assignments.rbegin(); it != assignments.rend(); ++it) {
        const size_t target = nextSig(t, it->first);
        const DottedName name = dottedNameAt(t, target);
        const size_t after = nextSig(t, name.end);
        if (name.size() == 2 && after < it->second && t[after].isSymbol("="))
            splice(t, name.parts[0], name.parts[1], QString());
    }
}

void rewriteStatementStart(Tokens& t, size_t start)
{
    const size_t first = nextSig(t, start);
    if (first < t.size() && t[first].is("update")) unqualifySetTargets(t, first);
    if (first >= t.size() || !t[first].is("delete")) return;
    const size_t target = nextSig(t, first + 1);
    if (target < t.size() && t[target].kind != Kind::Symbol && !t[target].is("from"))
        splice(t, target, target, QStringLiteral("FROM "));
}

}  // namespace orbex::db::sql
