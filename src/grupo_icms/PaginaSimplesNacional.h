#pragma once
// The item editor's tab "Simples Nacional": the item's exception for customers under the
// simplified regime, with its own tax situation, rate, reduction, deferral, presumed credit
// and tax substitution parameters, all bound to the group editor's DS_Item_Grupo_Icms.
#include "db/Types.h"

#include <QObject>

class QGroupBox;
class QToolButton;
class QWidget;

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBCheckBox;
class DBEdit;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Item;

// The presumed credit: rate − (rate × reduction / 100, rounded to 2 decimals) − retention,
// computed by the server (Q_CalculaPresumido); every value bound.
db::Value CalculaPresumido(const db::Value& aliquota, const db::Value& reducao, const db::Value& retencao);

class PaginaSimplesNacional : public QObject {
    Q_OBJECT
public:
    PaginaSimplesNacional(TF_Grupo_Icms_Item* item, QWidget* aba);

    TF_Grupo_Icms_Item* Item = nullptr;
    QWidget* tabSimplesNacional = nullptr;
    ui::DBCheckBox* ckbPossuiExcecaoSimplesNacional = nullptr;
    ui::DBEdit *edtCSTSimplesNacional = nullptr, *edtAliquotaSimplesNacional = nullptr,
               *edtReducaoSimplesNacional = nullptr, *edtRetencaoSimplesNacional = nullptr,
               *edtPresumidoSimplesNacional = nullptr, *dbIcmsDiferidoSN = nullptr;
    QWidget* memObsSimplesNacional = nullptr;
    QToolButton* btnCSTSimplesNacional = nullptr;
    QGroupBox* pSubstituicaoTributaria = nullptr;
    ui::DBEdit *edtMargemSimples = nullptr, *edtReducaoSimples = nullptr, *edtAnulacaoSimples = nullptr,
               *edtInternoSimples = nullptr;
    ui::DBCheckBox* cxICMSRetidoSimples = nullptr;

    // The tab's refresh: runs when the tab becomes active and when the box is clicked on it.
    void HabilitaSimplesNacional(bool excecao);
    void ckbPossuiExcecaoSimplesNacionalClick();
    void edtCSTSimplesNacionalExit();
    void edtRetencaoSimplesNacionalExit();

private:
    void controleSubstituicao(int substituicao, const QString& codigo);
    // Whether the row's presumed credit is empty, zero or one the formula gave (not typed).
    bool presumidoCalculado(db::Query& r) const;
    db::Value ultimoCalculado_;   // the presumed credit this editor computed last
    db::Value retencaoAoEntrar_;  // the retention when the user entered its edit
};

}  // namespace orbex::grupo_icms
