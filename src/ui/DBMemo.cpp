/*
 * Binds a plain text editor to a field. Key presses ask for edit state before the text changes;
 * text arriving otherwise is caught afterwards by the textChanged handler, which refreshes when
 * editing is refused. Accepted text is trimmed to the column's length before it is marked
 * modified.
 */
#include "DBMemo.h"

#include "FieldText.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace orbex::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), BoundControl(this)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Text set while loading() holds is not a user's edit: it only fires the change event.
        if (!loading()) {
            db::Field* f = field();
            if (f && f->dataSet()->state() == db::DataSetState::Browse && !beginEdit()) {
                refresh();
                return;
            }
            if (cortaExcesso()) return;  // the cut text comes back through this handler
            markModified();
        }
        events().fireChange();
    });
}

bool DBMemo::cortaExcesso()
{
    const db::Field* f = field();
    if (!f || f->dataType() != db::DataType::String || f->size() <= 0) return false;
    const int excesso = toPlainText().size() - f->size();
    if (excesso <= 0) return false;
    // The characters just typed or pasted, before the cursor, are the ones that do not fit.
    QTextCursor cursor = textCursor();
    // With size 10, 13 characters and the cursor at 8, excesso is 3 and positions 5 to 7 are
    // removed. A cursor with fewer than excesso characters before it makes the cut come from the
    // end of the text.
    const int fim = cursor.position() >= excesso ? cursor.position() : toPlainText().size();
    cursor.setPosition(fim - excesso);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

void DBMemo::showValue(db::Field* field)
{
    const QString shown = field ? field->asString() : QString();
    // setPlainText resets the cursor and the undo history, so equal text is left alone.
    if (shown != toPlainText()) setPlainText(shown);
}

db::Value DBMemo::pendingValue() const
{
    const db::Field* f = field();
    return f ? parseText(*f, toPlainText()) : db::Value();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isReadOnly() && (isEditKey(event) || newLine) && !beginEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace orbex::ui
