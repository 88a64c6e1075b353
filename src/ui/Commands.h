#pragma once
// Buttons and menu items as commands: a handler bound to a button runs through the
// gateway, and a menu item clicks its button, so both share one handler.
#include "Gateway.h"

#include <QKeySequence>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace orbex::ui {

// Binds the button's click to `handler` (replacing any earlier binding of this kind).
void onClick(QAbstractButton* button, Handler handler);

// Adds an item named `name` to `menu` whose activation (also by `shortcut`, active
// anywhere in the menu's window while the menu is closed) clicks `button`. An item
// without a button runs `handler` instead.
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut, QAbstractButton* button);
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut, Handler handler);

}  // namespace orbex::ui
