/*
 * Keeps the view's current row and the dataset's record in step, in both directions. A dataset
 * move arrives as the model's currentRowChanged and goes through followDataset; a move in the grid
 * arrives in currentChanged, which posts a pending edit and then sets the record number. Both
 * raise following_, so that a change made by one is not taken up by the other as a new move. Rows
 * count from 0 in the view and from 1 in the dataset.
 */
#include "DBGrid.h"

#include "BandedHeader.h"
#include "GridCellDelegate.h"
#include "db/Query.h"

#include <QHeaderView>

namespace orbex::ui {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new DataSetModel(this)), delegate_(new GridCellDelegate(this))
{
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Fixed row heights keep scrolling independent of the row count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // onTitleClick is read at click time, so it can be assigned after construction.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onTitleClick) guarded([&] { onTitleClick(column); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on a mark cell ticks it; on any other cell it is the screen's.
        if (index.isValid() && index.column() < int(columns().size()) && columns()[size_t(index.column())].mark) return;
        if (onDblClick) guarded(onDblClick);
    });
    connect(model_, &DataSetModel::currentRowChanged, this, &DBGrid::followDataset);
    connect(model_, &DataSetModel::layoutReset, this, &DBGrid::applyColumnLook);
}

void DBGrid::setColumns(std::vector<GridColumn> columns)
{
    model_->setColumns(std::move(columns));
}

void DBGrid::setReadOnly(bool readOnly)
{
    model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void DBGrid::setBands(std::vector<GridBand> bands)
{
    if (bands.empty()) {
        setHorizontalHeader(new QHeaderView(Qt::Horizontal, this));
    } else {
        auto* header = new BandedHeader(this);
        header->setBands(std::move(bands));
        setHorizontalHeader(header);
    }
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A header set on a view already shown stays hidden otherwise.
    horizontalHeader()->show();
    // The constructor's click settings and connection belong to the header just replaced, so the
    // new one needs its own.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onTitleClick) guarded([&] { onTitleClick(column); });
    });
    // Hidden columns and widths are kept by the header, so they have to be applied again to the
    // new one.
    applyColumnLook();
}

void DBGrid::applyColumnLook()
{
    const auto& cols = columns();
    for (size_t c = 0; c < cols.size(); ++c) {
        setColumnHidden(int(c), !cols[c].visible);
        // A width of 0 or less leaves the header's present width alone.
        if (cols[c].width > 0) setColumnWidth(int(c), cols[c].width);
    }
}

void DBGrid::followDataset(int row)
{
    if (following_) return;
    following_ = true;
    if (row < 0) {
        setCurrentIndex({});
    } else if (currentIndex().row() != row) {
        // The user's column is kept when the dataset moves; without a current cell it starts at
        // column 0.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Buttons follow the current row.
    if (current.row() != previous.row() && !columnActions_.empty()) viewport()->update();
    if (following_ || !current.isValid() || current.row() == previous.row()) return;
    db::Query* q = model_->dataSource() ? model_->dataSource()->dataSet() : nullptr;
    // The dataset may be there already: row 4 is record 5, and then there is nothing to post or
    // move.
    if (!q || !q->active() || q->recNo() == current.row() + 1) return;
    // A currentRowChanged raised by the post or the move is ignored until both are done, or it
    // could pull the view back midway.
    following_ = true;
    // Leaving an edited row stores it, as moving the dataset would.
    const bool moved = guarded([&] {
        if (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert) q->post();
        q->setRecNo(current.row() + 1);
    });
    following_ = false;
    // When the post or the move failed, the view returns to the record the dataset is still on,
    // e.g. record 3 selects row 2. following_ must be cleared before this, since followDataset
    // returns at once while it is set.
    if (!moved) followDataset(q->recNo() - 1);
}

}  // namespace orbex::ui
