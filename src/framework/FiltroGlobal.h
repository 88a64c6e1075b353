#pragma once
// What the flavour-2 browse list needs from its filter dialog: the dialog takes the
// list's base statement, remembered criterion, order and extra condition, and returns the
// new statement with the values of its parameters.
#include "db/Types.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orbex::db {
class Query;
}

namespace orbex::framework {

struct ParametroFiltro {
    db::Value valor;
    QString nome;
    db::DataType tipo = db::DataType::Unknown;
};

class FiltroGlobal {
public:
    virtual ~FiltroGlobal() = default;
    QString SQL_MAINTABLE;
    QString Criterio;       // the condition memo
    QString CONDICAO_EXTRA;
    QString OrderBy;        // the chosen sort list, as comma text
    std::vector<ParametroFiltro> Parametros;
    // Shown unless `Oculto`; returns the new statement, or the query's current one when
    // nothing changed or the user cancelled.
    virtual QString Filtro(db::Query& query, bool Oculto) = 0;
};

// Creates the dialog; empty until a filter dialog is registered.
using CriaFiltroGlobal = std::function<std::unique_ptr<FiltroGlobal>()>;

}  // namespace orbex::framework
