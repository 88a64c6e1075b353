#pragma once
// The tab "Benefício Fiscal" of the item editor: the item's tax benefits (Qr_BeneficioFiscal,
// cached updates through Upd_BeneficioFiscal), their grid and commands. Each command creates
// the benefit editor, which saves the row at once, and releases it afterwards.
#include "db/Types.h"
#include "db/UpdateSql.h"

#include <QObject>

#include <functional>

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
class TF_Grupo_Icms_Item_BeneficioFiscal;

class PaginaBeneficioFiscal : public QObject {
    Q_OBJECT
public:
    PaginaBeneficioFiscal(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    db::Query* Qr_BeneficioFiscal = nullptr;
    db::UpdateSql Upd_BeneficioFiscal;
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
    void Spb_AdicionarBeneficioFiscalClick();
    void Spb_AtualizaBeneficioFiscalClick();
    void Spb_ExcluirBeneficioFiscalClick();

    db::Value chaveItem() const;

private:
    enum class Operacao { Novo, Altera, Exclui };
    void executa(Operacao operacao);
    void Qr_BeneficioFiscalAfterInsert();
};

}  // namespace orbex::grupo_icms
