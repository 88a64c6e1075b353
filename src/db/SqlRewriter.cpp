#include "SqlRewriter.h"

#include "SqlRewritePasses.h"

#include "Errors.h"

namespace orbex::db::sql {
namespace {

// Significant tokens of the statement.
std::vector<size_t> significant(const Tokens& t)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].significant()) out.push_back(i);
    return out;
}

// SET ROLE r IDENTIFIED BY pw: roles come by membership here, so the statement only
// checks that the session's user holds the role. The password is dropped.
QString setRole(const Tokens& t, const std::vector<size_t>& sig)
{
    if (sig.size() < 5 || !t[sig[0]].is("set") || !t[sig[1]].is("role") || !t[sig[3]].is("identified")
        || !t[sig[4]].is("by"))
        return {};
    const Token& role = t[sig[2]];
    if (role.kind != Token::Kind::Name && role.kind != Token::Kind::QuotedName) return {};
    QString name = foldedName(role);
    if (role.kind == Token::Kind::QuotedName) name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    const QString body = QStringLiteral(
                             "BEGIN IF NOT pg_has_role(session_user, %1, 'MEMBER') THEN "
                             "RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = %2; END IF; END")
                             .arg(quoteLiteral(name), quoteLiteral(QStringLiteral("role \"%1\" not granted").arg(name.toUpper())));
    return QStringLiteral("DO ") + dollarQuoted(body);
}

// UPDATE DUAL SET DUMMY = DUMMY changes nothing: a one-row read keeps its row count.
QString updateDual(const Tokens& t, std::vector<size_t> sig)
{
    if (!sig.empty() && t[sig.back()].isSymbol(";")) sig.pop_back();
    if (sig.size() == 8 && t[sig[2]].isSymbol(".")) sig.erase(sig.begin() + 1, sig.begin() + 3);
    static const char* form[] = {"update", "dual", "set", "dummy", "=", "dummy"};
    if (sig.size() != 6) return {};
    for (size_t k = 0; k < 6; ++k)
        if (!t[sig[k]].is(form[k]) && !t[sig[k]].isSymbol(form[k])) return {};
    return QStringLiteral("SELECT dummy FROM dual");
}

}  // namespace

void rewriteStatementTokens(Tokens& t)
{
    rewriteStatementStart(t, 0);
    rewriteExpressions(t);
    rewriteQueryBlocks(t);
    rewriteDecode(t);
}

// The original server takes subqueries 255 levels deep. Deeper nesting is refused before
// any rewrite: the rewrite of each level reads the levels inside it.
constexpr int kMaxNesting = 255;

static void checkNesting(const Tokens& t)
{
    int depth = 0;
    for (const Token& tok : t) {
        if (tok.isSymbol(")")) --depth;
        else if (tok.isSymbol("(") && ++depth > kMaxNesting)
            throw Error(QStringLiteral("The statement nests parentheses more than %1 levels deep").arg(kMaxNesting));
    }
}

// A "--" comment on the last line gets its line break, so that nothing a rewrite adds after
// it can become part of the comment.
static Tokens tokenizeEnded(const QString& sql)
{
    Tokens t = tokenize(sql);
    checkNesting(t);
    if (!t.empty() && t.back().kind == Token::Kind::Comment && t.back().text.startsWith(QLatin1String("--"))
        && !t.back().text.endsWith(u'\n'))
        t.back().text += u'\n';
    return t;
}

static QString rewriteStatement(const QString& oracleSql, Tokens t)
{
    const auto sig = significant(t);
    if (QString s = setRole(t, sig); !s.isEmpty()) return s;
    if (QString s = updateDual(t, sig); !s.isEmpty()) return s;
    rewriteStatementTokens(t);
    QString out = join(t);
    // The line break added to a last comment goes again if nothing came after it.
    if (out.endsWith(u'\n') && !oracleSql.endsWith(u'\n')) out.chop(1);
    return out;
}

QString rewriteStatement(const QString& oracleSql) { return rewriteStatement(oracleSql, tokenizeEnded(oracleSql)); }

Plan rewrite(const QString& oracleSql, const QHash<QString, DataType>& paramTypes)
{
    Tokens t = tokenizeEnded(oracleSql);
    const size_t first = nextSig(t, 0);
    if (first < t.size() && (t[first].is("begin") || t[first].is("declare")))
        return rewriteBlock(std::move(t), first, paramTypes);
    return Plan{{Step{Step::Kind::Statement, rewriteStatement(oracleSql, std::move(t))}}, false};
}

}  // namespace orbex::db::sql
