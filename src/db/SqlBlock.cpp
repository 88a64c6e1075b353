// Anonymous blocks. A block of plain statements and routine calls becomes one step per
// statement (COMMIT and ROLLBACK end the transaction), run all-or-nothing by the executor.
// A block with declarations or control flow runs on the server as a DO block.
//
// Bind values reach DO blocks through transaction-local settings (one set_config step per
// parameter, read back with its declared type), so no value ever becomes SQL text.
//
// A routine called as a statement is a procedure on the original server; the stand-in may
// define it as a function (whose result is then dropped). Which one it is shows only in the
// catalog, so the call runs in a DO block that asks the catalog and uses CALL or PERFORM.
#include "SqlRewritePasses.h"

#include <optional>

namespace orbex::db::sql {
namespace {

using Kind = Token::Kind;

// Index of the block's final END (npos when the text does not end with END [;] [/]).
size_t finalEnd(const Tokens& t)
{
    size_t e = prevSig(t, t.size());
    while (e != npos && (t[e].isSymbol(";") || t[e].isSymbol("/"))) e = prevSig(t, e);
    return e != npos && t[e].is("end") ? e : npos;
}

Tokens slice(const Tokens& t, size_t from, size_t to)
{
    return Tokens(t.begin() + qsizetype(from), t.begin() + qsizetype(to));
}

QString castFor(DataType type)
{
    switch (type) {
    case DataType::Float:
    case DataType::Integer: return QStringLiteral("numeric");
    case DataType::Date:
    case DataType::DateTime: return QStringLiteral("oracle.date");
    case DataType::Blob: return QStringLiteral("bytea");
    case DataType::Boolean: return QStringLiteral("boolean");
    default: return QStringLiteral("text");
    }
}

// Replaces each ":name" of `t` by a typed read of a transaction-local setting and adds the
// steps that set them from the bound values.
void bindThroughSettings(Tokens& t, Plan& plan, const QHash<QString, DataType>& paramTypes)
{
    QStringList names;
    for (Token& tok : t) {
        if (tok.kind != Kind::Param) continue;
        const QString name = tok.text.mid(1).toUpper();
        qsizetype index = names.indexOf(name);
        if (index < 0) {
            index = names.size();
            names << name;
            plan.steps.push_back({Step::Kind::Statement,
                                  QStringLiteral("SELECT set_config('orbex_bind.p%1', CAST(%2 AS text), true)")
                                      .arg(index + 1)
                                      .arg(tok.text)});
        }
        tok.text = QStringLiteral("nullif(current_setting('orbex_bind.p%1', true), '')::%2")
                       .arg(index + 1)
                       .arg(castFor(paramTypes.value(name, DataType::Unknown)));
    }
}

// A name part as the catalog stores it.
QString catalogName(const Token& tok)
{
    QString n = foldedName(tok);
    if (tok.kind == Kind::QuotedName) n = n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return n;
}

// The statement `name[(args)]` in [from, to) as PL/pgSQL that calls a procedure with CALL
// and a function with PERFORM; empty when the range is not a call.
QString dispatchedCall(const Tokens& t, size_t from, size_t to)
{
    const size_t first = nextSig(t, from);
    DottedName n = dottedNameAt(t, first);
    if (n.size() == 0 || n.size() > 3 || n.end > to) return {};
    size_t after = nextSig(t, n.end);
    QString args = QStringLiteral("()");
    if (after < to && t[after].isSymbol("(")) {
        const size_t close = matchingClose(t, after);
        if (close == npos || close >= to) return {};
        args = join(t, after, close + 1);
        after = nextSig(t, close + 1);
    }
    if (after < to) return {};
    if (n.size() == 3) n.parts.erase(n.parts.begin());  // SCHEMA.PKG_X.R lives in schema pkg_x
    const QString routine = quoteLiteral(catalogName(t[n.parts.back()]));
    const QString schemaTest = n.size() == 2
        ? QStringLiteral("pronamespace = to_regnamespace(%1)").arg(quoteLiteral(catalogName(t[n.parts[0]])))
        : QStringLiteral("pronamespace::regnamespace::text = ANY (current_schemas(true))");
    const QString call = foldedDotted(t, n) + args;
    return QStringLiteral("IF EXISTS (SELECT FROM pg_proc WHERE proname = %1 AND %2 AND prokind = 'p') "
                          "THEN CALL %3; ELSE PERFORM %3; END IF;")
        .arg(routine, schemaTest, call);
}

// RAISE_APPLICATION_ERROR(code, message) as PL/pgSQL's RAISE with the message as given.
QString raisedError(const Tokens& t, size_t open)
{
    const size_t close = matchingClose(t, open);
    if (close == npos) return {};
    const auto args = splitTopLevel(t, open + 1, close, ",");
    if (args.size() < 2) return {};
    return QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = %1;")
        .arg(trimmedText(t, args[1].first, args[1].second));
}

bool startsStatement(const Tokens& t, size_t i)
{
    const size_t p = prevSig(t, i);
    return p == npos || t[p].isSymbol(";") || isAnyOf(t[p], {"begin", "then", "else", "loop", "exception"});
}

// Routine calls inside procedural code.
void callsInBody(Tokens& t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isName() || !startsStatement(t, i)) continue;
        const DottedName n = dottedNameAt(t, i);
        const size_t after = nextSig(t, n.end);
        const bool withArgs = after < t.size() && t[after].isSymbol("(");
        if (n.size() < 2 && (!withArgs || isAnyOf(t[i], {"if", "elsif", "while", "return", "exit", "raise", "open",
                                                          "fetch", "close", "execute", "perform", "for", "case",
                                                          "when", "loop", "select", "insert", "update", "delete"})))
            continue;
        size_t end = withArgs ? matchingClose(t, after) : n.end;
        if (end == npos) continue;
        end = nextSig(t, end + (withArgs ? 1 : 0));
        if (end >= t.size() || !t[end].isSymbol(";")) continue;
        const QString call = t[i].is("raise_application_error") && withArgs ? raisedError(t, after) : dispatchedCall(t, i, end);
        if (!call.isEmpty()) i = splice(t, i, end + 1, call) - 1;
    }
}

std::optional<Plan> plainBlock(const Tokens& t, size_t begin, size_t end, const QHash<QString, DataType>& paramTypes)
{
    Plan plan;
    for (auto [from, to] : splitTopLevel(t, begin + 1, end, ";")) {
        const size_t first = nextSig(t, from);
        if (first >= to) continue;
        for (size_t i = first; i < to; ++i)
            if (t[i].isSymbol(":=")) return std::nullopt;
        const size_t second = nextSig(t, first + 1);
        const bool alone = second >= to;
        const Token& head = t[first];
        if (head.is("commit") && (alone || (t[second].is("work") && nextSig(t, second + 1) >= to))) {
            plan.steps.push_back({Step::Kind::Commit, {}});
        } else if (head.is("rollback") && alone) {
            plan.steps.push_back({Step::Kind::Rollback, {}});
        } else if (head.is("null") && alone) {
            continue;
        } else if (isAnyOf(head, {"insert", "update", "delete"})) {
            Tokens s = slice(t, from, to);
            rewriteStatementTokens(s);
            plan.steps.push_back({Step::Kind::Statement, trimmedText(s, 0, s.size())});
        } else if (isAnyOf(head, {"begin", "declare", "if", "loop", "while", "for", "exception", "select", "raise",
                                  "return", "exit", "goto", "open", "fetch", "close", "execute", "case",
                                  "raise_application_error"})) {
            return std::nullopt;
        } else {
            Tokens s = slice(t, from, to);
            const QString call = dispatchedCall(s, 0, s.size());
            if (call.isEmpty()) return std::nullopt;
            Tokens body = tokenize(QStringLiteral("BEGIN ") + call + QStringLiteral(" END"));
            bindThroughSettings(body, plan, paramTypes);
            rewriteExpressions(body);
            plan.steps.push_back({Step::Kind::Statement, QStringLiteral("DO ") + dollarQuoted(join(body))});
        }
    }
    plan.block = plan.steps.size() > 1;
    return plan;
}

// PL/SQL declares the record of a query FOR loop by itself; PL/pgSQL wants it declared.
void declareLoopRecords(Tokens& t, size_t first)
{
    QStringList records;
    for (size_t i = first; i < t.size(); ++i) {
        if (!t[i].is("for")) continue;
        const size_t name = nextSig(t, i + 1);
        const size_t in = name < t.size() ? nextSig(t, name + 1) : t.size();
        size_t query = in < t.size() ? nextSig(t, in + 1) : t.size();
        if (in >= t.size() || !t[name].isName() || !t[in].is("in")) continue;
        if (query < t.size() && t[query].isSymbol("(")) query = nextSig(t, query + 1);
        if (query < t.size() && t[query].is("select") && !records.contains(t[name].text, Qt::CaseInsensitive))
            records << t[name].text;
    }
    if (records.isEmpty()) return;
    const QString declarations = records.join(QStringLiteral(" record; ")) + QStringLiteral(" record; ");
    if (t[first].is("declare")) splice(t, first + 1, first + 1, u' ' + declarations);
    else splice(t, first, first, QStringLiteral("DECLARE ") + declarations);
}

Plan proceduralBlock(Tokens t, size_t first, const QHash<QString, DataType>& paramTypes)
{
    declareLoopRecords(t, first);
    Plan plan;
    bindThroughSettings(t, plan, paramTypes);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].is("number")) t[i].text = QStringLiteral("numeric");
        // EXECUTE IMMEDIATE is PL/pgSQL's EXECUTE.
        if (t[i].is("immediate") && prevSig(t, i) != npos && t[prevSig(t, i)].is("execute")) t[i].text.clear();
    }
    callsInBody(t);
    rewriteExpressions(t);
    rewriteQueryBlocks(t);
    rewriteDecode(t);
    for (size_t i = first; i < t.size(); ++i)
        if (t[i].is("delete") && startsStatement(t, i)) rewriteStatementStart(t, i);
    plan.steps.push_back({Step::Kind::Statement, QStringLiteral("DO ") + dollarQuoted(join(t, first))});
    plan.block = plan.steps.size() > 1;
    return plan;
}

}  // namespace

QString dollarQuoted(const QString& body)
{
    QString tag = QStringLiteral("$orbex$");
    for (int n = 1; body.contains(tag); ++n) tag = QStringLiteral("$orbex%1$").arg(n);
    return tag + body + tag;
}

Plan rewriteBlock(Tokens t, size_t first, const QHash<QString, DataType>& paramTypes)
{
    const size_t end = finalEnd(t);
    if (end == npos) return Plan{{Step{Step::Kind::Statement, join(t)}}, false};
    if (t[first].is("begin"))
        if (auto plan = plainBlock(t, first, end, paramTypes)) return *plan;
    return proceduralBlock(std::move(t), first, paramTypes);
}

}  // namespace orbex::db::sql
