#pragma once
// Data-bound radio group: button i stores values()[i] (its caption when no values given).
#include "BoundControl.h"
#include "RadioGroup.h"

namespace orbex::ui {

class DBRadioGroup : public RadioGroup, public BoundControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    DBRadioGroup(const QString& title, QWidget* parent = nullptr);

    void setValues(const QStringList& values);
    const QStringList& values() const { return values_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
    void showValue(db::Field* field) override;

private:
    QString valueAt(int index) const;
    QStringList values_;
    bool readOnly_ = false;
};

}  // namespace orbex::ui
