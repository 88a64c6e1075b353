/*
 * Renders the bound field's current value as label text, or blank without a field.
 */
#include "DBText.h"

#include "FieldText.h"

namespace orbex::ui {

DBText::DBText(QWidget* parent) : QLabel(parent), BoundControl(this) {}

void DBText::showValue(db::Field* field)
{
    setText(field ? displayText(*field, field->value()) : QString());
}

}  // namespace orbex::ui
