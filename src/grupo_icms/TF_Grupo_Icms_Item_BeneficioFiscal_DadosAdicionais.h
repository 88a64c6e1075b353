#pragma once
// "Detalhes Benefício Fiscal Observações Anteriores": the observations other benefits of the
// same code already use (Qr_Formulas); B_Grava hands the chosen one back to the benefit editor.
#include "db/Types.h"
#include "framework/BaseForm.h"

class QToolButton;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::ui {
class DBGrid;
}

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais(QWidget* owner = nullptr);

    db::Query* Qr_Formulas = nullptr;
    db::DataSource* DS_Formulas = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QToolButton* B_Grava = nullptr;
    // The observation B_Grava chose (Null when the dialog was left otherwise).
    db::Value Escolhida;

    // Opens Qr_Formulas for the benefit code, without the benefit `id` itself.
    void abre(const QString& beneficioFiscal, const db::Value& id);
    // Shows the dialog modally; the chosen observation, or Null.
    db::Value mostra();
    void B_GravaClick();
};

}  // namespace orbex::grupo_icms
