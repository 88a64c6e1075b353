#include "PaginaProdutosPauta.h"
#include "BotaoTexto.h"

#include "TF_GrupoIcmsItemProdutoPauta.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/DetailGrid.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/FieldTable.h"
#include "ui/Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {
namespace {

const QStringList SQL_ItemProdutosPauta = {QStringLiteral(
    "select i.*, p.codigo_produto, p.descricao descricao_produto from orbex_ven.produto p, "
    "orbex_ven.item_grupo_icms_produto_pauta i where i.sequencial_produto = p.sequencial_produto and "
    "i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms")};
const QStringList SQL_InsertItemProdutosPauta = {QStringLiteral(
    "INSERT INTO orbex_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, "
    "sequencial_produto) VALUES (:id_item_grupo_icms_prod_pauta, :sequencial_item_grupo_icms, :sequencial_produto)")};
const QStringList SQL_DeleteItemProdutosPauta = {QStringLiteral(
    "delete from orbex_ven.item_grupo_icms_produto_pauta where ID_ITEM_GRUPO_ICMS_PROD_PAUTA = "
    ":OLD_ID_ITEM_GRUPO_ICMS_PROD_PAUTA")};

}  // namespace

PaginaProdutosPauta::PaginaProdutosPauta(TF_Grupo_Icms_Item* item, QWidget* aba) : QObject(item), Item(item)
{
    setObjectName(QStringLiteral("PaginaProdutosPauta"));
    Q_ItemProdutosPauta = new db::Query(this);
    Q_ItemProdutosPauta->setObjectName(QStringLiteral("Q_ItemProdutosPauta"));
    Q_ItemProdutosPauta->setSql(SQL_ItemProdutosPauta);
    Q_ItemProdutosPauta->setCachedUpdates(true);
    UPD_ItemProdutosPauta.insertSql = SQL_InsertItemProdutosPauta;
    UPD_ItemProdutosPauta.deleteSql = SQL_DeleteItemProdutosPauta;
    Q_ItemProdutosPauta->setUpdateObject(&UPD_ItemProdutosPauta);
    Q_ItemProdutosPauta->afterInsert = [this](db::Query&) { Q_ItemProdutosPautaAfterInsert(); };
    DS_ItemProdutosPauta = new db::DataSource(this);
    DS_ItemProdutosPauta->setObjectName(QStringLiteral("DS_ItemProdutosPauta"));
    DS_ItemProdutosPauta->setDataSet(Q_ItemProdutosPauta);

    QGroupBox* grupo = ui::addGroup(aba, QStringLiteral("GroupBoxProdutosPauta"),
                                    QStringLiteral("Produtos que não incide sobre a Pauta"));
    auto* comandos = new QHBoxLayout;
    b_AdicionaProduto = botao(grupo, comandos, "b_AdicionaProduto", QStringLiteral("&Adiciona"));
    b_ExcluiProduto = botao(grupo, comandos, "b_ExcluiProduto", QStringLiteral("&Exclui"));
    comandos->addStretch(1);
    static_cast<QVBoxLayout*>(grupo->layout())->addLayout(comandos);
    DBGrid2 = new ui::DBGrid(grupo);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DS_ItemProdutosPauta);
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 90},
                         {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 320}});
    grupo->layout()->addWidget(DBGrid2);
    // The grid's pop-up clicks the buttons, so it acts only while they are enabled.
    auto* menu = new QMenu(DBGrid2);
    menu->setObjectName(QStringLiteral("PopupMenuProdutoPauta"));
    ui::addMenuItem(menu, QStringLiteral("Adiciona2"), QStringLiteral("&Adiciona"), QKeySequence(), b_AdicionaProduto);
    ui::addMenuItem(menu, QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QKeySequence(), b_ExcluiProduto);
    DBGrid2->setMenu(menu);
    using Antes = TF_Grupo_Icms_Item::AntesDoComando;
    item->ligaComandoSubLista(b_AdicionaProduto, {}, nullptr, Antes::GravaItemNovo, [this] { b_AdicionaProdutoClick(); });
    item->ligaComandoSubLista(b_ExcluiProduto, {}, nullptr, Antes::Nada, [this] { b_ExcluiProdutoClick(); });

    F_ProdutoPauta = ui::createForm<TF_GrupoIcmsItemProdutoPauta>(item, this);
    Q_ItemProdutosPauta->beforePost = [this](db::Query& q) { F_ProdutoPauta->Q_ItemProdutosPautaBeforePost(q); };
}

db::Value PaginaProdutosPauta::chaveItem() const
{
    return Item->Grupo->Q_Item_Grupo_Icms->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value();
}

db::Value PaginaProdutosPauta::chaveGrupo() const
{
    return Item->Grupo->Q_Item_Grupo_Icms->fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value();
}

void PaginaProdutosPauta::reabre()
{
    Q_ItemProdutosPauta->close();
    db::Param& p = Q_ItemProdutosPauta->paramByName(QStringLiteral("sequencial_item_grupo_icms"));
    p.setAsFloat(0);
    p.setValue(chaveItem());
    Q_ItemProdutosPauta->open();
}

void PaginaProdutosPauta::Q_ItemProdutosPautaAfterInsert()
{
    db::Query& q = *Q_ItemProdutosPauta;
    q.fieldByName(QStringLiteral("ID_ITEM_GRUPO_ICMS_PROD_PAUTA"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms_prod_pauta")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).setValue(chaveItem());
}

void PaginaProdutosPauta::b_AdicionaProdutoClick()
{
    reabre();  // the item may just have been stored
    F_ProdutoPauta->NovoRegistro(Q_ItemProdutosPauta);
}

void PaginaProdutosPauta::b_ExcluiProdutoClick()
{
    if (!Q_ItemProdutosPauta->active() || Q_ItemProdutosPauta->isEmpty()) return;
    F_ProdutoPauta->ExcluiRegistro(Q_ItemProdutosPauta, true, framework::mrYes);
}

}  // namespace orbex::grupo_icms
