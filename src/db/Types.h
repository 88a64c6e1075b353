#pragma once
// Value and type vocabulary of the dataset client.
#include <QVariant>

namespace orbex::db {

// A field or parameter value. An invalid QVariant is Null, distinct from an empty text.
using Value = QVariant;

inline bool isNull(const Value& v) { return !v.isValid() || v.isNull(); }

// Data types of fields and parameters.
enum class DataType {
    Unknown,
    String,    // text
    Memo,      // long text
    Float,     // the server's NUMBER, read into double
    Integer,
    Date,      // date (a date-time whose time is midnight)
    DateTime,  // date and time to the second
    Blob,      // bytes
    Boolean,
};

}  // namespace orbex::db
