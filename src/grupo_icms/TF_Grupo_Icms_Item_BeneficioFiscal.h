#pragma once
// "Detalhes Benefício Fiscal": the record editor of one tax benefit of an ICMS group item (a
// row of the item editor's Qr_BeneficioFiscal), saved at once in its own transaction. The
// panels follow the benefit code; the coded fields look their codes up when left; the
// observation takes substitution fields and earlier observations.
#include "framework/CamposCodificados.h"
#include "framework/DetailGrid.h"

class QGroupBox;
class QToolButton;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class PaginaBeneficioFiscal;

class TF_Grupo_Icms_Item_BeneficioFiscal : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Icms_Item_BeneficioFiscal(QWidget* owner, PaginaBeneficioFiscal* pagina);

    PaginaBeneficioFiscal* Pagina = nullptr;
    db::Query* Qr_V_BeneficioFiscal = nullptr;
    db::DataSource* DS_V_BeneficioFiscal = nullptr;
    framework::CamposCodificados Campos;

    QWidget *Pnl_BeneficioFiscal = nullptr, *Pnl_Empresa = nullptr, *Pnl_Aliquota = nullptr,
            *Pnl_Descreto = nullptr, *Pnl_PossuiResolucao = nullptr, *Pnl_GeraTitulo = nullptr;
    QGroupBox* Pnl_ApuracaoEFD = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DBEdit *Edit_CodigoEmpresa = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit6 = nullptr,
               *Edit_ReducaoBeneficioFiscal = nullptr, *DBEdit8 = nullptr, *DBEdit17 = nullptr,
               *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr, *DBEdit15 = nullptr,
               *DBEdit16 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit5 = nullptr;
    ui::DBMemo *DBMemo2 = nullptr, *DBM_Observacao = nullptr;
    ui::DBCheckBox *CkB_PossuiResolucao = nullptr, *DBCheckBox1 = nullptr;
    QToolButton *SpB_Empresa = nullptr, *B_EmpresaLocal = nullptr, *B_Especie = nullptr, *B_Fornecedor = nullptr,
                *B_ContaContabil = nullptr, *B_Objeto_Custo = nullptr, *B_HistoricoEFD = nullptr,
                *B_AdicionaVariavelDados = nullptr, *B_SubstituirVariavelDados = nullptr;

    int V_PlanoContasUnificado = 0;
    double V_PossuiObjetoCusto = 0;
    double V_CodigoContaContabil = 0;

    void AjustaPaineisBeneficio(const QString& codigo);
    void HabilitaRetencao(bool habilita);
    void DBLookupComboBox1CloseUp();
    void CkB_PossuiResolucaoClick();
    void DBCheckBox1Click();
    void DBEdit17Exit();
    void VerificaContaContabil(const db::Value& conta);
    // The substitution fields of the benefit (F3 in the observation): the picked one replaces
    // the memo's selection.
    void B_AdicionaVariavelDadosClick();
    void B_SubstituirVariavelDadosClick();
    // The trimmed formula text of a benefit for a state (Null when there is none).
    static db::Value FormulaBeneficio(const db::Value& beneficio, const db::Value& uf);
    // Another benefit of the same item with the same code (and, for "CP", company and state).
    static bool Fn_VerificaBeneficioFiscal(const db::Value& P_SequencialItemGrupoIcms,
                                           const db::Value& P_IdGrupoIcmsBeneficioFiscal,
                                           const db::Value& P_CodigoEmpresa, const QString& P_BeneficioFiscal,
                                           const db::Value& P_UF);
    // The save checks of the row (Qr_BeneficioFiscalBeforePost).
    void Qr_BeneficioFiscalBeforePost(db::Query& q);

private:
    void FormShow();
    db::Query& beneficio() const;
    bool editando() const;
    QString mensagemDuplicado() const;
    void criaPaineis();
    bool Edit_CodigoEmpresaExit(db::Query& q);
    void guardaObservacao();
    // Refuses the post: message of `tipo`, focus `controle` when it can take it.
    [[noreturn]] void recusa(int tipo, const QString& mensagem, QWidget* controle);
};

}  // namespace orbex::grupo_icms
