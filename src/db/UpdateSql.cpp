/*
 * Tells whether a statement has anything to run: ";;" or a lone comment has not.
 */
#include "UpdateSql.h"

#include "ParamScan.h"

namespace orbex::db {

bool UpdateSql::isEffectivelyEmpty(const QStringList& sql)
{
    QString text = detail::stripComments(sql.join(u'\n'));
    text.remove(u';');
    return text.trimmed().isEmpty();
}

}  // namespace orbex::db
