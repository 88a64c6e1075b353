/*
 * Edits a number field in a spin box, with null_ telling an empty field from a real 0. Typing and
 * stepping ask for edit state first; a value change outside loading clears null_ and marks the
 * control modified.
 */
#include "DBSpinEdit.h"

#include "db/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

namespace orbex::ui {

DBSpinEdit::DBSpinEdit(QWidget* parent) : QDoubleSpinBox(parent), BoundControl(this)
{
    setDecimals(0);
    // QDoubleSpinBox's default range, 0 to 99.99, would clamp larger or negative field values.
    setRange(-1e12, 1e12);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!loading()) {
            null_ = false;
            markModified();
        }
        events().fireChange();
    });
}

void DBSpinEdit::stepBy(int steps)
{
    if (isReadOnly() || !beginEdit()) return;
    QDoubleSpinBox::stepBy(steps);
}

void DBSpinEdit::showValue(db::Field* field)
{
    // Set before setValue, which formats its text through textFromValue.
    null_ = !field || field->isNull();
    setValue(null_ ? 0 : field->asFloat());
    // A Null shows empty, not 0.
    if (null_) lineEdit()->clear();
}

db::Value DBSpinEdit::pendingValue() const
{
    // Emptied text is stored as Null, whatever number value() still holds.
    if (cleanText().isEmpty()) return {};
    return value();
}

void DBSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && isEditKey(event) && !beginEdit()) {
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

QString DBSpinEdit::textFromValue(double value) const
{
    return null_ ? QString() : QDoubleSpinBox::textFromValue(value);
}

}  // namespace orbex::ui
