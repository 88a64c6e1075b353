#pragma once
// The coded fields of the parameter editor use the framework's registration (one row per
// field wires its button, F3, exit check and description); this adds the module's account
// search, which depends on the chart-of-accounts setting.
#include "framework/CamposCodificados.h"

#include <QString>

namespace orbex::compra_gado {

using framework::CampoCodificado;
using framework::CamposCodificados;
using framework::OperadorPesquisa;

// The account search: active financial accounts; with the unified chart of accounts only
// leaf ledger accounts of the record's company or of a company it is a branch of.
QString SqlContas(bool planoUnificado);

}  // namespace orbex::compra_gado
