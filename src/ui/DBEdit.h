/*
 * Joins a QLineEdit to a bound field: showValue fills the text from the field, and pendingValue
 * parses the text back into a value.
 */
#pragma once
// Data-bound single-line edit.
#include "BoundControl.h"

#include <QLineEdit>

namespace orbex::ui {

class DBEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

protected:
    void showValue(db::Field* field) override;
    db::Value pendingValue() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace orbex::ui
