#pragma once
// Data-bound multi-line text.
#include "BoundControl.h"

#include <QPlainTextEdit>

namespace orbex::ui {

class DBMemo : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    void showValue(db::Field* field) override;
    db::Value pendingValue() const override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orbex::ui
