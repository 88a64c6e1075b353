/*
 * Switches a window to read-only and back by way of a table of earlier states. captureReadOnly
 * walks the window's descendants, records what each matching control had and disables it;
 * restoreSaved later writes the recorded values back. The class name stored with each entry
 * decides which cast and which property are used, so both functions must agree on those names.
 */
#include "SavedObjects.h"

#include "ui/DBGrid.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace orbex::framework {
namespace {

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

}  // namespace

QString savedClassName(const QObject* component)
{
    const QMetaObject* meta = component->metaObject();
    // Compares the exact meta-object, not inheritance, which is also what makes the static_casts
    // in the two functions below valid.
    if (meta == &QToolButton::staticMetaObject) return kSpeedButton;
    if (meta == &QAction::staticMetaObject) return kMenuItem;
    if (meta == &ui::DBGrid::staticMetaObject) return kDBGrid;
    return {};
}

TSavedObjects captureReadOnly(QWidget* window, std::function<void()>& onShow, const QString& keepButton,
                              const QString& keepItem)
{
    TSavedObjects saved;
    TSavedObject showEntry;
    // Leaves onShow empty, so the handler does not run while the window is read-only. The entry is
    // added even when there was no handler, since restoreSaved treats index 0 specially.
    showEntry.OnShow = std::exchange(onShow, nullptr);
    saved.push_back(std::move(showEntry));
    for (QObject* component : window->findChildren<QObject*>()) {
        const QString cls = savedClassName(component);
        if (cls.isEmpty()) continue;
        TSavedObject entry;
        entry.SavedObject = component;
        entry.SavedClass = cls;
        if (cls == kSpeedButton && component->objectName() != keepButton) {
            auto* button = static_cast<QToolButton*>(component);
            entry.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (cls == kMenuItem && component->objectName() != keepItem) {
            auto* item = static_cast<QAction*>(component);
            entry.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (cls == kDBGrid) {
            auto* grid = static_cast<ui::DBGrid*>(component);
            entry.ReadOnly = grid->readOnly();
            grid->setReadOnly(true);
        } else {
            // Reached by the kept button and the kept item: they are neither changed nor recorded.
            continue;
        }
        saved.push_back(std::move(entry));
    }
    return saved;
}

void restoreSaved(const TSavedObjects& saved, std::function<void()>& onShow)
{
    for (size_t i = 0; i < saved.size(); ++i) {
        const TSavedObject& entry = saved[i];
        if (i == 0) {
            onShow = entry.OnShow;
            continue;
        }
        // The QPointer turns null when its control has been destroyed since the capture.
        if (!entry.SavedObject) continue;
        if (entry.SavedClass == kSpeedButton)
            static_cast<QToolButton*>(entry.SavedObject.data())->setEnabled(entry.Enabled);
        else if (entry.SavedClass == kMenuItem)
            static_cast<QAction*>(entry.SavedObject.data())->setEnabled(entry.Enabled);
        else if (entry.SavedClass == kDBGrid)
            static_cast<ui::DBGrid*>(entry.SavedObject.data())->setReadOnly(entry.ReadOnly);
    }
}

}  // namespace orbex::framework
