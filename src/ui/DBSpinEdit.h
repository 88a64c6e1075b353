#pragma once
// Data-bound spin edit (whole numbers unless decimals are set). Null shows empty.
#include "BoundControl.h"

#include <QDoubleSpinBox>

namespace orbex::ui {

class DBSpinEdit : public QDoubleSpinBox, public BoundControl {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);
    void stepBy(int steps) override;

protected:
    void showValue(db::Field* field) override;
    db::Value pendingValue() const override;
    void keyPressEvent(QKeyEvent* event) override;
    QString textFromValue(double value) const override;

private:
    bool null_ = true;
};

}  // namespace orbex::ui
