// The item editor's tabs for the anticipated tax substitution, the DIEF and the guideline
// price, with their rules, the PIS/COFINS exception of the general tab and the tab changes.
#include "ItemGrupoIcmsRegistro.h"
#include "PaginaBeneficioFiscal.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBRadioGroup.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/Gateway.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::grupo_icms {
namespace {

using ui::FieldKind;

// The outgoing ST operations of the DIEF: an empty choice first, then the operations shown
// as code, " - ", description.
const QString kDiefCom = QStringLiteral(
    "SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM ORBEX.DUAL UNION ALL SELECT V.* , V.CODIGO || "
    "' - ' || V.DESCRICAO DESCRITIVO FROM ORBEX_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (1)");
// Operations 2, 3 and 4 belong to the field for ST not shown on the invoice and operation 1 to the
// other, so the two lists have no operation in common.
const QString kDiefSem = QStringLiteral(
    "SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM DUAL UNION ALL SELECT V.* , V.CODIGO || ' - ' "
    "|| V.DESCRICAO DESCRITIVO FROM ORBEX_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (2, 3, 4)");
// Returns a row only when the nature with this code is outgoing ('S') and of type 'DE'; usaDief
// needs nothing but its presence.
const QString kNaturezaDief = QStringLiteral(
    "SELECT NP.* FROM ORBEX_MAT.NATUREZA_OPERACAO NP WHERE NP.OPERACAO = 'S' AND NP.TIPO_NATUREZA = 'DE' AND "
    "NP.CODIGO_NATUREZA_OPERACAO = :CODIGO_NP");
const QString kDeducoesEmpresa = QStringLiteral(
    "select nvl(deduz_icms_pis,0)deduz_icms_pis , nvl(deduz_icms_cofins,0)deduz_icms_cofins , "
    "nvl(deduz_fecp_base_cofins,0)deduz_fecp_base_cofins , nvl(deduz_fecp_base_pis,0)deduz_fecp_base_pis from "
    "orbex_fis.empresa where codigo_empresa = :codigo_empresa");

const QStringList kMarca = {QStringLiteral("1"), QStringLiteral("0")};



}  // namespace

// Adds the fields from one table and then fetches by object name the three controls that have
// behaviour. The name in the table and the name given to ui::exige must therefore change together.
void TF_Grupo_Icms_Item::criaAbaStAntecipada()
{
    ui::addFields(TabSheet2, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBEdit19"), QStringLiteral("IVA"), QStringLiteral("IVA")},
                   {QStringLiteral("DBEdit20"), QStringLiteral("ICMS Interno do Destino"), QStringLiteral("ICMS_INTERNO_DESTINO")},
                   {QStringLiteral("DBEdit21"), QStringLiteral("ICMS Sobre Operação"), QStringLiteral("ICMS_OPERACAO")},
                   {QStringLiteral("DBEdtReducaoSTAntecipado"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_ST_ANTECIPADO")},
                   {QStringLiteral("DBCheckBox2"), QStringLiteral("Gerar Título Pagar"),
                    QStringLiteral("GERAR_TITULO_PAGAR_ICMSST_ANT"), FieldKind::CheckBox, {}, kMarca},
                   {QStringLiteral("cxDBRG_TipoDocumentoIcmsstAntec"), QStringLiteral("Tipo Documento"),
                    QStringLiteral("TIPO_DOCUMENTO_ICMSST_ANTEC"), FieldKind::RadioGroup,
                    {QStringLiteral("GNRE"), QStringLiteral("DAE")}, {QStringLiteral("G"), QStringLiteral("D")}},
                   {QStringLiteral("DBEdit_CODIGO_DAE"), QStringLiteral("Código DAE"), QStringLiteral("CODIGO_DAE")}},
                  2);
    DBEdit20 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit20"));
    cxDBRG_TipoDocumentoIcmsstAntec = ui::exige<ui::DBRadioGroup>(this, QStringLiteral("cxDBRG_TipoDocumentoIcmsstAntec"));
    DBEdit_CODIGO_DAE = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit_CODIGO_DAE"));
    // Locked at first to agree with the column's default 'G', which is GNRE; HabilitaCodigoDae
    // unlocks it for DAE.
    DBEdit_CODIGO_DAE->setEnabled(false);
    ui::ControlEvents::of(DBEdit20).onExit = [this] { DBEdit20Exit(); };
    connect(cxDBRG_TipoDocumentoIcmsstAntec, &ui::RadioGroup::itemClicked, this,
            [this] { ui::guarded([this] { HabilitaCodigoDae(); }); });
}

// Sets up the two operation lists without opening them; usaDief opens them once a nature of
// operation calls for the tab.
void TF_Grupo_Icms_Item::criaAbaDief()
{
    const auto lista = [this](const QString& nome, const QString& sql, db::DataSource*& fonte) {
        auto* q = new db::Query(this);
        q->setObjectName(nome);
        q->setSql(sql);
        fonte = new db::DataSource(this);
        // Q_DiefCom gives DS_DiefCom: mid(2) drops the 'Q_'.
        fonte->setObjectName(QStringLiteral("DS_") + nome.mid(2));
        fonte->setDataSet(q);
        return q;
    };
    // The sources must exist before the fields below are added, because their pointers are read
    // when the field table is built.
    Q_DiefCom = lista(QStringLiteral("Q_DiefCom"), kDiefCom, DS_DiefCom);
    Q_DiefSem = lista(QStringLiteral("Q_DiefSem"), kDiefSem, DS_DiefSem);
    QGroupBox* grupo = ui::addGroup(tabDief, QStringLiteral("GroupBoxDief"), QStringLiteral("Operação ICMS ST - Anexo II DIEF"));
    ui::addFields(grupo, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("dblkcbbOPERACAO_ST_DIEF"), QStringLiteral("Com ICMS ST Destacado na Nota Fiscal"),
                    QStringLiteral("OPERACAO_ST_DIEF"), FieldKind::LookupComboBox, {}, {},
                    {DS_DiefCom, QStringLiteral("CODIGO"), QStringLiteral("DESCRITIVO")}},
                   {QStringLiteral("dblkcbbOPERACAO_ST_DIEF_SEM"), QStringLiteral("Sem ICMS ST Destacado na Nota Fiscal"),
                    QStringLiteral("OPERACAO_ST_DIEF_SEM"), FieldKind::LookupComboBox, {}, {},
                    {DS_DiefSem, QStringLiteral("CODIGO"), QStringLiteral("DESCRITIVO")}}});
    qobject_cast<QVBoxLayout*>(tabDief->layout())->addStretch(1);
    dblkcbbOPERACAO_ST_DIEF = ui::exige<ui::DBLookupComboBox>(this, QStringLiteral("dblkcbbOPERACAO_ST_DIEF"));
    dblkcbbOPERACAO_ST_DIEF_SEM = ui::exige<ui::DBLookupComboBox>(this, QStringLiteral("dblkcbbOPERACAO_ST_DIEF_SEM"));
    // Shown only for an outgoing "DE" nature of operation.
    PageControl1->setTabVisible(PageControl1->indexOf(tabDief), false);
}

void TF_Grupo_Icms_Item::criaAbaPauta()
{
    // The upper panel holds the two switches; the excluded products' list goes below it.
    PnlPauta = new QWidget(TabProdutoPauta);
    PnlPauta->setObjectName(QStringLiteral("PnlPauta"));
    TabProdutoPauta->layout()->addWidget(PnlPauta);
    ui::addFields(PnlPauta, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("CkB_NaoUtilizaPautaICMS"), QStringLiteral("Não utilizar Pauta no cálculo do ICMS"),
                    QStringLiteral("NAO_UTILIZAR_PAUTA_ICMS"), FieldKind::CheckBox, {}, kMarca},
                   {QStringLiteral("CkB_NaoUtilizaPautaICMSST"), QStringLiteral("Não utilizar Pauta no cálculo do ICMS ST"),
                    QStringLiteral("NAO_UTILIZAR_PAUTA_ICMS_ST"), FieldKind::CheckBox, {}, kMarca}});
    // Focusing the panel focuses its first switch.
    PnlPauta->setFocusProxy(ui::exige<QWidget>(this, QStringLiteral("CkB_NaoUtilizaPautaICMS")));
    aoAtivarAba(TabProdutoPauta, [this] { PnlPauta->setFocus(); });
    // BeneficioFiscal is read when the tab is opened, not here, so it may be created later, but
    // before the user can reach the tab.
    aoAtivarAba(TabS_BeneficioFiscal, [this] { BeneficioFiscal->Grid_BeneficioFiscal->setFocus(); });
}

// Keeps one step per tab for PageControl1Change to run. A second step would replace the first
// unnoticed, and a step for a tab outside PageControl1 would not run, so both are refused before
// the map changes.
void TF_Grupo_Icms_Item::aoAtivarAba(QWidget* aba, std::function<void()> passo)
{
    if (PageControl1->indexOf(aba) < 0 || aoAtivar_.count(aba))
        throw db::Error(QStringLiteral("Passo de ativação da aba %1 inválido ou registrado duas vezes.").arg(aba->objectName()));
    aoAtivar_[aba] = std::move(passo);
}

void TF_Grupo_Icms_Item::PageControl1Change()
{
    const auto passo = aoAtivar_.find(PageControl1->currentWidget());
    if (passo != aoAtivar_.end()) passo->second();
}

// Besides answering for the nature of operation, it has a side effect: on true both DIEF lists are
// reopened, so they are filled when their tab is shown; on false they are left as they were.
bool TF_Grupo_Icms_Item::usaDief(const db::Value& natureza)
{
    db::Query q;
    q.setSql(kNaturezaDief);
    q.paramByName(QStringLiteral("CODIGO_NP")).setAsFloat(natureza.toDouble());
    q.open();
    if (q.isEmpty()) return false;
    for (db::Query* lista : {Q_DiefCom, Q_DiefSem}) {
        lista->close();
        lista->open();
    }
    return true;
}

// Leaving the destination's internal rate proposes ALIQUOTA as the operation rate when that is
// still empty, zero or negative: with ALIQUOTA 18, an empty ICMS_OPERACAO becomes 18, while a
// typed 12 stays.
void TF_Grupo_Icms_Item::DBEdit20Exit()
{
    db::Query& r = item();
    if (!r.editing()) return;
    const double aliquota = NumeroOuZero(r, QStringLiteral("ALIQUOTA"));
    if (NumeroOuZero(r, QStringLiteral("ICMS_OPERACAO")) <= 0 && aliquota > 0)
        r.fieldByName(QStringLiteral("ICMS_OPERACAO")).setValue(aliquota);
}

// Index 0 is GNRE, as in the radio group's table: it locks the DAE code and empties it, so a code
// typed under DAE is not kept with a GNRE. Any other index unlocks the edit and leaves the code
// alone.
void TF_Grupo_Icms_Item::HabilitaCodigoDae()
{
    const bool gnre = cxDBRG_TipoDocumentoIcmsstAntec->itemIndex() == 0;
    DBEdit_CODIGO_DAE->setEnabled(!gnre);
    // The lock above follows the choice even on a viewed row; the column is emptied only while the
    // row is being edited.
    if (gnre && item().editing()) AtribuiSeDiferente(item(), QStringLiteral("CODIGO_DAE"), db::Value());
}

// Fills or clears the four deduction flags and then sets whether their boxes can be used. With the
// exception on, each run on a row in edit takes the company's flags again, replacing what was set
// by hand; with it off they go to 0.
void TF_Grupo_Icms_Item::DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick()
{
    db::Query& r = item();
    // A checked box that is disabled counts as no exception, so its deductions are cleared as
    // well.
    const bool excecao = DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS->isEnabled() && DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS->isChecked();
    // Column of the item, column of the company's defaults.
    const std::pair<const char*, const char*> deducoes[] = {{"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_PIS"},
                                                            {"DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_PIS"},
                                                            {"DEDUZ_ICMS_BASE_COFINS", "DEDUZ_ICMS_COFINS"},
                                                            {"DEDUZ_FECP_BASE_COFINS", "DEDUZ_FECP_BASE_COFINS"}};
    if (excecao && r.editing()) {
        // pr_HabilitaExcecaoBaseCalculoPisCofins: the company's defaults.
        db::Query empresa;
        empresa.setSql(kDeducoesEmpresa);
        empresa.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(host::EmpresaAtual());
        // A company without a row gives 0 for all four deductions.
        empresa.open();
        for (const auto& [coluna, padrao] : deducoes)
            AtribuiSeDiferente(r, QString::fromLatin1(coluna),
                               empresa.isEmpty() ? db::Value(0) : empresa.fieldByName(QString::fromLatin1(padrao)).value());
    } else if (!excecao && r.editing()) {
        // On a stored item an empty flag stays empty here, because AtribuiSeDiferente does not
        // write 0 over Null in that state.
        for (const auto& [coluna, padrao] : deducoes) AtribuiSeDiferente(r, QString::fromLatin1(coluna), 0);
    }
    // Done outside the edit test, so the boxes also match the exception on a row that is only
    // viewed.
    for (ui::DBCheckBox* caixa :
         {DBCB_DEDUZ_ICMS_BASE_PIS, DBCB_DEDUZ_ICMS_BASE_COFINS, DBCB_DEDUZ_FECP_BASE_PIS, DBCB_DEDUZ_FECP_BASE_COFINS})
        caixa->setEnabled(excecao);
}

}  // namespace orbex::grupo_icms
