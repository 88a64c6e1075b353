#pragma once
// Data-bound lookup box: lists the rows of a lookup dataset by a display field and stores
// the chosen row's key field in the bound field.
#include "BoundControl.h"
#include "DataLink.h"

#include "ListComboBox.h"

namespace orbex::ui {

class DBLookupComboBox : public ListComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    db::DataSource* listSource() const { return list_->source(); }
    void setListSource(db::DataSource* source);
    const QString& keyField() const { return keyField_; }
    const QString& listField() const { return listField_; }
    void setLookup(db::DataSource* listSource, const QString& keyField, const QString& listField);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The key of the selected row (Null when none).
    db::Value keyValue() const;

protected:
    void chosen(int index) override;
    void showValue(db::Field* field) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;

private:
    void reload();
    DataLink* list_;
    QString keyField_, listField_;
    bool readOnly_ = false;
};

}  // namespace orbex::ui
