#include "PaginaImpostosAgregados.h"
#include "BotaoTexto.h"

#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"
#include "TF_Grupo_Icms_Item_Imposto.h"
#include "db/DataSource.h"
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

const QString kChaveItem = QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS");

// An outer join: a tax of a type missing from ORBEX_FIS.TIPO_IMPOSTO is listed too, with an
// empty name.
const QStringList SQL_Imposto = {
    QStringLiteral("select ip.*, t.descricao descricao_tipo_imposto"),
    QStringLiteral("  from orbex_ven.item_grupo_icms_imposto ip"),
    QStringLiteral("  left join orbex_fis.tipo_imposto t on t.codigo_tipo_imposto = ip.codigo_tipo_imposto"),
    QStringLiteral(" where ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms"),
    QStringLiteral(" order by ip.ordem")};

const QStringList SQL_InsertImposto = {QStringLiteral(
    "insert into orbex_ven.item_grupo_icms_imposto (ID_ITEM_GRUPO_ICMS_IMPOSTO, SEQUENCIAL_ITEM_GRUPO_ICMS, "
    "CODIGO_TIPO_IMPOSTO, ALIQUOTA, ORDEM, FORMULA, FORMULA_DEVOLUCAO ) values (:ID_ITEM_GRUPO_ICMS_IMPOSTO, "
    ":SEQUENCIAL_ITEM_GRUPO_ICMS, :CODIGO_TIPO_IMPOSTO, :ALIQUOTA, :ORDEM, :FORMULA, :FORMULA_DEVOLUCAO )")};
const QStringList SQL_ModifyImposto = {QStringLiteral(
    "update orbex_ven.item_grupo_icms_imposto set CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, ALIQUOTA = :ALIQUOTA, "
    "ORDEM = :ORDEM, FORMULA = :FORMULA, FORMULA_DEVOLUCAO = :FORMULA_DEVOLUCAO where ID_ITEM_GRUPO_ICMS_IMPOSTO = "
    ":OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")};
const QStringList SQL_DeleteImposto = {QStringLiteral(
    "delete from orbex_ven.item_grupo_icms_imposto where ID_ITEM_GRUPO_ICMS_IMPOSTO = :OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")};

const QStringList SQL_ProximaOrdem = {QStringLiteral(
    "select (nvl(max(i.ordem),0) + 1) ordem from orbex_ven.item_grupo_icms_imposto i where i.sequencial_item_grupo_icms "
    "= :sequencial_item_grupo_icms")};

}  // namespace

PaginaImpostosAgregados::PaginaImpostosAgregados(TF_Grupo_Icms_Item* item, QWidget* aba) : QObject(item), Item(item)
{
    setObjectName(QStringLiteral("PaginaImpostosAgregados"));
    Q_Imposto = new db::Query(this);
    Q_Imposto->setObjectName(QStringLiteral("Q_Imposto"));
    Q_Imposto->setSql(SQL_Imposto);
    Q_Imposto->setCachedUpdates(true);
    Upd_Imposto.insertSql = SQL_InsertImposto;
    Upd_Imposto.modifySql = SQL_ModifyImposto;
    Upd_Imposto.deleteSql = SQL_DeleteImposto;
    Q_Imposto->setUpdateObject(&Upd_Imposto);
    Q_Imposto->afterOpen = [](db::Query& q) { q.fieldByName(QStringLiteral("ALIQUOTA")).setDisplayFormat(QStringLiteral(",0.00")); };
    Q_Imposto->afterInsert = [this](db::Query&) { Q_ImpostoAfterInsert(); };
    DS_Imposto = new db::DataSource(this);
    DS_Imposto->setObjectName(QStringLiteral("DS_Imposto"));
    DS_Imposto->setDataSet(Q_Imposto);

    auto* layout = qobject_cast<QVBoxLayout*>(aba->layout());
    if (!layout) layout = new QVBoxLayout(aba);
    auto* comandos = new QHBoxLayout;
    b_adiciona = botao(aba, comandos, "b_adiciona", QStringLiteral("A&diciona"));
    b_modifica = botao(aba, comandos, "b_modifica", QStringLiteral("M&odifica"));
    b_exclui = botao(aba, comandos, "b_exclui", QStringLiteral("E&xclui"));
    comandos->addStretch(1);
    layout->addLayout(comandos);
    DBGrid1 = new ui::DBGrid(aba);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Imposto);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50},
                         {QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("Tipo Imposto"), 80},
                         {QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), QStringLiteral("Nome"), 300},
                         {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota (%)"), 80}});
    // The grid's pop-up and double click click the buttons, so they act only while enabled.
    auto* menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("PopupMenuImposto"));
    ui::addMenuItem(menu, QStringLiteral("Adiciona2"), QStringLiteral("A&diciona"), QKeySequence(), b_adiciona);
    ui::addMenuItem(menu, QStringLiteral("Modifica2"), QStringLiteral("M&odifica"), QKeySequence(), b_modifica);
    ui::addMenuItem(menu, QStringLiteral("Exclui2"), QStringLiteral("E&xclui"), QKeySequence(), b_exclui);
    DBGrid1->setMenu(menu);
    layout->addWidget(DBGrid1, 1);
    using Antes = TF_Grupo_Icms_Item::AntesDoComando;
    item->ligaComandoSubLista(b_adiciona, {}, nullptr, Antes::GravaItemNovo, [this] { b_adicionaClick(); });
    item->ligaComandoSubLista(b_modifica, {}, DBGrid1, Antes::Nada, [this] { b_modificaClick(); });
    item->ligaComandoSubLista(b_exclui, {}, nullptr, Antes::Nada, [this] { b_excluiClick(); });

    F_Imposto = ui::createForm<TF_Grupo_Icms_Item_Imposto>(item, this);
    Q_Imposto->beforePost = [this](db::Query& q) { F_Imposto->Q_ImpostoBeforePost(q); };
}

db::Value PaginaImpostosAgregados::chaveItem() const
{
    return Item->Grupo->Q_Item_Grupo_Icms->fieldByName(kChaveItem).value();
}

void PaginaImpostosAgregados::reabre()
{
    Q_Imposto->close();
    db::Param& p = Q_Imposto->paramByName(QStringLiteral("sequencial_item_grupo_icms"));
    p.setAsFloat(0);
    p.setValue(chaveItem());
    Q_Imposto->open();
}

double PaginaImpostosAgregados::ProximaOrdem(const db::Value& sequencialItem)
{
    db::Query q;
    q.setSql(SQL_ProximaOrdem);
    db::Param& p = q.paramByName(QStringLiteral("sequencial_item_grupo_icms"));
    p.setAsFloat(0);
    p.setValue(sequencialItem);
    q.open();
    return q.field(0).asFloat();
}

void PaginaImpostosAgregados::Q_ImpostoAfterInsert()
{
    db::Query& q = *Q_Imposto;
    q.fieldByName(QStringLiteral("ID_ITEM_GRUPO_ICMS_IMPOSTO"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms_imposto")));
    q.fieldByName(kChaveItem).setValue(chaveItem());
    q.fieldByName(QStringLiteral("ALIQUOTA")).setValue(0);
    q.fieldByName(QStringLiteral("ORDEM")).setValue(ProximaOrdem(chaveItem()));
}

void PaginaImpostosAgregados::b_adicionaClick()
{
    reabre();  // the item may just have been stored
    F_Imposto->NovoRegistro(Q_Imposto);
}

void PaginaImpostosAgregados::b_modificaClick()
{
    if (!Q_Imposto->active() || Q_Imposto->isEmpty()) return;
    F_Imposto->AlteraRegistro(Q_Imposto);
}

void PaginaImpostosAgregados::b_excluiClick()
{
    if (!Q_Imposto->active() || Q_Imposto->isEmpty()) return;
    F_Imposto->ExcluiRegistro(Q_Imposto);
}

}  // namespace orbex::grupo_icms
