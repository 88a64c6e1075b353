#pragma once
// The key of an ICMS group item rule: destination, order category, nature of operation and
// tax situation within the group. The item save and the item copy refuse a second item
// with the same key through this one test.
#include "db/Types.h"

namespace orbex::grupo_icms {

struct ChaveItemGrupoIcms {
    db::Value grupo;      // SEQUENCIAL_GRUPO_ICMS
    db::Value item;       // the item being saved, left out of the test; Null for a new copy
    db::Value destino;    // compared trimmed and upper-cased, as the item is stored
    db::Value categoria;  // SEQUENCIAL_CATEGORIA_PEDIDO
    db::Value natureza;   // CODIGO_NATUREZA_OPERACAO
    db::Value situacao;   // CODIGO_SITUACAO_TRIBUTARIA
};

// True when another item of the group already has the key (empty values equal each other;
// no category is category 0).
bool ExisteItemComMesmaChave(const ChaveItemGrupoIcms& chave);

}  // namespace orbex::grupo_icms
