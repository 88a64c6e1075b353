#pragma once
// The flavour-5 list's filter: the user fills rows of criteria (field, operator, values,
// connector); on OK the list query's condition lines are replaced by the new ones, which
// the server must accept first, and the query reopens. The list's order part is kept.
//
// Use from a list: create the dialog, copy the list's kept criteria into Q_Criterio, call
// Filtro(MainTable); when OK is set, copy Q_Criterio back.
#include "BaseForm.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class QFrame;
class QToolButton;

namespace orbex::ui {
class DBComboBox;
class DBEdit;
class DBGrid;
}  // namespace orbex::ui

namespace orbex::framework {

class TF_FiltroGlobal2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    db::Query* Q_Criterio = nullptr;   // the criteria rows, kept in memory only
    db::UpdateSql Upd_Criterio;
    db::DataSource* DS_Criterio = nullptr;
    db::Query* QryTeste = nullptr;     // tries a new statement before the list gets it
    ui::DBGrid* DBCtrlGrid1 = nullptr; // one line per criterion
    ui::DBComboBox* DBComboBox1 = nullptr;  // CAMPO
    ui::DBComboBox* DBComboBox2 = nullptr;  // OPERADOR
    ui::DBEdit* DBEdit1 = nullptr;          // VALOR1
    ui::DBEdit* DBEdit2 = nullptr;          // VALOR2
    ui::DBComboBox* DBComboBox3 = nullptr;  // CONECTOR
    QFrame* DBNavigator1 = nullptr;
    QToolButton* nbInsert = nullptr;
    QToolButton* nbDelete = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    // True after a confirmed filter was applied (the query is then open with it).
    bool OK = false;

    // Shows the dialog over `query` (the list's open main query) and applies the filter the
    // user confirms; on any failure the query is left as it was.
    void Filtro(db::Query& query);

    // The rows' editing rules, also reached by clicks on the value edits.
    void DBEdit1Enter();
    void DBEdit2Enter();
    void B_OKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreCriterios();
    void novoCriterio();
    void operadorMudou();
    // Applies the confirmed criteria to `query`; false (after the message) when refused.
    bool aplica(db::Query& query, const QStringList& sql, const std::vector<db::Param>& parametros);

    QString campoPadrao_;
};

}  // namespace orbex::framework
