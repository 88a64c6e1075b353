#pragma once
// The tab "Impostos Agregados" of the item editor: the item's aggregated taxes (Q_Imposto,
// cached updates through Upd_Imposto), their grid and commands, and the tax editor that
// saves each row at once. A tax whose type is no longer registered is still listed, so it
// can be corrected or deleted.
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
class TF_Grupo_Icms_Item_Imposto;

class PaginaImpostosAgregados : public QObject {
    Q_OBJECT
public:
    // Builds the tab's contents inside `aba`; owned by the item editor.
    PaginaImpostosAgregados(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    db::Query* Q_Imposto = nullptr;
    db::UpdateSql Upd_Imposto;
    db::DataSource* DS_Imposto = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QToolButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    TF_Grupo_Icms_Item_Imposto* F_Imposto = nullptr;

    // Reopens Q_Imposto for the item row's key.
    void reabre();
    // A new item is saved first, so its taxes refer to a stored item.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();

    // The next order of calculation of the item: one above the highest stored.
    static double ProximaOrdem(const db::Value& sequencialItem);

private:
    void Q_ImpostoAfterInsert();
    db::Value chaveItem() const;
};

}  // namespace orbex::grupo_icms
