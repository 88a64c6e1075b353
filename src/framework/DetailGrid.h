#pragma once
// The record editor: edits the current row of a list's main query in place, shows itself
// modally and saves through the query's cached updates inside one database transaction.
// Flavours 5 (TF_DetailGrid5) and 2 (TF_DetailGrid2) are one implementation; the flavour
// classes only fix the differences.
#include "BaseForm.h"
#include "SavedObjects.h"

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBGrid;
class TranslationTable;
}

namespace orbex::framework {

// The answer ExcluiRegistro assumes when it does not ask (the modal result of "Yes").
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class TF_DetailGrid : public TF_Global_Form {
    Q_OBJECT
public:
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    // For the detail grids of derived editors; its shortcuts work only where an editor
    // attaches the items, so they never compete with the window's own.
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
    ui::TranslationTable* siLang = nullptr;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    // Runs inside the transaction after the cached updates were applied and before the
    // commit; true for a delete, false for a save.
    std::function<void(bool)> OnCommit;
    // The editor's own steps before its record is saved: sub-rows that its grids write at
    // once, details of the record. False refuses the save (the user has been told). Every way
    // of saving runs them: "&Grava", "&Novo", their keys and the close question.
    std::function<bool()> GravaPendentes;
    // Whether those steps have anything to save: closing then asks IDS_1 as for a changed record.
    std::function<bool()> TemPendentes;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // While the editor opened by NovoRegistro or AlteraRegistro shows: the restrictions
    // above were read as it opened, so its FormShow need not read them again.
    bool restricoesLidas = false;

    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);
    void ConsultaRegistro(db::Query* MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    // Sorts a plain data grid of the editor by the clicked column.
    void CliqueTitulo(ui::DBGrid& grid, int column);

    bool readOnlyCapturePending() const { return SaveObjectsNow; }

protected:
    // The one save of every way out, for the buttons, their keys, the close question and the
    // editor's commands that save the record first: the editor's pending steps, the focused
    // field's exit check (flavour 5, unless the close step ran it already), then Grava.
    void GravaComPendentes(bool saidaExecutada = false);

    TF_DetailGrid(QWidget* owner, int flavour);

    // The base steps of the window's events; derived editors that set their own onShow
    // run FormShow first.
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();

    // Deletes the current row of MTable when `answer` is mrYes.
    void excluiRegistro(db::Query* MTable, int answer);

private:
    void leRestricoes();
    void undoReadOnly();
    void cancelaEstadoPendente();
    QString namedString(const QString& name, const QString& portuguese) const;

    bool SaveObjectsNow = false;
    int SavedObjectsCount = 0;
    TSavedObjects SavedObjects;
};

class TF_DetailGrid5 : public TF_DetailGrid {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr) : TF_DetailGrid(owner, 5) {}
    // Asks IDS_0 when `Pergunta`, else assumes `Retorno`; deletes on Yes.
    void ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno);
};

class TF_DetailGrid2 : public TF_DetailGrid {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr) : TF_DetailGrid(owner, 2) {}
    // Always asks "Deseja excluir registro?"; deletes on Yes.
    void ExcluiRegistro(db::Query* MTable);
};

}  // namespace orbex::framework
