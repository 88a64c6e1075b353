/*
 * Builds the tab's controls bound to the group editor's item row, and lets the tax situation code
 * decide which substitution controls can be edited. The constructor creates the fields, looks them
 * up by name and registers two callbacks with the item editor. When the tab becomes active, the
 * code is read from the row and only the controls are locked or unlocked. When the user leaves the
 * code, its description and the values it rules out are written first, and the same locking
 * routine runs last.
 */
#include "PaginaConsumidorFinal.h"

#include "ItemGrupoIcmsRegistro.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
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

namespace orbex::grupo_icms {
using ui::FieldKind;
namespace {

// The handlers read the code from this row column, not from the edit's text, so they see what the
// bound row holds.
const QString kCst = QStringLiteral("CST_CONSUMIDOR_FINAL");

}  // namespace

// The item editor is the Qt parent, so this page is destroyed with it and the captured `this` in
// the callbacks relies on that lifetime.
PaginaConsumidorFinal::PaginaConsumidorFinal(TF_Grupo_Icms_Item* item, QWidget* aba)
    : QObject(item), Item(item), tabConsumidorFinal(aba)
{
    setObjectName(QStringLiteral("PaginaConsumidorFinal"));
    db::DataSource* fonte = item->Grupo->DS_Item_Grupo_Icms;
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    // The callback reads the member edt_CST_CONSUMIDOR_FINAL only when it runs, so it may be
    // handed over before the assignment of this very call is done.
    edt_CST_CONSUMIDOR_FINAL = item->adicionaSituacaoDaExcecao(
        aba, QStringLiteral("edt_CST_CONSUMIDOR_FINAL"), kCst, QStringLiteral("btn_CST_CONSUMIDOR_FINAL"),
        QStringLiteral("DESCRICAO_CST_CONSUMIDOR_FINAL"), QStringLiteral("lblDescricaoCstConsumidorFinal"),
        [this] { edt_CST_CONSUMIDOR_FINALExit(); });
    btn_CST_CONSUMIDOR_FINAL = item->botaoDe(edt_CST_CONSUMIDOR_FINAL);
    ui::addFields(aba, fonte,
                  {{QStringLiteral("edtAliquotaConsumidorFinal"), QStringLiteral("Alíquota"),
                    QStringLiteral("ALIQUOTA_CONSUMIDOR_FINAL")},
                   {QStringLiteral("edtReducaoConsumidorFinal"), QStringLiteral("Redução"),
                    QStringLiteral("REDUCAO_CONSUMIDOR_FINAL")},
                   {QStringLiteral("dbIcmsDiferidoCF"), QStringLiteral("ICMS Diferido"),
                    QStringLiteral("ICMS_DIFERIDO_CONSUMIDOR_FINAL")},
                   {QStringLiteral("edtObservacaoConsumidorFinal"), QStringLiteral("Observação"),
                    QStringLiteral("OBSERVACAO_CONSUMIDOR_FINAL"), FieldKind::Memo}});
    pSubstituicaoTributariaC =
        ui::addGroup(aba, QStringLiteral("pSubstituicaoTributariaC"), QStringLiteral("Parâmetros Substituição Tributária"));
    ui::addFields(pSubstituicaoTributariaC, fonte,
                  {{QStringLiteral("edtMargemC"), QStringLiteral("Margem Lucro"), QStringLiteral("MARGEM_LUCRO_SSC")},
                   {QStringLiteral("edtReducaoC"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_SUBSTITUICAO_SSC")},
                   {QStringLiteral("edtAnulacaoC"), QStringLiteral("Anulação Proporcional"),
                    QStringLiteral("ANULACAO_PROPORCIONAL_SSC")},
                   {QStringLiteral("edtICMSInternoC"), QStringLiteral("ICMS Interno do Destino"),
                    QStringLiteral("ICMS_INTERNO_SSC")}},
                  2);
    // A container of its own, added after the group, places the check box below it. Being outside
    // the group, the check box is not disabled along with it and follows its own rule in
    // controleSubstituicao.
    auto* fim = new QWidget(aba);
    aba->layout()->addWidget(fim);
    ui::addFields(fim, fonte,
                  {{QStringLiteral("cxICMSRetidoC"), QStringLiteral("Calcula ICMS ST Retido Anteriormente"),
                    QStringLiteral("CALCULA_ICMSST_RETIDO_SSC"), FieldKind::CheckBox, {}, marca}});
    for (const char* nota : {"** Os Parâmetros de Substituição Tributária deverão ser configurados com base na"
                             " Situação Tributária informada nesta aba"})
        aba->layout()->addWidget(new QLabel(QString::fromUtf8(nota), aba));
    aba->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    using ui::exige;
    // These names must match the ones in the field tables above; renaming a field means changing
    // both places.
    edtAliquotaConsumidorFinal = exige<ui::DBEdit>(aba, QStringLiteral("edtAliquotaConsumidorFinal"));
    edtReducaoConsumidorFinal = exige<ui::DBEdit>(aba, QStringLiteral("edtReducaoConsumidorFinal"));
    dbIcmsDiferidoCF = exige<ui::DBEdit>(aba, QStringLiteral("dbIcmsDiferidoCF"));
    edtObservacaoConsumidorFinal = exige<QWidget>(aba, QStringLiteral("edtObservacaoConsumidorFinal"));
    edtObservacaoConsumidorFinal->setMaximumHeight(60);
    edtMargemC = exige<ui::DBEdit>(aba, QStringLiteral("edtMargemC"));
    edtReducaoC = exige<ui::DBEdit>(aba, QStringLiteral("edtReducaoC"));
    edtAnulacaoC = exige<ui::DBEdit>(aba, QStringLiteral("edtAnulacaoC"));
    edtICMSInternoC = exige<ui::DBEdit>(aba, QStringLiteral("edtICMSInternoC"));
    cxICMSRetidoC = exige<ui::DBCheckBox>(aba, QStringLiteral("cxICMSRetidoC"));

    // The item editor keeps its own pointer to the deferral edit. This must follow the lookup
    // above, or it would receive null.
    item->dbIcmsDiferidoCF = dbIcmsDiferidoCF;
    item->aoAtivarAba(aba, [this] { Atualiza(); });
}

// Substitution 1 opens the group and its four values. Code "060" also opens the group, and it
// alone opens the check box. With "060" and substitution 0, the group is enabled, the four edits
// are passed false and the check box is available; another code with substitution 0 locks
// everything. The comparison is exact, so "60" does not count as "060".
void PaginaConsumidorFinal::controleSubstituicao(int substituicao, const QString& codigo)
{
    pSubstituicaoTributariaC->setEnabled(!codigo.isEmpty() && (substituicao == 1 || codigo == QLatin1String("060")));
    for (ui::DBEdit* e : {edtMargemC, edtReducaoC, edtAnulacaoC, edtICMSInternoC}) host::HabilitaCampo(e, substituicao == 1);
    cxICMSRetidoC->setEnabled(codigo == QLatin1String("060"));
}

// A blank code skips the lookup and counts as substitution 0, which locks the whole group.
void PaginaConsumidorFinal::Atualiza()
{
    const QString codigo = Item->Grupo->Q_Item_Grupo_Icms->fieldByName(kCst).asString().trimmed();
    controleSubstituicao(codigo.isEmpty() ? 0 : Item->situacao(codigo).substituicao, codigo);
}

// The steps run from blank code to unknown code to known code, and each of the first two ends the
// exit early, so the zeroing below is reached only with a code that exists.
void PaginaConsumidorFinal::edt_CST_CONSUMIDOR_FINALExit()
{
    db::Query& r = *Item->Grupo->Q_Item_Grupo_Icms;
    const QString codigo = r.fieldByName(kCst).asString().trimmed();
    const TF_Grupo_Icms_Item::Situacao s = Item->situacao(codigo);
    // The row is written only while it is being edited; leaving the field while just viewing still
    // updates the locks.
    if (Item->editandoItem()) {
        AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_CST_CONSUMIDOR_FINAL"), s.existe ? db::Value(s.descricao) : db::Value());
        // A code of blanks is no code.
        if (codigo.isEmpty()) AtribuiSeDiferente(r, kCst, db::Value());
    }
    if (codigo.isEmpty()) {
        controleSubstituicao(0, codigo);
        return;
    }
    // An unknown code is reported only where the user can correct it. With the edit disabled the
    // exit ends silently and leaves the locks as they were. Otherwise the exception ends the exit
    // before any substitution value is set to 0.
    if (!s.existe) {
        if (edt_CST_CONSUMIDOR_FINAL->isEnabled()) {
            edt_CST_CONSUMIDOR_FINAL->setFocus();
            ui::showError(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"));
            throw db::Abort();
        }
        return;
    }
    if (Item->editandoItem()) {
        if (edtReducaoConsumidorFinal->text().isEmpty()) AtribuiSeDiferente(r, QStringLiteral("REDUCAO_CONSUMIDOR_FINAL"), 0);
        // The code the user chose decides what its substitution values can hold.
        if (s.substituicao != 1)
            for (const char* c : {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
                AtribuiSeDiferente(r, QString::fromLatin1(c), 0);
        // The retained tax flag depends on the code alone, not on the substitution. With "060" and
        // substitution 0, the four values become 0 but the flag stays; with another code and
        // substitution 1, the values stay and the flag becomes 0.
        if (codigo != QLatin1String("060")) AtribuiSeDiferente(r, QStringLiteral("CALCULA_ICMSST_RETIDO_SSC"), 0);
    }
    // The locks come after the writes and use the same rule as the tab's activation, so both paths
    // leave the controls in the same state for the same code.
    controleSubstituicao(s.substituicao, codigo);
    host::HabilitaDiferimento(codigo, dbIcmsDiferidoCF, -1);
}

}  // namespace orbex::grupo_icms
