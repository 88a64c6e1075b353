#pragma once
// What every data-bound control has in common: its data source and field, showing the
// current row, putting the dataset into edit when the user starts typing, and writing a
// pending edit back when the user leaves the control or the dataset asks before a post.
// A control implements showValue (and pendingValue when it holds edits).
#include "ControlEvents.h"
#include "db/Types.h"

#include <QPointer>
#include <QString>

class QKeyEvent;
class QWidget;

namespace orbex::db {
class DataSource;
class Field;
}  // namespace orbex::db

namespace orbex::ui {

class DataLink;

class BoundControl {
public:
    explicit BoundControl(QWidget* self);
    virtual ~BoundControl();
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);
    const QString& dataField() const { return dataField_; }
    void setDataField(const QString& name);
    // The bound field of the open dataset; nullptr when unbound, closed or missing.
    db::Field* field() const;

    ControlEvents& events() const { return *events_; }
    // Writes a pending edit to the field. False when that failed (the error was shown).
    bool commit();
    bool modified() const { return modified_; }
    // Shows the field's current value again, dropping a pending edit.
    void refresh();

protected:
    // Shows `field`'s value, or an empty control when `field` is nullptr.
    virtual void showValue(db::Field* field) = 0;
    // The value of a pending edit (may throw for text that is no value of the field).
    virtual db::Value pendingValue() const { return {}; }

    // The user is about to change the value: puts the dataset into edit. False (with a
    // beep) when the control is unbound, the field read-only or the dataset refuses.
    bool beginEdit();
    // Marks a pending edit; the value is written when the user leaves the control.
    void markModified();
    // Writes `value` at once (check boxes, radio groups, lists); false if it failed, and
    // the control then shows the field's value again.
    bool writeNow(const db::Value& value);
    // True while showValue runs (changes then come from the data, not the user).
    bool loading() const { return loading_; }
    static bool isEditKey(const QKeyEvent* event);

private:
    QWidget* self_;
    ControlEvents* events_;
    DataLink* link_;
    QString dataField_;
    bool modified_ = false, loading_ = false;
};

}  // namespace orbex::ui
