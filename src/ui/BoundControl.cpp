/*
 * Carries values between one dataset field and a control. Data events reach refresh, which hands
 * the field to the control's showValue; user changes go back either through markModified and a
 * later commit, or at once through writeNow. The flag loading_ keeps the two directions apart, and
 * modified_ tells whether an edit is waiting to be written.
 */
#include "BoundControl.h"

#include "DataLink.h"
#include "Dialogs.h"
#include "FieldText.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace orbex::ui {

BoundControl::BoundControl(QWidget* self)
    : self_(self), events_(&ControlEvents::of(self)), link_(new DataLink(self))
{
    link_->onData = [this](db::Field* changed) {
        // A null field names no particular one, so the control reloads; a change to another field
        // leaves a pending edit here alone.
        if (!changed || changed == field()) refresh();
    };
    // Before a post the dataset asks for pending edits. The error of a bad text is shown
    // here, since it must not cross the dataset's signal.
    link_->onUpdateData = [this] { commit(); };
}

BoundControl::~BoundControl() = default;

db::DataSource* BoundControl::dataSource() const { return link_->source(); }

void BoundControl::setDataSource(db::DataSource* source)
{
    link_->setSource(source);
    refresh();
}

void BoundControl::setDataField(const QString& name)
{
    dataField_ = name;
    refresh();
}

db::Field* BoundControl::field() const
{
    db::DataSource* source = link_->source();
    if (!source || !source->enabled() || dataField_.isEmpty()) return nullptr;
    db::Query* dataset = source->dataSet();
    if (!dataset || !dataset->active()) return nullptr;
    return dataset->findField(dataField_);
}

void BoundControl::refresh()
{
    // Change signals raised by showValue must not count as typing: markModified ignores them while
    // this is set.
    loading_ = true;
    modified_ = false;
    db::Field* f = field();
    // An empty dataset has no current row to show.
    if (f && f->dataSet()->isEmpty() && f->dataSet()->state() == db::DataSetState::Browse) f = nullptr;
    // Runs inside dataset signals: a value that cannot be shown must not escape them.
    if (!guarded([&] { showValue(f); })) guarded([&] { showValue(nullptr); });
    loading_ = false;
}

bool BoundControl::beginEdit()
{
    db::Field* f = field();
    if (!f || f->readOnly()) {
        beep();
        return false;
    }
    db::Query* dataset = f->dataSet();
    if (dataset->state() == db::DataSetState::Browse && !guarded([&] { dataset->edit(); })) return false;
    return dataset->state() == db::DataSetState::Edit || dataset->state() == db::DataSetState::Insert;
}

void BoundControl::markModified()
{
    if (!loading_) modified_ = true;
}

bool BoundControl::commit()
{
    if (!modified_) return true;
    db::Field* f = field();
    // With no field left there is nowhere to write, so the edit is dropped and the caller may go
    // on.
    if (!f) {
        modified_ = false;
        return true;
    }
    const bool written = guarded([&] {
        // Converted before edit(), so a text that throws does not take the dataset out of Browse.
        // modified_ then stays set and the next commit tries again.
        const db::Value value = pendingValue();
        if (f->dataSet()->state() == db::DataSetState::Browse) f->dataSet()->edit();
        f->setValue(value);
    });
    if (written) modified_ = false;
    return written;
}

bool BoundControl::writeNow(const db::Value& value)
{
    db::Field* f = field();
    const bool written = f && guarded([&] { f->setValue(toFieldType(*f, value)); });
    if (!written) refresh();
    return written;
}

bool BoundControl::isEditKey(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return true;
    // Comes after the paste, cut, undo and redo test, because those shortcuts usually hold Ctrl
    // themselves.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace orbex::ui
