#pragma once
// What keeps two sessions from spoiling each other's D.I.A. documents: the import and the
// transfer of one purchase order run one at a time (each locks the order's row before it
// reads what its GTAs hold), and the server refuses a second document with the same number
// in its 16-character form, a refusal the user reads as the duplicate it is.
#include "db/Types.h"

#include <QString>

namespace orbex::db {
class Database;
class DatabaseError;
}  // namespace orbex::db

namespace orbex::lotes_rastreados {

// Locks purchase order `idOrdem` until the running transaction on `base` ends; a session
// that holds it makes this one wait. Raises an error when no transaction is running.
void TravaOrdemCompra(db::Database& base, const db::Value& idOrdem);

// The server refused a document number already stored (in any of its forms).
bool DiaDuplicado(const db::DatabaseError& erro);
// "Já existe este Documento de Identificação Animal !", naming the number when the server
// told it.
QString MensagemDiaDuplicado(const db::DatabaseError& erro);

}  // namespace orbex::lotes_rastreados
