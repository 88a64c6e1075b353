#pragma once
// The save validation of a GTA row of the traced lots list, in its steps. Each failure
// shows its message, asks `foca` to focus the control named, and abandons the post.
#include <QStringList>

#include <functional>

namespace orbex::db {
class Query;
}

namespace orbex::lotes_rastreados {

// `porLote`: GTAs are registered per slaughter lot (CADASTRAR_GTA_LOTE_ABATE = 1).
void ValidaGta(db::Query& gta, bool porLote, const std::function<void(const QString&)>& foca);

// The editor's controls the checks may focus, by name: the editor resolves them when it is
// built, so a control missing from the editor fails there.
const QStringList& ControlesFocadosPelaValidacaoGta();

// True when a field other than the print mark differs from the value as loaded.
bool GtaAlterada(db::Query& gta);

}  // namespace orbex::lotes_rastreados
