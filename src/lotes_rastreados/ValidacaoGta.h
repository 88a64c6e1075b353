#pragma once
// The save validation of a GTA row of the traced lots list, in its steps. Each failure
// shows its message, asks `foca` to focus the control named, and abandons the post.
#include <functional>

class QString;

namespace orbex::db {
class Query;
}

namespace orbex::lotes_rastreados {

// `porLote`: GTAs are registered per slaughter lot (CADASTRAR_GTA_LOTE_ABATE = 1).
void ValidaGta(db::Query& gta, bool porLote, const std::function<void(const QString&)>& foca);

// True when a field other than the print mark differs from the value as loaded.
bool GtaAlterada(db::Query& gta);

}  // namespace orbex::lotes_rastreados
