#pragma once
// The item editor's tab "Consumidor Final": the item's exception for final consumers, with
// its own tax situation, rate, reduction, deferral, observation and tax substitution
// parameters, bound to the group editor's DS_Item_Grupo_Icms.
#include <QObject>

class QGroupBox;
class QToolButton;
class QWidget;

namespace orbex::ui {
class DBCheckBox;
class DBEdit;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Item;

class PaginaConsumidorFinal : public QObject {
    Q_OBJECT
public:
    PaginaConsumidorFinal(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    QWidget* tabConsumidorFinal = nullptr;
    ui::DBEdit *edt_CST_CONSUMIDOR_FINAL = nullptr, *edtAliquotaConsumidorFinal = nullptr,
               *edtReducaoConsumidorFinal = nullptr, *dbIcmsDiferidoCF = nullptr;
    QWidget* edtObservacaoConsumidorFinal = nullptr;
    QToolButton* btn_CST_CONSUMIDOR_FINAL = nullptr;
    QGroupBox* pSubstituicaoTributariaC = nullptr;
    ui::DBEdit *edtMargemC = nullptr, *edtReducaoC = nullptr, *edtAnulacaoC = nullptr, *edtICMSInternoC = nullptr;
    ui::DBCheckBox* cxICMSRetidoC = nullptr;

    // The tab's refresh when it becomes active: it enables and locks, and never writes to
    // the row (viewing the tab changes nothing).
    void Atualiza();
    // Leaving the tax situation: the description, and the substitution values a code
    // without substitution cannot carry are set to 0.
    void edt_CST_CONSUMIDOR_FINALExit();

private:
    void controleSubstituicao(int substituicao, const QString& codigo);
};

}  // namespace orbex::grupo_icms
