#pragma once
// Named, typed parameters of a statement (":name" in the SQL text).
#include "Types.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace orbex::db {

class Param {
public:
    Param(QString name, DataType type = DataType::Unknown) : name_(std::move(name)), type_(type) {}

    const QString& name() const { return name_; }
    DataType dataType() const { return type_; }
    void setDataType(DataType t) { type_ = t; }

    const Value& value() const { return value_; }
    // Setting a value without a declared type takes the value's own type.
    void setValue(const Value& v);
    void clear() { value_ = Value(); }
    bool isNull() const { return db::isNull(value_); }

    // Typed setters also set the parameter's type, as the original client does.
    void setAsString(const QString& v);
    void setAsMemo(const QString& v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsBlob(const QByteArray& v);

    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    QDateTime asDateTime() const;

private:
    QString name_;
    DataType type_;
    Value value_;
};

// The ordered parameter list of a statement; names match without regard to case.
class Params {
public:
    int count() const { return int(items_.size()); }
    Param& operator[](int i) { return *items_.at(size_t(i)); }
    const Param& operator[](int i) const { return *items_.at(size_t(i)); }
    Param* findParam(const QString& name);
    const Param* findParam(const QString& name) const;
    // Throws Error "Parameter 'X' not found" when missing.
    Param& paramByName(const QString& name);
    Param& add(const QString& name, DataType type = DataType::Unknown);
    void clear() { items_.clear(); }
    // Keeps the values of parameters whose names survive in `names`, drops the rest,
    // adds new ones in the order given.
    void rebuild(const QStringList& names);
    // The first column value of the list with this name (as BuscaRegistro returns it).
    Value valueOf(const QString& name) const;

private:
    std::vector<std::unique_ptr<Param>> items_;
};

// Names of the ":name" parameters in a SQL text, in order of first appearance; skips
// quoted texts, quoted identifiers, comments and "::".
QStringList parseParamNames(const QString& sql);

}  // namespace orbex::db
