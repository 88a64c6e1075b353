#pragma once
// The presumed-credit retention's ledger account (Q_ContaContabil): its cost-centre settings,
// its single cost object and its key, for a company or a company whose head company it is;
// and the account check that derives a row's account key and cost object from it.
#include "ValidacaoItemGrupoIcms.h"

#include <functional>

namespace orbex::db {
class Query;
}

namespace orbex::grupo_icms {

// The condition that keeps a look-up of ORBEX_FIS.CONTA_CONTABIL by account number to the
// company the session works in, or a company whose head company it is (another company may
// use the same number).
QString CondicaoContaDaEmpresaAtual();

// The account `conta` of `empresa`; not `encontrada` (all zero, no key) when it has none.
ContaContabilItem LeContaContabilRetencao(const db::Value& conta, double empresa);

// The account check on a row with the retention columns (CONTA_CONTABIL_RETENCAO,
// OBJETO_CUSTO_RETENCAO, NOME_OBJ_CUSTO), for the current company: the account key of a
// found account, its one linked cost object (its edit locked), or no cost object at all
// when the account needs no cost centre. `habilitaObjetoCusto` enables or locks the row's
// cost-object edit and button. An account that is not found writes no key.
ContaContabilItem VerificaContaContabilRetencao(db::Query& linha, const db::Value& conta,
                                                const std::function<void(bool)>& habilitaObjetoCusto);

}  // namespace orbex::grupo_icms
