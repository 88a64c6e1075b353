#pragma once
// A column of a dataset, seen through the dataset's current row.
#include "Types.h"

#include <QDateTime>
#include <QString>

namespace orbex::db {

class Query;

class Field {
public:
    Field(Query* dataset, int index, QString fieldName, DataType type, int size);

    Query* dataSet() const { return dataset_; }
    int index() const { return index_; }
    // Upper case unless the statement quoted a mixed-case name.
    const QString& fieldName() const { return name_; }
    DataType dataType() const { return type_; }
    int size() const { return size_; }
    bool isBlob() const { return type_ == DataType::Blob || type_ == DataType::Memo; }

    // The current row's value (Null: invalid QVariant).
    Value value() const;
    // Writing requires the dataset in edit or insert state; otherwise throws Error
    // "Dataset not in edit or insert mode". Fires the field-change event.
    void setValue(const Value& v);
    void clear() { setValue(Value()); }
    bool isNull() const { return db::isNull(value()); }
    // The value as loaded (before edits of the current row); Null on an inserted row.
    Value oldValue() const;
    // Set when a large-object field was written in the current edit.
    bool modified() const;

    QString asString() const;     // Null gives ""
    double asFloat() const;       // Null gives 0; a text that is no number throws Error
    qint64 asInteger() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    void setAsString(const QString& v);   // "" stores Null for non-text fields
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }

    // Text shown in controls and grids: formatted with displayFormat when set
    // ("##,###,##0.00"-style masks, "dd/mm/yyyy" for dates), else plain.
    QString displayText() const;

    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& l) { label_ = l; }
    const QString& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = f; }
    const QString& editMask() const { return editMask_; }
    void setEditMask(const QString& m) { editMask_ = m; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    bool required() const { return required_; }
    void setRequired(bool r) { required_ = r; }

private:
    friend class Query;  // keeps a field's object and settings when the query reopens
    Query* dataset_;
    int index_;
    QString name_;
    DataType type_;
    int size_;
    QString label_, format_, editMask_;
    bool visible_ = true, readOnly_ = false, required_ = false;
};

// Formats a number with a "#,##0.00"-style mask: ',' groups thousands, '.' marks the
// decimals, '0' forces a digit, '#' an optional one; output uses the Brazilian
// separators ("1.234,50"). Text after ';' (negative and zero sections) is honoured.
QString formatNumber(double value, const QString& mask);

}  // namespace orbex::db
