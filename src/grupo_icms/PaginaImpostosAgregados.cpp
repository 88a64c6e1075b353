/*
 * Lists the taxes added to one item in a grid and offers add, modify and delete, by button or by
 * pop-up menu. The shared sub-list owns the query setup, the item's key and the creation of
 * commands, while a single tax form, created once with the page, carries out all three operations
 * on the same query. Adding reopens the list first and then inserts, and the insert hook fills in
 * the new row's keys, rate and order. Before a row is posted, the form's own hook runs.
 */
#include "PaginaImpostosAgregados.h"

#include "ItemDaSubLista.h"
#include "TF_Grupo_Icms_Item_Imposto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {
namespace {

// An outer join: a tax of a type missing from ORBEX_FIS.TIPO_IMPOSTO is listed too, with an
// empty name.
const DefinicaoSubLista kImpostos = {
    QStringLiteral("Q_Imposto"),
    QStringLiteral("DS_Imposto"),
    {QStringLiteral("select ip.*, t.descricao descricao_tipo_imposto"),
     QStringLiteral("  from orbex_ven.item_grupo_icms_imposto ip"),
     QStringLiteral("  left join orbex_fis.tipo_imposto t on t.codigo_tipo_imposto = ip.codigo_tipo_imposto"),
     QStringLiteral(" where ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms"),
     QStringLiteral(" order by ip.ordem")},
    {QStringLiteral(
        "insert into orbex_ven.item_grupo_icms_imposto (ID_ITEM_GRUPO_ICMS_IMPOSTO, SEQUENCIAL_ITEM_GRUPO_ICMS, "
        "CODIGO_TIPO_IMPOSTO, ALIQUOTA, ORDEM, FORMULA, FORMULA_DEVOLUCAO ) values (:ID_ITEM_GRUPO_ICMS_IMPOSTO, "
        ":SEQUENCIAL_ITEM_GRUPO_ICMS, :CODIGO_TIPO_IMPOSTO, :ALIQUOTA, :ORDEM, :FORMULA, :FORMULA_DEVOLUCAO )")},
    {QStringLiteral(
        "update orbex_ven.item_grupo_icms_imposto set CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, ALIQUOTA = :ALIQUOTA, "
        "ORDEM = :ORDEM, FORMULA = :FORMULA, FORMULA_DEVOLUCAO = :FORMULA_DEVOLUCAO where ID_ITEM_GRUPO_ICMS_IMPOSTO = "
        ":OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")},
    {QStringLiteral("delete from orbex_ven.item_grupo_icms_imposto where ID_ITEM_GRUPO_ICMS_IMPOSTO = "
                    ":OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")},
};

// With no taxes yet, max is null and nvl makes it 0, so the first order is 1. With orders 1, 2 and
// 5 the result is 6: gaps are not filled.
const QStringList SQL_ProximaOrdem = {QStringLiteral(
    "select (nvl(max(i.ordem),0) + 1) ordem from orbex_ven.item_grupo_icms_imposto i where i.sequencial_item_grupo_icms "
    "= :sequencial_item_grupo_icms")};

}  // namespace

// The item's window is the Qt parent, so the page lives as long as that window.
PaginaImpostosAgregados::PaginaImpostosAgregados(ItemDaSubLista& item, QWidget* aba)
    : QObject(item.janelaDoItem()), Lista(item, kImpostos, this)
{
    setObjectName(QStringLiteral("PaginaImpostosAgregados"));
    // Shortcuts to the sub-list's own query and data source, not separate objects; hooks set on
    // Q_Imposto act on the list itself.
    Q_Imposto = Lista.Query;
    DS_Imposto = Lista.Fonte;
    // The format is set after each opening because it belongs to the field, which is looked up in
    // the opened query. It shows the rate with two decimals.
    Q_Imposto->afterOpen = [](db::Query& q) { q.fieldByName(QStringLiteral("ALIQUOTA")).setDisplayFormat(QStringLiteral(",0.00")); };
    Q_Imposto->afterInsert = [this](db::Query&) { Q_ImpostoAfterInsert(); };

    // The cast gives null when the tab has no vertical layout yet, and one is then created on it.
    auto* layout = qobject_cast<QVBoxLayout*>(aba->layout());
    if (!layout) layout = new QVBoxLayout(aba);
    auto* comandos = new QHBoxLayout;
    // The button row is added before the grid so that it appears above it, but it is filled only
    // afterwards, because the modify command takes the grid as an argument.
    layout->addLayout(comandos);
    DBGrid1 = Lista.criaGrade(aba, QStringLiteral("DBGrid1"),
                              {{QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50},
                               {QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("Tipo Imposto"), 80},
                               {QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), QStringLiteral("Nome"), 300},
                               {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota (%)"), 80}});
    // The grid takes the height left over when the tab grows.
    layout->setStretchFactor(DBGrid1, 1);
    using Antes = SubListaDoItem::Antes;
    // A tax row needs the key of its item, so adding asks for a new item to be stored first.
    // Modifying and deleting work on a tax already listed and ask for nothing beforehand.
    b_adiciona = Lista.comando(aba, comandos, QStringLiteral("b_adiciona"), QStringLiteral("A&diciona"),
                               Antes::GravaItemNovo, [this] { b_adicionaClick(); });
    b_modifica = Lista.comando(aba, comandos, QStringLiteral("b_modifica"), QStringLiteral("M&odifica"), Antes::Nada,
                               [this] { b_modificaClick(); }, {}, DBGrid1);
    b_exclui = Lista.comando(aba, comandos, QStringLiteral("b_exclui"), QStringLiteral("E&xclui"), Antes::Nada,
                             [this] { b_excluiClick(); });
    comandos->addStretch(1);
    // The grid's pop-up clicks the buttons, so it acts only while they are enabled.
    auto* menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("PopupMenuImposto"));
    ui::addMenuItem(menu, QStringLiteral("Adiciona2"), QStringLiteral("A&diciona"), QKeySequence(), b_adiciona);
    ui::addMenuItem(menu, QStringLiteral("Modifica2"), QStringLiteral("M&odifica"), QKeySequence(), b_modifica);
    ui::addMenuItem(menu, QStringLiteral("Exclui2"), QStringLiteral("E&xclui"), QKeySequence(), b_exclui);
    DBGrid1->setMenu(menu);

    // The form is created here once and reused. The beforePost hook dereferences F_Imposto, so the
    // pointer must be set before any row can be posted.
    F_Imposto = ui::createForm<TF_Grupo_Icms_Item_Imposto>(item.janelaDoItem(), this);
    Q_Imposto->beforePost = [this](db::Query& q) { F_Imposto->Q_ImpostoBeforePost(q); };
}

// Uses a query of its own, so the position and state of Q_Imposto are untouched. The number comes
// from the rows the database returns at that moment; a null key matches none of them and gives 1.
double PaginaImpostosAgregados::ProximaOrdem(const db::Value& sequencialItem)
{
    db::Query q;
    q.setSql(SQL_ProximaOrdem);
    db::Param& p = q.paramByName(QStringLiteral("sequencial_item_grupo_icms"));
    p.setAsFloat(0);
    p.setValue(sequencialItem);
    q.open();
    // An aggregate without grouping returns one row even when nothing matches, so the first field
    // can be read without testing for an empty result.
    return q.field(0).asFloat();
}

// Runs inside the insert, before the user fills in the form. The tax type and the formulas are not
// set here.
void PaginaImpostosAgregados::Q_ImpostoAfterInsert()
{
    db::Query& q = *Q_Imposto;
    q.fieldByName(QStringLiteral("ID_ITEM_GRUPO_ICMS_IMPOSTO"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms_imposto")));
    // The same key that the list filters by, so the new tax is found again when the list is
    // reopened.
    q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).setValue(Lista.chaveItem());
    q.fieldByName(QStringLiteral("ALIQUOTA")).setValue(0);
    q.fieldByName(QStringLiteral("ORDEM")).setValue(ProximaOrdem(Lista.chaveItem()));
}

// The order of the two calls matters: the insert hook reads the item's key from the list and
// numbers the row from it, so the list must already stand on the stored item.
void PaginaImpostosAgregados::b_adicionaClick()
{
    reabre();  // the item may just have been stored
    F_Imposto->NovoRegistro(Q_Imposto);
}

// With an empty list there is no row to edit, and the command does nothing.
void PaginaImpostosAgregados::b_modificaClick()
{
    if (Lista.temLinha()) F_Imposto->AlteraRegistro(Q_Imposto);
}

// The same test as for modifying, so deleting from an empty list never reaches the form.
void PaginaImpostosAgregados::b_excluiClick()
{
    if (Lista.temLinha()) F_Imposto->ExcluiRegistro(Q_Imposto);
}

}  // namespace orbex::grupo_icms
