#pragma once
// The clauses of one SELECT as token positions, for the query-level rewrites (internal to
// the rewriter).
#include "SqlRewritePasses.h"

namespace orbex::db::sql {

using Range = std::pair<size_t, size_t>;

// Clause positions of one SELECT, all at its own parenthesis depth.
struct QueryBlock {
    size_t select = 0, from = npos, where = npos, whereEnd = npos, end = 0;
    size_t groupBy = npos, having = npos, orderBy = npos, forUpdate = npos;
    bool setOperand = false;  // part of UNION / EXCEPT / INTERSECT
};

QueryBlock scanBlock(const Tokens& t, size_t select);

// One entry of a comma-joined FROM list.
struct FromItem {
    Range range;         // the item's tokens, without the separating commas
    size_t core = 0;     // first significant token
    QString alias;       // folded
    QString aliasText;   // as written
    bool joined = false; // holds an explicit JOIN
};

// The FROM list's entries; a subquery without alias gets one (orbex_sqN) and `b` follows.
std::vector<FromItem> fromItems(Tokens& t, QueryBlock& b, int& aliasCounter);

// Conjuncts of the WHERE clause split at top-level AND; empty when it has a top-level OR.
std::vector<Range> whereConjuncts(const Tokens& t, const QueryBlock& b);

// Rebuilds the WHERE clause without the conjuncts in `drop`; their comments stay in place.
void removeConjuncts(Tokens& t, const QueryBlock& b, const std::vector<Range>& parts, const std::vector<size_t>& drop);

// "(+)" joins of the block's FROM list as CROSS JOIN / LEFT JOIN ... ON; false when left as is.
bool outerJoins(Tokens& t, QueryBlock& b, const std::vector<FromItem>& items);

// WHERE ROWNUM = 1 / <= n / < n as a LIMIT of a plain query; false when left as is.
bool rownumLimit(Tokens& t, const QueryBlock& b);

// ROWNUM in the select list as row numbers, MAX(ROWNUM) OVER () as their count.
void rownumInSelectList(Tokens& t, const QueryBlock& b);

}  // namespace orbex::db::sql
