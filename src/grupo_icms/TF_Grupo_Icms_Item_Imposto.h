#pragma once
// "Detalhes Impostos Agregados": the record editor of one aggregated tax of an ICMS group
// item (a row of the item editor's Q_Imposto), saved at once with its own transaction.
// The two formulas are editable only for holders of the role ORBEX_ADMIN, and the save
// checks that right again, whatever the controls allowed.
#include "framework/DetailGrid.h"

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBEdit;
class DBMemo;
}  // namespace orbex::ui
class QToolButton;

namespace orbex::grupo_icms {

class PaginaImpostosAgregados;

class TF_Grupo_Icms_Item_Imposto : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Icms_Item_Imposto(QWidget* owner, PaginaImpostosAgregados* pagina);

    PaginaImpostosAgregados* Pagina = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;  // ORDEM
    ui::DBEdit* DBEdit1 = nullptr;  // CODIGO_TIPO_IMPOSTO
    ui::DBEdit* DBEdit2 = nullptr;  // ALIQUOTA
    ui::DBMemo* DBFormula = nullptr;
    ui::DBMemo* DBFormulaDevolucao = nullptr;
    QToolButton* b_tipo_imposto = nullptr;

    // Leaving DBEdit1 or DBEdit3: the tax type's name.
    void DBEdit1Exit();
    void b_tipo_impostoClick();

    // The row's save checks (Q_ImpostoBeforePost): a registered tax type, and formulas
    // changed only by an ORBEX_ADMIN.
    void Q_ImpostoBeforePost(db::Query& imposto);

private:
    void FormShow();
    db::Query& imposto() const;
};

}  // namespace orbex::grupo_icms
