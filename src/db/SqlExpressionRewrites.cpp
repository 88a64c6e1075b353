// Rewrites of names and function forms that PostgreSQL with orafce spells differently.
#include "SqlRewritePasses.h"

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

// SEQ.NEXTVAL, SCHEMA.SEQ.CURRVAL -> nextval('schema.seq')
bool sequenceValue(Tokens& t, size_t& i)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() < 2 || n.size() > 3 || afterDot(t, i)) return false;
    const Token& last = t[n.parts.back()];
    if (!last.is("nextval") && !last.is("currval")) return false;
    DottedName seq = n;
    seq.parts.pop_back();
    const QString fn = last.text.toLower();
    i = splice(t, i, n.end, fn + u'(' + quoteLiteral(foldedDotted(t, seq)) + u')');
    return true;
}

// SCHEMA.PKG_X.ROUTINE[(args)] -> pkg_x.routine(args): packages are schemas of their own.
bool packageRoutine(Tokens& t, size_t& i)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() != 3 || afterDot(t, i) || t[n.parts[1]].kind != Kind::Name
        || !t[n.parts[1]].text.startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive))
        return false;
    DottedName routine = n;
    routine.parts.erase(routine.parts.begin());
    QString text = foldedDotted(t, routine);
    if (!isFollowedBy(t, n.end, "(")) text += QStringLiteral("()");
    i = splice(t, i, n.end, text);
    return true;
}

// ORBEX.DUAL -> dual (orafce's one-row table)
bool qualifiedDual(Tokens& t, size_t& i)
{
    const DottedName n = dottedNameAt(t, i);
    if (n.size() != 2 || afterDot(t, i) || !t[n.parts[1]].is("dual") || t[n.parts[0]].kind != Kind::Name)
        return false;
    const QString schema = t[n.parts[0]].text.toLower();
    if (!schema.startsWith(QLatin1String("orbex")) && schema != QLatin1String("sys") && schema != QLatin1String("public"))
        return false;
    i = splice(t, i, n.end, QStringLiteral("dual"));
    return true;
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
void listagg(Tokens& t, size_t& i)
{
    const size_t open = nextSig(t, i + 1);
    if (open >= t.size() || !t[open].isSymbol("(")) return;
    const size_t close = matchingClose(t, open);
    if (close == npos) return;
    const size_t within = nextSig(t, close + 1);
    const size_t group = nextSig(t, within + 1);
    const size_t wOpen = nextSig(t, group + 1);
    if (wOpen >= t.size() || !t[within].is("within") || !t[group].is("group") || !t[wOpen].isSymbol("("))
        return;
    const size_t wClose = matchingClose(t, wOpen);
    const size_t order = nextSig(t, wOpen + 1);
    if (wClose == npos || !t[order].is("order")) return;
    if (const size_t after = nextSig(t, wClose + 1); after < t.size() && t[after].is("over")) return;
    const auto args = splitTopLevel(t, open + 1, close, ",");
    if (args.size() > 2) return;
    const QString sep = args.size() == 2 ? trimmedText(t, args[1].first, args[1].second) : QStringLiteral("''");
    const QString text = QStringLiteral("string_agg((%1)::text, %2 %3)")
                             .arg(trimmedText(t, args[0].first, args[0].second), sep,
                                  trimmedText(t, order, wClose));
    i = splice(t, i, wClose + 1, text) - 1;
}

}  // namespace

void rewriteExpressions(Tokens& t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        if (tok.kind == Kind::QuotedName) {
            tok.text = foldedName(tok);
            continue;
        }
        if (tok.kind != Kind::Name) continue;
        size_t next = i;
        if (sequenceValue(t, next) || packageRoutine(t, next) || qualifiedDual(t, next)) {
            i = next - 1;
            continue;
        }
        const bool qualified = afterDot(t, i) || (i + 1 < t.size() && t[i + 1].isSymbol("."));
        if (!qualified && tok.is("sysdate") && !isFollowedBy(t, i + 1, "(")) {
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
        } else if (tok.is("substr") && !qualified) {
            substrFromZero(t, i);
        } else if (tok.is("listagg") && !qualified) {
            listagg(t, i);
        } else if (tok.text.contains(u'#')) {
            tok = Token{Kind::QuotedName, u'"' + tok.text.toLower() + u'"'};
        }
    }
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
