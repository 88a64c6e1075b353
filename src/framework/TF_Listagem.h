#pragma once
// Listings of what a browse list's grid shows: CriaRelatorio adds one header label and one
// detail text per column, turns the page to landscape when a column crosses the right
// edge, and leaves out the columns that do not fit even then.
// TF_Listagem lists a data grid (visible columns); TF_Listagem5 a data grid or a table
// view (all columns) or a banded table view (visible columns).
#include "TF_Relatorio_Default.h"

namespace orbex::ui {
class DBGrid;
}

namespace orbex::framework {

// The kind of grid a listing is built from (in this toolkit all three are DBGrids; a banded
// table view is one with bands).
enum class GridKind { DataGrid, TableView, BandedTableView };

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject* owner = nullptr);
    void CriaRelatorio(ui::DBGrid* Grid);
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    void CriaRelatorio(ui::DBGrid* Grid, GridKind kind = GridKind::DataGrid);
};

}  // namespace orbex::framework
