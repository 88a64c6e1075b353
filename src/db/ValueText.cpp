/*
 * Converts between variant values, the values stored in typed columns and the texts shown on
 * screens. convertValue() picks the target by DataType and hands the work to valueToString(),
 * valueToDouble(), valueToInteger() or valueToDateTime(). Number texts go through parseNumber(),
 * whose nullopt valueToDouble() turns into an Error. The conversions settle Null before looking at
 * the type, so their switches deal with real values only.
 */
#include "ValueText.h"

#include "Errors.h"

#include <cmath>

namespace orbex::db {

// A type not listed counts as String, in step with valueToString(), whose default takes the
// variant's own text.
DataType dataTypeOf(const Value& v)
{
    if (!v.isValid()) return DataType::Unknown;
    switch (v.typeId()) {
    case QMetaType::QString: return DataType::String;
    case QMetaType::Double:
    case QMetaType::Float: return DataType::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return DataType::Integer;
    case QMetaType::QDate: return DataType::Date;
    case QMetaType::QDateTime: return DataType::DateTime;
    case QMetaType::QByteArray: return DataType::Blob;
    case QMetaType::Bool: return DataType::Boolean;
    default: return DataType::String;
    }
}

// Midnight stands for "no time": 05/03/2024 00:00:00 gives "05/03/2024", while 14:30 on that day
// gives "05/03/2024 14:30:00".
static QString dateTimeText(const QDateTime& dt)
{
    if (!dt.isValid()) return {};
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString valueToString(const Value& v)
{
    if (isNull(v)) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0,3", not
        // "0,30000000000000004".
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QDateTime: return dateTimeText(v.toDateTime());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

std::optional<double> parseNumber(QString text)
{
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // A comma marks the dots as thousands separators, so "1.234,5" becomes "1234.5". Without a
    // comma the dot is the decimal point: "1.234" reads as 1.234, not 1234.
    if (text.contains(u',')) text = text.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

double valueToDouble(const Value& v, const QString& what)
{
    if (isNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        auto d = parseNumber(v.toString());
        if (!d) throw Error(QStringLiteral("'%1' is not a valid floating point value for '%2'")
                                .arg(v.toString(), what));
        return *d;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray:
        throw Error(QStringLiteral("'%1' cannot be read as a number").arg(what));
    default: return v.toDouble();
    }
}

// The integer types listed skip the double, which is exact for whole numbers only up to 2^53.
// Other values round halves away from zero: "2,5" gives 3 and "-2,5" gives -3.
qint64 valueToInteger(const Value& v, const QString& what)
{
    if (isNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    default: return qint64(std::llround(valueToDouble(v, what)));
    }
}

QDateTime valueToDateTime(const Value& v, const QString& what)
{
    if (isNull(v)) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        // The first format that fits the whole text wins: "5/3/2024" fails the two-digit forms and
        // is read by "d/M/yyyy" as 5 March.
        for (const char* format : {"dd/MM/yyyy", "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm",
                                   "d/M/yyyy", "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss"}) {
            QDateTime dt = QDateTime::fromString(s, QLatin1String(format));
            if (dt.isValid()) return dt;
        }
        throw Error(QStringLiteral("'%1' is not a valid date for '%2'").arg(s, what));
    }
    default: throw Error(QStringLiteral("'%1' cannot be read as a date").arg(what));
    }
}

Value convertValue(const Value& v, DataType type, const QString& what)
{
    if (isNull(v)) return {};
    // Caught before the switch because valueToDouble() throws on an empty text instead of giving
    // Null.
    const bool emptyText = v.typeId() == QMetaType::QString && v.toString().isEmpty();
    switch (type) {
    case DataType::String:
    case DataType::Memo: return valueToString(v);
    case DataType::Float: return emptyText ? Value() : Value(valueToDouble(v, what));
    case DataType::Integer: return emptyText ? Value() : Value(valueToInteger(v, what));
    case DataType::Date:
    case DataType::DateTime: {
        // Both types store a QDateTime; a plain date becomes the start of its day.
        QDateTime dt = valueToDateTime(v, what);
        return dt.isValid() ? Value(dt) : Value();
    }
    case DataType::Blob:
        return v.typeId() == QMetaType::QByteArray ? v : Value(valueToString(v).toUtf8());
    case DataType::Boolean:
        if (emptyText) return {};
        if (v.typeId() == QMetaType::QString) {
            // Other texts, such as "false" or "0", give false rather than an error. The "True"
            // written by valueToString() reads back as true.
            const QString s = v.toString().trimmed();
            return s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || s == u"1"
                   || s.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0;
        }
        return v.toBool();
    case DataType::Unknown: break;
    }
    return v;
}

}  // namespace orbex::db
