#pragma once
// The read-only mode of record editors: every tool button and menu item but the exit ones
// is switched off and every data grid made read-only, remembering what each had, so that a
// later use of the same editor can give everything back.
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace orbex::framework {

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;       // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;  // entry 0 only: the window's show handler
};

// Entry 0 holds the window's show handler, the others one component each. The table
// grows as needed, so windows with many controls are captured whole.
using TSavedObjects = std::vector<TSavedObject>;

// The class name the capture rules know a component by ("" for anything else): tool
// buttons are "TSpeedButton", menu items "TMenuItem", data grids "TDBGrid"; subclasses
// do not count.
QString savedClassName(const QObject* component);

// Takes the show handler away from `onShow` into entry 0, then disables the window's tool
// buttons and menu items except those named `keepButton` and `keepItem`, and makes its
// data grids read-only.
TSavedObjects captureReadOnly(QWidget* window, std::function<void()>& onShow, const QString& keepButton,
                              const QString& keepItem);

// Gives back the show handler and every saved state, in order.
void restoreSaved(const TSavedObjects& saved, std::function<void()>& onShow);

}  // namespace orbex::framework
