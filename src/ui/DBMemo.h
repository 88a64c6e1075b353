#pragma once
// Data-bound multi-line text. A text column's length limits what the memo takes.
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

private:
    // Removes what exceeds the column's length; true when it did.
    bool cortaExcesso();
};

}  // namespace orbex::ui
