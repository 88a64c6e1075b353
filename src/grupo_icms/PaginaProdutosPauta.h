#pragma once
// The guideline-price part of the item editor's tab "Pauta": the products of the item's
// group to which the guideline price does not apply (Q_ItemProdutosPauta, with cached
// updates) in the shared sub-list, their grid and commands, and the exclusion editor that
// saves each row at once.
#include "SubListaDoItem.h"

class QToolButton;
class QWidget;

namespace orbex::grupo_icms {

class ItemDaSubLista;
class TF_GrupoIcmsItemProdutoPauta;

class PaginaProdutosPauta : public QObject {
    Q_OBJECT
public:
    // Builds the list inside `aba`; owned by the item editor, like the exclusion editor.
    PaginaProdutosPauta(ItemDaSubLista& item, QWidget* aba);

    SubListaDoItem Lista;
    db::Query* Q_ItemProdutosPauta = nullptr;
    db::DataSource* DS_ItemProdutosPauta = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QToolButton *b_AdicionaProduto = nullptr, *b_ExcluiProduto = nullptr;
    TF_GrupoIcmsItemProdutoPauta* F_ProdutoPauta = nullptr;

    void reabre() { Lista.reabre(); }
    void b_AdicionaProdutoClick();
    void b_ExcluiProdutoClick();

    // The item row's keys.
    db::Value chaveItem() const { return Lista.chaveItem(); }
    db::Value chaveGrupo() const { return Lista.chaveGrupo(); }

private:
    void Q_ItemProdutosPautaAfterInsert();
};

}  // namespace orbex::grupo_icms
