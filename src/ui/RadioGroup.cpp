/*
 * Numbers the radio buttons by caption position in a button group, so the checked id is the item
 * index and user clicks pass on as itemClicked.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace orbex::ui {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent), buttons_(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

void RadioGroup::setItems(const QStringList& captions, int columns)
{
    // A deleted button leaves its group and layout by itself.
    for (QAbstractButton* b : buttons_->buttons()) delete b;
    items_ = captions;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounded up and filled downwards: 5 captions in 2 columns give 3 rows, so item 3 lands at row
    // 0, column 1.
    const int perColumn = (int(captions.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        buttons_->addButton(button, i);
        grid->addWidget(button, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
    }
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = buttons_->button(index)) {
        // Checking in code emits no idClicked, so itemClicked stays silent here.
        b->setChecked(true);
        return;
    }
    // No selection: the exclusive group must let go of its checked button first.
    buttons_->setExclusive(false);
    if (QAbstractButton* checked = buttons_->checkedButton()) checked->setChecked(false);
    buttons_->setExclusive(true);
}

}  // namespace orbex::ui
