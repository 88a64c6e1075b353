#pragma once
// The rewriter's passes over the tokens of one statement (internal to the rewriter).
#include "SqlTokenOps.h"

#include "SqlRewriter.h"
#include "Types.h"

#include <QHash>

namespace orbex::db::sql {

// Name-level rewrites anywhere in the text: sequences, SYSDATE, USER, package routines,
// schema-qualified DUAL, MINUS, SUBSTR from 0, LISTAGG, LIKE's escape, quoted and "#" names.
void rewriteExpressions(Tokens& t);

// Query-level rewrites of every SELECT: "(+)" joins, ROWNUM, subqueries in FROM without alias.
void rewriteQueryBlocks(Tokens& t);

// DECODE(...) as CASE, for search values of any type and any number of them.
void rewriteDecode(Tokens& t);

// Statement forms: DELETE without FROM (at `start`, the statement's first token).
void rewriteStatementStart(Tokens& t, size_t start);

}  // namespace orbex::db::sql

namespace orbex::db::sql {

// Every statement rewrite on the tokens of one plain statement.
void rewriteStatementTokens(Tokens& t);

// An anonymous block BEGIN ... END; (or DECLARE ... END;) starting at `first`.
Plan rewriteBlock(Tokens t, size_t first, const QHash<QString, DataType>& paramTypes);

// `body` dollar-quoted with a tag that does not occur in it.
QString dollarQuoted(const QString& body);

}  // namespace orbex::db::sql
