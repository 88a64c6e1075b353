#pragma once
// Marks a user ticks on rows of a grid, kept beside the data: a set of key values of the
// rows' key field. Ticking never edits, posts or caches anything in the dataset.
#include "db/Types.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace orbex::db {
class Query;
}

namespace orbex::ui {

class RowMarks : public QObject {
    Q_OBJECT
public:
    RowMarks(QString keyField, QObject* parent = nullptr);

    const QString& keyField() const { return keyField_; }
    // A Null key can never be marked.
    bool isMarked(const db::Value& key) const;
    void setMarked(const db::Value& key, bool marked);
    void clear();
    int count() const { return int(keys_.size()); }
    // The marked keys among the rows of `dataset`, in the dataset's order.
    QList<db::Value> markedKeys(db::Query& dataset) const;

signals:
    void changed();

private:
    static QString text(const db::Value& key);
    QString keyField_;
    QSet<QString> keys_;
};

}  // namespace orbex::ui
