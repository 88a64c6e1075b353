/*
 * Turns field values into the text that controls and grids show, and typed text back into values
 * of the field's type. Null is settled before any conversion: it becomes an empty text, and an
 * empty text reads back as Null. displayText adds number masks and otherwise falls back to
 * editText, whose output parseText is built to read. The functions keep no state; the field's type
 * and display format decide each conversion.
 */
#include "FieldText.h"

#include "LibraryLocale.h"
#include "db/Errors.h"

#include <QDateTime>
#include <QLocale>

namespace orbex::ui {
namespace {

bool isNumeric(db::DataType type) { return type == db::DataType::Float || type == db::DataType::Integer; }
bool isDate(db::DataType type) { return type == db::DataType::Date || type == db::DataType::DateTime; }

// A date field shown as a time of day ("HH:mm"): the format has no date part.
bool timeOfDay(const db::Field& field)
{
    // The search is case-sensitive, so the minutes in "HH:mm" do not count as the month "M".
    // "dd/MM HH:mm" has date letters and stays an ordinary date format.
    const QString& format = field.displayFormat();
    return isDate(field.dataType()) && !format.isEmpty() && !format.contains(QLatin1Char('d')) &&
           !format.contains(QLatin1Char('M')) && !format.contains(QLatin1Char('y'));
}

// The day a typed time is stored on: the field's own day, or the day a time alone stands for.
QDate dayOf(const db::Field& field)
{
    const QDateTime current = field.isNull() ? QDateTime() : field.value().toDateTime();
    return current.isValid() ? current.date() : QDate(1899, 12, 30);
}

// Fixed notation with ten decimals avoids exponents; the zeros are then cut off. 1.5 goes from
// "1.5000000000" to "1,5". 100 becomes "100." and then "100", where the loop stops because the
// point is gone, so the zeros of the whole part survive.
QString plainNumber(const db::Value& value)
{
    const double d = value.toDouble();
    QString text = QString::number(d, 'f', 10);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
    return text.replace('.', ',');
}

}  // namespace

QString editText(const db::Field& field, const db::Value& value)
{
    if (db::isNull(value)) return {};
    // Must come before the switch, which would show the date and lose the field's own time format.
    if (timeOfDay(field)) return value.toDateTime().time().toString(field.displayFormat());
    switch (field.dataType()) {
    case db::DataType::Date: return value.toDateTime().date().toString(QLatin1String(dateFormat));
    case db::DataType::DateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight shows as the date alone, and parseText gives a date without a time midnight
        // again, so the value survives the round trip.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QLatin1String(dateFormat))
                                        : dt.toString(QLatin1String("dd/MM/yyyy HH:mm:ss"));
    }
    case db::DataType::Float: return plainNumber(value);
    case db::DataType::Integer: return QString::number(value.toLongLong());
    default: return value.toString();
    }
}

QString displayText(const db::Field& field, const db::Value& value)
{
    if (db::isNull(value)) return {};
    // Only numbers use the mask here. A date's display format matters only when it is a time of
    // day, which editText handles.
    if (isNumeric(field.dataType()) && !field.displayFormat().isEmpty())
        return db::formatNumber(value.toDouble(), field.displayFormat());
    return editText(field, value);
}

db::Value parseText(const db::Field& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    // Leaves by throwing, so the code after a call to it can rely on the number being there.
    const auto fail = [&] {
        throw db::Error(QStringLiteral("'%1' não é um valor válido para o campo %2").arg(text, field.displayLabel()));
    };
    switch (field.dataType()) {
    case db::DataType::Float:
    case db::DataType::Integer: {
        if (trimmed.isEmpty()) return {};
        const std::optional<double> d = parseNumber(trimmed);
        if (!d) fail();
        if (field.dataType() == db::DataType::Integer) return qint64(*d);
        return *d;
    }
    case db::DataType::Date:
    case db::DataType::DateTime: {
        // An unfilled date mask still holds its slashes: "  /  /    " trims to "/  /" and counts
        // as empty.
        if (trimmed.isEmpty() || trimmed == QLatin1String("/  /") || trimmed == QLatin1String("//")) return {};
        if (timeOfDay(field)) {
            const QTime time = QTime::fromString(trimmed, field.displayFormat());
            if (!time.isValid()) throw db::Error(QStringLiteral("'%1' não é uma hora válida").arg(text));
            return QDateTime(dayOf(field), time);
        }
        QDateTime dt(QDate::fromString(trimmed, QLatin1String(dateFormat)), QTime(0, 0));
        // The formats are tried in turn until one gives a valid date: the plain date, then one
        // with a time, then one without leading zeros, such as "5/3/2024".
        if (!dt.isValid()) dt = QDateTime::fromString(trimmed, QLatin1String("dd/MM/yyyy HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(trimmed, QLatin1String("d/M/yyyy")), QTime(0, 0));
        if (!dt.isValid())
            throw db::Error(QStringLiteral("'%1' não é uma data válida").arg(text));
        return dt;
    }
    default:
        // An empty text is stored as Null.
        return text.isEmpty() ? db::Value() : db::Value(text);
    }
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    // The point format goes first and takes "1234.5". "1.234,5" fails there and is read in the
    // library's format as 1234.5.
    double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) d = libraryLocale().toDouble(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return d;
}

db::Value toFieldType(const db::Field& field, const db::Value& value)
{
    if (db::isNull(value)) return {};
    switch (field.dataType()) {
    case db::DataType::Float: return value.toDouble();
    case db::DataType::Integer: return value.toLongLong();
    case db::DataType::String:
    case db::DataType::Memo: return value.toString();
    default: return value;
    }
}

bool sameValue(const db::Value& a, const db::Value& b)
{
    if (db::isNull(a) || db::isNull(b)) return db::isNull(a) == db::isNull(b);
    // Numbers are compared by value, so the text "1,0" aside, a stored 1 equals the text "1" or
    // "1.0". Text decides only when either side is not a number.
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), dbl = b.toDouble(&okB);
    if (okA && okB) return da == dbl;
    return a.toString() == b.toString();
}

}  // namespace orbex::ui
