#pragma once
// The editor of one ICMS group item: the group editor's current item row, edited in place
// through the group editor's DS_Item_Grupo_Icms. The item's save validation reads its
// controls, so while it is open it is the one item editor (F_Grupo_Icms_Item).
#include "ValidacaoItemGrupoIcms.h"
#include "framework/DetailGrid.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace orbex::ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Detalhe;
class PaginaImpostosAgregados;
class PaginaProdutosPauta;

class TF_Grupo_Icms_Item : public framework::TF_DetailGrid2, public EditorDoItem {
    Q_OBJECT
public:
    TF_Grupo_Icms_Item(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo);
    ~TF_Grupo_Icms_Item() override;

    TF_Grupo_Icms_Detalhe* Grupo = nullptr;

    // Header.
    ui::DBEdit* DBEdit4 = nullptr;  // DESTINO
    ui::DBEdit* DBEdit2 = nullptr;  // CODIGO_NATUREZA_OPERACAO
    ui::DBEdit* DBEdit1 = nullptr;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::DBEdit* DBEdit3 = nullptr;  // CODIGO_SITUACAO_TRIBUTARIA
    ui::DBEdit* DBEdit5 = nullptr;  // ALIQUOTA
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QToolButton* SpB_TributacaoMonofasica = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabGeral = nullptr, *TabImpostoAgregado = nullptr, *TabProdutoPauta = nullptr, *TabSheet1 = nullptr,
            *TabSheet3 = nullptr, *TabS_BeneficioFiscal = nullptr, *TabSheet2 = nullptr, *tbsDIFAL = nullptr,
            *tabSimplesNacional = nullptr, *tabConsumidorFinal = nullptr, *TBS_Fundersul = nullptr,
            *tabBeneficioFiscal = nullptr, *tabDief = nullptr;
    // General tab.
    ui::DBEdit* DBEdit6 = nullptr;  // REDUCAO
    ui::DBEdit* dbIcmsDiferidoGeral = nullptr;
    ui::DBEdit* Edt_AliquotaIcmsRetido = nullptr;
    ui::DBEdit* Edt_AliquotaDestino = nullptr;
    ui::DBRadioGroup* RdG_MotivoReducao = nullptr;
    QLabel *Lbl_MotivoReducao = nullptr, *Lbl_AliquotaIcmsRetido = nullptr, *Lbl_AliquotaDestino = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // tax substitution parameters
    ui::DBCheckBox* dbcheckDescontaIcmsIsento = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;  // ALIQUOTA_DESCONTO_ICMS_ISENTO
    ui::DBCheckBox* cxCalculaICMSRetido = nullptr;
    // DIFAL tab.
    ui::DBRadioGroup* rdgAliqFundoPobreza = nullptr;
    ui::DBEdit* edtAliquotaFundoPobreza = nullptr;
    // The sub-lists of the tabs "Impostos Agregados" and "Pauta", with their editors.
    PaginaImpostosAgregados* ImpostosAgregados = nullptr;
    PaginaProdutosPauta* ProdutosPauta = nullptr;

    // Rules driven by the tax situation and the destination.
    void validaReducao();
    void controleSubstituicaoTributaria(int substituicao, const QString& codigo);
    void controleTributacaoMonofasica(const QString& codigo);
    void usaDifal();
    void rdgAliqFundoPobrezaClick();
    void DBEdit6Exit();

    // Exit handlers of the header's coded fields.
    void DBEdit4Exit();
    void DBEdit2Exit();
    void DBEdit1Exit();
    void DBEdit3Exit();

    // What the item's save validation reads.
    bool descontaIcmsIsentoMarcado() const override;
    bool podeFocar(const QString& controle) const override;
    void foca(const QString& controle) override;
    void mostraAba(const QString& aba) override;
    ContaContabilItem verifica_conta_contabil(const db::Value& conta) override;

protected:
    void FormShow();

private:
    db::Query& item() const;
    bool editandoItem() const;
    void criaCabecalho();
    struct Pesquisa {
        ui::DBEdit* edit;
        const char* botao;
        QString sql;
        bool focaAntes;  // the button first moves the focus to the edit
        std::function<void()> saida;
    };
    // Adds the search button beside the edit; the button, F3 and a picked value all go
    // through the edit's exit handler.
    void ligaPesquisa(QWidget* painel, const Pesquisa& p);
    void criaPaineis();
    void criaPaginas();
    void criaAbaGeral();
    void criaAbaDifal();
    // The tax situation's row: what the rules read of it (a missing row or value reads as 0).
    struct Situacao {
        bool existe = false;
        QString descricao;
        db::Value tipoReducao;
        int tipoTributacao = 0, substituicao = 0;
    };
    Situacao situacao(const QString& codigo) const;
    QString codigoSituacao() const;
    db::Value BuscaValorSituacao(const QString& codigo) const;
    // The rate and the reduction the tax situation forces (taxation type 2; reduction type 0).
    bool aliquotaForcada() const;
    bool reducaoForcada() const;
};

// The item editor that is open (set by the group editor while it exists).
extern TF_Grupo_Icms_Item* F_Grupo_Icms_Item;

}  // namespace orbex::grupo_icms
