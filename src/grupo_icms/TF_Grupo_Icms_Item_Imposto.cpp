/*
 * Edits one aggregated tax row through controls bound to the page's data source, and checks the
 * row before it is posted. The tax type code can be typed or picked in a search, and both ways end
 * in DBEdit1Exit, which refreshes the description from the code. The right to the formulas is
 * applied twice: FormShow enables the memos by role, and Q_ImpostoBeforePost refuses a changed
 * formula without it. The row lives in the page's Q_Imposto, which the form reaches through
 * imposto().
 */
#include "TF_Grupo_Icms_Item_Imposto.h"

#include "ItemGrupoIcmsRegistro.h"
#include "PaginaImpostosAgregados.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBMemo.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace orbex::grupo_icms {
namespace {

using ui::FieldKind;

const QString kPapelFormula = QStringLiteral("ORBEX_ADMIN");

// The tax types of outgoing operations allowed in the company's country.
const QStringList kPesquisaTipoImposto = {QStringLiteral(
    "SELECT t.descricao \"Nome\", t.codigo_tipo_imposto \"Código\" FROM orbex_fis.tipo_imposto t, "
    "orbex_fis.pais_tipo_imposto pi, orbex_fis.empresa e WHERE pi.id_pais = e.id_pais AND t.codigo_tipo_imposto = "
    "pi.codigo_tipo_imposto AND t.saida = 1 AND e.codigo_empresa = :codigo_empresa")};

const QString kTipoDesconhecido =
    QStringLiteral("Tipo Imposto não cadastrado! Informe um Tipo Imposto cadastrado para o imposto agregado.");
const QString kSemDireitoFormula = QStringLiteral(
    "Somente usuários com o papel ORBEX_ADMIN podem alterar as fórmulas do imposto agregado!");

// Null on one side only is a change, null on both sides is not; two filled values are compared as
// text. A formula going from null to "A" is changed, one going from "A" to "A" is not.
bool mudou(const db::Field& f)
{
    const db::Value antes = f.oldValue(), agora = f.value();
    if (db::isNull(antes) || db::isNull(agora)) return db::isNull(antes) != db::isNull(agora);
    return antes.toString() != agora.toString();
}

}  // namespace

TF_Grupo_Icms_Item_Imposto::TF_Grupo_Icms_Item_Imposto(QWidget* owner, PaginaImpostosAgregados* pagina)
    : TF_DetailGrid2(owner), Pagina(pagina)
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_Imposto"));
    setWindowTitle(QStringLiteral("Detalhes Impostos Agregados"));
    auto* painel = new QWidget(body());
    painel->setObjectName(QStringLiteral("Panel1"));
    bodyLayout()->addWidget(painel);
    // The object names given in this table are the ones the exige calls below look up, so a
    // control renamed here must be renamed there too.
    ui::addFields(painel, pagina->DS_Imposto,
                  {{QStringLiteral("DBEdit3"), QStringLiteral("Ordem"), QStringLiteral("ORDEM")},
                   {QStringLiteral("DBEdit1"), QStringLiteral("Tipo Imposto"), QStringLiteral("CODIGO_TIPO_IMPOSTO")},
                   {QStringLiteral("DBText1"), {}, QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), FieldKind::Text},
                   {QStringLiteral("DBEdit2"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA")},
                   {QStringLiteral("DBFormula"), QStringLiteral("Fórmula Venda"), QStringLiteral("FORMULA"), FieldKind::Memo},
                   {QStringLiteral("DBFormulaDevolucao"), QStringLiteral("Fórmula Devolução"),
                    QStringLiteral("FORMULA_DEVOLUCAO"), FieldKind::Memo}});
    DBEdit3 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit3"));
    DBEdit1 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit2 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit2"));
    DBFormula = ui::exige<ui::DBMemo>(this, QStringLiteral("DBFormula"));
    DBFormulaDevolucao = ui::exige<ui::DBMemo>(this, QStringLiteral("DBFormulaDevolucao"));
    b_tipo_imposto = new QToolButton(painel);
    b_tipo_imposto->setObjectName(QStringLiteral("b_tipo_imposto"));
    b_tipo_imposto->setText(QStringLiteral("..."));
    // Without a focus policy a click on the button does not pull the focus out of the edit, so the
    // click alone does not set off the exit lookup.
    b_tipo_imposto->setFocusPolicy(Qt::NoFocus);
    // The button shares the grid cell of DBEdit1. The cell's position is read before removeWidget,
    // since the edit has no index in the grid afterwards; a horizontal box holding both then takes
    // that cell.
    if (auto* grade = qobject_cast<QGridLayout*>(painel->layout())) {
        const int indice = grade->indexOf(DBEdit1);
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        auto* caixa = new QHBoxLayout;
        grade->removeWidget(DBEdit1);
        caixa->addWidget(DBEdit1);
        caixa->addWidget(b_tipo_imposto);
        grade->addLayout(caixa, linha, coluna);
    }
    ui::onClick(b_tipo_imposto, [this] { b_tipo_impostoClick(); });
    // F3 counts only without modifiers; for other keys the handler returns false.
    const auto f3 = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        b_tipo_imposto->click();
        return true;
    };
    // The order field gets the same handlers, so F3 there also opens the tax type search and
    // leaving it refreshes the description too.
    for (ui::DBEdit* edit : {DBEdit1, DBEdit3}) {
        ui::ControlEvents::of(edit).onExit = [this] { DBEdit1Exit(); };
        ui::ControlEvents::of(edit).onKey = f3;
    }
    FirstTabField = DBEdit3;
    onShow = [this] { FormShow(); };
    resize(560, 400);
}

db::Query& TF_Grupo_Icms_Item_Imposto::imposto() const
{
    return *Pagina->Q_Imposto;
}

void TF_Grupo_Icms_Item_Imposto::FormShow()
{
    FirstTabField = DBEdit3;
    TF_DetailGrid::FormShow();
    const bool admin = host::UsuarioTemPapel(kPapelFormula);
    host::HabilitaCampo(DBFormula, admin);
    host::HabilitaCampo(DBFormulaDevolucao, admin);
}

// Acts only while the row is in insert or edit, so moving through a row that is just being viewed
// does not write to it. An empty code gives an empty description. An unknown code is not refused
// here; that is left to Q_ImpostoBeforePost.
void TF_Grupo_Icms_Item_Imposto::DBEdit1Exit()
{
    db::Query& q = imposto();
    if (q.state() != db::DataSetState::Insert && q.state() != db::DataSetState::Edit) return;
    const db::Value codigo = q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value();
    AtribuiSeDiferente(q, QStringLiteral("DESCRICAO_TIPO_IMPOSTO"),
                       db::isNull(codigo) ? db::Value()
                                          : host::BuscaValor(QStringLiteral("orbex_fis.tipo_imposto"),
                                                             QStringLiteral("descricao"),
                                                             QStringLiteral("codigo_tipo_imposto"), {}, codigo));
}

void TF_Grupo_Icms_Item_Imposto::b_tipo_impostoClick()
{
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    framework::TF_PesquisaGlobal* dialogo = framework::F_PesquisaGlobal;
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    // F_PesquisaGlobal is a global dialog, so its SQL, parameter, result column and search mode
    // are set again at each use.
    dialogo->Query->close();
    dialogo->Query->setSql(kPesquisaTipoImposto);
    dialogo->Query->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(host::EmpresaAtual());
    // Column 2 of the select is "Código", the value stored in CODIGO_TIPO_IMPOSTO below.
    dialogo->ResultField = 2;
    dialogo->WordSearch = false;
    const QVariant valor = dialogo->Open();
    db::Query& q = imposto();
    // A null result leaves the row as it was, and a pick is dropped when the row is in neither
    // insert nor edit.
    if (db::isNull(valor) || (q.state() != db::DataSetState::Insert && q.state() != db::DataSetState::Edit)) return;
    q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(valor);
    // Storing the code from here is not an exit from the edit, so the description is refreshed by
    // a direct call.
    DBEdit1Exit();
}

void TF_Grupo_Icms_Item_Imposto::Q_ImpostoBeforePost(db::Query& q)
{
    const db::Value tipo = q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value();
    // The code is looked up by itself: a null answer means it is not registered. A null code fails
    // before the lookup.
    const bool conhecido = !db::isNull(tipo) && !db::isNull(host::BuscaValor(QStringLiteral("orbex_fis.tipo_imposto"),
                                                                              QStringLiteral("codigo_tipo_imposto"),
                                                                              QStringLiteral("codigo_tipo_imposto"), {},
                                                                              tipo));
    if (!conhecido) {
        ui::showError(kTipoDesconhecido);
        if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
        throw db::Abort();
    }
    // The memos may be read-only, but the right is the server's to tell, at every save.
    const bool formulaMudou = mudou(q.fieldByName(QStringLiteral("FORMULA"))) ||
                              mudou(q.fieldByName(QStringLiteral("FORMULA_DEVOLUCAO")));
    // Only a changed formula needs the role, so a user without it can still save, say, a new
    // ALIQUOTA while both formulas stay as they were.
    if (formulaMudou && !host::UsuarioTemPapel(kPapelFormula)) {
        ui::showError(kSemDireitoFormula);
        throw db::Abort();
    }
    // Derived again from the code being posted, so the description does not depend on DBEdit1Exit
    // having run.
    AtribuiSeDiferente(q, QStringLiteral("DESCRICAO_TIPO_IMPOSTO"),
                       host::BuscaValor(QStringLiteral("orbex_fis.tipo_imposto"), QStringLiteral("descricao"),
                                        QStringLiteral("codigo_tipo_imposto"), {}, tipo));
}

}  // namespace orbex::grupo_icms
