#pragma once
// The one mechanism behind the item editor's sub-lists: the item's dependent rows in a query
// with cached updates (its three statements), their data source and grid, reopened for the
// item's key, and the list's commands. A command's button runs it, after storing a new item
// when it adds a row; its pop-up entries and the grid's double click click the button, so
// they act only while it is enabled. The rows are saved at once by the list's record editor.
#include "db/Types.h"
#include "db/UpdateSql.h"
#include "ui/DBGrid.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QWidget;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db

namespace orbex::grupo_icms {

class ItemDaSubLista;

struct DefinicaoSubLista {
    QString query, fonte;  // component names of the query and its data source
    QStringList sql;       // selects the item's rows by :sequencial_item_grupo_icms
    QStringList insertSql, modifySql, deleteSql;
};

class SubListaDoItem : public QObject {
    Q_OBJECT
public:
    SubListaDoItem(ItemDaSubLista& item, const DefinicaoSubLista& definicao, QObject* dono);

    ItemDaSubLista& Item;
    db::Query* Query = nullptr;
    db::UpdateSql Upd;
    db::DataSource* Fonte = nullptr;

    // The item row's keys.
    db::Value chaveItem() const;
    db::Value chaveGrupo() const;
    // Closes the rows and binds the item's key: ready to open.
    void prepara();
    // Reopens the rows for the item's key.
    void reabre();
    // Whether there is a current row to alter or delete.
    bool temLinha() const;

    // A read-only grid of the rows, named `nome`, in `pai`'s layout.
    ui::DBGrid* criaGrade(QWidget* pai, const QString& nome, const std::vector<ui::GridColumn>& colunas);

    // What a command does to the item first.
    enum class Antes {
        Nada,
        GravaItemNovo,         // an item being inserted is stored first (left in browse mode)
        GravaItemNovoEAltera,  // ... and put back into edit mode
    };
    // A command button `nome` in `linha`; the button runs `comando` (after `antes`), the pop-up
    // entries and the grid's double click (when given) click it.
    QToolButton* comando(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& texto, Antes antes,
                         std::function<void()> acao, std::initializer_list<QAction*> atalhos = {},
                         ui::DBGrid* duploClique = nullptr);
    // Wires an existing button the same way.
    void liga(QToolButton* botao, Antes antes, std::function<void()> acao, std::initializer_list<QAction*> atalhos = {},
              ui::DBGrid* duploClique = nullptr);
};

}  // namespace orbex::grupo_icms
