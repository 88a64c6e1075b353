#pragma once
// The editor of one ICMS group item: the group editor's current item row, edited in place
// through the group editor's DS_Item_Grupo_Icms. The item's save validation reads its
// controls, so while it is open it is the one item editor (F_Grupo_Icms_Item).
#include "ItemDaSubLista.h"
#include "ValidacaoItemGrupoIcms.h"
#include "framework/DetailGrid.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::framework {
class CamposCodificados;
}
namespace orbex::ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Detalhe;
class PaginaImpostosAgregados;
class PaginaProdutosPauta;
class PaginaBeneficioFiscal;
class PaginaSimplesNacional;
class PaginaConsumidorFinal;
class PaginaFundersul;

class TF_Grupo_Icms_Item : public framework::TF_DetailGrid2, public EditorDoItem, public ItemDaSubLista {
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
    ui::DBEdit* DBEditInciso = nullptr;
    QLabel* LblInciso = nullptr;
    QWidget* PnlDesconto = nullptr;
    // The flags chosen only when an item is created (AdrockDBCheckBox1 to 4).
    std::vector<QWidget*> flagsDeCriacao;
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
    ui::DBCheckBox* DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS = nullptr;
    ui::DBCheckBox *DBCB_DEDUZ_ICMS_BASE_PIS = nullptr, *DBCB_DEDUZ_ICMS_BASE_COFINS = nullptr,
                   *DBCB_DEDUZ_FECP_BASE_PIS = nullptr, *DBCB_DEDUZ_FECP_BASE_COFINS = nullptr;
    // DIFAL tab.
    ui::DBRadioGroup* rdgAliqFundoPobreza = nullptr;
    ui::DBEdit* edtAliquotaFundoPobreza = nullptr;
    QLabel *lbledtAliquotaFundoPobreza = nullptr, *unidadeFundoPobreza = nullptr;
    // The sub-lists of the tabs "Impostos Agregados", "Pauta" and "Benefício Fiscal", with
    // their editors; they see the item only through ItemDaSubLista.
    PaginaImpostosAgregados* ImpostosAgregados = nullptr;
    PaginaProdutosPauta* ProdutosPauta = nullptr;
    PaginaBeneficioFiscal* BeneficioFiscal = nullptr;  // the tab "Benefício Fiscal"
    PaginaSimplesNacional* SimplesNacional = nullptr;  // the tab "Simples Nacional"
    PaginaConsumidorFinal* ConsumidorFinal = nullptr;  // the tab "Consumidor Final"
    PaginaFundersul* Fundersul = nullptr;  // the tab "Fundersul"
    // Anticipated tax substitution tab.
    ui::DBEdit* DBEdit20 = nullptr;  // ICMS_INTERNO_DESTINO
    ui::DBRadioGroup* cxDBRG_TipoDocumentoIcmsstAntec = nullptr;
    ui::DBEdit* DBEdit_CODIGO_DAE = nullptr;
    // DIEF tab: the outgoing ST operations offered by the two lists.
    db::Query *Q_DiefCom = nullptr, *Q_DiefSem = nullptr;
    db::DataSource *DS_DiefCom = nullptr, *DS_DiefSem = nullptr;
    ui::DBLookupComboBox *dblkcbbOPERACAO_ST_DIEF = nullptr, *dblkcbbOPERACAO_ST_DIEF_SEM = nullptr;
    // Guideline price tab: its upper panel with the two switches.
    QWidget* PnlPauta = nullptr;
    // The presumed-credit tab (never shown): the retention's cost object, which the account
    // check fills, locks or unlocks.
    ui::DBEdit* DBE_ObjetoCustoRetencao = nullptr;
    QToolButton* B_ObjetoCustoRetencao = nullptr;

    // Filled by the exception tabs when they build their tabs (null until then): their
    // deferral edits.
    ui::DBEdit *dbIcmsDiferidoSN = nullptr, *dbIcmsDiferidoCF = nullptr;
    // An exception tab's tax situation as a coded field of the editor, in `container`: its
    // search (the tax situations, no word search) on the button and F3 while the button is
    // enabled, its description beside it, and `saida` as its exit. Returns the edit.
    ui::DBEdit* adicionaSituacaoDaExcecao(QWidget* container, const QString& edit, const QString& coluna,
                                          const QString& botao, const QString& descricao,
                                          const QString& nomeDescricao, std::function<void()> saida);
    QToolButton* botaoDe(ui::DBEdit* edit) const;
    // A step run each time `aba` becomes the active tab (one per tab).
    void aoAtivarAba(QWidget* aba, std::function<void()> passo);

    // What the sub-list tabs see of the item.
    db::Value valorDoItem(const QString& coluna) const override;
    ConfiguracaoGrupoIcms regras() const override;
    void gravaItemNovo(bool voltaAEditar) override;
    QWidget* janelaDoItem() override { return this; }

    int utiliza_fundersul = 0;  // read when the editor opens

    // Rules driven by the tax situation and the destination.
    void validaReducao();
    void controleSubstituicaoTributaria(int substituicao, const QString& codigo);
    void controleTributacaoMonofasica(const QString& codigo);
    void usaDifal();
    void rdgAliqFundoPobrezaClick();
    void DBEdit6Exit();
    // The nature of operation is an outgoing "DE" nature; its DIEF lists are opened.
    bool usaDief(const db::Value& natureza);
    void DBEdit20Exit();
    void HabilitaCodigoDae();
    void DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick();
    void PageControl1Change();
    // The ad rem search: a current ad rem value per litre goes into ALIQUOTA.
    void SpB_TributacaoMonofasicaClick();

    // Exit handlers of the header's coded fields.
    void DBEdit4Exit();
    void DBEdit2Exit();
    void DBEdit1Exit();
    // False when the code is unknown (the focus stays in the edit).
    bool DBEdit3Exit();

    // What the item's save validation reads.
    bool descontaIcmsIsentoMarcado() const override;
    bool podeFocar(const QString& controle) const override;
    void foca(const QString& controle) override;
    void mostraAba(const QString& aba) override;
    ContaContabilItem verifica_conta_contabil(const db::Value& conta) override;

    // The tax situation's row: what the rules read of it (a missing row or value reads as 0).
    struct Situacao {
        bool existe = false;
        QString descricao;
        db::Value tipoReducao;
        int tipoTributacao = 0, substituicao = 0, diferimento = 0;
    };
    Situacao situacao(const QString& codigo) const;
    // Whether the item row is being inserted or edited.
    bool editandoItem() const;

protected:
    void FormShow();

private:
    db::Query& item() const;
    void criaCabecalho();
    void criaPaineis();
    void criaPaginas();
    void criaAbaGeral();
    void criaAbaDifal();
    void criaAbaStAntecipada();
    void criaAbaDief();
    void criaAbaPauta();
    void criaAbaCreditoPresumido();
    // The deferral edit by the code's DIFERIMENTO flag; a locked edit's column becomes 0
    // only when it differs.
    void habilitaDiferimento(ui::DBEdit* edit, const QString& codigo);

    std::unique_ptr<framework::CamposCodificados> campos_;
    // What the save checks may focus and show, resolved once the editor is built.
    std::map<QString, QWidget*> focaveis_, abas_;
    void resolveControlesDaValidacao();
    std::map<QWidget*, std::function<void()>> aoAtivar_;
    // The tax situation the item had when it opened, then the last one the user entered.
    QString situacaoVista_;
    // While the editor opens, each tax situation read is kept: the opening's rules ask for
    // the same ones several times and nothing writes them meanwhile.
    QHash<QString, Situacao>* situacoesDaAbertura_ = nullptr;
    static Situacao leSituacao(const QString& codigo);
    static void preparaSituacao(db::Query& q, const QString& codigo);
    static Situacao situacaoLida(db::Query& q);
    QString codigoSituacao() const;
    db::Value BuscaValorSituacao(const QString& codigo) const;
    // The rate and the reduction the tax situation forces (taxation type 2; reduction type 0).
    bool aliquotaForcada() const;
    bool reducaoForcada() const;
};

// The item editor that is open (set by the group editor while it exists).
extern TF_Grupo_Icms_Item* F_Grupo_Icms_Item;

}  // namespace orbex::grupo_icms
