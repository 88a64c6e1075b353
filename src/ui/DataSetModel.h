#pragma once
// A table model over a dataset seen through a data source. Cells are read lazily by row
// position (the dataset does not move); mark columns show check boxes over a 0/1 field.
#include "DataLink.h"
#include "db/Types.h"

#include <QAbstractTableModel>

#include <vector>

namespace orbex::db {
class Query;
class Field;
}  // namespace orbex::db

namespace orbex::ui {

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

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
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
    int rows_ = 0;
    bool readOnly_ = false;
};

}  // namespace orbex::ui
