#pragma once
// The editor of one purchase parameter record: it edits the list's current row in place
// (every control binds to the list's DS_MainTable) and keeps a few company rows of other
// tables beside it, each written as soon as it is posted.
#include "CamposCodificados.h"
#include "ParametrosGrades.h"
#include "ValidacaoParametros.h"
#include "framework/DetailGrid.h"
#include "ui/Exige.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace orbex::ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
}  // namespace orbex::ui

namespace orbex::compra_gado {

class TF_ParametrosCompraGado;
struct ControlesHabilitacoes;

class TF_ParametrosCompraGadoDetalhe : public framework::TF_DetailGrid5, public EditorDaValidacao {
    Q_OBJECT
public:
    explicit TF_ParametrosCompraGadoDetalhe(QWidget* owner = nullptr);
    ~TF_ParametrosCompraGadoDetalhe() override;

    // The list whose current row is edited.
    TF_ParametrosCompraGado* Lista = nullptr;

    // Header and page tree.
    QFrame* Panel1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBText* DBText1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr, *TabSheet1 = nullptr, *Pesagem = nullptr, *tbRastreabilidade = nullptr,
            *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    QFrame* Panel3 = nullptr;
    QTabWidget *PageControl3 = nullptr, *PgCFunrural = nullptr, *PgCObsFunruralDanfe = nullptr,
               *PageControl2 = nullptr;
    QWidget *TabSheet5 = nullptr, *TabSFunruralGeral = nullptr, *TabSFunruralObs = nullptr,
            *TabSDanfeFolha = nullptr, *TabSDanfeReceita = nullptr, *tbsComposicaoAliquota = nullptr,
            *tsFundepec = nullptr, *tsFundeinfra = nullptr, *TabSheetFundesa = nullptr, *TabSheet19 = nullptr,
            *TabSheet6 = nullptr, *TabSheet7 = nullptr, *DespesasAcessorias = nullptr, *AnimaisMortos = nullptr,
            *TabBonificacao = nullptr, *tabFechamentoFrete = nullptr, *TabS_Ressarcimento = nullptr;
    QWidget *Geral = nullptr, *tbEscala = nullptr, *Estoque = nullptr, *tabBoletim = nullptr;
    QFrame* pnlTopGeral = nullptr;

    // Page "Geral".
    QFrame* Panel9 = nullptr;
    ui::DBGrid* DBGridLinhaProducao = nullptr;
    // Page "Adiantamento".
    QFrame* panelHistorico = nullptr;
    QLabel *Label9 = nullptr, *Label12 = nullptr, *Label14 = nullptr, *Label27 = nullptr;
    // Page "Observações Nota Entrada".
    ui::DBGrid* DBGridImprimeGTA = nullptr;
    // Page "Fundesa": its grid's value column is named after the index.
    ui::DBGrid* DBGridFundesa = nullptr;
    // The Funrural texts of the entry note (written by the list after each post).
    ui::DBMemo* mmDadosFolha = nullptr;
    ui::DBMemo* mmDadosReceita = nullptr;
    // Shown by the list's HabilitaDesabilitaCheckLote.
    ui::DBCheckBox* dbcbLoteAbateReservaPecuarista = nullptr;

    db::Query* Q_LinhaProducao = nullptr;
    db::Query* Q_Imprime_GTA = nullptr;
    db::DataSource* DS_LinhaProducao = nullptr;
    db::DataSource* DS_Imprime_GTA = nullptr;
    db::UpdateSql UPD_LinhaProducao, UPD_Imprime_GTA;

    // 1 when the suite uses the unified chart of accounts (read at show).
    int UsaPlanoContasUnificadoValor = 0;

    CamposCodificados& campos() { return *campos_; }
    // A named control the editor needs, found once while it is built (missing: an error there).
    template <typename T = QObject>
    T* exige(const QString& nome) const
    {
        return ui::exige<T>(this, nome);
    }
    // The company grid shown by the grid named `nomeGrid` (DBGridTfsa, cxGridParametrosSumario, ...).
    GradeEmpresa* gradeEmpresa(const QString& nomeGrid) const;
    // The same grid for a screen being built: a missing one fails there.
    GradeEmpresa* exigeGrade(const QString& nomeGrid) const;

    // What every save runs before the record (the framework's GravaPendentes): printed GTA
    // rows, the pending rows of the company grids (false when one is refused) and the
    // production line row.
    bool gravaDetalhes();
    bool temDetalhesPendentes() const;
    void PageControl1Change();
    void PageControl3Change();
    void PgCFunruralChange();

    // What the save-time validation needs.
    bool UsaPlanoContasUnificado() const override { return UsaPlanoContasUnificadoValor == 1; }
    bool podeFocar(const QString& controle) const override;
    void foca(const QString& controle) override;
    void mostraPaginaRessarcimento() override;
    void gravaTfsaPendente() override;

    // Accessory expenses: their group only while the ICMS-origin box is ticked and enabled.
    void HabilitaDespesasAcessorias();
    // Reimbursement controls by the choice, bank and account by the collection species type.
    void HabilitaRessarcimento();
    // Simultaneous labels: with the box clear the six printer columns are 0 and their boxes off.
    void regraEtiquetasSimultaneas();
    // Leaving the entry note's unit: "Agrupar itens por Valor Unitário" only for KG.
    void regraUnidadeMedida();

protected:
    void FormShow();

private:
    void criaPaginas();
    CampoCodificado campoConta(const QString& edit, const QString& coluna, const QString& botao,
                               const QString& rotulo, const QString& nomeRotulo, const QString& descricao);
    void criaCabecalho();
    void criaPaginaGeral();
    void criaPaginaAdiantamento();
    void criaPaginaObservacoes();
    void criaTextosFunrural();
    // The later pages, one file each, and their enabling rules on the record.
    void criaPaginasFunrural();
    void criaPaginasFaturamento();
    void criaPaginasAbate();
    void criaPaginaRastreabilidade();
    void ligaHabilitacoes();
    void aplicaHabilitacoes(bool depoisDoModo);
    std::unique_ptr<ControlesHabilitacoes> habilitacoes_;
    void criaSubConsultas();
    void aplicaRegrasDeModo();
    void atualizaRotulosContas();
    db::Value empresa() const;
    db::Query* registro() const;
    // The company grids (ParametrosGradesEditor.cpp).
    void criaGradesEmpresa();
    // (Re)opens the grids of the record's company in one round trip, with the restrictions
    // read afresh.
    void abreGradesEmpresa();
    // Closes the grids (and the lists their columns pick from), binds the company and sets
    // the update restriction: the queries returned are ready to open together; then
    // mostraGradesEmpresa.
    std::vector<db::Query*> preparaGradesEmpresa(bool somenteLeitura);
    void mostraGradesEmpresa();
    // Buttons adding rows that refer to the record save a pending record first.
    void gravaRegistroPendente();
    // Exit checks and click rules of the later pages (ParametrosSaidasEditor.cpp).
    void ligaSaidas();
    void criaBotoesDanfe();
    void insereCampoDanfe(ui::DBMemo* memo, const QString& coluna);
    void criaBotaoGruposIcms();
    double BancoAoEntrar = 0;
    // Rows added through a search (ParametrosInclusoesEditor.cpp).
    void ligaInclusoes();
    void HabilitaUsuarioValorAdicionalFrete(bool habilita);
    void mostraPermissaoValorAdicionalFrete();
    GradeEmpresa* usuariosValorAdicionalFrete_ = nullptr;
    QList<QWidget*> botoesValorAdicionalFrete_;
    GradeEmpresa* gradeNaturezas_ = nullptr;
    QCheckBox* chkUtilizaPermissaoValorAdicionalFrete = nullptr;
    QWidget* chkAgruparItensValorUnitario = nullptr;
    QVariant pesquisaLinha(const QString& sql, int padrao, OperadorPesquisa operador, double empresa = 0);
    // F3 on a grid column picks its code in a search (ParametrosPesquisasGrades.cpp).
    void ligaPesquisasDasGrades();
    void pesquisaColuna(GradeEmpresa& grade, const QString& sql, int padrao, OperadorPesquisa operador,
                        const std::function<void(const QVariant&)>& preenche);

    struct GradeNaTela {
        GradeEmpresa* grade;
        ui::DBGrid* grid;
        bool digitavel;
        std::function<void()> atualizaBotoes;  // buttons that follow the grid's rows (may be empty)
    };
    // The grids' lists, menu and keys (TFSA types, the detail menu, the pre-summary's keys).
    void criaListasDasGrades();
    void mostraListasDasGrades();
    db::Query* Q_PesquisaTipo = nullptr;
    ui::DBGrid* DBGridTfsa = nullptr;
    GradeEmpresa* gradeTfsa_ = nullptr;
    // Re-evaluates those buttons once the show step has locked or unlocked the pages.
    void atualizaBotoesDasGrades();
    std::vector<GradeNaTela> gradesEmpresa_;

    std::unique_ptr<CamposCodificados> campos_;
    QWidget* focavel(const QString& controle) const;
    std::map<QString, QWidget*> focaveis_;
    QList<QWidget*> travados_, liberados_;
};

// The editor that is open (set by the list while the editor exists).
extern TF_ParametrosCompraGadoDetalhe* F_ParametrosCompraGadoDetalhe;

}  // namespace orbex::compra_gado
