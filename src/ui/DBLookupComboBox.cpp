/*
 * Fills the combo from a lookup dataset, each item carrying the list field's text and, as its
 * data, the key field's value. A list notification without a field makes reload rebuild the items
 * and then refresh the selection. showValue finds the item by key, and chosen writes the picked
 * item's key to the bound field once beginEdit has agreed.
 */
#include "DBLookupComboBox.h"

#include "FieldText.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include <QKeyEvent>

namespace orbex::ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : ListComboBox(parent), BoundControl(this), list_(new DataLink(this))
{
    list_->onData = [this](db::Field* changed) {
        if (!changed) reload();
    };
    connect(this, &QComboBox::currentIndexChanged, this, [this] { events().fireChange(); });
}

void DBLookupComboBox::setListSource(db::DataSource* source)
{
    list_->setSource(source);
    reload();
}

// Both names are stored before the source is set, because setListSource reloads at once and looks
// the fields up by them.
void DBLookupComboBox::setLookup(db::DataSource* listSource, const QString& keyField, const QString& listField)
{
    keyField_ = keyField;
    listField_ = listField;
    setListSource(listSource);
}

db::Value DBLookupComboBox::keyValue() const { return currentIndex() < 0 ? db::Value() : currentData(); }

// The list reads the lookup rows by position, without moving the lookup dataset.
void DBLookupComboBox::reload()
{
    // Clearing and the first addItem move the current index; blocking keeps these passing
    // selections from firing change events. The earlier state is restored before refresh, so the
    // final selection can be reported.
    const bool blocked = blockSignals(true);
    clear();
    db::DataSource* source = list_->source();
    db::Query* lookup = source && source->enabled() ? source->dataSet() : nullptr;
    if (lookup && lookup->active()) {
        db::Field* key = lookup->findField(keyField_);
        db::Field* shown = lookup->findField(listField_);
        // If either field is missing the list stays empty.
        if (key && shown) {
            const int rows = lookup->recordCount();
            for (int row = 0; row < rows; ++row)
                addItem(displayText(*shown, lookup->valueAt(row, shown->index())),
                        lookup->valueAt(row, key->index()));
        }
    }
    blockSignals(blocked);
    refresh();
}

// The first item with an equal key wins. A Null field, or a key not in the list, gives -1 and
// leaves nothing selected.
void DBLookupComboBox::showValue(db::Field* field)
{
    int index = -1;
    if (field && !field->isNull())
        for (int i = 0; i < count() && index < 0; ++i)
            if (sameValue(field->value(), itemData(i))) index = i;
    setCurrentIndex(index);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    // The arrow and page keys change a combo's selection without typing, so they need edit state
    // too.
    const bool changesValue = isEditKey(event) || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                              event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (changesValue && (readOnly_ || !beginEdit())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// Going past QComboBox to QWidget keeps the wheel from changing the selection; the event is left
// to the parent, which can scroll.
void DBLookupComboBox::wheelEvent(QWheelEvent* event) { QWidget::wheelEvent(event); }

void DBLookupComboBox::showPopup()
{
    if (readOnly_) return;
    ListComboBox::showPopup();
}

void DBLookupComboBox::chosen(int index)
{
    if (readOnly_ || !beginEdit()) {
        refresh();
        return;
    }
    writeNow(itemData(index));
}

}  // namespace orbex::ui
