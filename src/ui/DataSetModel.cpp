/*
 * Presents the rows of an open dataset as table cells, reading values by row position and writing
 * them through the dataset's current record. Source events arrive over the link: a layout change
 * goes to relayout, which rebuilds the automatic columns, the field indexes and the cached row
 * count, while a data change only repaints or resets the rows. Cell reads and edits resolve their
 * column through field(), so the index list must match columns(); setColumns and setDataSource
 * both call relayout for that reason. Rows are 0-based here and record numbers 1-based.
 */
#include "DataSetModel.h"

#include "FieldText.h"
#include "Gateway.h"
#include "RowMarks.h"
#include "db/DataSource.h"
#include "db/Query.h"

namespace orbex::ui {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent), link_(new DataLink(this))
{
    link_->onData = [this](db::Field* changed) { dataChangedInSource(changed); };
    link_->onLayout = [this] { relayout(); };
}

void DataSetModel::setDataSource(db::DataSource* source)
{
    link_->setSource(source);
    relayout();
}

void DataSetModel::setColumns(std::vector<GridColumn> columns)
{
    columns_ = std::move(columns);
    relayout();
}

const std::vector<GridColumn>& DataSetModel::columns() const { return columns_.empty() ? autoColumns_ : columns_; }

void DataSetModel::setColumnCaption(const QString& field, const QString& caption)
{
    // Automatic columns take the caption too, but it lasts only until relayout generates them
    // again.
    auto& cols = columns_.empty() ? autoColumns_ : columns_;
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0) {
            cols[c].caption = caption;
            emit headerDataChanged(Qt::Horizontal, int(c), int(c));
        }
}

db::Query* DataSetModel::dataset() const
{
    db::DataSource* source = link_->source();
    // A disabled source or a closed query counts as no dataset, so callers need to test only for
    // null.
    if (!source || !source->enabled()) return nullptr;
    db::Query* q = source->dataSet();
    return q && q->active() ? q : nullptr;
}

db::Field* DataSetModel::field(int column) const
{
    db::Query* q = dataset();
    if (!q || column < 0 || column >= int(fieldIndex_.size())) return nullptr;
    // The stored index is -1 for a column without a field, and is checked against the live field
    // count before use.
    const int index = fieldIndex_[size_t(column)];
    if (index < 0 || index >= q->fieldCount()) return nullptr;
    return &q->field(index);
}

void DataSetModel::setPickList(const QString& field, PickList items)
{
    // Dropping the old entry first keeps at most one list per field name, whatever its letter
    // case.
    std::erase_if(pickLists_, [&](const auto& entry) { return entry.first.compare(field, Qt::CaseInsensitive) == 0; });
    if (!items.empty()) pickLists_.emplace_back(field, std::move(items));
    if (rows_ > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

const PickList* DataSetModel::pickList(int column) const
{
    if (column < 0 || column >= columnCount()) return nullptr;
    const QString& name = columns()[size_t(column)].field;
    for (const auto& [field, items] : pickLists_)
        if (field.compare(name, Qt::CaseInsensitive) == 0) return &items;
    return nullptr;
}

void DataSetModel::setColumnMarks(const QString& field, RowMarks* marks)
{
    std::erase_if(marks_, [&](const auto& entry) { return entry.first.compare(field, Qt::CaseInsensitive) == 0; });
    if (marks) {
        marks_.emplace_back(field, marks);
        connect(marks, &RowMarks::changed, this, [this] {
            if (rows_ > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        });
    }
}

RowMarks* DataSetModel::columnMarks(int column) const
{
    if (column < 0 || column >= columnCount()) return nullptr;
    const QString& name = columns()[size_t(column)].field;
    // The QPointer yields null once the marks object is gone, and the column then goes back to
    // showing its field.
    for (const auto& [field, marks] : marks_)
        if (field.compare(name, Qt::CaseInsensitive) == 0) return marks;
    return nullptr;
}

// Reads the row's key without moving the dataset; a closed dataset or an absent key field gives an
// empty value.
db::Value DataSetModel::keyAt(const RowMarks& marks, int row) const
{
    db::Query* q = dataset();
    db::Field* key = q ? q->findField(marks.keyField()) : nullptr;
    return key ? q->valueAt(row, key->index()) : db::Value();
}

void DataSetModel::relayout()
{
    beginResetModel();
    db::Query* q = dataset();
    // The automatic list has to be ready before columns() is read below, because columns() returns
    // it whenever no explicit columns are set.
    autoColumns_.clear();
    if (q && columns_.empty())
        for (int i = 0; i < q->fieldCount(); ++i)
            if (q->field(i).visible()) autoColumns_.emplace_back(q->field(i).fieldName());
    fieldIndex_.clear();
    for (const auto& column : columns()) {
        db::Field* f = q ? q->findField(column.field) : nullptr;
        fieldIndex_.push_back(f ? f->index() : -1);
    }
    rows_ = q ? q->recordCount() : 0;
    endResetModel();
    emit layoutReset();
    // Sent after the reset, since a reset makes views drop their current index. Record number 3
    // becomes row 2.
    emit currentRowChanged(q && rows_ > 0 ? q->recNo() - 1 : -1);
}

void DataSetModel::dataChangedInSource(db::Field* changed)
{
    db::Query* q = dataset();
    const int rows = q ? q->recordCount() : 0;
    // The cached count reveals the change: 5 cached against 6 now means a reset, with columns and
    // field indexes left as they are.
    if (rows != rows_) {
        // Rows were added or removed: counts are all a view needs to relayout.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows_ > 0 && columnCount() > 0) {
        // Equal, nonzero counts prove that q is not null here. A change to one field repaints the
        // current row alone, across all its columns.
        if (changed && q->recNo() > 0) {
            const int row = q->recNo() - 1;
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        } else {
            // Views repaint only what they show, so this is cheap for any size.
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        }
    }
    emit currentRowChanged(q && rows_ > 0 ? q->recNo() - 1 : -1);
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns().size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    db::Field* f = field(index.column());
    if (!f || index.row() >= rows_) return {};
    const GridColumn& column = columns()[size_t(index.column())];
    // Attached marks replace the field's tick and text, while the other roles still go through the
    // switch and can return the field's own value.
    if (const RowMarks* marks = columnMarks(index.column())) {
        if (role == Qt::CheckStateRole) return marks->isMarked(keyAt(*marks, index.row())) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        if (column.mark) return {};
        const db::Value value = f->dataSet()->valueAt(index.row(), f->index());
        // The first item with an equal code wins, so the order matters if a code appears twice.
        if (const PickList* items = pickList(index.column()))
            for (const auto& [code, text] : *items)
                if (sameValue(code, value)) return text;
        return displayText(*f, value);
    }
    case ValueRole:
        return f->dataSet()->valueAt(index.row(), f->index());
    case Qt::EditRole:
        return editText(*f, f->dataSet()->valueAt(index.row(), f->index()));
    case Qt::CheckStateRole:
        if (!column.mark) return {};
        return sameValue(f->dataSet()->valueAt(index.row(), f->index()), 1) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        if (column.alignment) return int(column.alignment | Qt::AlignVCenter);
        const bool numeric = f->dataType() == db::DataType::Float || f->dataType() == db::DataType::Integer;
        return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& column = columns()[size_t(section)];
    // The column's own caption comes first, then the field's label, then the raw name when the
    // dataset is closed or lacks the field.
    if (!column.caption.isEmpty()) return column.caption;
    db::Field* f = field(section);
    return f ? f->displayLabel() : column.field;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    db::Field* f = field(index.column());
    if (f && columnMarks(index.column())) return flags | Qt::ItemIsUserCheckable;
    if (readOnly_ || !f || f->readOnly() || columnReadOnly(index.column())) return flags;
    // A tick column is checkable but not editable, so no text editor opens over the box.
    if (columns()[size_t(index.column())].mark) return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::Field* f = field(index.column());
    // Marks are handled before the read-only tests, matching flags(), and the row is identified by
    // its key rather than its position.
    if (RowMarks* marks = columnMarks(index.column()); f && marks && role == Qt::CheckStateRole) {
        marks->setMarked(keyAt(*marks, index.row()), value.toInt() == Qt::Checked);
        return true;
    }
    if (!f || readOnly_ || columnReadOnly(index.column())) return false;
    const bool mark = columns()[size_t(index.column())].mark;
    // A tick is written as 1 or 0 and posted immediately; typed text and ValueRole writes leave
    // the record pending.
    if (mark && role == Qt::CheckStateRole)
        return guarded([&] { writeCell(index.row(), index.column(), value.toInt() == Qt::Checked ? 1 : 0, true); });
    if (!mark && role == Qt::EditRole)
        return guarded([&] { writeCell(index.row(), index.column(), parseText(*f, value.toString()), false); });
    if (role == ValueRole && !f->readOnly())
        return guarded([&] { writeCell(index.row(), index.column(), value, false); });
    return false;
}

void DataSetModel::setColumnReadOnly(const QString& field, bool readOnly)
{
    const QString nome = field.toUpper();
    readOnlyColumns_.removeAll(nome);
    if (readOnly) readOnlyColumns_ << nome;
}

bool DataSetModel::columnReadOnly(int column) const
{
    if (column < 0 || size_t(column) >= columns().size()) return false;
    return readOnlyColumns_.contains(columns()[size_t(column)].field.toUpper());
}

void DataSetModel::writeCell(int row, int column, const db::Value& value, bool post)
{
    db::Query* q = dataset();
    if (!q) return;
    // The record is moved only when it differs, e.g. row 4 needs record 5, and edit() comes after
    // the move so that it opens the target record.
    if (q->recNo() != row + 1) q->setRecNo(row + 1);
    // A dataset in any other state is left in it, so several cells can gather in one pending
    // record.
    if (q->state() == db::DataSetState::Browse) q->edit();
    db::Field* f = field(column);
    f->setValue(toFieldType(*f, value));
    // A tick is complete at once; a typed cell is posted when the row is left.
    if (post) q->post();
}

}  // namespace orbex::ui
