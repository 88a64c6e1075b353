#pragma once
// What a sub-list tab of the item editor (aggregated taxes, guideline exclusions, tax
// benefits) may touch of its item: read the item row's values, read the group's rules, and
// store an item still being inserted before a dependent row refers to it. Nothing else of
// the item editor is within a tab's reach.
#include "ValidacaoItemGrupoIcms.h"
#include "db/Types.h"

class QString;
class QWidget;

namespace orbex::grupo_icms {

class ItemDaSubLista {
public:
    virtual ~ItemDaSubLista() = default;
    // A value of the item row (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, ALIQUOTA, ...).
    virtual db::Value valorDoItem(const QString& coluna) const = 0;
    // The group's configuration (unified chart, presumed credit, ...).
    virtual ConfiguracaoGrupoIcms regras() const = 0;
    // Stores the item when it is being inserted (a refused save throws); `voltaAEditar` puts
    // the stored item back into edit mode. A stored item is left as it is.
    virtual void gravaItemNovo(bool voltaAEditar) = 0;
    // The window the sub-lists' editors belong to.
    virtual QWidget* janelaDoItem() = 0;
};

}  // namespace orbex::grupo_icms
