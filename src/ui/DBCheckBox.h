#pragma once
// Data-bound check box: stores 1 when ticked and 0 when not, or the values given.
// Anything else in the field shows unticked.
#include "BoundControl.h"

#include <QCheckBox>

namespace orbex::ui {

class DBCheckBox : public QCheckBox, public BoundControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setValues(const db::Value& checked, const db::Value& unchecked);
    const db::Value& valueChecked() const { return checked_; }
    const db::Value& valueUnchecked() const { return unchecked_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
    void showValue(db::Field* field) override;
    void nextCheckState() override;

private:
    db::Value checked_ = 1, unchecked_ = 0;
    bool readOnly_ = false;
};

}  // namespace orbex::ui
