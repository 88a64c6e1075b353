#pragma once
// Follows one data source on behalf of a control; either side may go first.
#include "db/DataSource.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace orbex::ui {

class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject* owner) : QObject(owner) {}

    db::DataSource* source() const { return source_; }
    void setSource(db::DataSource* source);

    // Called when the row, the field list or the field shown may have changed.
    std::function<void(db::Field* changed)> onData;  // changed: nullptr for the whole row
    // Open, close or a new field list; onData(nullptr) when unset.
    std::function<void()> onLayout;
    std::function<void()> onState;
    std::function<void()> onUpdateData;

private:
    QPointer<db::DataSource> source_;
    QMetaObject::Connection connections_[6];
};

}  // namespace orbex::ui
