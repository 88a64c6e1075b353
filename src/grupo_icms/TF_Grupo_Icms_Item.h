#pragma once
// The editor of one ICMS group item: the group editor's current item row, edited in place
// through the group editor's DS_Item_Grupo_Icms. The item's save validation reads its
// controls, so while it is open it is the one item editor (F_Grupo_Icms_Item).
#include "ValidacaoItemGrupoIcms.h"
#include "framework/DetailGrid.h"

class QCheckBox;
class QTabWidget;

namespace orbex::ui {
class DBCheckBox;
class DBEdit;
}  // namespace orbex::ui

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Detalhe;

class TF_Grupo_Icms_Item : public framework::TF_DetailGrid2, public EditorDoItem {
    Q_OBJECT
public:
    TF_Grupo_Icms_Item(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo);
    ~TF_Grupo_Icms_Item() override;

    TF_Grupo_Icms_Detalhe* Grupo = nullptr;

    // Header.
    ui::DBEdit* DBEdit4 = nullptr;  // DESTINO
    ui::DBEdit* DBEdit2 = nullptr;  // CODIGO_NATUREZA_OPERACAO
    ui::DBEdit* DBEdit1 = nullptr;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::DBEdit* DBEdit3 = nullptr;  // CODIGO_SITUACAO_TRIBUTARIA
    ui::DBEdit* DBEdit5 = nullptr;  // ALIQUOTA
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGeral = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;  // REDUCAO
    ui::DBCheckBox* dbcheckDescontaIcmsIsento = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;  // ALIQUOTA_DESCONTO_ICMS_ISENTO

    // Exit handlers of the header's coded fields.
    void DBEdit4Exit();
    void DBEdit2Exit();
    void DBEdit1Exit();
    void DBEdit3Exit();

    // What the item's save validation reads.
    bool descontaIcmsIsentoMarcado() const override;
    bool podeFocar(const QString& controle) const override;
    void foca(const QString& controle) override;
    void mostraAba(const QString& aba) override;
    ContaContabilItem verifica_conta_contabil(const db::Value& conta) override;

protected:
    void FormShow();

private:
    db::Query& item() const;
    void criaCabecalho();
    void criaAbaGeral();
};

// The item editor that is open (set by the group editor while it exists).
extern TF_Grupo_Icms_Item* F_Grupo_Icms_Item;

}  // namespace orbex::grupo_icms
