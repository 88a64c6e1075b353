#pragma once
// Data-bound label: shows its field's value as displayed text.
#include "BoundControl.h"

#include <QLabel>

namespace orbex::ui {

class DBText : public QLabel, public BoundControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

protected:
    void showValue(db::Field* field) override;
};

}  // namespace orbex::ui
