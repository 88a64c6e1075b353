#pragma once
// The guideline-price part of the item editor's tab "Pauta": the products of the item's
// group to which the guideline price does not apply (Q_ItemProdutosPauta, cached updates
// through UPD_ItemProdutosPauta), their grid and commands, and the exclusion editor that
// saves each row at once.
#include "db/Types.h"
#include "db/UpdateSql.h"

#include <QObject>

class QToolButton;
class QWidget;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::ui {
class DBGrid;
}

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Item;
class TF_GrupoIcmsItemProdutoPauta;

class PaginaProdutosPauta : public QObject {
    Q_OBJECT
public:
    // Builds the list inside `aba`; owned by the item editor.
    PaginaProdutosPauta(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    db::Query* Q_ItemProdutosPauta = nullptr;
    db::UpdateSql UPD_ItemProdutosPauta;
    db::DataSource* DS_ItemProdutosPauta = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QToolButton *b_AdicionaProduto = nullptr, *b_ExcluiProduto = nullptr;
    TF_GrupoIcmsItemProdutoPauta* F_ProdutoPauta = nullptr;

    void reabre();
    // A new item is saved first, so its exclusions refer to a stored item.
    void b_AdicionaProdutoClick();
    void b_ExcluiProdutoClick();

    // The item row's keys.
    db::Value chaveItem() const;
    db::Value chaveGrupo() const;

private:
    void Q_ItemProdutosPautaAfterInsert();
};

}  // namespace orbex::grupo_icms
