#pragma once
// Conversions between field values and the texts controls and grids show and read.
#include "db/Field.h"

#include <optional>

namespace orbex::ui {

constexpr const char* dateFormat = "dd/MM/yyyy";

// A value of `field` as shown in a grid cell or a label: the field's display format when
// it has one, dates as "dd/mm/yyyy", numbers with the Brazilian decimal comma. A date field
// whose display format has no date part ("HH:mm") is shown, edited and read as a time of
// day, kept on the day the field already has.
QString displayText(const db::Field& field, const db::Value& value);
// The text a user edits: like displayText but without number grouping and masks.
QString editText(const db::Field& field, const db::Value& value);
// Reads text typed for `field`: empty is Null; dates "dd/mm/yyyy"; numbers with comma or
// point. Throws db::Error when the text is not a value of the field's type.
db::Value parseText(const db::Field& field, const QString& text);
// A number typed with a decimal point ("1234.5") or in the library's format ("1.234,5").
std::optional<double> parseNumber(const QString& text);
// `value` converted to the field's type (a check box's 1 for a NUMBER field, say).
db::Value toFieldType(const db::Field& field, const db::Value& value);
// Whether two values are the same for a control (compared as text; Null equals only Null).
bool sameValue(const db::Value& a, const db::Value& b);

}  // namespace orbex::ui
