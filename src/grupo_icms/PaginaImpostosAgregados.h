#pragma once
// The tab "Impostos Agregados" of the item editor: the item's aggregated taxes (Q_Imposto,
// with cached updates) in the shared sub-list, their grid and commands, and
// the tax editor that saves each row at once. A tax whose type is no longer registered is
// still listed, so it can be corrected or deleted.
#include "SubListaDoItem.h"

class QToolButton;
class QWidget;

namespace orbex::grupo_icms {

class ItemDaSubLista;
class TF_Grupo_Icms_Item_Imposto;

class PaginaImpostosAgregados : public QObject {
    Q_OBJECT
public:
    // Builds the tab's contents inside `aba`; owned by the item editor, like the tax editor.
    PaginaImpostosAgregados(ItemDaSubLista& item, QWidget* aba);

    SubListaDoItem Lista;
    db::Query* Q_Imposto = nullptr;
    db::DataSource* DS_Imposto = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QToolButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    TF_Grupo_Icms_Item_Imposto* F_Imposto = nullptr;

    // Reopens Q_Imposto for the item row's key.
    void reabre() { Lista.reabre(); }
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();

    // The next order of calculation of the item: one above the highest stored.
    static double ProximaOrdem(const db::Value& sequencialItem);

private:
    void Q_ImpostoAfterInsert();
};

}  // namespace orbex::grupo_icms
