/*
 * Ties a check box to a field: showValue turns the field's value into the tick, and nextCheckState
 * handles the user's toggle by entering edit, flipping the tick and writing the matching value at
 * once.
 */
#include "DBCheckBox.h"

#include "FieldText.h"

namespace orbex::ui {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), BoundControl(this)
{
    connect(this, &QCheckBox::toggled, this, [this] { events().fireChange(); });
}

void DBCheckBox::setValues(const db::Value& checked, const db::Value& unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    refresh();
}

void DBCheckBox::showValue(db::Field* field)
{
    setChecked(field && sameValue(field->value(), checked_));
}

void DBCheckBox::nextCheckState()
{
    if (readOnly_ || !beginEdit()) return;
    // The tick flips before the write, so a change handler fired by toggled still finds the old
    // field value.
    QCheckBox::nextCheckState();
    writeNow(isChecked() ? checked_ : unchecked_);
}

}  // namespace orbex::ui
