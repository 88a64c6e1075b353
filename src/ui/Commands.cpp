/*
 * Routes buttons and menu items into handlers that run under guarded. onClick keeps one
 * replaceable binding per button; addMenuItem either forwards to a button's click or runs a
 * handler of its own. Both forms build the action in newItem, which also makes the shortcut work.
 */
#include "Commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace orbex::ui {
namespace {

const char* const clickBinding = "orbexClickBinding";

QAction* newItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // The menu is closed most of the time: its window carries the shortcut.
    if (QWidget* window = menu->parentWidget() ? menu->parentWidget()->window() : nullptr)
        window->addAction(action);
    return action;
}

}  // namespace

void onClick(QAbstractButton* button, Handler handler)
{
    auto* previous = button->findChild<QObject*>(QLatin1String(clickBinding), Qt::FindDirectChildrenOnly);
    // Deleting the old binding object ends its connection, since it is the receiver; other
    // connections to clicked stay. On a first call it is null and the delete does nothing.
    delete previous;
    // The connection lives in a child object so it can be replaced.
    auto* binding = new QObject(button);
    binding->setObjectName(QLatin1String(clickBinding));
    QObject::connect(button, &QAbstractButton::clicked, binding, [handler = std::move(handler)] { guarded(handler); });
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                     QAbstractButton* button)
{
    auto* action = newItem(menu, name, caption, shortcut);
    // click() does nothing on a disabled button, so the menu item obeys the button's state.
    QObject::connect(action, &QAction::triggered, button, [button] { button->click(); });
    return action;
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                     Handler handler)
{
    auto* action = newItem(menu, name, caption, shortcut);
    QObject::connect(action, &QAction::triggered, action, [handler = std::move(handler)] { guarded(handler); });
    return action;
}

}  // namespace orbex::ui
