#pragma once
// Conversions between values, their types and texts, shared by parameters and fields
// (internal to the dataset client). Texts follow the Brazilian conventions of the screens:
// decimal comma, dates "dd/mm/yyyy".
#include "Types.h"

#include <QDateTime>
#include <QString>

namespace orbex::db {

// The data type a value carries (Unknown for Null).
DataType dataTypeOf(const Value& v);

// Null gives ""; numbers use the decimal comma; dates "dd/mm/yyyy" (with the time when not
// midnight).
QString valueToString(const Value& v);
// Null gives 0; texts accept "1.234,5", "1234,5" and "1234.5"; anything else throws Error
// naming `what`.
double valueToDouble(const Value& v, const QString& what);
qint64 valueToInteger(const Value& v, const QString& what);
// Null gives an invalid date-time; texts accept "dd/mm/yyyy[ hh:mm[:ss]]" and ISO.
QDateTime valueToDateTime(const Value& v, const QString& what);
// A number typed by a person or read from a text; nullopt when it is none.
std::optional<double> parseNumber(QString text);

// The value as stored in a column of `type`: "" becomes Null for non-text types.
Value convertValue(const Value& v, DataType type, const QString& what);

}  // namespace orbex::db
