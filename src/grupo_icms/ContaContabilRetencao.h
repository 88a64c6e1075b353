#pragma once
// The presumed-credit retention's ledger account as the item's save checks read it
// (Q_ContaContabil): its cost-centre settings and key, for the current company or a
// company whose head company it is.
#include "ValidacaoItemGrupoIcms.h"

namespace orbex::grupo_icms {

// The account `conta`; an empty lookup (all zero, no key) when it is not found.
ContaContabilItem LeContaContabilRetencao(const db::Value& conta);

}  // namespace orbex::grupo_icms
