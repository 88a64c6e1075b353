#pragma once
// The browse list: a toolbar with New, Alter, Delete, Find, Filter, Print and Exit over a
// grid of the module's main query, the user's rights read from the server, sorting by
// column title and the printed listing. Flavour 5 (TF_EntryGrid5) owns its main query;
// flavour 2 (TF_EntryGrid2) is handed the module's. One implementation, thin flavours.
#include "BaseForm.h"
#include "FiltroGlobal.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class QAction;
class QMenu;
class QToolButton;

namespace orbex::ui {
class DBGrid;
class TranslationTable;
}

namespace orbex::framework {

class TF_FiltroGlobal2;

class TF_EntryGrid : public TF_Global_Form {
    Q_OBJECT
public:
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Localiza = nullptr;            // flavour 5
    QToolButton* B_Pesquisa_Principal = nullptr;  // flavour 5, hidden
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid to print; the module sets one of them.
    ui::DBGrid* Grid = nullptr;
    ui::DBGrid* cxGridTV = nullptr;
    ui::DBGrid* cxGridBandTV = nullptr;

    // Handlers the modules extend; the base ones do nothing.
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() = 0;
    virtual void B_PrintClick();

    // The title of the listing of this list.
    QString tituloListagem() const;

protected:
    TF_EntryGrid(QWidget* owner, int flavour);
    void leRestricoes();
};

class TF_EntryGrid5 : public TF_EntryGrid {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    db::DataSource* DS_MainTable = nullptr;
    db::UpdateSql UPD_MainTable;
    db::Query* Q_Criterio_Filtro2 = nullptr;
    db::UpdateSql Upd_Criterio;
    ui::TranslationTable* siLang_F_EntryGrid5 = nullptr;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;  // the filter dialog while it is open

    void Ativa_Desativa_Botoes();
    void CliqueTitulo(ui::DBGrid& grid, int column);
    void CliqueTituloCxGrid(ui::DBGrid& pGrid);
    // Takes the value being typed in a search field over (modules then re-read MainTable).
    virtual void B_LocalizaClick();
    void B_FiltroClick() override;

protected:
    void FormShow();
    void FormClose();
    void MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
    void MainTableAfterPost() { Ativa_Desativa_Botoes(); }
    void MainTableAfterDelete() { Ativa_Desativa_Botoes(); }
};

class TF_EntryGrid2 : public TF_EntryGrid {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);

    QAction* Permisses1 = nullptr;
    db::Query* MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    void OnCliqueTitulo(ui::DBGrid& grid, int column);
    void B_FiltroClick() override;
    void AplicaFiltro(const QString& Condicao);
    void AtualizaValueFields(const QString& pChaveUnica);

    // Creates the filter dialog (TF_FiltroGlobal; tests may put another in its place).
    static CriaFiltroGlobal criaFiltroGlobal;

protected:
    void FormShow();

private:
    // The filter steps shared by the button and AplicaFiltro.
    void filtra(bool oculto, const QString* condicaoExtra);
};

// Copies every criteria row of `origem` into `destino`, which starts empty.
void CopiaCriterios(db::Query& destino, db::Query& origem);
// The always-ascending sort of a plain grid; a flavour-2 list whose filter query it is
// remembers the order.
void OrdenaColuna(ui::DBGrid& grid, int column);

}  // namespace orbex::framework
