/*
 * Turns a clicked button into a stored value and the field's value back into a button. A click
 * needs beginEdit and is then written at once with writeNow, not kept as pending.
 */
#include "DBRadioGroup.h"

#include "FieldText.h"

namespace orbex::ui {

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent) : RadioGroup(title, parent), BoundControl(this)
{
    connect(this, &RadioGroup::itemClicked, this, [this](int index) {
        if (readOnly_ || !beginEdit()) {
            refresh();
            return;
        }
        writeNow(valueAt(index));
        events().fireChange();
    });
}

void DBRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    refresh();
}

// With three items and two values, button 2 stores its caption.
QString DBRadioGroup::valueAt(int index) const
{
    return index < values_.size() ? values_[index] : items().value(index);
}

void DBRadioGroup::showValue(db::Field* field)
{
    // Null or a value matching no button leaves -1, no selection.
    int index = -1;
    if (field && !field->isNull())
        for (int i = 0; i < items().size() && index < 0; ++i)
            if (sameValue(field->value(), valueAt(i))) index = i;
    if (index != itemIndex()) {
        setItemIndex(index);
        events().fireChange();
    }
}

}  // namespace orbex::ui
