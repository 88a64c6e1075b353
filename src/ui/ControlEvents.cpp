/*
 * Turns application-wide focus changes and key presses into calls of the handlers stored on single
 * controls. A ControlEvents object lives as a named child of its control; creating one installs
 * the shared InputDispatch, which finds the objects again by walking up from the focused widget
 * with around. On a focus move the bound field is written first, then onExit runs, then onEnter of
 * the control reached. A failure in the first two steps skips the rest and sends the focus back.
 */
#include "ControlEvents.h"

#include "BoundControl.h"
#include "Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace orbex::ui {
namespace {

const char* const eventsName = "orbexControlEvents";

// Focus tracking and key preview for every window of the application.
class InputDispatch : public QObject {
public:
    explicit InputDispatch(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &InputDispatch::focusChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key presses propagate to parents: handle only the first delivery.
        if (!widget || widget != QApplication::focusWidget()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The form previews first; a key it takes does not reach the control's onKey.
        if (auto* form = qobject_cast<Form*>(widget->window()); form && form->options().keyPreview)
            if (form->previewKey(widget, key)) return true;
        if (auto* events = ControlEvents::around(widget); events && events->onKey) {
            bool swallowed = false;
            if (guarded([&] { swallowed = events->onKey(key); }) && swallowed) return true;
        }
        return false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        // This focus change is the return after a failed exit, so it fires neither exit nor enter.
        if (now && now == restoring_) {
            restoring_ = nullptr;
            return;
        }
        // Leaving the window (a box, another window, deactivation) is not an exit.
        if (!old || !now || old->window() != now->window()) return;
        ControlEvents* left = ControlEvents::around(old);
        ControlEvents* reached = ControlEvents::around(now);
        // Moving between inner widgets of one control, such as a combo box and its line edit, is
        // no exit.
        if (left == reached) return;
        if (left && !leave(left)) {
            QPointer<QWidget> back = left->control();
            restoring_ = back;
            // Deferred to the event loop so that the current focus change finishes first; the
            // QPointer covers a control deleted in between.
            QTimer::singleShot(0, this, [back] {
                if (back) back->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
        if (reached && reached->onEnter) guarded(reached->onEnter);
    }

    // The field is written first so exit handlers see the new value; a failure keeps
    // the focus in the control.
    static bool leave(ControlEvents* events)
    {
        // A cross-cast from the widget to its BoundControl side; plain controls give null and go
        // straight to onExit.
        if (auto* bound = dynamic_cast<BoundControl*>(events->control()); bound && !bound->commit()) return false;
        return !events->onExit || guarded(events->onExit);
    }

    QPointer<QWidget> restoring_;
};

// The QPointer turns null once the filter is deleted, so a later install creates a new one.
QPointer<InputDispatch>& dispatch()
{
    static QPointer<InputDispatch> instance;
    return instance;
}

}  // namespace

void installInputDispatch()
{
    if (dispatch()) return;
    dispatch() = new InputDispatch(qApp);
    dispatch()->setObjectName(QStringLiteral("orbexInputDispatch"));
    qApp->installEventFilter(dispatch());
}

void removeInputDispatch()
{
    if (!dispatch()) return;
    qApp->removeEventFilter(dispatch());
    delete dispatch();
}

ControlEvents::ControlEvents(QWidget* control) : QObject(control), control_(control)
{
    setObjectName(QLatin1String(eventsName));
    installInputDispatch();
}

ControlEvents& ControlEvents::of(QWidget* control)
{
    if (auto* existing = control->findChild<ControlEvents*>(QLatin1String(eventsName), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ControlEvents(control);
}

ControlEvents* ControlEvents::around(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* e = w->findChild<ControlEvents*>(QLatin1String(eventsName), Qt::FindDirectChildrenOnly)) return e;
        // The window itself is searched before the walk stops, so handlers of an owner window are
        // not picked up.
        if (w->isWindow()) break;
    }
    return nullptr;
}

void ControlEvents::fireChange()
{
    if (onChange) guarded(onChange);
}

}  // namespace orbex::ui

namespace orbex::ui {

void ControlEvents::clear()
{
    onEnter = onExit = onChange = nullptr;
    onKey = nullptr;
}

}  // namespace orbex::ui
