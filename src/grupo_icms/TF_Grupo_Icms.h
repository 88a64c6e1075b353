#pragma once
// The list of ICMS groups. Its query Q_Grupo_Icms is the row the group editor edits in place;
// the list owns that one editor and checks a new group's code before it is posted.
#include "framework/EntryGrid.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

namespace orbex::ui {
class DBGrid;
}

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Detalhe;

class TF_Grupo_Icms : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Grupo_Icms(QWidget* owner = nullptr);
    ~TF_Grupo_Icms() override;

    db::Query* Q_Grupo_Icms = nullptr;
    db::UpdateSql Upd_Grupo_Icms;
    db::DataSource* DS_Grupo_Icms = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    // The one group editor, reused by every New and Alter.
    TF_Grupo_Icms_Detalhe* F_Grupo_Icms_Detalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;

    // Refuses a group without a code and a new group whose code another group has; a new
    // group takes its key here.
    void Q_Grupo_IcmsBeforePost();

private:
    void Q_Grupo_IcmsAntesDeInserir();
};

// The list that is open (set when it is created).
extern TF_Grupo_Icms* F_Grupo_Icms;

}  // namespace orbex::grupo_icms
