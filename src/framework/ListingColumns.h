#pragma once
// The column builder shared by the listings.
#include <Qt>

#include <functional>

namespace orbex::db {
class Field;
}
namespace orbex::ui {
class DBGrid;
struct GridColumn;
}

namespace orbex::framework {

class RelatorioPadrao;

struct ListingColumnRule {
    bool onlyVisible = true;
    // Alignments of the header label and of the detail text of one column.
    std::function<Qt::Alignment(const ui::DBGrid&, int column, const db::Field*)> labelAlignment;
    std::function<Qt::Alignment(const ui::DBGrid&, int column, const db::Field*)> textAlignment;
};

// Binds `report` to the grid's dataset and adds the grid's columns in the grid's order.
void criaColunas(RelatorioPadrao& report, const ui::DBGrid& grid, const ListingColumnRule& rule);

}  // namespace orbex::framework
