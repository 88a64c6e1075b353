#pragma once
// The report "Relação de DIA's": the D.I.A. documents of the marked GTAs, one page group
// per GTA with its order, producer and property, and the count of documents.
#include "framework/BandedReport.h"

#include <memory>

namespace orbex::lotes_rastreados {

// The report over `dados` (the list's Q_Relatorio); its logo item is "ppImage1".
std::unique_ptr<framework::BandedReport> CriaRelatorioDias(db::Query* dados, QObject* dono = nullptr);

}  // namespace orbex::lotes_rastreados
