#pragma once
// Data grid: a table view over a dataset. The current row follows the dataset and moving
// in the grid moves the dataset. Rows are never widgets, so large results scroll freely.
#include "DataSetModel.h"
#include "Gateway.h"

#include <QKeySequence>
#include <QTableView>

class QMenu;

namespace orbex::ui {

class GridCellDelegate;

struct GridBand {
    QString caption;
    int firstColumn;
    int columnCount;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    DataSetModel* dataModel() const { return model_; }
    db::DataSource* dataSource() const { return model_->dataSource(); }
    void setDataSource(db::DataSource* source) { model_->setDataSource(source); }
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    void setColumnCaption(const QString& field, const QString& caption) { model_->setColumnCaption(field, caption); }
    bool readOnly() const { return model_->readOnly(); }
    void setReadOnly(bool readOnly);
    // A header row of bands over groups of columns; an empty list removes it.
    void setBands(std::vector<GridBand> bands);

    // A "…" button in the column's cell of the current row. A click on it, or F3 in that
    // column (also from its cell editor), writes an open editor and runs `onClick`; read-only
    // grids run it too. An empty handler removes the button.
    void setColumnButton(const QString& field, Handler onClick);
    // Runs the column's button for the current row; false when the column has none.
    bool pressColumnButton(const QString& field);
    // The column shows the item's text for the stored code and edits in a combo box of the
    // texts, writing the chosen item's code.
    void setColumnPickList(const QString& field, PickList items) { model_->setPickList(field, std::move(items)); }
    // The mark column shows and ticks marks kept beside the data (see RowMarks).
    void setColumnMarks(const QString& field, RowMarks* marks) { model_->setColumnMarks(field, marks); }
    // Delete (not while editing, not on a read-only grid) empties the column's field of the
    // current row, putting it in edit, then runs `after`.
    void setColumnClearsOnDelete(const QString& field, Handler after = {});
    // Tab (with or without Shift) walks the visible columns and on to the next row's first
    // one, stopping at the last cell, instead of leaving the grid.
    void setTabStaysInGrid(bool stays) { tabStaysInGrid_ = stays; }
    bool tabStaysInGrid() const { return tabStaysInGrid_; }
    // An item of the grid's pop-up menu (named `<grid>Menu`), its shortcut working while the
    // grid or its cell editor has the focus; keys an editor uses itself (Delete, Home, ...)
    // stay with the editor. The handler runs after an open editor is written; hidden items
    // do nothing.
    QAction* addMenuItem(const QString& objectName, const QString& caption, const QKeySequence& shortcut,
                         Handler handler);
    // The pop-up menu (nullptr until an item is added).
    QMenu* menu() const { return menu_; }
    // Uses a menu the window already has (not owned) as the grid's: its visible, enabled items'
    // shortcuts work in the grid as addMenuItem's do. Before any addMenuItem.
    void setMenu(QMenu* menu) { menu_ = menu; }

    // Handlers, run through the gateway.
    std::function<void(int column)> onTitleClick;
    Handler onDblClick;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class GridCellDelegate;
    struct ColumnActions {
        QString field;
        Handler button;
        bool clearsOnDelete = false;
        Handler afterClear;
    };

    void applyColumnLook();
    void followDataset(int row);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    ColumnActions& actionsFor(const QString& field);
    const ColumnActions* actionsAt(int column) const;
    bool showsButton(const QModelIndex& index) const;
    bool onButton(const QPoint& pos) const;
    // The grid's own keys: F3 on a button column, Delete on a clearing column.
    // The visible, enabled item of the grid's menu whose shortcut is `key` (nullptr: none).
    QAction* menuItemFor(const QKeyEvent* key) const;
    bool ownsKey(const QKeyEvent* key) const;
    bool handleKey(QKeyEvent* key);
    // Key presses reaching an open cell editor; true when the grid took the key.
    bool editorKey(QKeyEvent* key);
    bool runButton(int column);
    void clearCell();
    void tabForward();
    // Writes and closes an open cell editor; false (editor kept) when its value was refused.
    bool commitEditor();

    DataSetModel* model_;
    GridCellDelegate* delegate_;
    QMenu* menu_ = nullptr;
    std::vector<ColumnActions> columnActions_;
    bool following_ = false;
    bool tabStaysInGrid_ = false;
    bool buttonPressed_ = false;
};

}  // namespace orbex::ui
