#pragma once
// The flavour-1 search dialog: the caller fills Query itself (with the parameter
// WordSearch when the search panel is wanted) and receives one column of the chosen row.
#include "PesquisaBase.h"

#include <QVariantList>

class QPushButton;
class QRadioButton;

namespace orbex::framework {

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* B_Pesquisa = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr;  // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr;  // "Finalizado por"
    QAction* Pesquisar2 = nullptr;

    int ResultField = 1;       // 1-based column of the result
    bool WordSearch = false;   // show the search panel
    QVariantList Results;      // every column of the last chosen row

    // Shows the dialog; the chosen row's column ResultField, or Null when cancelled.
    QVariant Open();
    // Column `index` (1-based) of the last chosen row.
    QVariant GetResults(int index) const;

    void Pesquisa() override;
    // Title click: sorts by the column, alternating; a statement the server refuses is
    // put back after the message "Erro no filtro!".
    void OrdenaPesquisa(ui::DBGrid& grid, int column);

protected:
    void FormShow();
};

// The flavour-1 statement sorted by `campo`, from its current text: condition kept, any
// old order replaced (or dropped when it was exactly this column).
QString ordenaPesquisaSql(const QString& sql, const QString& campo);

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace orbex::framework
