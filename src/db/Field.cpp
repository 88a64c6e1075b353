/*
 * Gives typed access to one column of a dataset's current row. A field holds no value itself:
 * reads go to the dataset's Impl by column index, and the typed getters convert what value()
 * returns. Writes end in setValue(), which converts to the column's type, lets the dataset
 * validate, marks the column as written and then announces the change.
 */
#include "Field.h"

#include "Errors.h"
#include "QueryImpl.h"
#include "ValueText.h"

namespace orbex::db {

Field::Field(Query* dataset, int index, QString fieldName, DataType type, int size)
    : dataset_(dataset), index_(index), name_(std::move(fieldName)), type_(type), size_(size)
{
}

Value Field::value() const { return dataset_->d->value(index_); }

void Field::setValue(const Value& v)
{
    Query::Impl& d = *dataset_->d;
    if (!d.editing()) throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    const size_t i = size_t(index_);
    // Converted before the buffer is touched, so a conversion that throws leaves the row as it
    // was.
    Value converted = convertValue(v, type_, name_);
    if (dataset_->onFieldValidate) {
        // The handler runs with the new value already in the buffer. If it throws, value and
        // written flag both go back, since the handler may itself have written this field, and the
        // change events below are skipped.
        const Value previous = d.buffer[i];
        const bool wasWritten = d.written[i];
        d.buffer[i] = std::move(converted);
        try {
            dataset_->onFieldValidate(*this);
        } catch (...) {
            d.buffer[i] = previous;
            d.written[i] = wasWritten;
            throw;
        }
    } else {
        d.buffer[i] = std::move(converted);
    }
    d.written[i] = true;
    d.modified = true;
    d.emitRecord(this);
    if (dataset_->onFieldChange) dataset_->onFieldChange(*this);
}

Value Field::oldValue() const
{
    const Query::Impl& d = *dataset_->d;
    if (d.current < 0 || !dataset_->active()) return {};
    if (d.store.status(d.current) == detail::RowStore::Status::Inserted) return {};
    return d.store.loadedValue(d.current, index_);
}

bool Field::modified() const
{
    const Query::Impl& d = *dataset_->d;
    return d.editing() && d.written[size_t(index_)];
}

QString Field::asString() const { return valueToString(value()); }
double Field::asFloat() const { return valueToDouble(value(), name_); }
qint64 Field::asInteger() const { return valueToInteger(value(), name_); }
QDateTime Field::asDateTime() const { return valueToDateTime(value(), name_); }

bool Field::asBoolean() const
{
    const Value v = value();
    if (db::isNull(v)) return false;
    return convertValue(v, DataType::Boolean, name_).toBool();
}

QByteArray Field::asBytes() const
{
    const Value v = value();
    if (db::isNull(v)) return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : valueToString(v).toUtf8();
}

void Field::setAsString(const QString& v)
{
    if (v.isEmpty() && type_ != DataType::String && type_ != DataType::Memo) setValue(Value());
    else setValue(v);
}

// A date mask in the original's letters ("dd/mm/yyyy hh:nn"; "mm" after hours means
// minutes) in Qt's.
static QString qtDateFormat(const QString& mask)
{
    // Runs of one letter are translated together: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm".
    QString out;
    QChar previous;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i].toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == c) ++run;
        QString token(run, c);
        if (c == u'm') token = previous == u'h' ? QString(run, u'm') : QString(run, u'M');
        else if (c == u'n') token = QString(run, u'm');
        else if (c != u'd' && c != u'y' && c != u'h' && c != u's') token = mask.mid(i, run);
        // Only letters are remembered, so the ":" in "hh:mm" does not hide the hours and the m run
        // stays minutes.
        if (c.isLetter()) previous = c;
        out += token;
        i += run;
    }
    return out;
}

QString Field::displayText() const
{
    const Value v = value();
    // Tested before the mask is applied: asFloat() turns Null into 0, which "0.00" would show as
    // "0,00".
    if (db::isNull(v)) return {};
    if (!format_.isEmpty()) {
        switch (type_) {
        case DataType::Float:
        case DataType::Integer: return formatNumber(asFloat(), format_);
        case DataType::Date:
        case DataType::DateTime: return asDateTime().toString(qtDateFormat(format_));
        default: break;
        }
    }
    return asString();
}

}  // namespace orbex::db
