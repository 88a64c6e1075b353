#pragma once
// A table model over a dataset seen through a data source. Cells are read lazily by row
// position (the dataset does not move); mark columns show check boxes over a 0/1 field.
#include "DataLink.h"
#include "db/Types.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace orbex::db {
class Query;
class Field;
}  // namespace orbex::db

namespace orbex::ui {

class RowMarks;

struct GridColumn {
    // A constructor rather than an aggregate: tables list only the leading members.
    GridColumn(QString field = {}, QString caption = {}, int width = 0, Qt::Alignment alignment = {},
               bool visible = true, bool mark = false)
        : field(std::move(field)), caption(std::move(caption)), width(width), alignment(alignment),
          visible(visible), mark(mark)
    {
    }
    QString field;                    // field name (case-insensitive)
    QString caption;                  // empty: the field's display label
    int width;                        // pixels; 0: the view's default
    Qt::Alignment alignment;          // empty: numbers right, the rest left
    bool visible;
    bool mark;                        // a check box over a 0/1 field
};

// Codes a column stores and the texts it shows for them.
using PickList = std::vector<std::pair<QVariant, QString>>;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The field's value itself: read as stored, written without parsing text.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DataSetModel(QObject* parent = nullptr);

    db::DataSource* dataSource() const { return link_->source(); }
    void setDataSource(db::DataSource* source);
    // No columns: one per visible field of the dataset.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const;
    void setColumnCaption(const QString& field, const QString& caption);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The dataset's field behind a column (nullptr when closed or missing).
    db::Field* field(int column) const;
    // Cells of `field` show the item's text for the stored code (the value itself when no
    // item matches); an empty list removes it.
    void setPickList(const QString& field, PickList items);
    // The pick list of a column; nullptr when it has none.
    const PickList* pickList(int column) const;
    // The mark column `field` shows and ticks `marks` (by the rows' key) instead of its
    // field: ticking never edits the dataset, and works on a read-only grid too.
    void setColumnMarks(const QString& field, RowMarks* marks);
    RowMarks* columnMarks(int column) const;
    // A column of `field` that cannot be edited in the grid, whatever its field allows
    // (the field stays writable for other controls).
    void setColumnReadOnly(const QString& field, bool readOnly);
    bool columnReadOnly(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The dataset moved to another row (0-based; -1 when empty or closed).
    void currentRowChanged(int row);
    void layoutReset();

private:
    db::Query* dataset() const;
    void relayout();
    void dataChangedInSource(db::Field* changed);
    // Moves the dataset to `row` and writes `value` into the column's field.
    void writeCell(int row, int column, const db::Value& value, bool post);

    DataLink* link_;
    std::vector<GridColumn> columns_, autoColumns_;
    std::vector<int> fieldIndex_;     // per column, -1 when missing
    std::vector<std::pair<QString, PickList>> pickLists_;  // by field name
    std::vector<std::pair<QString, QPointer<RowMarks>>> marks_;  // by field name
    db::Value keyAt(const RowMarks& marks, int row) const;
    int rows_ = 0;
    bool readOnly_ = false;
    QStringList readOnlyColumns_;  // upper-case field names
};

}  // namespace orbex::ui
