#pragma once
// A combo box that tells a choice made in its open list from a value changed in the closed
// box. QComboBox emits `activated` for both: arrow keys and typed letters in a closed box
// activate too. Keys only change the value; what a screen ties to closing the list with a
// choice belongs on listChosen, and what it ties to Enter on its Enter key.
#include <QComboBox>

namespace orbex::ui {

class ListComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ListComboBox(QWidget* parent = nullptr);

signals:
    // The open list closed on the item `index` (a click, or Enter in the list).
    void listChosen(int index);

protected:
    // The user picked `index`, in the list or with keys in the closed box; runs before
    // listChosen, so that its handlers see the value stored.
    virtual void chosen(int index) { Q_UNUSED(index) }
    void showPopup() override;
    void hidePopup() override;

private:
    bool listOpen_ = false;
};

}  // namespace orbex::ui
