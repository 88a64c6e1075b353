// DBGrid's column actions and keys: column buttons, Delete clearing a column, Tab kept in
// the grid and the grid's pop-up menu.
#include "DBGrid.h"

#include "GridCellDelegate.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace orbex::ui {
namespace {

bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isPlain(const QKeyEvent* key, Qt::Key which)
{
    return key->key() == which && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

DBGrid::ColumnActions& DBGrid::actionsFor(const QString& field)
{
    for (auto& actions : columnActions_)
        if (actions.field.compare(field, Qt::CaseInsensitive) == 0) return actions;
    return columnActions_.emplace_back(ColumnActions{field, {}, false, {}});
}

const DBGrid::ColumnActions* DBGrid::actionsAt(int column) const
{
    if (column < 0 || column >= int(columns().size())) return nullptr;
    const QString& field = columns()[size_t(column)].field;
    for (const auto& actions : columnActions_)
        if (actions.field.compare(field, Qt::CaseInsensitive) == 0) return &actions;
    return nullptr;
}

void DBGrid::setColumnButton(const QString& field, Handler onClick)
{
    actionsFor(field).button = std::move(onClick);
    viewport()->update();
}

void DBGrid::setColumnClearsOnDelete(const QString& field, Handler after)
{
    ColumnActions& actions = actionsFor(field);
    actions.clearsOnDelete = true;
    actions.afterClear = std::move(after);
}

bool DBGrid::showsButton(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() != currentIndex().row()) return false;
    const ColumnActions* actions = actionsAt(index.column());
    return actions && actions->button;
}

bool DBGrid::onButton(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    return showsButton(index) && GridCellDelegate::buttonRect(visualRect(index)).contains(pos);
}

bool DBGrid::pressColumnButton(const QString& field)
{
    const auto found = std::find_if(columnActions_.begin(), columnActions_.end(), [&](const ColumnActions& a) {
        return a.field.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (found == columnActions_.end() || !found->button) return false;
    // A copy: the handler may replace the grid's buttons while it runs.
    const Handler handler = found->button;
    if (commitEditor()) guarded(handler);
    return true;
}

bool DBGrid::runButton(int column)
{
    const ColumnActions* actions = actionsAt(column);
    if (!actions || !actions->button) return false;
    const QString field = actions->field;
    if (!commitEditor()) return true;
    // The button's cell becomes the current one, as a click on the cell would make it.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != column) setCurrentIndex(model_->index(current.row(), column));
    return pressColumnButton(field);
}

void DBGrid::clearCell()
{
    const ColumnActions* actions = actionsAt(currentIndex().column());
    const Handler after = actions ? actions->afterClear : Handler{};
    if (model_->setData(currentIndex(), QVariant(), DataSetModel::ValueRole) && after) guarded(after);
}

QAction* DBGrid::menuItemFor(const QKeyEvent* key) const
{
    if (!menu_) return nullptr;
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : menu_->actions())
        if (action->isVisible() && action->isEnabled() && !action->shortcut().isEmpty() &&
            action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return action;
    return nullptr;
}

bool DBGrid::ownsKey(const QKeyEvent* key) const
{
    // The grid's menu keys are the grid's even where the window has a shortcut on the same key.
    if (menuItemFor(key)) return true;
    const ColumnActions* actions = actionsAt(currentIndex().column());
    if (!actions) return false;
    if (isPlain(key, Qt::Key_F3)) return bool(actions->button);
    if (isPlain(key, Qt::Key_Delete))
        return actions->clearsOnDelete && !readOnly() && state() != EditingState && currentIndex().isValid();
    return false;
}

bool DBGrid::handleKey(QKeyEvent* key)
{
    if (!ownsKey(key)) return false;
    key->accept();
    if (QAction* item = menuItemFor(key)) {
        if (commitEditor()) item->trigger();
    }
    else if (key->key() == Qt::Key_F3)
        runButton(currentIndex().column());
    else
        clearCell();
    return true;
}

bool DBGrid::event(QEvent* event)
{
    // Claiming the key keeps a window's shortcut on it from taking it first (also for a
    // cell editor, whose unclaimed override comes up to the grid).
    if (event->type() == QEvent::ShortcutOverride && ownsKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event)) QTableView::keyPressEvent(event);
}

bool DBGrid::editorKey(QKeyEvent* key)
{
    // Shortcut overrides need nothing here: unclaimed by the editor, they reach the grid.
    if (isPlain(key, Qt::Key_F3)) return handleKey(key);
    if (menuItemFor(key)) {
        // A menu key the editor does not use itself (it does not claim it) is the grid's.
        QKeyEvent probe(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->text());
        probe.ignore();
        QWidget* editor = indexWidget(currentIndex());
        // Asked directly (QObject::event is public): sent, the grid would claim it on the way up.
        if (editor) static_cast<QObject*>(editor)->event(&probe);
        if (!probe.isAccepted()) return handleKey(key);
    }
    if (isTab(key) && tabStaysInGrid_) {
        if (commitEditor()) tabForward();
        return true;
    }
    return false;
}

bool DBGrid::commitEditor()
{
    if (state() != EditingState) return true;
    const QModelIndex index = currentIndex();
    QWidget* editor = indexWidget(index);
    if (!editor) return true;
    if (!delegate_->writeEditor(editor, model_, index)) return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DBGrid::focusNextPrevChild(bool next)
{
    if (!tabStaysInGrid_) return QTableView::focusNextPrevChild(next);
    tabForward();
    return true;
}

void DBGrid::tabForward()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const QHeaderView* header = horizontalHeader();
    auto firstVisibleFrom = [&](int visual) {
        for (; visual < header->count(); ++visual)
            if (!isColumnHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
        return -1;
    };
    if (const int column = firstVisibleFrom(header->visualIndex(current.column()) + 1); column >= 0) {
        setCurrentIndex(model_->index(current.row(), column));
    } else if (current.row() + 1 < model_->rowCount()) {
        // Moving to the next row moves the dataset, which stores a row being edited.
        setCurrentIndex(model_->index(current.row() + 1, firstVisibleFrom(0)));
    }
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    buttonPressed_ = event->button() == Qt::LeftButton && onButton(event->position().toPoint());
    if (!buttonPressed_) {
        QTableView::mousePressEvent(event);
        return;
    }
    event->accept();
    runButton(indexAt(event->position().toPoint()).column());
}

void DBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(buttonPressed_, false))
        event->accept();
    else
        QTableView::mouseReleaseEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The button's second click is no cell double click.
    if (event->button() == Qt::LeftButton && onButton(event->position().toPoint()))
        event->accept();
    else
        QTableView::mouseDoubleClickEvent(event);
}

QAction* DBGrid::addMenuItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                             Handler handler)
{
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setObjectName(objectName() + QLatin1String("Menu"));
        connect(this, &QObject::objectNameChanged, menu_,
                [this](const QString& gridName) { menu_->setObjectName(gridName + QLatin1String("Menu")); });
    }
    auto* action = menu_->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The menu is closed most of the time: the grid carries the shortcut.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (commitEditor()) guarded(handler);
    });
    return action;
}

void DBGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const bool anyItem = menu_ && std::ranges::any_of(menu_->actions(), &QAction::isVisible);
    if (!anyItem) {
        QTableView::contextMenuEvent(event);
        return;
    }
    event->accept();
    menu_->popup(event->globalPos());
}

}  // namespace orbex::ui
