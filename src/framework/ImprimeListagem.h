#pragma once
// Printing what a browse list's grid shows: builds the listing, shows it in the preview
// window modally and frees it afterwards (also on failure).
#include "TF_Listagem.h"

class QWidget;

namespace orbex::framework {

// Flavour 2 lists a data grid with TF_Listagem; flavour 5, or any other kind of grid, uses
// TF_Listagem5.
void imprimeListagem(ui::DBGrid* grid, GridKind kind, const QString& title, int flavour, QWidget* owner = nullptr);

// The browse list's print button: the first of Grid, cxGridTV, cxGridBandTV that is set
// is listed (nothing happens when none is).
void imprimeListagemDaLista(int flavour, ui::DBGrid* Grid, ui::DBGrid* cxGridTV, ui::DBGrid* cxGridBandTV,
                            const QString& title, QWidget* owner = nullptr);

}  // namespace orbex::framework
