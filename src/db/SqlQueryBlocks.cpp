// Query-level rewrites of every SELECT, innermost first.
#include "SqlQueryBlock.h"

namespace orbex::db::sql {

void rewriteQueryBlocks(Tokens& t)
{
    std::vector<size_t> selects;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].is("select")) selects.push_back(i);
    int aliasCounter = 0;
    // Innermost and later blocks first: edits then never move a block still to do.
    for (auto s = selects.rbegin(); s != selects.rend(); ++s) {
        QueryBlock b = scanBlock(t, *s);
        const std::vector<FromItem> items = fromItems(t, b, aliasCounter);
        if (outerJoins(t, b, items)) b = scanBlock(t, *s);
        if (rownumLimit(t, b)) b = scanBlock(t, *s);
        rownumInSelectList(t, b);
    }
}

}  // namespace orbex::db::sql
