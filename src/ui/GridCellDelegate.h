#pragma once
// How DBGrid draws and edits its cells: the "…" button of button columns on the current
// row (painted, never a widget, so any number of rows stays cheap), a combo box over the
// texts of pick-list columns, and the grid's keys while a cell editor has the focus.
#include <QStyledItemDelegate>

namespace orbex::ui {

class DBGrid;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(DBGrid* grid);

    // Where a cell's button sits: a square at its right edge.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Writes the editor's value to the cell; false when the value was refused.
    bool writeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DBGrid* grid_;
};

}  // namespace orbex::ui
