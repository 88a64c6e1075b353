#pragma once
// Data-bound combo box: item i stores values()[i], or its caption when no values are
// given. Editable boxes store the typed text when the user leaves them.
#include "BoundControl.h"

#include "ListComboBox.h"

namespace orbex::ui {

class DBComboBox : public ListComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setItems(const QStringList& captions, const QStringList& values = {});
    const QStringList& values() const { return values_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
    void chosen(int index) override;
    void showValue(db::Field* field) override;
    db::Value pendingValue() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;

private:
    QString valueAt(int index) const;
    QStringList values_;
    bool readOnly_ = false;
};

}  // namespace orbex::ui
