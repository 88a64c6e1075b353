/*
 * Paints and edits grid cells, asking the grid which cells show a button and the model which
 * columns have a pick list. A pick-list cell is edited in a combo box that shows the texts but
 * carries the codes; other cells keep the standard editor. When editing ends, setModelData hands
 * over to writeEditor, which writes only a real change of a pick-list choice. Painting and editor
 * placement share buttonRect, so text, editor and button do not overlap.
 */
#include "GridCellDelegate.h"

#include "DBGrid.h"
#include "FieldText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

namespace orbex::ui {
namespace {

// Null means an ordinary cell: the column has no list, or the index is invalid or belongs to
// another kind of model.
const PickList* pickListOf(const QModelIndex& index)
{
    auto* model = qobject_cast<const DataSetModel*>(index.model());
    return model ? model->pickList(index.column()) : nullptr;
}

}  // namespace

// The grid is also the parent, so it owns the delegate and outlives its use of grid_.
GridCellDelegate::GridCellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QRect GridCellDelegate::buttonRect(const QRect& cell)
{
    // At least 16 pixels wide, but never wider than the cell. QRect's right edge is inclusive,
    // hence the + 1: a cell 100 wide and 20 high starting at 0 has right edge 99, and its button
    // covers 80 to 99.
    const int width = std::min(std::max(cell.height(), 16), cell.width());
    return {cell.right() - width + 1, cell.top(), width, cell.height()};
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!grid_->showsButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = buttonRect(option.rect);
    QStyleOptionViewItem cell(option);
    cell.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, cell, index);
    QStyleOptionButton look;
    // initFrom also fills in the rectangle and state from the grid, so both must be set after it.
    look.initFrom(grid_);
    look.rect = button;
    look.text = QStringLiteral("…");
    look.state = QStyle::State_Enabled | QStyle::State_Raised;
    // The option may come without a widget; the application's style then draws the button.
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &look, painter, widget);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const PickList* items = pickListOf(index);
    if (!items) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    for (const auto& [code, text] : *items) combo->addItem(text, code);
    return combo;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !pickListOf(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(DataSetModel::ValueRole);
    const PickList& items = *pickListOf(index);
    // Start with no choice, so a stored value missing from the list stays unselected and
    // writeEditor leaves it alone. If several codes match, the last one wins.
    combo->setCurrentIndex(-1);
    for (size_t i = 0; i < items.size(); ++i)
        if (sameValue(items[i].first, value)) combo->setCurrentIndex(int(i));
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The base signature returns nothing, so a refusal is lost here; callers that need to know use
    // writeEditor.
    writeEditor(editor, model, index);
}

bool GridCellDelegate::writeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !pickListOf(index)) {
        // The base class writes the editor's user property, as a plain grid does.
        const QByteArray property = editor->metaObject()->userProperty().name();
        // Without a user property the base class does the writing and gives no result, so this
        // counts as accepted.
        if (property.isEmpty()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return true;
        }
        return model->setData(index, editor->property(property.constData()), Qt::EditRole);
    }
    // Nothing chosen leaves the cell as it was.
    if (combo->currentIndex() < 0) return true;
    const QVariant chosen = combo->currentData();
    // Choosing the value already stored counts as success without touching the model.
    if (sameValue(chosen, index.data(DataSetModel::ValueRole))) return true;
    return model->setData(index, chosen, DataSetModel::ValueRole);
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // The base class places the editor over the cell first; only then can its right edge be pulled
    // back.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The button stays visible and clickable beside the editor.
    if (grid_->showsButton(index)) {
        QRect rect = editor->geometry();
        rect.setRight(buttonRect(option.rect).left() - 1);
        editor->setGeometry(rect);
    }
}

bool GridCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The type check must come first, as it makes the cast valid. A key the grid takes does not
    // reach the editor or the standard handling.
    if (event->type() == QEvent::KeyPress && grid_->editorKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace orbex::ui
