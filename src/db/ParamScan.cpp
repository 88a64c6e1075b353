#include "ParamScan.h"

#include "SqlLexer.h"

namespace orbex::db::detail {

// The rewriter's lexer decides what is code, so the parameters found are exactly the ones
// the rewriter and the server see: never inside texts, quoted names or comments.
std::vector<ParamRef> findParamRefs(const QString& sql)
{
    std::vector<ParamRef> refs;
    qsizetype at = 0;
    for (const sql::Token& tok : sql::tokenize(sql)) {
        if (tok.kind == sql::Token::Kind::Param) refs.push_back({at, tok.text.size(), tok.text.mid(1)});
        at += tok.text.size();
    }
    return refs;
}

QString stripComments(const QString& sql)
{
    QString out;
    for (const sql::Token& tok : sql::tokenize(sql)) out += tok.kind == sql::Token::Kind::Comment ? QStringLiteral(" ") : tok.text;
    return out.trimmed();
}

}  // namespace orbex::db::detail
