#include "ListComboBox.h"

#include <QAbstractItemView>
#include <QTimer>

namespace orbex::ui {

ListComboBox::ListComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool fromList = listOpen_;
        chosen(index);
        if (fromList) emit listChosen(index);
    });
}

void ListComboBox::showPopup()
{
    listOpen_ = true;
    QComboBox::showPopup();
}

void ListComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // The list hides before or after it reports the item chosen, as the style has it: the
    // choice still counts as the list's until the events of this one are done.
    QTimer::singleShot(0, this, [this] { listOpen_ = view()->isVisible(); });
}

}  // namespace orbex::ui
