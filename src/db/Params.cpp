/*
 * Holds statement parameters as typed values and keeps their list in step with the SQL text.
 * parseParamNames collects the distinct names, and rebuild makes the list match them while
 * carrying over the Param objects already set. Lookups by name go through findParam, which ignores
 * case and takes the first match.
 */
#include "Params.h"

#include "Errors.h"
#include "ParamScan.h"
#include "ValueText.h"

namespace orbex::db {

void Param::setValue(const Value& v)
{
    value_ = v;
    // Only an Unknown type gives way; a declared one stays whatever kind of value arrives.
    if (type_ == DataType::Unknown) type_ = dataTypeOf(v);
}

void Param::setAsString(const QString& v) { type_ = DataType::String; value_ = v; }
void Param::setAsMemo(const QString& v) { type_ = DataType::Memo; value_ = v; }
void Param::setAsFloat(double v) { type_ = DataType::Float; value_ = v; }
void Param::setAsInteger(qint64 v) { type_ = DataType::Integer; value_ = v; }
void Param::setAsDate(const QDate& v)
{
    type_ = DataType::Date;
    // An invalid date becomes Null but the type stays Date; a valid one is stored as midnight of
    // that day.
    value_ = v.isValid() ? Value(v.startOfDay()) : Value();
}
void Param::setAsDateTime(const QDateTime& v)
{
    type_ = DataType::DateTime;
    value_ = v.isValid() ? Value(v) : Value();
}
void Param::setAsBlob(const QByteArray& v) { type_ = DataType::Blob; value_ = v; }

QString Param::asString() const { return valueToString(value_); }
double Param::asFloat() const { return valueToDouble(value_, name_); }
qint64 Param::asInteger() const { return valueToInteger(value_, name_); }
QDateTime Param::asDateTime() const { return valueToDateTime(value_, name_); }

Param* Params::findParam(const QString& name)
{
    for (auto& p : items_)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

const Param* Params::findParam(const QString& name) const
{
    // The other overload only reads the list, so casting const away changes nothing.
    return const_cast<Params*>(this)->findParam(name);
}

Param& Params::paramByName(const QString& name)
{
    if (Param* p = findParam(name)) return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

Param& Params::add(const QString& name, DataType type)
{
    items_.push_back(std::make_unique<Param>(name, type));
    return *items_.back();
}

void Params::rebuild(const QStringList& names)
{
    std::vector<std::unique_ptr<Param>> old;
    old.swap(items_);
    for (const QString& name : names) {
        auto kept = std::find_if(old.begin(), old.end(), [&](const auto& p) {
            // Entries already moved out are null, hence the test on p; a repeated name gets a
            // fresh Param.
            return p && p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != old.end()) items_.push_back(std::move(*kept));
        else items_.push_back(std::make_unique<Param>(name));
    }
}

Value Params::valueOf(const QString& name) const
{
    const Param* p = findParam(name);
    return p ? p->value() : Value();
}

QStringList parseParamNames(const QString& sql)
{
    QStringList names;
    // The first spelling wins: ":id" followed by ":ID" gives the single name "id".
    for (const auto& ref : detail::findParamRefs(sql))
        if (!names.contains(ref.name, Qt::CaseInsensitive)) names << ref.name;
    return names;
}

}  // namespace orbex::db
