#pragma once
// The tab "Benefício Fiscal" of the item editor: the item's tax benefits (Qr_BeneficioFiscal,
// with cached updates) in the shared sub-list, their grid and
// commands. Each command creates the benefit editor, which saves the row at once, and
// releases it afterwards.
#include "SubListaDoItem.h"

#include <functional>

class QToolButton;
class QWidget;

namespace orbex::grupo_icms {

class ItemDaSubLista;
class TF_Grupo_Icms_Item_BeneficioFiscal;

class PaginaBeneficioFiscal : public QObject {
    Q_OBJECT
public:
    // Builds the tab's contents inside `aba`; owned by the item editor.
    PaginaBeneficioFiscal(ItemDaSubLista& item, QWidget* aba);

    SubListaDoItem Lista;
    db::Query* Qr_BeneficioFiscal = nullptr;
    db::DataSource* DS_BeneficioFiscal = nullptr;
    ui::DBGrid* Grid_BeneficioFiscal = nullptr;
    QToolButton *Spb_AdicionarBeneficioFiscal = nullptr, *Spb_AtualizaBeneficioFiscal = nullptr,
                *Spb_ExcluirBeneficioFiscal = nullptr;
    // The benefit editor while a command runs (null otherwise).
    TF_Grupo_Icms_Item_BeneficioFiscal* F_BeneficioFiscal = nullptr;
    // Runs with the benefit editor once it exists, before its operation (tests, pictures).
    std::function<void(TF_Grupo_Icms_Item_BeneficioFiscal&)> aoCriarEditor;

    // Reopens Qr_BeneficioFiscal for the item row's key; the alter and delete buttons
    // follow whether there are benefits.
    void reabre();
    // The commands by the benefits read (after the list opened with others).
    void aposAbrir();
    void Spb_AdicionarBeneficioFiscalClick();
    void Spb_AtualizaBeneficioFiscalClick();
    void Spb_ExcluirBeneficioFiscalClick();

    db::Value chaveItem() const { return Lista.chaveItem(); }

private:
    enum class Operacao { Novo, Altera, Exclui };
    void executa(Operacao operacao);
    void Qr_BeneficioFiscalAfterInsert();
};

}  // namespace orbex::grupo_icms
