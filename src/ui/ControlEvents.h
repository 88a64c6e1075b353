#pragma once
// Handlers a screen attaches to one control: enter, exit, change and key. Focus moving
// between controls of a window fires exit on the one left (after a bound control wrote
// its field) and enter on the one reached; all run through the gateway.
#include "Gateway.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace orbex::ui {

class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The handlers of `control`, created on first use.
    static ControlEvents& of(QWidget* control);
    // The handlers of `w` or of the nearest control around it in the same window.
    static ControlEvents* around(QWidget* w);

    Handler onEnter, onExit, onChange;
    std::function<bool(QKeyEvent*)> onKey;  // true swallows the key

    QWidget* control() const { return control_; }
    void fireChange();
    // Drops every handler.
    void clear();

private:
    explicit ControlEvents(QWidget* control);
    QWidget* control_;
};

// Installs the application filter that previews keys for forms and controls and the
// focus tracking that fires enter and exit. Idempotent.
void installInputDispatch();
// Removes it again: the library calls this before it is unloaded, since the filter's code
// lives in the library while the application object outlives it.
void removeInputDispatch();

}  // namespace orbex::ui
