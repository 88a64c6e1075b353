#pragma once
// SQL of the cattle purchase parameter record (ORBEX_PEC.PARAMETROS, one row per company),
// in the library's Oracle dialect. The list's main dataset opens SQL_MainTable and applies
// its cached updates through the three UPD_MainTable statements.
#include <QStringList>

namespace orbex::compra_gado {

// Every row whose company exists, with the description of each code and the derived
// columns, wrapped so that the list's filter and order clauses go after the markers.
extern const QStringList SQL_MainTable;

// UPD_MainTable. ":X" is the field's current value, ":OLD_X" its value as loaded; the
// update addresses the row by the loaded company, so changing the company moves the row.
extern const QStringList SQL_InsertParametros;
extern const QStringList SQL_ModifyParametros;
extern const QStringList SQL_DeleteParametros;

// Run after each post of the record: the Funrural observation memos are saved apart from
// the insert and update statements. The block commits by itself.
extern const QStringList SQL_GravaObservacoesFunrural;

}  // namespace orbex::compra_gado
