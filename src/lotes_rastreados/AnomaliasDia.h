#pragma once
// Recording and removal of a D.I.A. document's disqualification motives in the anomaly
// history (the document's rows and its slaughter registrations' carcass rows). Shared by
// the D.I.A. page and the pre-summary import.
#include "db/Types.h"

#include <QList>
#include <QStringList>

namespace orbex::db {
class Database;
}

namespace orbex::lotes_rastreados {

// Key of ORBEX.CLAUSULA_IN that holds the motive codes the recording block reads.
inline constexpr int kChaveMotivosDia = 11;

// Records `motivos` for document `idDia` of receipt `idRecebimento`: rewrites key 11 with
// the motives, then for each motive present in the motives table adds the document's
// HISTORICO_ANOMALIA_DIA row (when missing) and a "CUR" carcass row for each slaughter
// registration of the document (when missing), both with the configured result of the
// motive for the receipt's purchase order's destination ("EX" when none).
// Runs inside the transaction the caller has started on `base` and never commits; a
// call without a running transaction raises an error before anything is written.
void GravaAnomaliasDia(db::Database& base, const db::Value& idRecebimento, const db::Value& idDia,
                       const QStringList& motivos);
// The same for every document of `idsDia`, in as many statements as for one.
void GravaAnomaliasDias(db::Database& base, const db::Value& idRecebimento, const QList<db::Value>& idsDia,
                        const QStringList& motivos);

// Removes the carcass rows of the document's slaughter registrations whose motive is one
// of the document's HISTORICO_ANOMALIA_DIA motives, then those rows. Same transaction
// rule as above.
void ApagaAnomaliasDia(db::Database& base, const db::Value& idDia);

}  // namespace orbex::lotes_rastreados
