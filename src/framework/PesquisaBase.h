#pragma once
// What the global search dialogs share: the search query and its read-only grid, "&OK"
// and "&Cancela", the search panel, and the keys (F3 searches, Enter in the search text
// searches and moves to the grid, Enter in the grid chooses, Esc cancels).
#include "BaseForm.h"

#include "db/DataSource.h"
#include "db/Query.h"

#include <QVariant>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolButton;

namespace orbex::ui {
class DBGrid;
}

namespace orbex::framework {

class TF_PesquisaBase : public TF_Global_Form {
    Q_OBJECT
public:
    db::Query* Query = nullptr;
    db::DataSource* DataSource1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;  // always hidden
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;

    // Runs the search of the dialog's flavour.
    virtual void Pesquisa() = 0;
    // Whether the search may run now (flavour 5 needs a value typed).
    virtual bool pesquisaHabilitada() const { return true; }

protected:
    // `flavour` picks the base window (5 for the flavour-5 dialogs, 1 otherwise).
    TF_PesquisaBase(QWidget* owner, int flavour);
    // The grid of the dialog (DBGrid1, or cxGrid1 in the multiple-selection dialog).
    ui::DBGrid* resultGrid() const { return grid_; }
    void setResultGrid(ui::DBGrid* grid);
    // Adds the search menu items to PopupMenu2 once the panel's controls exist.
    void addSearchItem(const QString& name, const QString& caption);
    // Searches, then moves to the grid (Enter in the search text, PopupMenu2's item).
    void pesquisaEFocaGrade();
    // Whether the dialog was closed with OK.
    bool escolheu(int result) const { return result == Accepted; }
    // Column `position` (1-based) of the current row; Null when there is none.
    QVariant colunaAtual(int position);

private:
    bool teclas(QKeyEvent* event);
    ui::DBGrid* grid_ = nullptr;
};

}  // namespace orbex::framework
