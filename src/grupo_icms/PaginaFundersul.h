#pragma once
// The item editor's tab "Fundersul": the state fund's rate and its payable, with the local
// company, species, supplier, account and cost object of the title, bound to the group
// editor's DS_Item_Grupo_Icms. Shown only when the installation uses the fund.
#include "framework/CamposCodificados.h"

#include <QObject>

class QColor;
class QLabel;
class QToolButton;
class QWidget;

namespace orbex::ui {
class DBCheckBox;
class DBEdit;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Item;

class PaginaFundersul : public QObject {
    Q_OBJECT
public:
    PaginaFundersul(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    QWidget* TBS_Fundersul = nullptr;
    ui::DBEdit* DBE_Aliquota = nullptr;
    ui::DBCheckBox* DBCHK_GeraTituloPagar = nullptr;
    ui::DBEdit *DBE_EmpresaLocal = nullptr, *DBE_Especie = nullptr, *DBE_Fornecedor = nullptr,
               *DBE_ContaContabil = nullptr, *DBE_ObjetoCusto = nullptr;
    QToolButton *B_EmpresaLocalFundersul = nullptr, *B_EspecieFundersul = nullptr, *B_FornecedorFundersul = nullptr,
                *B_ContaContabilFundersul = nullptr, *B_ObjetoCustoFundersul = nullptr;
    QLabel *LBL_DescEmpresa = nullptr, *LBL_DescEspecie = nullptr, *LBL_DescFornecedor = nullptr,
           *LBL_DescContaContabil = nullptr, *LBL_DescObjetoCusto = nullptr;

    // The five code edits and their buttons enabled by `status`, the edits coloured `cor`;
    // `limpa` also clears the five codes (the row goes into edit mode) and their labels.
    void HabilitaFundersul(bool status, const QColor& cor, bool limpa);
    // Ticking the payable unlocks the codes; clearing it locks and erases them.
    void DBCHK_GeraTituloPagarClick();
    // The tab becomes active: the descriptions, and the codes locked unless the payable is ticked.
    void TBS_FundersulShow();
    // The five exits in order (company, species, supplier, account, cost object); stops at
    // the first code refused.
    void ForcaOnExit();
    // The rate may be empty, never negative nor a text that is no number.
    void DBE_AliquotaExit();

    framework::CamposCodificados Campos;
};

}  // namespace orbex::grupo_icms
