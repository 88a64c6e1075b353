/*
 * Throws a db::Error naming the missing component and its owner, never returning.
 */
#include "Exige.h"

#include "db/Errors.h"

namespace orbex::ui {

void componenteAusente(const QObject* dono, const QString& nome)
{
    throw db::Error(QStringLiteral("Componente %1 não encontrado em %2.").arg(nome, dono->objectName()));
}

}  // namespace orbex::ui
