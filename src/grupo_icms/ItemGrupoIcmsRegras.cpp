// The item editor's rules: its opening, the tax situation entered and what it enables,
// locks or fills, the reduction, and the destination's DIFAL tab.
#include "ItemGrupoIcmsRegistro.h"
#include "PaginaBeneficioFiscal.h"
#include "PaginaFundersul.h"
#include "PaginaImpostosAgregados.h"
#include "PaginaProdutosPauta.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBRadioGroup.h"
#include "ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace orbex::grupo_icms {
namespace {

const QString kReducao = QStringLiteral("REDUCAO");
const QString kAliquota = QStringLiteral("ALIQUOTA");



}  // namespace

TF_Grupo_Icms_Item::Situacao TF_Grupo_Icms_Item::situacao(const QString& codigo) const
{
    if (codigo.isEmpty()) return {};
    if (!situacoesDaAbertura_) return leSituacao(codigo);
    auto lida = situacoesDaAbertura_->constFind(codigo);
    if (lida == situacoesDaAbertura_->cend()) lida = situacoesDaAbertura_->insert(codigo, leSituacao(codigo));
    return *lida;
}

TF_Grupo_Icms_Item::Situacao TF_Grupo_Icms_Item::leSituacao(const QString& codigo)
{
    db::Query q;
    preparaSituacao(q, codigo);
    q.open();
    return situacaoLida(q);
}

void TF_Grupo_Icms_Item::preparaSituacao(db::Query& q, const QString& codigo)
{
    q.setSql(QStringLiteral("select descricao, codigo_tipo_reducao, codigo_tipo_tributacao, substituicao_tributaria, "
                            "diferimento from orbex_fis.situacao_tributaria where codigo_situacao_tributaria = :codigo"));
    q.paramByName(QStringLiteral("codigo")).setAsString(codigo);
}

TF_Grupo_Icms_Item::Situacao TF_Grupo_Icms_Item::situacaoLida(db::Query& q)
{
    Situacao s;
    if (q.isEmpty()) return s;
    s.existe = true;
    s.descricao = q.field(0).asString();
    s.tipoReducao = q.field(1).value();
    // A situation without these values reads as 0 rather than stopping the editor.
    s.tipoTributacao = q.field(2).isNull() ? 0 : int(q.field(2).asInteger());
    s.substituicao = q.field(3).isNull() ? 0 : int(q.field(3).asInteger());
    s.diferimento = q.field(4).isNull() ? 0 : int(q.field(4).asInteger());
    return s;
}

QString TF_Grupo_Icms_Item::codigoSituacao() const
{
    return item().fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString().trimmed();
}

bool TF_Grupo_Icms_Item::aliquotaForcada() const
{
    // Without a tax situation nothing forces the rate.
    if (codigoSituacao().isEmpty()) return false;
    const db::Field& t = item().fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    return !t.isNull() && t.asFloat() == 2;
}

bool TF_Grupo_Icms_Item::reducaoForcada() const
{
    const db::Value r = situacao(codigoSituacao()).tipoReducao;
    return !db::isNull(r) && r.toDouble() == 0;
}

void TF_Grupo_Icms_Item::FormShow()
{
    db::Query& r = item();
    const bool alterando = r.state() == db::DataSetState::Edit;
    QHash<QString, Situacao> situacoes;
    situacoesDaAbertura_ = &situacoes;
    const auto fim = qScopeGuard([this] { situacoesDaAbertura_ = nullptr; });
    // 1: a missing configuration value reads as 0 (step 14's value is read with it).
    const std::vector<int> configuracao =
        ConfiguracoesInteiras({QStringLiteral("utiliza_fundersul"), QStringLiteral("codigo_pais_empresa")});
    utiliza_fundersul = configuracao[0];
    TF_DetailGrid::FormShow();
    // Independent look-ups of the steps below, read together: the company's country and
    // activity (7 to 9), the item's tax situation (4, 5, 18, 20), and the item's aggregated
    // taxes, guideline-price exclusions and tax benefits (10 and 26), which depend only on
    // the item's key.
    const QString codigo = codigoSituacao();
    db::Query empresa, situacaoDoItem;
    empresa.setSql(QStringLiteral("select p.codigo_pais, e.ramo_atividade from orbex_fis.empresa e "
                                  "left join orbex_fis.pais p on p.id_pais = e.id_pais "
                                  "where e.codigo_empresa = orbex.pkg_orbex.get_empresa"));
    std::vector<db::Query*> juntas{&empresa};
    if (!codigo.isEmpty()) {
        preparaSituacao(situacaoDoItem, codigo);
        juntas.push_back(&situacaoDoItem);
    }
    for (SubListaDoItem* lista : {&ImpostosAgregados->Lista, &ProdutosPauta->Lista, &BeneficioFiscal->Lista}) {
        lista->prepara();
        juntas.push_back(lista->Query);
    }
    db::Query::openTogether(juntas);
    if (!codigo.isEmpty()) situacoes.insert(codigo, situacaoLida(situacaoDoItem));
    // 3: the presumed-credit account of the unified chart.
    if (alterando && Grupo->plano_contas_unificado == 1 && NumeroOuZero(r, QStringLiteral("CONTA_CONTABIL_RETENCAO")) > 0)
        verifica_conta_contabil(r.fieldByName(QStringLiteral("CONTA")).value());
    // 4 and 5: the reduction by the tax situation's reduction type. The final consumer's
    // reduction is left as stored: only a tax situation the user enters clears it.
    validaReducao();
    situacaoVista_ = codigo;
    if (reducaoForcada()) {
        DBEdit6->setEnabled(false);
        AtribuiSeDiferente(r, kReducao, 0);
    } else {
        DBEdit6->setEnabled(true);
    }
    // 6 (step 18 sets both again).
    GroupBox1->setEnabled(NumeroOuZero(r, QStringLiteral("CODIGO_TIPO_TRIBUTACAO")) == 5 || codigo == QLatin1String("060"));
    cxCalculaICMSRetido->setEnabled(codigo == QLatin1String("060"));
    // 7 to 9: the tabs by the company's country and activity.
    for (QWidget* aba : {TabGeral, TabImpostoAgregado, TabProdutoPauta})
        PageControl1->setTabVisible(PageControl1->indexOf(aba), false);
    const QString pais = empresa.isEmpty() || empresa.field(0).isNull() ? QString() : empresa.field(0).asString();
    const QString ramo = empresa.isEmpty() ? QString() : empresa.field(1).asString();
    const bool brasil = pais == QLatin1String("55");
    PageControl1->tabBar()->setVisible(brasil);
    // Without tabs only the active page shows: the aggregated taxes.
    PageControl1->setTabVisible(PageControl1->indexOf(TabGeral), brasil);
    PageControl1->setTabVisible(PageControl1->indexOf(TabImpostoAgregado), true);
    PageControl1->setCurrentWidget(brasil ? TabGeral : TabImpostoAgregado);
    if (ramo == QLatin1String("FRIG"))
        PageControl1->setTabVisible(PageControl1->indexOf(TabProdutoPauta), true);
    // 10: the item's aggregated taxes and guideline-price exclusions were read above.
    // 11: the four creation-only flags.
    for (QWidget* flag : flagsDeCriacao) flag->setEnabled(!alterando);
    // 12: the anticipated substitution tab by the configuration.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), Grupo->utiliza_ICMS_ST_antecipado == 1);
    // 13: the account of the unified chart, by its number.
    // An account the company does not have is said at once; the row keeps its account key.
    if (alterando && Grupo->plano_contas_unificado == 1 && NumeroOuZero(r, QStringLiteral("CONTA")) > 0 &&
        !verifica_conta_contabil(r.fieldByName(QStringLiteral("CONTA")).value()).encontrada)
        ui::showWarning(QStringLiteral("Conta Contábil %1 do Crédito Presumido não encontrada para a empresa %2!")
                            .arg(r.fieldByName(QStringLiteral("CONTA")).asString())
                            .arg(host::EmpresaAtual()));
    // 14: the installation's country 5860 keeps the header, the observation and "Inciso".
    const bool rubro = configuracao[1] == 5860;
    Label7->setText(rubro ? QStringLiteral("Rubro") : QStringLiteral("Situação Tributária"));
    PnlDesconto->setVisible(!rubro);
    PageControl1->setVisible(!rubro);
    DBEditInciso->setVisible(rubro);
    LblInciso->setVisible(rubro);
    DBEditInciso->setEnabled(rubro);
    // 15 to 17: the poverty fund type and the DIFAL tab.
    if (alterando && r.fieldByName(QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL")).isNull() &&
        r.fieldByName(QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL")).isNull())
        AtribuiSeDiferente(r, QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL"), QStringLiteral("G"));
    rdgAliqFundoPobrezaClick();
    usaDifal();
    // 18: the tax substitution group.
    controleSubstituicaoTributaria(DBEdit3->text().isEmpty() ? 0 : situacao(codigo).substituicao, codigo);
    // 19: the Fundersul tab by the configuration, with its descriptions.
    PageControl1->setTabVisible(PageControl1->indexOf(TBS_Fundersul), utiliza_fundersul == 1);
    if (utiliza_fundersul == 1) Fundersul->ForcaOnExit();
    // 20: the deferral edits by their tax situations.
    habilitaDiferimento(dbIcmsDiferidoGeral, codigo);
    if (dbIcmsDiferidoSN)
        habilitaDiferimento(dbIcmsDiferidoSN, r.fieldByName(QStringLiteral("CST_SIMPLES_NACIONAL")).asString().trimmed());
    if (dbIcmsDiferidoCF)
        habilitaDiferimento(dbIcmsDiferidoCF, r.fieldByName(QStringLiteral("CST_CONSUMIDOR_FINAL")).asString().trimmed());
    // 21 and 22: the DAE code and the PIS/COFINS deductions.
    HabilitaCodigoDae();
    const bool excecaoPisCofins = NumeroOuZero(r, QStringLiteral("POSSUI_EXCECAO_BASE_PIS_COFINS")) == 1;
    for (ui::DBCheckBox* caixa :
         {DBCB_DEDUZ_ICMS_BASE_PIS, DBCB_DEDUZ_ICMS_BASE_COFINS, DBCB_DEDUZ_FECP_BASE_PIS, DBCB_DEDUZ_FECP_BASE_COFINS})
        caixa->setEnabled(excecaoPisCofins);
    // 23: the DIEF tab by the nature of operation.
    const db::Value natureza = r.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value();
    PageControl1->setTabVisible(PageControl1->indexOf(tabDief), !db::isNull(natureza) && usaDief(natureza));
    // 24 to 26. Rearranging the tabs may have moved the focus into a page: the destination
    // keeps the focus the editor opened with.
    if (brasil) PageControl1->setCurrentWidget(TabGeral);
    BeneficioFiscal->aposAbrir();
    controleTributacaoMonofasica(codigo);
    if (FirstTabField->isVisible() && FirstTabField->isEnabled()) FirstTabField->setFocus();
}

void TF_Grupo_Icms_Item::habilitaDiferimento(ui::DBEdit* edit, const QString& codigo)
{
    if (situacao(codigo).diferimento == 1) {
        host::HabilitaDiferimento(codigo, edit, 1);
        return;
    }
    edit->setEnabled(false);
    if (item().editing()) AtribuiSeDiferente(item(), edit->field()->fieldName(), 0);
}

bool TF_Grupo_Icms_Item::DBEdit3Exit()
{
    db::Query& r = item();
    if (!r.editing()) return true;
    const QString codigo = DBEdit3->text().trimmed();
    const Situacao s = situacao(codigo);
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), s.existe ? db::Value(s.descricao) : db::Value());
    int substituicao = 0;
    if (!codigo.isEmpty()) {
        if (!s.existe) {
            DBEdit3->setFocus();
            ui::showError(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"));
            return false;
        }
        DBEdit6->setEnabled(false);
        if (DBEdit6->text().isEmpty()) AtribuiSeDiferente(r, kReducao, 0);
        // A new tax situation without reduction clears the final consumer's reduction too;
        // leaving the edit with the code it had changes nothing.
        const bool novaSituacao = codigo != situacaoVista_;
        const bool semReducao = !db::isNull(s.tipoReducao) && s.tipoReducao.toDouble() == 0;
        if (r.fieldByName(QStringLiteral("REDUCAO_CONSUMIDOR_FINAL")).isNull() || (novaSituacao && semReducao))
            AtribuiSeDiferente(r, QStringLiteral("REDUCAO_CONSUMIDOR_FINAL"), 0);
        situacaoVista_ = codigo;
        verificarRed(r, this);
        substituicao = s.substituicao;
        const db::Value tipo = BuscaValorSituacao(codigo);
        if (!db::isNull(tipo)) AtribuiSeDiferente(r, QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), tipo);
        validaReducao();
        habilitaDiferimento(dbIcmsDiferidoGeral, codigo);
    } else {
        dbIcmsDiferidoGeral->setEnabled(false);
        AtribuiSeDiferente(r, QStringLiteral("ICMS_DIFERIDO"), 0);
        DBEdit5->setEnabled(true);
        DBEdit6->setEnabled(true);
        AtribuiSeDiferente(r, QStringLiteral("DESCONTA_ICMS_ISENTO"), 0);
        dbcheckDescontaIcmsIsento->setEnabled(false);
        AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), db::Value());
    }
    controleSubstituicaoTributaria(substituicao, codigo);
    controleTributacaoMonofasica(codigo);
    return true;
}

db::Value TF_Grupo_Icms_Item::BuscaValorSituacao(const QString& codigo) const
{
    return host::BuscaValor(QStringLiteral("ORBEX_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("codigo_tipo_tributacao"),
                            QStringLiteral("codigo_situacao_tributaria"), {}, codigo);
}

void TF_Grupo_Icms_Item::validaReducao()
{
    db::Query& r = item();
    const db::Value tipoReducao = situacao(codigoSituacao()).tipoReducao;
    const bool semReducao = !db::isNull(tipoReducao) && tipoReducao.toDouble() == 0;
    const double tr = db::isNull(tipoReducao) ? -1 : tipoReducao.toDouble();
    if (!aliquotaForcada()) {
        DBEdit5->setEnabled(true);
        if (!semReducao) DBEdit6->setEnabled(true);
        else if (r.editing()) AtribuiSeDiferente(r, kReducao, 0);
        const bool desconto = tr == 2 || tr == 3;
        if (!desconto && r.editing()) AtribuiSeDiferente(r, QStringLiteral("DESCONTA_ICMS_ISENTO"), 0);
        dbcheckDescontaIcmsIsento->setEnabled(desconto);
    } else {
        if (r.editing()) AtribuiSeDiferente(r, kAliquota, 0);
        DBEdit5->setEnabled(false);
        dbcheckDescontaIcmsIsento->setEnabled(true);
    }
    DBEdit22->setEnabled(dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked());
}

void TF_Grupo_Icms_Item::controleSubstituicaoTributaria(int substituicao, const QString& codigo)
{
    GroupBox1->setEnabled(substituicao == 1 || codigo == QLatin1String("060"));
    cxCalculaICMSRetido->setEnabled(codigo == QLatin1String("060"));
}

void TF_Grupo_Icms_Item::controleTributacaoMonofasica(const QString& codigo)
{
    db::Query& r = item();
    Label5->setText(QStringLiteral("Alíquota"));
    Label6->setText(QStringLiteral("Redução"));
    Label8->setText(QStringLiteral("%"));
    // What the tax situation forces stays locked: a rate of taxation type 2, a reduction
    // of reduction type 0.
    DBEdit5->setEnabled(!aliquotaForcada());
    DBEdit6->setEnabled(!reducaoForcada());
    for (QWidget* w : std::initializer_list<QWidget*>{SpB_TributacaoMonofasica, Lbl_MotivoReducao, RdG_MotivoReducao,
                                                      Lbl_AliquotaIcmsRetido, Edt_AliquotaIcmsRetido, Lbl_AliquotaDestino,
                                                      Edt_AliquotaDestino})
        w->setVisible(false);
    habilitaDiferimento(dbIcmsDiferidoGeral, codigoSituacao());
    if (!host::CstMonofasica(codigo)) return;

    Label5->setText(QStringLiteral("Valor ad rem ICMS"));
    Label6->setText(QStringLiteral("Redução ad rem ICMS"));
    Label8->setText(QStringLiteral("Por Litro"));
    for (QWidget* w : std::initializer_list<QWidget*>{SpB_TributacaoMonofasica, Lbl_MotivoReducao, RdG_MotivoReducao,
                                                      Lbl_AliquotaIcmsRetido, Edt_AliquotaIcmsRetido, Lbl_AliquotaDestino,
                                                      Edt_AliquotaDestino})
        w->setVisible(true);
    DBEdit5->setEnabled(false);
    RdG_MotivoReducao->setEnabled(NumeroOuZero(r, kReducao) > 0);
    const QString final = codigo.right(3);
    Edt_AliquotaDestino->setEnabled(final == QLatin1String("015"));
    DBEdit6->setEnabled(final == QLatin1String("015"));
    dbIcmsDiferidoGeral->setEnabled(final == QLatin1String("053"));
    Edt_AliquotaIcmsRetido->setEnabled(final == QLatin1String("061"));
    if (final == QLatin1String("061")) {
        SpB_TributacaoMonofasica->setVisible(false);
        if (r.editing()) AtribuiSeDiferente(r, kAliquota, 0);
    }
    if (final == QLatin1String("015") && r.editing() && NumeroOuZero(r, QStringLiteral("ALIQUOTA_DESTINO")) == 0)
        AtribuiSeDiferente(r, QStringLiteral("ALIQUOTA_DESTINO"), 0.3333);
}

bool TF_Grupo_Icms_Item::editandoItem() const
{
    return item().editing();
}

void TF_Grupo_Icms_Item::DBEdit6Exit()
{
    RdG_MotivoReducao->setEnabled(NumeroOuZero(item(), kReducao) > 0);
}

void TF_Grupo_Icms_Item::usaDifal()
{
    db::Query& r = item();
    const int indice = PageControl1->indexOf(tbsDIFAL);
    if (r.fieldByName(QStringLiteral("DESTINO")).asString().trimmed() != QLatin1String("DE")) {
        PageControl1->setTabVisible(indice, true);
        rdgAliqFundoPobrezaClick();
        return;
    }
    PageControl1->setTabVisible(indice, false);
    if (r.editing()) {
        AtribuiSeDiferente(r, QStringLiteral("ALIQUOTA_INTERNA_DEST_DIFAL"), 0);
        AtribuiSeDiferente(r, QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL"), 0);
        AtribuiSeDiferente(r, QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL"), 0);
        AtribuiSeDiferente(r, QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL"), QStringLiteral("G"));
    }
    PageControl1->setCurrentIndex(0);
}

void TF_Grupo_Icms_Item::rdgAliqFundoPobrezaClick()
{
    db::Query& r = item();
    const bool geral = r.fieldByName(QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL")).asString() == QLatin1String("G");
    edtAliquotaFundoPobreza->setVisible(geral);
    lbledtAliquotaFundoPobreza->setVisible(geral);
    unidadeFundoPobreza->setVisible(geral);
    if (!geral && r.editing()) AtribuiSeDiferente(r, QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL"), db::Value());
}

}  // namespace orbex::grupo_icms
