/*
 * Stores each mark as a normalised key text, so a mark does not depend on a row's position and
 * stays when its row leaves the dataset.
 */
#include "RowMarks.h"

#include "db/Query.h"

namespace orbex::ui {

RowMarks::RowMarks(QString keyField, QObject* parent) : QObject(parent), keyField_(std::move(keyField)) {}

QString RowMarks::text(const db::Value& key)
{
    // Keys travel as numbers or texts; 12 and 12.0 are the same row.
    bool number = false;
    const double d = key.toDouble(&number);
    // Seventeen significant digits keep any two different doubles apart.
    return number ? QString::number(d, 'g', 17) : key.toString();
}

bool RowMarks::isMarked(const db::Value& key) const
{
    return !db::isNull(key) && keys_.contains(text(key));
}

void RowMarks::setMarked(const db::Value& key, bool marked)
{
    // A call that would not alter the set ends here, so changed() fires only on a real change.
    if (db::isNull(key) || isMarked(key) == marked) return;
    if (marked)
        keys_.insert(text(key));
    else
        keys_.remove(text(key));
    emit changed();
}

void RowMarks::clear()
{
    if (keys_.isEmpty()) return;
    keys_.clear();
    emit changed();
}

QList<db::Value> RowMarks::markedKeys(db::Query& dataset) const
{
    QList<db::Value> keys;
    // An inactive dataset, or one without the key field, yields an empty list.
    const db::Field* key = dataset.active() ? dataset.findField(keyField_) : nullptr;
    if (!key) return keys;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const db::Value v = dataset.valueAt(row, key->index());
        if (isMarked(v)) keys << v;
    }
    return keys;
}

}  // namespace orbex::ui
