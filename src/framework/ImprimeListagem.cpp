/*
 * Turns a browse list's grid into a report and shows it with a title. The button's entry point
 * picks the grid and passes on its kind, which together with the flavour decides the listing
 * class.
 */
#include "ImprimeListagem.h"

#include <memory>

namespace orbex::framework {

void imprimeListagem(ui::DBGrid* grid, GridKind kind, const QString& title, int flavour, QWidget* owner)
{
    if (!grid) return;
    std::unique_ptr<RelatorioPadrao> report;
    if (flavour == 2 && kind == GridKind::DataGrid) {
        // Each branch keeps the concrete type until CriaRelatorio has run, because the two classes
        // take different arguments; after that only the base report is needed.
        auto listagem = std::make_unique<TF_Listagem>();
        listagem->CriaRelatorio(grid);
        report = std::move(listagem);
    } else {
        auto listagem = std::make_unique<TF_Listagem5>();
        listagem->CriaRelatorio(grid, kind);
        report = std::move(listagem);
    }
    report->QRLabel1->text = title;
    report->Preview(owner);
}

void imprimeListagemDaLista(int flavour, ui::DBGrid* Grid, ui::DBGrid* cxGridTV, ui::DBGrid* cxGridBandTV,
                            const QString& title, QWidget* owner)
{
    if (Grid) imprimeListagem(Grid, GridKind::DataGrid, title, flavour, owner);
    else if (cxGridTV) imprimeListagem(cxGridTV, GridKind::TableView, title, flavour, owner);
    else if (cxGridBandTV) imprimeListagem(cxGridBandTV, GridKind::BandedTableView, title, flavour, owner);
}

}  // namespace orbex::framework
