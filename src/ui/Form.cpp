#include "Form.h"

#include "ControlEvents.h"
#include "DataLink.h"
#include "Gateway.h"
#include "LibraryLocale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace orbex::ui {
namespace {

template <typename T>
T* enclosing(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

bool isMultiLine(QWidget* w) { return enclosing<QPlainTextEdit>(w) || enclosing<QTextEdit>(w); }

// Enter in a grid selects the next column, or the first one after the last.
void nextGridColumn(QAbstractItemView* grid)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || !grid->model()) return;
    const int columns = grid->model()->columnCount();
    int column = current.column();
    for (int step = 0; step < columns; ++step) {
        column = (column + 1) % columns;
        if (auto* table = qobject_cast<QTableView*>(grid); !table || !table->isColumnHidden(column)) break;
    }
    grid->setCurrentIndex(grid->model()->index(current.row(), column));
}

}  // namespace

Form::Form(QWidget* owner, FormOptions options) : QDialog(owner), options_(options)
{
    // The library's formats on its own windows, whatever the host's default is.
    setLocale(libraryLocale());
    installInputDispatch();
}

Form::~Form()
{
    // Children die after this body: stop data events and handlers first, so no handler
    // runs against a half-destroyed screen when its datasets go before its controls.
    for (auto* link : findChildren<DataLink*>()) link->setSource(nullptr);
    for (auto* events : findChildren<ControlEvents*>()) events->clear();
}

void Form::create()
{
    if (created_) return;
    created_ = true;
    // Let pending paint events run so the screen behind is redrawn first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (onCreate) guarded(onCreate);
}

int Form::showModal()
{
    pendingResult_ = Rejected;
    return exec();
}

void Form::setModalResult(int result)
{
    pendingResult_ = result;
    close();
}

void Form::release()
{
    if (released_) return;
    released_ = true;
    hide();
    if (onDestroy) guarded(onDestroy);
    deleteLater();
}

void Form::setPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    disconnect(this, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { popupMenu_->popup(mapToGlobal(at)); });
}

bool Form::canClose()
{
    bool allowed = true;
    if (onCloseQuery && !guarded([&] { allowed = onCloseQuery(); })) allowed = false;
    return allowed;
}

void Form::closeEvent(QCloseEvent* event)
{
    const int result = std::exchange(pendingResult_, Rejected);
    if (!canClose()) {
        event->ignore();
        return;
    }
    CloseAction action = closeAction_;
    // A close step that fails has been reported; the window still closes, or a lost server
    // session would keep the user in it for good. Refusing is done by setting the action.
    if (onClose) guarded([&] { onClose(action); });
    if (action == CloseAction::None) {
        event->ignore();
        return;
    }
    // Inside a close event QDialog::done only hides and ends a modal loop.
    QDialog::done(result);
    event->accept();
    if (action == CloseAction::Free) release();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && onShow) guarded(onShow);
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivate) guarded(onActivate);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Esc and press the default button on Enter; the form's own
    // key handling decides instead.
    if (event->key() == Qt::Key_Escape && options_.escCloses) {
        runEscape();
        return;
    }
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::runEscape()
{
    guarded(onEscape ? onEscape : Handler([this] { close(); }));
}

bool Form::previewKey(QWidget* focus, QKeyEvent* event)
{
    bool swallowed = false;
    if (onKeyPress && guarded([&] { swallowed = onKeyPress(event); }) && swallowed) return true;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && options_.escCloses) {
        runEscape();
        return true;
    }
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (!enter || !options_.enterMovesFocus) return false;
    if (auto* grid = enclosing<QAbstractItemView>(focus)) {
        nextGridColumn(grid);
        return false;
    }
    if (options_.enterInMemoNewLine && isMultiLine(focus)) return false;
    focusNextChild();
    return true;
}

}  // namespace orbex::ui
