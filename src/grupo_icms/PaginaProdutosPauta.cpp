/*
 * Lists the products exempted from the guideline price of one ICMS item and lets the user add or
 * delete them. The statements in kProdutosPauta go to the shared sub-list, which supplies the
 * query, its data source, the grid and the buttons. Adding reopens the list, then hands the query
 * to the exclusion editor; the new row gets its keys in the after-insert handler and passes the
 * editor's before-post handler on its way to the database. Deletion goes through the same editor.
 */
#include "PaginaProdutosPauta.h"

#include "ItemDaSubLista.h"
#include "TF_GrupoIcmsItemProdutoPauta.h"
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

// An exclusion is added or deleted, never altered: no modify statement.
const DefinicaoSubLista kProdutosPauta = {
    QStringLiteral("Q_ItemProdutosPauta"),
    QStringLiteral("DS_ItemProdutosPauta"),
    {QStringLiteral("select i.*, p.codigo_produto, p.descricao descricao_produto from orbex_ven.produto p, "
                    "orbex_ven.item_grupo_icms_produto_pauta i where i.sequencial_produto = p.sequencial_produto and "
                    "i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms")},
    {QStringLiteral("INSERT INTO orbex_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, "
                    "sequencial_item_grupo_icms, sequencial_produto) VALUES (:id_item_grupo_icms_prod_pauta, "
                    ":sequencial_item_grupo_icms, :sequencial_produto)")},
    {},
    {QStringLiteral("delete from orbex_ven.item_grupo_icms_produto_pauta where ID_ITEM_GRUPO_ICMS_PROD_PAUTA = "
                    ":OLD_ID_ITEM_GRUPO_ICMS_PROD_PAUTA")},
};

}  // namespace

// Lista is built in the initializer list, so its query and source already exist when the body
// copies their pointers. The page belongs to the item editor's window, not to `aba`, which holds
// the visible controls.
PaginaProdutosPauta::PaginaProdutosPauta(ItemDaSubLista& item, QWidget* aba)
    : QObject(item.janelaDoItem()), Lista(item, kProdutosPauta, this)
{
    setObjectName(QStringLiteral("PaginaProdutosPauta"));
    Q_ItemProdutosPauta = Lista.Query;
    DS_ItemProdutosPauta = Lista.Fonte;
    Q_ItemProdutosPauta->afterInsert = [this](db::Query&) { Q_ItemProdutosPautaAfterInsert(); };

    QGroupBox* grupo = ui::addGroup(aba, QStringLiteral("GroupBoxProdutosPauta"),
                                    QStringLiteral("Produtos que não incide sobre a Pauta"));
    auto* comandos = new QHBoxLayout;
    static_cast<QVBoxLayout*>(grupo->layout())->addLayout(comandos);
    DBGrid2 = Lista.criaGrade(grupo, QStringLiteral("DBGrid2"),
                              {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 90},
                               {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 320}});
    using Antes = SubListaDoItem::Antes;
    // An exclusion row carries the item's key, so a new item is stored before the click handler
    // runs. Deleting needs no such step, since it works on a row already listed.
    b_AdicionaProduto = Lista.comando(grupo, comandos, QStringLiteral("b_AdicionaProduto"), QStringLiteral("&Adiciona"),
                                      Antes::GravaItemNovo, [this] { b_AdicionaProdutoClick(); });
    b_ExcluiProduto = Lista.comando(grupo, comandos, QStringLiteral("b_ExcluiProduto"), QStringLiteral("&Exclui"),
                                    Antes::Nada, [this] { b_ExcluiProdutoClick(); });
    comandos->addStretch(1);
    // The grid's pop-up clicks the buttons, so it acts only while they are enabled.
    auto* menu = new QMenu(DBGrid2);
    menu->setObjectName(QStringLiteral("PopupMenuProdutoPauta"));
    ui::addMenuItem(menu, QStringLiteral("Adiciona2"), QStringLiteral("&Adiciona"), QKeySequence(), b_AdicionaProduto);
    ui::addMenuItem(menu, QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QKeySequence(), b_ExcluiProduto);
    DBGrid2->setMenu(menu);

    F_ProdutoPauta = ui::createForm<TF_GrupoIcmsItemProdutoPauta>(item.janelaDoItem(), this);
    // The handler reads F_ProdutoPauta when a row is posted, so the form has to be created before
    // the first insert.
    Q_ItemProdutosPauta->beforePost = [this](db::Query& q) { F_ProdutoPauta->Q_ItemProdutosPautaBeforePost(q); };
}

// Fills two of the three columns of the INSERT: the row's own key, from the sequence, and the
// item's key. The third, SEQUENCIAL_PRODUTO, is left for the editor. The delete statement later
// finds the row by this same sequence key.
void PaginaProdutosPauta::Q_ItemProdutosPautaAfterInsert()
{
    db::Query& q = *Q_ItemProdutosPauta;
    q.fieldByName(QStringLiteral("ID_ITEM_GRUPO_ICMS_PROD_PAUTA"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms_prod_pauta")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).setValue(chaveItem());
}

void PaginaProdutosPauta::b_AdicionaProdutoClick()
{
    // Must come before NovoRegistro: reopening the query afterwards would drop the row just
    // inserted.
    reabre();  // the item may just have been stored
    F_ProdutoPauta->NovoRegistro(Q_ItemProdutosPauta);
}

void PaginaProdutosPauta::b_ExcluiProdutoClick()
{
    // In an empty list the click does nothing.
    if (Lista.temLinha()) F_ProdutoPauta->ExcluiRegistro(Q_ItemProdutosPauta, true, framework::mrYes);
}

}  // namespace orbex::grupo_icms
