/*
 * Binds one dependent list of an item to its query, data source, grid and command buttons. The
 * constructor links the query to its three update statements and the data source to the query, so
 * a grid made by criaGrade shows the rows as soon as reabre opens them. The item's keys are read
 * from Item at each call and not kept here, so the rows follow the item only when prepara or
 * reabre runs again. Commands pass through liga, which can have the item stored before the action
 * runs.
 */
#include "SubListaDoItem.h"

#include "BotaoTexto.h"
#include "ItemDaSubLista.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/Query.h"
#include "ui/Commands.h"

#include <QAction>
#include <QLayout>
#include <QToolButton>

namespace orbex::grupo_icms {

SubListaDoItem::SubListaDoItem(ItemDaSubLista& item, const DefinicaoSubLista& definicao, QObject* dono)
    : QObject(dono), Item(item)
{
    setObjectName(definicao.query + QStringLiteral("_Lista"));
    Query = new db::Query(this);
    Query->setObjectName(definicao.query);
    Query->setSql(definicao.sql);
    Query->setCachedUpdates(true);
    Upd.insertSql = definicao.insertSql;
    Upd.modifySql = definicao.modifySql;
    Upd.deleteSql = definicao.deleteSql;
    Query->setUpdateObject(&Upd);
    Fonte = new db::DataSource(this);
    Fonte->setObjectName(definicao.fonte);
    Fonte->setDataSet(Query);
}

db::Value SubListaDoItem::chaveItem() const
{
    return Item.valorDoItem(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"));
}

db::Value SubListaDoItem::chaveGrupo() const
{
    return Item.valorDoItem(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"));
}

void SubListaDoItem::prepara()
{
    Query->close();
    // The parameter gets its numeric type from the 0 first, and only then its real value, which
    // may be Null.
    db::Param& p = Query->paramByName(QStringLiteral("sequencial_item_grupo_icms"));
    p.setAsFloat(0);  // a new item's empty key is a Null number
    p.setValue(chaveItem());
}

void SubListaDoItem::reabre()
{
    prepara();
    Query->open();
}

bool SubListaDoItem::temLinha() const
{
    return Query->active() && !Query->isEmpty();
}

ui::DBGrid* SubListaDoItem::criaGrade(QWidget* pai, const QString& nome, const std::vector<ui::GridColumn>& colunas)
{
    auto* grade = new ui::DBGrid(pai);
    grade->setObjectName(nome);
    grade->setDataSource(Fonte);
    grade->setReadOnly(true);
    grade->setColumns(colunas);
    // The grid goes into the layout that pai already has, so pai needs one before this call.
    pai->layout()->addWidget(grade);
    return grade;
}

QToolButton* SubListaDoItem::comando(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& texto,
                                     Antes antes, std::function<void()> acao, std::initializer_list<QAction*> atalhos,
                                     ui::DBGrid* duploClique)
{
    QToolButton* b = botao(pai, linha, nome, texto);
    liga(b, antes, std::move(acao), atalhos, duploClique);
    return b;
}

void SubListaDoItem::liga(QToolButton* botao, Antes antes, std::function<void()> acao,
                          std::initializer_list<QAction*> atalhos, ui::DBGrid* duploClique)
{
    // If gravaItemNovo throws, acao is not reached, so no dependent row is started for an item
    // that was not stored. GravaItemNovo passes false and GravaItemNovoEAltera passes true.
    ui::onClick(botao, [this, antes, acao = std::move(acao)] {
        // A dependent row refers to the item's key: a new item is stored first.
        if (antes != Antes::Nada) Item.gravaItemNovo(antes == Antes::GravaItemNovoEAltera);
        acao();
    });
    const auto clicaSeHabilitado = [botao] {
        if (botao->isEnabled()) botao->click();
    };
    // The button is the context object of the connection, so Qt drops it when the button is
    // destroyed.
    for (QAction* atalho : atalhos) connect(atalho, &QAction::triggered, botao, clicaSeHabilitado);
    // This replaces a double-click handler the grid already had.
    if (duploClique) duploClique->onDblClick = clicaSeHabilitado;
}

}  // namespace orbex::grupo_icms
