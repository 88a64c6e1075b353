/*
 * Binds a combo box to a field by the value behind each item. showValue selects the first item
 * whose value matches the field. A picked item goes through chosen and is written at once, while
 * typed text is only marked and later converted by pendingValue during commit.
 */
#include "DBComboBox.h"

#include "FieldText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orbex::ui {

DBComboBox::DBComboBox(QWidget* parent) : ListComboBox(parent), BoundControl(this)
{
    connect(this, &QComboBox::currentTextChanged, this, [this] { events().fireChange(); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!loading() && isEditable()) markModified();
    });
}

void DBComboBox::setItems(const QStringList& captions, const QStringList& values)
{
    clear();
    addItems(captions);
    values_ = values;
    // Needs the new values_, and also drops any edit marked while the list was rebuilt.
    refresh();
}

QString DBComboBox::valueAt(int index) const
{
    // A shorter value list falls back to captions: with one value given, index 0 yields that value
    // and index 1 its own caption.
    return index < values_.size() ? values_[index] : itemText(index);
}

void DBComboBox::showValue(db::Field* field)
{
    int index = -1;
    if (field && !field->isNull())
        for (int i = 0; i < count() && index < 0; ++i)
            if (sameValue(field->value(), valueAt(i))) index = i;
    setCurrentIndex(index);
    if (isEditable() && index < 0) setEditText(field ? field->asString() : QString());
}

db::Value DBComboBox::pendingValue() const
{
    const db::Field* f = field();
    if (!f) return {};
    // Typed text equal to a caption stands for that item's value; other text is converted as
    // typed.
    const int index = findText(currentText());
    return parseText(*f, index >= 0 ? valueAt(index) : currentText());
}

void DBComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool changesValue = isEditKey(event) || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                              event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (changesValue && (readOnly_ || !beginEdit())) {
        // Accepted though unused, so the refused key does not travel on to the parent.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the screen, not the value.
    QWidget::wheelEvent(event);
}

void DBComboBox::showPopup()
{
    if (readOnly_) return;
    ListComboBox::showPopup();
}

void DBComboBox::chosen(int index)
{
    if (readOnly_ || !beginEdit()) {
        refresh();
        return;
    }
    writeNow(valueAt(index));
}

}  // namespace orbex::ui
