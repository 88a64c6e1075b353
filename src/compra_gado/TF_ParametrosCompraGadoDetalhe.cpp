/*
 * Builds the purchase-parameter editor and runs its show, lock and save steps. The constructor
 * creates the page tree, hooks the framework's callbacks and looks up by name the controls that
 * the validation may focus or the mode rules lock. On show, the company grids and settings are
 * queried in one batch, and labels, panels and locks are then derived from the results and from
 * whether the record is new. Saving goes through gravaDetalhes, which writes the side tables and
 * may refuse. The record itself stays in the list's MainTable, and the focus methods at the end
 * serve the save-time validation.
 */
#include "TF_ParametrosCompraGadoDetalhe.h"
#include "ParametrosDataset.h"

#include "ParametrosFaturamento.h"
#include "ParametrosHabilitacoes.h"
#include "TF_ParametrosCompraGado.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/Restricoes.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/FieldTable.h"

#include <QApplication>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::compra_gado {

TF_ParametrosCompraGadoDetalhe* F_ParametrosCompraGadoDetalhe = nullptr;

namespace {

// Containers an existing record may not change (a new record may change them all).
const QStringList kTravadosEmRegistroExistente = {
    QStringLiteral("Panel1"),     QStringLiteral("TabSheet2"),   QStringLiteral("tbEscala"),
    QStringLiteral("tbRastreabilidade"), QStringLiteral("Estoque"), QStringLiteral("pnlTopGeral"),
    QStringLiteral("TabSheet3"),  QStringLiteral("TabSheet4"),   QStringLiteral("Panel3"),
    QStringLiteral("TabSheet6"),  QStringLiteral("TabSheet7"),   QStringLiteral("DespesasAcessorias"),
    QStringLiteral("TabBonificacao")};
// Unlocked on an existing record too, after the locks above (they may sit inside them).
const QStringList kLiberadosSempre = {QStringLiteral("TabSDanfeFolha"), QStringLiteral("TabSDanfeReceita"),
                                      QStringLiteral("tabParametrosSumario")};

// FormShow reads the value by position, as field(0), so it must stay the first selected column.
const QString kVisualizaHistorico = QStringLiteral(
    "SELECT /*PRG #6101*/ h.valor_n visualiza FROM orbex_fis.parametro_contabil h WHERE h.nome "
    "='p$_visualiza_historico_titulo_pagar'");

const QString kConfiguracao =
    QStringLiteral("SELECT plano_contas_unificado, utiliza_ordem_recebimento FROM ORBEX.CONFIG_ORBEX");

}  // namespace

// Signals are connected after criaPaginas, so filling the tab controls does not run the change
// handlers. The lookups by name also need the finished tree, because they search the controls it
// created.
TF_ParametrosCompraGadoDetalhe::TF_ParametrosCompraGadoDetalhe(QWidget* owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametrosCompraGadoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe dos Parâmetros"));
    Lista = qobject_cast<TF_ParametrosCompraGado*>(owner);
    // An owner that is not a list falls back to the open list. If that is null too, the editor
    // works on its own MainTable.
    if (!Lista) Lista = F_ParametrosCompraGado;
    // Passes a lookup instead of a table pointer: Lista is read again at each call, with the same
    // fallback to MainTable as in empresa().
    campos_ = std::make_unique<CamposCodificados>([this] { return Lista ? Lista->MainTable : MainTable; });
    criaSubConsultas();
    criaPaginas();

    // "&Grava", "&Novo", their keys and "Sim" to the close question save the details first.
    GravaPendentes = [this] { return gravaDetalhes(); };
    TemPendentes = [this] { return temDetalhesPendentes(); };
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] { PageControl3Change(); });
    connect(PgCFunrural, &QTabWidget::currentChanged, this, [this] { PgCFunruralChange(); });
    onShow = [this] { FormShow(); };
    // After the framework's close step a refused nature-of-operation row keeps the editor open.
    gradeNaturezas_ = exigeGrade(QStringLiteral("DBGridNaturezaOperacao"));
    // The init-capture copies the handler already installed before the assignment replaces it, so
    // the framework's close step still runs first. When it answers false, the nature-of-operation
    // row is not tried.
    onCloseQuery = [this, fechaFramework = onCloseQuery] {
        if (fechaFramework && !fechaFramework()) return false;
        return GravaNaturezaOperacao(*gradeNaturezas_);
    };
    FirstTabField = DBEdit1;
    // Every control the save's checks may focus, and every container the mode rules lock,
    // is found once here: a missing name fails the editor's construction.
    for (const QString& nome : ControlesFocadosPelaValidacao()) focaveis_[nome] = exige<QWidget>(nome);
    for (const QString& nome : kTravadosEmRegistroExistente) travados_ << exige<QWidget>(nome);
    for (const QString& nome : kLiberadosSempre) liberados_ << exige<QWidget>(nome);
    resize(900, 640);
}

TF_ParametrosCompraGadoDetalhe::~TF_ParametrosCompraGadoDetalhe()
{
    // Another editor may be registered in the global by now, so it is cleared only while it still
    // holds this object's address.
    if (F_ParametrosCompraGadoDetalhe == this) F_ParametrosCompraGadoDetalhe = nullptr;
}

// Creates the whole tab tree first, then the contents of the pages, and last the liga... steps
// that attach behaviour to them. The object names matter as much as the members: the lock lists
// and exige find containers by these strings, so renaming one here without the list makes the
// constructor fail.
void TF_ParametrosCompraGadoDetalhe::criaPaginas()
{
    criaCabecalho();
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    bodyLayout()->addWidget(PageControl1, 1);

    TabSheet2 = ui::addPage(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Geral"));
    TabSheet1 = ui::addPage(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Faturamento"));
    Panel3 = new QFrame(TabSheet1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    TabSheet1->layout()->addWidget(Panel3);
    PageControl3 = new QTabWidget(TabSheet1);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    TabSheet1->layout()->addWidget(PageControl3);
    TabSheet5 = ui::addPage(PageControl3, QStringLiteral("TabSheet5"), QStringLiteral("Funrural"));
    PgCFunrural = new QTabWidget(TabSheet5);
    PgCFunrural->setObjectName(QStringLiteral("PgCFunrural"));
    TabSheet5->layout()->addWidget(PgCFunrural);
    TabSFunruralGeral = ui::addPage(PgCFunrural, QStringLiteral("TabSFunruralGeral"), QStringLiteral("Geral"));
    TabSFunruralObs = ui::addPage(PgCFunrural, QStringLiteral("TabSFunruralObs"), QStringLiteral("Dados Adicionais Danfe"));
    PgCObsFunruralDanfe = new QTabWidget(TabSFunruralObs);
    PgCObsFunruralDanfe->setObjectName(QStringLiteral("PgCObsFunruralDanfe"));
    TabSFunruralObs->layout()->addWidget(PgCObsFunruralDanfe);
    TabSDanfeFolha = ui::addPage(PgCObsFunruralDanfe, QStringLiteral("TabSDanfeFolha"),
                                 QStringLiteral("Contribuição incidente pela Folha Pagamento"));
    TabSDanfeReceita = ui::addPage(PgCObsFunruralDanfe, QStringLiteral("TabSDanfeReceita"),
                                   QStringLiteral("Contribuição incidente pela Receita Comercialização"));
    tbsComposicaoAliquota =
        ui::addPage(PgCFunrural, QStringLiteral("tbsComposicaoAliquota"), QStringLiteral("Composição Alíquota"));
    tsFundepec = ui::addPage(PageControl3, QStringLiteral("tsFundepec"), QStringLiteral("Fundepec"));
    tsFundeinfra = ui::addPage(PageControl3, QStringLiteral("tsFundeinfra"), QStringLiteral("Fundeinfra"));
    TabSheetFundesa = ui::addPage(PageControl3, QStringLiteral("TabSheetFundesa"), QStringLiteral("Fundesa"));
    TabSheet19 = ui::addPage(PageControl3, QStringLiteral("TabSheet19"), QStringLiteral("TFSA"));
    TabSheet6 = ui::addPage(PageControl3, QStringLiteral("TabSheet6"), QStringLiteral("Título a Pagar"));
    TabSheet7 = ui::addPage(PageControl3, QStringLiteral("TabSheet7"), QStringLiteral("Natureza da Operação / Categoria"));
    DespesasAcessorias = ui::addPage(PageControl3, QStringLiteral("DespesasAcessorias"),
                                     QStringLiteral("Despesas Acessórias (ICMS Origem)"));
    AnimaisMortos = ui::addPage(PageControl3, QStringLiteral("AnimaisMortos"), QStringLiteral("Animais Mortos"));
    TabBonificacao = ui::addPage(PageControl3, QStringLiteral("TabBonificacao"), QStringLiteral("Bonificação"));
    tabFechamentoFrete = ui::addPage(PageControl3, QStringLiteral("tabFechamentoFrete"), QStringLiteral("Fechamento Frete"));
    TabS_Ressarcimento = ui::addPage(PageControl3, QStringLiteral("TabS_Ressarcimento"), QStringLiteral("Ressarcimento"));

    Pesagem = ui::addPage(PageControl1, QStringLiteral("Pesagem"), QStringLiteral("Abate"));
    PageControl2 = new QTabWidget(Pesagem);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    Pesagem->layout()->addWidget(PageControl2);
    Geral = ui::addPage(PageControl2, QStringLiteral("Geral"), QStringLiteral("Geral"));
    pnlTopGeral = new QFrame(Geral);
    pnlTopGeral->setObjectName(QStringLiteral("pnlTopGeral"));
    Geral->layout()->addWidget(pnlTopGeral);
    tbEscala = ui::addPage(PageControl2, QStringLiteral("tbEscala"), QStringLiteral("Escala"));
    Estoque = ui::addPage(PageControl2, QStringLiteral("Estoque"), QStringLiteral("Estoque"));
    tabBoletim = ui::addPage(PageControl2, QStringLiteral("tabBoletim"), QStringLiteral("Boletim de Abate"));
    tbRastreabilidade = ui::addPage(PageControl2, QStringLiteral("tbRastreabilidade"), QStringLiteral("Rastreabilidade"));
    TabSheet3 = ui::addPage(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Adiantamento"));
    TabSheet4 = ui::addPage(PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Observações Nota Entrada"));

    criaPaginaGeral();
    criaPaginaAdiantamento();
    criaPaginaObservacoes();
    criaTextosFunrural();
    criaPaginasFunrural();
    criaPaginasFaturamento();
    criaPaginasAbate();
    criaPaginaRastreabilidade();
    criaGradesEmpresa();
    ligaInclusoes();
    ligaPesquisasDasGrades();
    ligaSaidas();
    ligaHabilitacoes();
    // The stretch takes the free height so the controls stay at the top. It has to come after the
    // pages are filled, since a widget added later would land below it. The cast is unchecked: a
    // page listed here must have a QVBoxLayout.
    for (QWidget* pagina : {TabSheet2, TabSheet3, TabSheet4, TabSDanfeFolha, TabSDanfeReceita})
        static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

// Reads the company from the row being edited at each call. A missing or closed table gives a null
// value, which callers then bind as the parameter.
db::Value TF_ParametrosCompraGadoDetalhe::empresa() const
{
    db::Query* registro = Lista ? Lista->MainTable : MainTable;
    if (!registro || !registro->active()) return {};
    return registro->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

void TF_ParametrosCompraGadoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    PageControl1->setCurrentWidget(TabSheet2);
    // If PageControl3 was on another page, this also runs PageControl3Change, which puts the
    // Funrural tabs back on their first page.
    PageControl3->setCurrentWidget(TabSheet5);

    // The grids of the company, the states printing the GTA, the production lines, the
    // configuration and the history option are independent: they travel together.
    std::vector<db::Query*> queries =
        preparaGradesEmpresa((!restricoesLidas && framework::LeRestricoes().NO_Update) || NO_Update);
    // Closed before the joint opening so that each show reads the rows afresh, the production
    // lines with the company of the current row.
    Q_Imprime_GTA->close();
    Q_LinhaProducao->close();
    Q_LinhaProducao->paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    // Local queries, used only until this method returns; the pointers to them in `queries` must
    // not be kept beyond it.
    db::Query configuracao, historico;
    configuracao.setSql(kConfiguracao);
    historico.setSql(kVisualizaHistorico);
    queries.insert(queries.end(), {Q_Imprime_GTA, Q_LinhaProducao, &configuracao, &historico});
    db::Query::openTogether(queries);
    mostraGradesEmpresa();

    // An empty configuration table gives a null value here instead of a field read with no row,
    // and both options below treat null as off.
    const auto configurado = [&configuracao](const char* coluna) {
        return configuracao.isEmpty() ? db::Value() : configuracao.fieldByName(QString::fromLatin1(coluna)).value();
    };
    const db::Value unificado = configurado("PLANO_CONTAS_UNIFICADO");
    // Must be set before atualizaRotulosContas, which reads it. Null becomes 0, and only exactly 1
    // switches to the unified chart: a 2 keeps the "Empenho" labels and also skips the account
    // checks at save.
    UsaPlanoContasUnificadoValor = db::isNull(unificado) ? 0 : unificado.toInt();
    atualizaRotulosContas();

    // The isEmpty test comes first so that field(0) is read only when a row exists. No row, or a
    // value other than 1, hides the panel.
    panelHistorico->setVisible(!historico.isEmpty() && historico.field(0).asFloat() == 1);

    mostraPermissaoValorAdicionalFrete();
    // The enabling rules run in two passes around the mode locks, because the locks switch whole
    // containers. The second pass has the last word on what they set, and the grid buttons follow
    // once the pages have their final state.
    aplicaHabilitacoes(false);
    aplicaRegrasDeModo();
    aplicaHabilitacoes(true);
    atualizaBotoesDasGrades();

    const db::Value ordemRecebimento = configurado("UTILIZA_ORDEM_RECEBIMENTO");
    Panel9->setVisible(!db::isNull(ordemRecebimento) && ordemRecebimento.toDouble() == 1);
    if (Lista) Lista->HabilitaDesabilitaCheckLote();
}

// All four labels switch together on UsaPlanoContasUnificado(). Label9 may be absent; the other
// three must have been created with the pages.
void TF_ParametrosCompraGadoDetalhe::atualizaRotulosContas()
{
    const bool contabil = UsaPlanoContasUnificado();
    if (Label9) Label9->setText(contabil ? QStringLiteral("C. Contábil FUNRURAL") : QStringLiteral("Empenho FUNRURAL"));
    Label12->setText(contabil ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Label14->setText(contabil ? QStringLiteral("Conta Contábil Compra") : QStringLiteral("Empenho Compra "));
    Label27->setText(contabil ? QStringLiteral("C. Contábil Adiantamento ICMS")
                              : QStringLiteral("Empenho Adiantamento ICMS"));
}

// The order of the loops is the rule: where containers are nested, the later call decides. On an
// existing record the list is locked first and TabSDanfeFolha, TabSDanfeReceita and
// tabParametrosSumario are then opened again. Without a table the record counts as existing, so
// the locks apply.
void TF_ParametrosCompraGadoDetalhe::aplicaRegrasDeModo()
{
    db::Query* registro = Lista ? Lista->MainTable : MainTable;
    const bool novo = registro && registro->state() == db::DataSetState::Insert;
    for (QWidget* w : travados_) host::HabilitaControles(w, novo);
    // TabSheet5 is not in the lock list. A new record opens it whole, while on an existing one
    // this method leaves its state as it finds it, apart from the two Danfe pages inside it.
    if (novo) host::HabilitaControles(TabSheet5, true);
    for (QWidget* w : liberados_) host::HabilitaControles(w, true);
}

// Works through the side tables in a fixed order and returns false at the first refusal. Nothing
// here takes back what an earlier step wrote: when a nature-of-operation row is refused, the GTA
// rows have already been applied. The production line is posted only after the grids have accepted
// their rows.
bool TF_ParametrosCompraGadoDetalhe::gravaDetalhes()
{
    // These three calls belong in this order: post ends the row being typed, applyUpdates writes
    // the changes held back so far, and commitUpdates closes that batch. Applying before the post
    // would leave the current row out.
    if (editando(Q_Imprime_GTA)) Q_Imprime_GTA->post();
    Q_Imprime_GTA->applyUpdates();
    Q_Imprime_GTA->commitUpdates();
    if (!GravaNaturezaOperacao(*gradeNaturezas_)) return false;
    // Every grid that writes its rows at once posts a pending row now, wherever the focus is;
    // a row its check refuses (the user has been told) stops the save. A cell still being
    // typed is written first: its editor gives up the focus.
    if (QWidget* foco = QApplication::focusWidget())
        for (const GradeNaTela& g : gradesEmpresa_)
            if (foco != g.grid && g.grid->isAncestorOf(foco)) {
                // Focus on the grid itself needs no action; only a widget inside it, such as an
                // open cell editor, can hold text not yet written.
                foco->clearFocus();
                break;
            }
    for (const GradeNaTela& g : gradesEmpresa_)
        if (!g.grade->gravaPendente()) {
            // A grid on a page that is not showing cannot take the focus, so the save is refused
            // with the focus left where it is.
            if (g.grid->isVisible() && g.grid->isEnabled()) g.grid->setFocus();
            return false;
        }
    if (editando(Q_LinhaProducao)) Q_LinhaProducao->post();
    return true;
}

// Asks the same tables as gravaDetalhes without writing. The GTA rows count in two ways, as a row
// being edited or as changes held back; the grids and the production lines count only while a row
// is being edited, because their posts write at once.
bool TF_ParametrosCompraGadoDetalhe::temDetalhesPendentes() const
{
    if (editando(Q_Imprime_GTA) || Q_Imprime_GTA->updatesPending() || editando(Q_LinhaProducao)) return true;
    return std::any_of(gradesEmpresa_.begin(), gradesEmpresa_.end(),
                       [](const GradeNaTela& g) { return g.grade->emEdicao(); });
}

// Entering the billing page starts at Funrural, "Geral". The second call is needed because no
// change signal is sent when TabSheet5 is already current, and PageControl3Change would then not
// run.
void TF_ParametrosCompraGadoDetalhe::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabSheet1) return;
    PageControl3->setCurrentWidget(TabSheet5);
    PgCFunrural->setCurrentWidget(TabSFunruralGeral);
}

// The accessory-expense rule is evaluated again on each entry to its page, so the group follows
// the ICMS-origin box as it stands at that moment.
void TF_ParametrosCompraGadoDetalhe::PageControl3Change()
{
    if (PageControl3->currentWidget() == TabSheet5) PgCFunrural->setCurrentWidget(TabSFunruralGeral);
    if (PageControl3->currentWidget() == DespesasAcessorias) HabilitaDespesasAcessorias();
}

// Starts at TabSDanfeFolha, whichever of the two texts was showing last.
void TF_ParametrosCompraGadoDetalhe::PgCFunruralChange()
{
    if (PgCFunrural->currentWidget() == TabSFunruralObs) PgCObsFunruralDanfe->setCurrentWidget(TabSDanfeFolha);
}

// Only the names gathered by the constructor are known. Any other name throws db::Error instead of
// returning null, so callers can use the result without a test.
QWidget* TF_ParametrosCompraGadoDetalhe::focavel(const QString& controle) const
{
    const auto it = focaveis_.find(controle);
    if (it == focaveis_.end()) throw db::Error(QStringLiteral("Controle %1 não previsto pela validação.").arg(controle));
    return it->second;
}

// isVisible() is also false for a control on a tab page that is not current. The validation relies
// on that: it checks whether a category is active only while the category's edit can be reached.
bool TF_ParametrosCompraGadoDetalhe::podeFocar(const QString& controle) const
{
    const QWidget* w = focavel(controle);
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Does nothing when the control cannot take the focus, so a caller that wants a control on another
// page must show that page first.
void TF_ParametrosCompraGadoDetalhe::foca(const QString& controle)
{
    if (podeFocar(controle)) focavel(controle)->setFocus();
}

// The outer page has to come first. Switching PageControl1 to TabSheet1 runs PageControl1Change,
// which moves PageControl3 to the Funrural page; in the reverse order the reimbursement page would
// be lost again.
void TF_ParametrosCompraGadoDetalhe::mostraPaginaRessarcimento()
{
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl3->setCurrentWidget(TabS_Ressarcimento);
}


}  // namespace orbex::compra_gado
