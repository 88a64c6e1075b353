// Placeholder pass-through until the rewriter lands.
#include "SqlRewriter.h"

namespace orbex::db::sql {

Plan rewrite(const QString& oracleSql, const QHash<QString, DataType>&)
{
    return Plan{{Step{Step::Kind::Statement, oracleSql}}, false};
}

QString rewriteStatement(const QString& oracleSql) { return oracleSql; }

}  // namespace orbex::db::sql
