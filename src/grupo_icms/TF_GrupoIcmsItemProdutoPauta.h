#pragma once
// "Detalhes Produtos que não incide sobre a Pauta": the record editor (flavour 5) of one
// product of the item's group to which the item's guideline price does not apply. An
// exclusion is added or deleted, never altered; a product already excluded is refused.
#include "framework/DetailGrid.h"

class QToolButton;

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBEdit;
}

namespace orbex::grupo_icms {

class PaginaProdutosPauta;

class TF_GrupoIcmsItemProdutoPauta : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_GrupoIcmsItemProdutoPauta(QWidget* owner, PaginaProdutosPauta* pagina);

    PaginaProdutosPauta* Pagina = nullptr;
    ui::DBEdit* edtProduto = nullptr;  // CODIGO_PRODUTO
    QToolButton* btnProduto = nullptr;

    // At every change of the typed code: the product's description, within the group.
    void edtProdutoChange();
    void btnProdutoClick();
    // Q_ItemProdutosPautaBeforePost: a product of the item's group, not excluded yet.
    void Q_ItemProdutosPautaBeforePost(db::Query& exclusao);
};

}  // namespace orbex::grupo_icms
