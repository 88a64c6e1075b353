/*
 * Lets the delete run and tells errors apart by SQLSTATE, not by message text; after the box,
 * db::Abort takes the place of the database error.
 */
#include "ExclusaoEmUso.h"

#include "db/Errors.h"
#include "ui/Dialogs.h"

namespace orbex::grupo_icms {
namespace {

// SQLSTATE of a foreign key violation.
const QString kEmUso = QStringLiteral("23503");

}  // namespace

void ExcluiSeNaoEmUso(const std::function<void()>& exclui, const QString& mensagem)
{
    try {
        exclui();
    } catch (const db::DatabaseError& e) {
        if (e.sqlState() != kEmUso) throw;
        ui::showError(mensagem);
        throw db::Abort();
    }
}

}  // namespace orbex::grupo_icms
