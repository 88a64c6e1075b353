#pragma once
// Data grid: a table view over a dataset. The current row follows the dataset and moving
// in the grid moves the dataset. Rows are never widgets, so large results scroll freely.
#include "DataSetModel.h"
#include "Gateway.h"

#include <QTableView>

namespace orbex::ui {

struct GridBand {
    QString caption;
    int firstColumn;
    int columnCount;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    DataSetModel* dataModel() const { return model_; }
    db::DataSource* dataSource() const { return model_->dataSource(); }
    void setDataSource(db::DataSource* source) { model_->setDataSource(source); }
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    void setColumnCaption(const QString& field, const QString& caption) { model_->setColumnCaption(field, caption); }
    bool readOnly() const { return model_->readOnly(); }
    void setReadOnly(bool readOnly);
    // A header row of bands over groups of columns; an empty list removes it.
    void setBands(std::vector<GridBand> bands);

    // Handlers, run through the gateway.
    std::function<void(int column)> onTitleClick;
    Handler onDblClick;

private:
    void applyColumnLook();
    void followDataset(int row);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    DataSetModel* model_;
    bool following_ = false;
};

}  // namespace orbex::ui
