#pragma once
// SQL of the ICMS groups (ORBEX_VEN.GRUPO_ICMS) and of the group editor's item list and
// report, in the library's Oracle dialect. The item record's own statements are built from
// its column table (ItemGrupoIcmsRegistro.h).
#include <QStringList>

namespace orbex::grupo_icms {

// The list's Q_Grupo_Icms and its Upd_Grupo_Icms statements. The insert leaves the key to
// the database.
extern const QStringList SQL_Grupo_Icms;
extern const QStringList SQL_ModifyGrupoIcms;
extern const QStringList SQL_InsertGrupoIcms;
extern const QStringList SQL_DeleteGrupoIcms;
// 1 when a group already has the code.
extern const QStringList SQL_ExisteGrupoIcms;

// The group editor's Q_Item_Grupo_Icms: the items of one group with their descriptions.
extern const QStringList SQL_Item_Grupo_Icms;
// Deletes one item; its dependent rows go with it in the same statement.
extern const QStringList SQL_ExcluiItemGrupoIcms;

// The group report: every item of the group read from the group row; a missing category
// or tax situation leaves its description empty.
extern const QStringList SQL_Relatorio;
// The aggregated taxes of one item; a tax of an unregistered type is listed with an empty
// description (outer join).
extern const QStringList SQL_R_ImpostosAgregados;

}  // namespace orbex::grupo_icms
