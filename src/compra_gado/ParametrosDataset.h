#pragma once
// Small reads of the datasets the parameter screens share: whether a row is being edited
// and a field by a Latin-1 name.
#include "db/Field.h"
#include "db/Query.h"

namespace orbex::compra_gado {

inline bool editando(const db::Query& q)
{
    return q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert;
}
inline bool editando(const db::Query* q) { return q && editando(*q); }

inline db::Field& campo(db::Query& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)); }

}  // namespace orbex::compra_gado
