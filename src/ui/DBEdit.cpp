#include "DBEdit.h"

#include "FieldText.h"
#include "db/Query.h"

#include <QKeyEvent>

namespace orbex::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), BoundControl(this)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Pasting with the mouse or dropping text reaches here without a key press.
        db::Field* f = field();
        if (f && f->dataSet()->state() == db::DataSetState::Browse && !beginEdit()) {
            refresh();
            return;
        }
        markModified();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { events().fireChange(); });
}

void DBEdit::showValue(db::Field* field)
{
    QString shown;
    if (field) {
        // setMaxLength resets the text (and the selection) even when unchanged.
        if (field->dataType() == db::DataType::String && field->size() > 0 && maxLength() != field->size())
            setMaxLength(field->size());
        // Formatted while the user is elsewhere, plain while editing.
        shown = hasFocus() ? editText(*field, field->value()) : ui::displayText(*field, field->value());
    }
    // Setting the same text would drop the user's selection (entering edit state reloads).
    if (shown != text()) setText(shown);
}

db::Value DBEdit::pendingValue() const
{
    const db::Field* f = field();
    return f ? parseText(*f, text()) : db::Value();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && isEditKey(event) && !beginEdit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    if (!modified()) refresh();
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The exit handling writes the field first; then show the formatted text.
    if (!modified() && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        refresh();
}

}  // namespace orbex::ui
