/*
 * Cuts an UPDATE into head, assignments, condition and tail by token position, so that it can be
 * put together again with fewer assignments and more conditions. The constructor does all the
 * parsing and build() only joins the stored pieces. Keywords and separators count only outside
 * parentheses, which keeps subqueries whole. countsRows() stands apart and looks only at a
 * statement's first word and its end.
 */
#include "ModifyStatement.h"

#include "SqlTokenOps.h"

namespace orbex::db::detail {

using sql::Token;
using sql::Tokens;

namespace {

// The first top-level token at or after `from` (before `to`) that is one of `words`.
size_t topLevel(const Tokens& t, size_t from, size_t to, std::initializer_list<const char*> words)
{
    // Depth keeps a subquery's words out: in "SET a = (SELECT x FROM y WHERE z) WHERE id = :ID"
    // the search for "where" finds the second one.
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && sql::isAnyOf(t[i], words)) return i;
    }
    return sql::npos;
}

// Where the statement's text ends: a top-level ";" or the end.
size_t statementEnd(const Tokens& t)
{
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].isSymbol(";")) return i;
    }
    return t.size();
}

// Nothing but spaces and comments after the statement's end.
bool single(const Tokens& t, size_t end)
{
    // One closing ";" is accepted, a second statement after it is not.
    return end >= t.size() || sql::nextSig(t, end + 1) >= t.size();
}

ModifyStatement::Assignment assignmentOf(const Tokens& t, size_t from, size_t to)
{
    ModifyStatement::Assignment a;
    a.text = sql::trimmedText(t, from, to);
    size_t equals = sql::npos;
    int depth = 0;
    for (size_t i = from; i < to && equals == sql::npos; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].isSymbol("=")) equals = i;
    }
    if (equals == sql::npos) return a;
    const size_t first = sql::nextSig(t, from);
    const sql::DottedName target = sql::dottedNameAt(t, first);
    // The name must reach right up to the "=", so "(a, b) = ..." leaves column empty. Of a dotted
    // target such as "t.price" the last part counts.
    if (target.size() > 0 && sql::nextSig(t, target.end) == equals) a.column = sql::foldedName(t[target.parts.back()]);
    size_t significant = 0;
    for (size_t i = equals + 1; i < to; ++i) {
        if (!t[i].significant()) continue;
        ++significant;
        if (t[i].kind == Token::Kind::Param) a.params << t[i].text.mid(1).toUpper();
    }
    // ":P" alone gives soleParam "P"; in ":P + 1" the value has further tokens, so P is listed in
    // params only.
    if (significant == 1 && a.params.size() == 1) a.soleParam = a.params.first();
    return a;
}

}  // namespace

// recognised_ is set last, so each early return leaves it false. table_ may be filled by then, so
// check recognised() before using the other parts.
ModifyStatement::ModifyStatement(const QString& sqlText)
{
    const Tokens t = sql::tokenize(sqlText);
    const size_t end = statementEnd(t);
    if (!single(t, end)) return;
    const size_t update = sql::nextSig(t, 0);
    if (update >= end || !t[update].is("update")) return;
    const sql::DottedName target = sql::dottedNameAt(t, sql::nextSig(t, update + 1));
    if (target.size() == 0) return;
    table_ = sql::foldedName(t[target.parts.back()]);
    const size_t set = topLevel(t, target.end, end, {"set"});
    if (set == sql::npos) return;
    const size_t where = topLevel(t, set + 1, end, {"where"});
    const size_t returning = topLevel(t, where == sql::npos ? set + 1 : where + 1, end, {"returning"});
    const size_t listEnd = where != sql::npos ? where : returning != sql::npos ? returning : end;
    // UPDATE ... SET ... FROM ...: a join the parts below would not keep apart.
    if (topLevel(t, set + 1, listEnd, {"from"}) != sql::npos) return;
    for (const auto& [from, to] : sql::splitTopLevel(t, set + 1, listEnd, ","))
        assignments_.push_back(assignmentOf(t, from, to));
    if (assignments_.empty()) return;
    head_ = sql::join(t, 0, set + 1);
    const size_t conditionEnd = returning != sql::npos ? returning : end;
    if (where != sql::npos) condition_ = sql::trimmedText(t, where + 1, conditionEnd);
    // Starts at RETURNING or, without one, at the closing ";", and runs to the end of the text.
    tail_ = sql::join(t, conditionEnd);
    recognised_ = true;
}

// The indices in `keep` are not checked; they must come from assignments() of this same object.
QString ModifyStatement::build(const std::vector<size_t>& keep, const QStringList& checks) const
{
    QStringList written;
    for (size_t i : keep) written << assignments_[i].text;
    if (written.isEmpty())
        for (const Assignment& a : assignments_)
            if (!a.column.isEmpty()) {
                written << a.column + QStringLiteral(" = ") + a.column;
                break;
            }
    QString text = head_ + u'\n' + written.join(QStringLiteral(",\n"));
    QStringList condition;
    // A line break before the closing parenthesis: the condition may end in a "--" comment.
    if (!condition_.isEmpty()) condition << u'(' + condition_ + QStringLiteral("\n)");
    condition << checks;
    if (!condition.isEmpty()) text += QStringLiteral("\nWHERE ") + condition.join(QStringLiteral("\n  AND "));
    return text + u'\n' + tail_;
}

bool countsRows(const QString& sqlText)
{
    const Tokens t = sql::tokenize(sqlText);
    const size_t end = statementEnd(t);
    if (!single(t, end)) return false;
    const size_t first = sql::nextSig(t, 0);
    // The bounds test comes first because an empty text has no token to look at. An UPDATE that
    // follows a WITH clause is not counted, as its first word is "with".
    return first < end && (t[first].is("update") || t[first].is("delete"));
}

}  // namespace orbex::db::detail
