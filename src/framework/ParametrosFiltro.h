#pragma once
// The parameters of a list query kept across a change of its statement: saved in order
// and given back in order to the query (or to the test query that tries the statement).
#include "db/Params.h"

#include <vector>

namespace orbex::db {
class Query;
}

namespace orbex::framework {

std::vector<db::Param> salvaParametros(db::Query& query);
// Sets the saved types and values on `query`'s parameters: by name, else by position.
void restauraParametros(db::Query& query, const std::vector<db::Param>& parametros);
// Opens and closes `sql` on a query of its own with the saved parameters: true when the
// server accepted it; `erro` receives the server's message otherwise.
bool servidorAceita(const QStringList& sql, const std::vector<db::Param>& parametros, QString* erro = nullptr,
                    db::Query* teste = nullptr);

}  // namespace orbex::framework
