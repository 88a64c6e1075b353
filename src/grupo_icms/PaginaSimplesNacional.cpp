/*
 * Builds the controls for an item's Simples Nacional exception and keeps them in step with the
 * group editor's item row. That row, Q_Item_Grupo_Icms, is the shared state: the edits are bound
 * to it through a data source, and the handlers read and write its columns, writing while the item
 * is being edited. Activating the tab or clicking the exception box refreshes what is enabled.
 * Leaving the tax situation edit checks the code and sets the substitution and deferral controls.
 * Leaving the retention edit recomputes the presumed credit when the stored one does not look
 * typed, a test that rests on two remembered values.
 */
#include "PaginaSimplesNacional.h"

#include "ItemGrupoIcmsRegistro.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/Gateway.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace orbex::grupo_icms {
using ui::FieldKind;
namespace {

const QString kCst = QStringLiteral("CST_SIMPLES_NACIONAL");
const QString kPresumido = QStringLiteral("PRESUMIDO_SIMPLES_NACIONAL");

}  // namespace

// Rate 18, reduction 10 and retention 3 give 18 - 1.80 - 3 = 13.20. A null reduction counts as
// zero, giving 15. A null rate or retention makes the result null, and a retention above the
// reduced rate makes it negative, so callers have to deal with both.
db::Value CalculaPresumido(const db::Value& aliquota, const db::Value& reducao, const db::Value& retencao)
{
    db::Query Q_CalculaPresumido;
    Q_CalculaPresumido.setSql(QStringLiteral(
        "SELECT (:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - :aliquota_retencao "
        "aliquota_presumido FROM DUAL"));
    Q_CalculaPresumido.paramByName(QStringLiteral("aliquota_icms")).setValue(aliquota);
    Q_CalculaPresumido.paramByName(QStringLiteral("aliquota_reducao")).setValue(reducao);
    Q_CalculaPresumido.paramByName(QStringLiteral("aliquota_retencao")).setValue(retencao);
    // The type is stated for the three parameters because a null value says nothing about its own
    // type.
    for (const char* p : {"aliquota_icms", "aliquota_reducao", "aliquota_retencao"})
        Q_CalculaPresumido.paramByName(QString::fromLatin1(p)).setDataType(db::DataType::Float);
    Q_CalculaPresumido.open();
    return Q_CalculaPresumido.field(0).value();
}

// Works in two passes: first the controls are created from field tables, then they are looked up
// by object name to fill the members. A name changed in a table must be changed in its lookup too.
// The events are connected last, when the pointers they use are set.
PaginaSimplesNacional::PaginaSimplesNacional(TF_Grupo_Icms_Item* item, QWidget* aba)
    : QObject(item), Item(item), tabSimplesNacional(aba)
{
    setObjectName(QStringLiteral("PaginaSimplesNacional"));
    db::DataSource* fonte = item->Grupo->DS_Item_Grupo_Icms;
    // Stored values of the check boxes, checked and unchecked; the handlers below compare the
    // exception column with 1.
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    auto* grupo = ui::addGroup(aba, QStringLiteral("grpExcecaoSimplesNacional"),
                               QStringLiteral("       Possui exceção de regra para Clientes Simples Nacional    "));
    ui::addFields(grupo, fonte,
                  {{QStringLiteral("ckbPossuiExcecaoSimplesNacional"), QStringLiteral("Possui exceção de regra"),
                    QStringLiteral("POSSUI_EXCEC_SIMPLES_NACIONAL"), FieldKind::CheckBox, {}, marca}});
    edtCSTSimplesNacional = item->adicionaSituacaoDaExcecao(
        grupo, QStringLiteral("edtCSTSimplesNacional"), kCst, QStringLiteral("btnCSTSimplesNacional"),
        QStringLiteral("DESCRICAO_CST_SIMPLES_NACIONAL"), QStringLiteral("lblDescricaoCstSimplesNacional"),
        [this] { edtCSTSimplesNacionalExit(); });
    // The search button is created together with the edit, so it is fetched from the item editor
    // afterwards.
    btnCSTSimplesNacional = item->botaoDe(edtCSTSimplesNacional);
    ui::addFields(grupo, fonte,
                  {{QStringLiteral("edtAliquotaSimplesNacional"), QStringLiteral("Alíquota"),
                    QStringLiteral("ALIQUOTA_SIMPLES_NACIONAL")},
                   {QStringLiteral("edtReducaoSimplesNacional"), QStringLiteral("Redução"),
                    QStringLiteral("REDUCAO_SIMPLES_NACIONAL")},
                   {QStringLiteral("dbIcmsDiferidoSN"), QStringLiteral("ICMS Diferido"),
                    QStringLiteral("ICMS_DIFERIDO_SIMPLES_NACIONAL")},
                   {QStringLiteral("memObsSimplesNacional"), QStringLiteral("Observação"),
                    QStringLiteral("OBSERVACAO_SIMPLES_NACIONAL"), FieldKind::Memo}});
    auto* presumido = ui::addGroup(grupo, QStringLiteral("grpCreditoPresumidoSN"), QStringLiteral("Crédito Presumido "));
    ui::addFields(presumido, fonte,
                  {{QStringLiteral("edtRetencaoSimplesNacional"), QStringLiteral("Retenção"),
                    QStringLiteral("RETENCAO_SIMPLES_NACIONAL")},
                   {QStringLiteral("edtPresumidoSimplesNacional"), QStringLiteral("Presumido"), kPresumido}},
                  2);
    pSubstituicaoTributaria =
        ui::addGroup(grupo, QStringLiteral("pSubstituicaoTributaria"), QStringLiteral("Parâmetros Substituição Tributária"));
    ui::addFields(pSubstituicaoTributaria, fonte,
                  {{QStringLiteral("edtMargemSimples"), QStringLiteral("Margem Lucro"), QStringLiteral("MARGEM_LUCRO_SSN")},
                   {QStringLiteral("edtReducaoSimples"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_SUBSTITUICAO_SSN")},
                   {QStringLiteral("edtAnulacaoSimples"), QStringLiteral("Anulação Proporcional"),
                    QStringLiteral("ANULACAO_PROPORCIONAL_SSN")},
                   {QStringLiteral("edtInternoSimples"), QStringLiteral("ICMS Interno do Destino"),
                    QStringLiteral("ICMS_INTERNO_SSN")}},
                  2);
    ui::addFields(grupo, fonte,
                  {{QStringLiteral("cxICMSRetidoSimples"), QStringLiteral("Calcula ICMS ST Retido Anteriormente"),
                    QStringLiteral("CALCULA_ICMSST_RETIDO_SSN"), FieldKind::CheckBox, {}, marca}});
    for (const char* nota : {"* Ao marcar essa opção, para Simples Nacional, será usada a configuração dessa aba",
                             "** Os Parâmetros de Substituição Tributária deverão ser configurados com base na"
                             " Situação Tributária informada nesta aba"}) {
        auto* l = new QLabel(QString::fromUtf8(nota), aba);
        aba->layout()->addWidget(l);
    }
    // Takes up the spare height, so the groups and notes stay together at the top of the tab.
    aba->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    using ui::exige;
    ckbPossuiExcecaoSimplesNacional = exige<ui::DBCheckBox>(aba, QStringLiteral("ckbPossuiExcecaoSimplesNacional"));
    edtAliquotaSimplesNacional = exige<ui::DBEdit>(aba, QStringLiteral("edtAliquotaSimplesNacional"));
    edtReducaoSimplesNacional = exige<ui::DBEdit>(aba, QStringLiteral("edtReducaoSimplesNacional"));
    memObsSimplesNacional = exige<QWidget>(aba, QStringLiteral("memObsSimplesNacional"));
    memObsSimplesNacional->setMaximumHeight(60);
    dbIcmsDiferidoSN = exige<ui::DBEdit>(aba, QStringLiteral("dbIcmsDiferidoSN"));
    edtRetencaoSimplesNacional = exige<ui::DBEdit>(aba, QStringLiteral("edtRetencaoSimplesNacional"));
    edtPresumidoSimplesNacional = exige<ui::DBEdit>(aba, QStringLiteral("edtPresumidoSimplesNacional"));
    edtMargemSimples = exige<ui::DBEdit>(aba, QStringLiteral("edtMargemSimples"));
    edtReducaoSimples = exige<ui::DBEdit>(aba, QStringLiteral("edtReducaoSimples"));
    edtAnulacaoSimples = exige<ui::DBEdit>(aba, QStringLiteral("edtAnulacaoSimples"));
    edtInternoSimples = exige<ui::DBEdit>(aba, QStringLiteral("edtInternoSimples"));
    cxICMSRetidoSimples = exige<ui::DBCheckBox>(aba, QStringLiteral("cxICMSRetidoSimples"));

    // The retention is remembered on entry because by the time of the exit the row already holds
    // the new value, and the old one is needed to tell a computed credit from a typed one.
    ui::ControlEvents& retencao = ui::ControlEvents::of(edtRetencaoSimplesNacional);
    retencao.onEnter = [this] {
        retencaoAoEntrar_ = Item->Grupo->Q_Item_Grupo_Icms->fieldByName(QStringLiteral("RETENCAO_SIMPLES_NACIONAL")).value();
    };
    retencao.onExit = [this] { edtRetencaoSimplesNacionalExit(); };
    // The clicked signal comes from the user's action and not from setChecked, so a box changed by
    // program does not run the handler.
    connect(ckbPossuiExcecaoSimplesNacional, &QCheckBox::clicked, this,
            [this] { ui::guarded([this] { ckbPossuiExcecaoSimplesNacionalClick(); }); });
    // The item editor gets the pointer as well, so both classes work on the same deferral edit.
    item->dbIcmsDiferidoSN = dbIcmsDiferidoSN;
    // Brings the remembered retention and the enabled states up to date with the current row when
    // the tab is shown.
    item->aoAtivarAba(aba, [this] {
        retencaoAoEntrar_ = Item->Grupo->Q_Item_Grupo_Icms->fieldByName(QStringLiteral("RETENCAO_SIMPLES_NACIONAL")).value();
        HabilitaSimplesNacional(ckbPossuiExcecaoSimplesNacional->isChecked());
    });
}

// Two cases open the substitution group. With substituicao 1 the four edits can be filled; with
// code 060 the check box for tax withheld earlier can be used. Code 060 with substituicao 0
// therefore gives an enabled group with disabled edits and a usable box. The group has to be
// enabled in both cases, because Qt keeps the children of a disabled widget disabled.
void PaginaSimplesNacional::controleSubstituicao(int substituicao, const QString& codigo)
{
    pSubstituicaoTributaria->setEnabled(substituicao == 1 || codigo == QLatin1String("060"));
    for (ui::DBEdit* e : {edtMargemSimples, edtReducaoSimples, edtAnulacaoSimples, edtInternoSimples})
        host::HabilitaCampo(e, substituicao == 1);
    cxICMSRetidoSimples->setEnabled(codigo == QLatin1String("060"));
}

// Sets the enabled state from `excecao`, which the callers take from the check box, while the tax
// situation comes from the row. It changes no column.
void PaginaSimplesNacional::HabilitaSimplesNacional(bool excecao)
{
    for (QWidget* w : {static_cast<QWidget*>(edtCSTSimplesNacional), static_cast<QWidget*>(edtAliquotaSimplesNacional),
                       static_cast<QWidget*>(edtReducaoSimplesNacional), memObsSimplesNacional,
                       static_cast<QWidget*>(edtRetencaoSimplesNacional), static_cast<QWidget*>(edtPresumidoSimplesNacional)})
        host::HabilitaCampo(w, excecao);
    btnCSTSimplesNacional->setEnabled(excecao);
    db::Query& r = *Item->Grupo->Q_Item_Grupo_Icms;
    const QString codigo = r.fieldByName(kCst).asString().trimmed();
    // Without an exception the substitution and deferral controls are closed here, whatever the
    // code says, and the rules by code below are skipped.
    if (!excecao) {
        dbIcmsDiferidoSN->setEnabled(false);
        pSubstituicaoTributaria->setEnabled(false);
        for (ui::DBEdit* e : {edtMargemSimples, edtReducaoSimples, edtAnulacaoSimples, edtInternoSimples})
            host::HabilitaCampo(e, false);
        cxICMSRetidoSimples->setEnabled(false);
        return;
    }
    const db::Field& possui = r.fieldByName(QStringLiteral("POSSUI_EXCEC_SIMPLES_NACIONAL"));
    // Needs the exception stored as 1 and a code; otherwise the substitution controls keep the
    // state they had.
    if (!possui.isNull() && possui.asInteger() == 1 && !codigo.isEmpty()) controleSubstituicao(Item->situacao(codigo).substituicao, codigo);
    host::HabilitaDiferimento(codigo, dbIcmsDiferidoSN, -1);
}

void PaginaSimplesNacional::ckbPossuiExcecaoSimplesNacionalClick()
{
    // A click that arrives while another tab is showing is ignored.
    if (Item->PageControl1->currentWidget() != tabSimplesNacional) return;
    const bool excecao = ckbPossuiExcecaoSimplesNacional->isChecked();
    HabilitaSimplesNacional(excecao);
    // Ticking the box runs the same check as leaving the tax situation edit, so a code already
    // there gets its description and controls at once. The edit must accept input, as the check
    // may send the user back to it.
    if (excecao && edtCSTSimplesNacional->isEnabled() && !edtCSTSimplesNacional->isReadOnly()) edtCSTSimplesNacionalExit();
}

// There are three outcomes. A known code gets its description and sets the substitution and
// deferral controls. An unknown code clears the description and, if the edit is enabled, stops
// with an error. An empty edit with the exception marked clears the description, sets the deferral
// to zero and leaves the tax situation and reduction open for input.
void PaginaSimplesNacional::edtCSTSimplesNacionalExit()
{
    db::Query& r = *Item->Grupo->Q_Item_Grupo_Icms;
    const QString codigo = r.fieldByName(kCst).asString().trimmed();
    const TF_Grupo_Icms_Item::Situacao s = Item->situacao(codigo);
    // Done before the checks below, so an unknown code does not keep the description of the
    // previous one.
    if (Item->editandoItem())
        AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_CST_SIMPLES_NACIONAL"), s.existe ? db::Value(s.descricao) : db::Value());
    if (!edtCSTSimplesNacional->text().trimmed().isEmpty()) {
        if (!s.existe) {
            // A disabled edit cannot be corrected by the user, so in that case the unknown code is
            // passed over without a message.
            if (edtCSTSimplesNacional->isEnabled()) {
                edtCSTSimplesNacional->setFocus();
                ui::showError(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"));
                // The message has already been shown; the exception stops whatever the caller
                // would do next.
                throw db::Abort();
            }
            return;
        }
        // An empty reduction becomes an explicit zero once the code is valid; a value already
        // there is kept.
        if (Item->editandoItem() && edtReducaoSimplesNacional->text().isEmpty())
            AtribuiSeDiferente(r, QStringLiteral("REDUCAO_SIMPLES_NACIONAL"), 0);
        controleSubstituicao(s.substituicao, codigo);
        host::HabilitaDiferimento(codigo, dbIcmsDiferidoSN, -1);
        return;
    }
    const db::Field& possui = r.fieldByName(QStringLiteral("POSSUI_EXCEC_SIMPLES_NACIONAL"));
    if (!possui.isNull() && possui.asInteger() == 1) {
        host::HabilitaCampo(edtCSTSimplesNacional, true);
        host::HabilitaCampo(edtReducaoSimplesNacional, true);
        if (Item->editandoItem()) {
            AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_CST_SIMPLES_NACIONAL"), db::Value());
            AtribuiSeDiferente(r, QStringLiteral("ICMS_DIFERIDO_SIMPLES_NACIONAL"), 0);
        }
        // With no tax situation there is no code to decide on deferral, so its edit stays closed
        // until one is given.
        dbIcmsDiferidoSN->setEnabled(false);
    }
}

// Compares the stored credit with two candidates. With ALIQUOTA 18, no reduction and an earlier
// retention of 3, the formula gives 15: a stored 15 counts as computed, a stored 14 as typed. The
// second candidate costs a query and is tried when the first does not match, which covers a credit
// computed before this editor was opened.
bool PaginaSimplesNacional::presumidoCalculado(db::Query& r) const
{
    const db::Field& presumido = r.fieldByName(kPresumido);
    if (presumido.isNull() || presumido.asFloat() <= 0) return true;
    // A null candidate matches nothing. Negative results are raised to zero, as they are when
    // stored, and the small tolerance absorbs floating-point noise.
    const auto igual = [&presumido](const db::Value& v) {
        return !db::isNull(v) && std::abs(std::max(0.0, v.toDouble()) - presumido.asFloat()) < 1e-9;
    };
    // What this editor computed last, or what the formula gave for the retention the user
    // has just changed (a credit stored by an earlier computation).
    return igual(ultimoCalculado_) ||
           (!db::isNull(retencaoAoEntrar_) &&
            igual(CalculaPresumido(r.fieldByName(QStringLiteral("ALIQUOTA")).value(),
                                   r.fieldByName(QStringLiteral("REDUCAO")).value(), retencaoAoEntrar_)));
}

// Recomputes the credit if it may be replaced, raises a negative one to zero, then remembers the
// retention for the next change. With ALIQUOTA 18 and no reduction, changing the retention from 3
// to 5 turns a computed 15 into 13.
void PaginaSimplesNacional::edtRetencaoSimplesNacionalExit()
{
    db::Query& r = *Item->Grupo->Q_Item_Grupo_Icms;
    const auto numero = [&r](const char* coluna) {
        const db::Field& f = r.fieldByName(QString::fromLatin1(coluna));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    // A presumed credit the user typed is kept; an empty one, or one computed before, follows
    // the rate, the reduction and the retention.
    const bool recalcula = r.fieldByName(QStringLiteral("ALIQUOTA_CREDITO_PRESUMIDO")).isNull() ||
                           numero("RETENCAO_SIMPLES_NACIONAL") <= 0;
    // presumidoCalculado comes last because it may query the server; the cheaper conditions are
    // tested first.
    if (Item->editandoItem() && recalcula && numero("ALIQUOTA") > 0 && presumidoCalculado(r)) {
        const db::Value calculado = CalculaPresumido(r.fieldByName(QStringLiteral("ALIQUOTA")).value(),
                                                     r.fieldByName(QStringLiteral("REDUCAO")).value(),
                                                     r.fieldByName(QStringLiteral("RETENCAO_SIMPLES_NACIONAL")).value());
        AtribuiSeDiferente(r, kPresumido, calculado);
        // Keeps the raw result, before a negative one is raised to zero in the row.
        ultimoCalculado_ = calculado;
    }
    // Runs even when nothing was recomputed, so a negative credit typed by the user also becomes
    // zero. Rate 2 with retention 5 gives -3, stored as 0.
    if (Item->editandoItem() && !r.fieldByName(kPresumido).isNull() && r.fieldByName(kPresumido).asFloat() < 0)
        AtribuiSeDiferente(r, kPresumido, 0);
    // Now the starting point for the next change; without it a second edit would be compared with
    // an outdated retention.
    retencaoAoEntrar_ = r.fieldByName(QStringLiteral("RETENCAO_SIMPLES_NACIONAL")).value();
}

}  // namespace orbex::grupo_icms
