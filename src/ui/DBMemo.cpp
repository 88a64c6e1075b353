#include "DBMemo.h"

#include "FieldText.h"
#include "db/Query.h"

#include <QKeyEvent>

namespace orbex::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), BoundControl(this)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading()) {
            db::Field* f = field();
            if (f && f->dataSet()->state() == db::DataSetState::Browse && !beginEdit()) {
                refresh();
                return;
            }
            markModified();
        }
        events().fireChange();
    });
}

void DBMemo::showValue(db::Field* field)
{
    const QString shown = field ? field->asString() : QString();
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
