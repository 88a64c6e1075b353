/*
 * Turns a table of row descriptions into bound controls with captions, laid out in a grid.
 * addFields finds or makes the grid, then for each row creates the control, names it, binds it to
 * the source and places it. addPage and addGroup supply containers with a vertical layout, which
 * gridOf can then extend, so calls can alternate between groups and field tables on the same page.
 */
#include "FieldTable.h"

#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBDateEdit.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DBMemo.h"
#include "DBRadioGroup.h"
#include "DBSpinEdit.h"
#include "DBText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::ui {
namespace {

QWidget* create(const FieldRow& row, QWidget* parent)
{
    switch (row.kind) {
    case FieldKind::Edit: return new DBEdit(parent);
    case FieldKind::Memo: {
        auto* memo = new DBMemo(parent);
        // About four lines: notes, not documents.
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
        return memo;
    }
    case FieldKind::CheckBox: {
        auto* box = new DBCheckBox(row.caption, parent);
        // An exact pair is required; any other count leaves the box with its built-in values.
        if (row.values.size() == 2) box->setValues(row.values[0], row.values[1]);
        return box;
    }
    case FieldKind::RadioGroup: {
        auto* group = new DBRadioGroup(row.caption, parent);
        group->setItems(row.items);
        group->setValues(row.values);
        return group;
    }
    case FieldKind::ComboBox: {
        auto* combo = new DBComboBox(parent);
        combo->setItems(row.items, row.values);
        return combo;
    }
    case FieldKind::LookupComboBox: {
        auto* lookup = new DBLookupComboBox(parent);
        lookup->setLookup(row.lookup.source, row.lookup.keyField, row.lookup.listField);
        return lookup;
    }
    case FieldKind::DateEdit: return new DBDateEdit(parent);
    case FieldKind::SpinEdit: return new DBSpinEdit(parent);
    case FieldKind::Text: return new DBText(parent);
    }
    return nullptr;
}

// Check boxes and radio groups carry their caption themselves.
bool captionInside(FieldKind kind) { return kind == FieldKind::CheckBox || kind == FieldKind::RadioGroup; }

QGridLayout* gridOf(QWidget* container)
{
    if (auto* grid = qobject_cast<QGridLayout*>(container->layout())) return grid;
    if (auto* box = qobject_cast<QBoxLayout*>(container->layout())) {
        // Tables added one after another share one grid, so their captions line up.
        if (box->count() > 0)
            if (auto* last = qobject_cast<QGridLayout*>(box->itemAt(box->count() - 1)->layout())) return last;
        // Reached when the box is empty or ends in something other than a grid, such as a group,
        // so the new rows start below it.
        auto* grid = new QGridLayout;
        box->addLayout(grid);
        return grid;
    }
    return new QGridLayout(container);
}

}  // namespace

void addFields(QWidget* container, db::DataSource* source, const std::vector<FieldRow>& rows, int columns)
{
    QGridLayout* grid = gridOf(container);
    // An empty QGridLayout already reports one row, so the item count tells a fresh grid from one
    // with a single filled line.
    const int firstLine = grid->rowCount() == 1 && grid->count() == 0 ? 0 : grid->rowCount();
    // Keeps the division and modulo below from dividing by zero.
    columns = std::max(columns, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& row = rows[i];
        const int line = firstLine + int(i) / columns;
        const int column = 2 * (int(i) % columns);
        QWidget* control = create(row, container);
        control->setObjectName(row.name);
        // BoundControl is a second base beside the widget class, as in DBText, so reaching it
        // takes a sideways dynamic_cast.
        if (auto* bound = dynamic_cast<BoundControl*>(control)) {
            bound->setDataField(row.field);
            bound->setDataSource(source);
        }
        if (row.width > 0) control->setFixedWidth(row.width);
        if (captionInside(row.kind)) {
            grid->addWidget(control, line, column, 1, 2);
        } else {
            auto* label = new QLabel(row.caption, container);
            label->setObjectName(QStringLiteral("lbl") + row.name);
            label->setBuddy(control);
            grid->addWidget(label, line, column);
            if (row.unit.isEmpty()) {
                grid->addWidget(control, line, column + 1, row.width > 0 ? Qt::AlignLeft : Qt::Alignment());
                continue;
            }
            auto* unit = new QLabel(row.unit, container);
            unit->setObjectName(QStringLiteral("lblUnidade") + row.name);
            auto* cell = new QHBoxLayout;
            // A fixed-width control gets no stretch and the trailing stretch absorbs the spare
            // room, keeping the unit beside it; otherwise the control itself grows.
            cell->addWidget(control, row.width > 0 ? 0 : 1);
            cell->addWidget(unit);
            if (row.width > 0) cell->addStretch(1);
            grid->addLayout(cell, line, column + 1);
        }
    }
}

QWidget* addPage(QTabWidget* pages, const QString& name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    new QVBoxLayout(page);
    // addTab takes over ownership of the page, which is why it can be created without a parent.
    pages->addTab(page, caption);
    return page;
}

QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    new QVBoxLayout(group);
    if (!parent->layout()) new QVBoxLayout(parent);
    // In a grid the group goes below the existing lines, and the column span of -1 extends it to
    // the right edge.
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout())) box->addWidget(group);
    else if (auto* grid = qobject_cast<QGridLayout*>(parent->layout())) grid->addWidget(group, grid->rowCount(), 0, 1, -1);
    return group;
}

}  // namespace orbex::ui
