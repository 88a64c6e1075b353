#pragma once
// The save-time validation of the purchase parameter record: the checks that run before the
// list's main dataset posts the record, and the few columns they derive. The first check
// that fails shows its message and raises the silent abort, so the editor stays open.
#include "db/Types.h"

#include <QString>
#include <QStringList>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

// What the checks need from the editor that is open (none: focus and page moves are skipped).
class EditorDaValidacao {
public:
    virtual ~EditorDaValidacao() = default;
    // Set when the suite's configuration uses the unified chart of accounts.
    virtual bool UsaPlanoContasUnificado() const = 0;
    // Whether the named control can take the focus now (shown, enabled, on the page shown).
    virtual bool podeFocar(const QString& controle) const = 0;
    // Focuses the named control when it can take the focus.
    virtual void foca(const QString& controle) = 0;
    // Shows page "Faturamento" and its page "Ressarcimento".
    virtual void mostraPaginaRessarcimento() = 0;
    // Posts the TFSA grid's dataset when it is being edited (its own check may refuse).
    virtual void gravaTfsaPendente() = 0;
};

// The editor's controls the checks may focus, by name: the editor resolves them when it is
// built, so a control missing from the editor fails there.
const QStringList& ControlesFocadosPelaValidacao();

// Runs every check in order on the record being posted (`mainTable` in insert or edit state).
void MainTableBeforePost(db::Query& mainTable, EditorDaValidacao* editor);

// False (after an error box) when the entry category already has a line in the company's
// nature-of-operation table.
bool ValidarCategoriaNaturezaOperacao(double categoria, double empresa, const QString& local, const QString& rotulo);
// True when the entry category is inactive or unknown.
bool CategoriaInativa(double categoria);
// The settlement occurrence for returns of individual producers: must exist and be a debit.
bool ValidarOcorrenciaAcerto(const db::Value& codigo);

}  // namespace orbex::compra_gado
