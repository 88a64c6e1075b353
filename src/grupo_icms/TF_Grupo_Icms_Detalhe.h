#pragma once
// The editor of one ICMS group: its code and description (the list's row, edited in place)
// and the group's items, added, modified and deleted through the item editor, with the
// group's printed check list.
#include "ValidacaoItemGrupoIcms.h"
#include "framework/DetailGrid.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class QToolButton;

namespace orbex::ui {
class DBEdit;
class DBGrid;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms;

class TF_Grupo_Icms_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Icms_Detalhe(QWidget* owner, TF_Grupo_Icms* lista);
    ~TF_Grupo_Icms_Detalhe() override;

    TF_Grupo_Icms* Lista = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // CODIGO_GRUPO_ICMS
    ui::DBEdit* DBEdit2 = nullptr;  // DESCRICAO
    ui::DBGrid* DBGrid1 = nullptr;  // the items
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_modifica = nullptr;
    QToolButton* b_exclui = nullptr;
    QToolButton* SpeedButton2 = nullptr;  // copy an item
    QToolButton* SpeedButton1 = nullptr;  // print the group report
    QAction* Copiar1 = nullptr;
    QAction* Imprime1 = nullptr;

    db::Query* Q_Item_Grupo_Icms = nullptr;
    db::UpdateSql Upd_Item_Grupo_Icms;
    db::DataSource* DS_Item_Grupo_Icms = nullptr;

    // Read when the editor opens.
    int plano_contas_unificado = 0;
    int utiliza_credito_presumido = 0;
    int utiliza_ICMS_ST_antecipado = 0;
    int utiliza_fundersul = 0;
    ConfiguracaoGrupoIcms configuracao() const;

    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

    // A group not saved yet is saved, re-read by its code and left in edit mode, so its
    // items can refer to the key the database gave it.
    void GravaGrupoNovo();

protected:
    void FormShow();

private:
    void criaControles();
    void criaItens();
    void Q_Item_Grupo_IcmsBeforeOpen();
    void Q_Item_Grupo_IcmsAfterInsert();
    void Q_Item_Grupo_IcmsAfterOpen();
    void Q_Item_Grupo_IcmsBeforePost();
    // Opens the item editor on the item dataset, new row or current one; frees it afterwards.
    void abreItem(bool novo);
};

// The group editor that is open (set while it exists).
extern TF_Grupo_Icms_Detalhe* F_Grupo_Icms_Detalhe;

}  // namespace orbex::grupo_icms
