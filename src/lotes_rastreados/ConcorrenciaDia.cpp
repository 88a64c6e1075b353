/*
 * Locks a purchase order's row for the length of a transaction, and recognises and words the
 * server's refusal of a duplicate document number.
 */
#include "ConcorrenciaDia.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace orbex::lotes_rastreados {

namespace {

const QString SQL_TravaOrdem = QStringLiteral(
    "SELECT ID_ORDEM_COMPRA_GADO FROM ORBEX_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID FOR UPDATE");
// The unique index on the canonical number (database/49_orbex_pec_lotes.sql).
const QString kIndiceNumero = QStringLiteral("dia_numero_canonico");
const QString kUnicidade = QStringLiteral("23505");

}  // namespace

void TravaOrdemCompra(db::Database& base, const db::Value& idOrdem)
{
    if (!base.inTransaction())
        throw db::Error(QStringLiteral("A ordem de compra só pode ser travada dentro de uma transação."));
    db::Query q;
    q.setDatabaseName(base.databaseName());
    q.setSql(SQL_TravaOrdem);
    q.paramByName(QStringLiteral("ID")).setValue(idOrdem);
    // Running the SELECT takes the lock, and closing the query does not release it. An id without
    // a row locks nothing and raises no error.
    q.open();
    q.close();
}

bool DiaDuplicado(const db::DatabaseError& erro)
{
    // The index name is needed too: other unique indexes report the same SQLSTATE.
    return erro.sqlState() == kUnicidade && erro.message().contains(kIndiceNumero);
}

QString MensagemDiaDuplicado(const db::DatabaseError& erro)
{
    QString texto = QStringLiteral("Já existe este Documento de Identificação Animal !");
    // Captures the value from PostgreSQL's detail text: "Key (numero)=(123) already exists." gives
    // "123". Without a match the plain sentence is returned.
    static const QRegularExpression chave(QStringLiteral("\\)=\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = chave.match(erro.message());
    if (m.hasMatch()) texto += QStringLiteral(" (") + m.captured(1) + QLatin1Char(')');
    return texto;
}

}  // namespace orbex::lotes_rastreados
