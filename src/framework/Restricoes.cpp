/*
 * Fetches the three restriction flags in one query, so they come from a single round of reading.
 */
#include "Restricoes.h"

#include "db/Query.h"

namespace orbex::framework {

Restricoes LeRestricoes()
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral(
        "SELECT NVL(orbex.pkg_orbex.get_NO_INSERT,0) NO_INSERT, NVL(orbex.pkg_orbex.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(orbex.pkg_orbex.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.open();
    Restricoes r;
    // NVL has already turned a null into 0, so an unset flag means no restriction.
    r.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
    r.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    r.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return r;
}

}  // namespace orbex::framework
