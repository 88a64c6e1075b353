#pragma once
// Values a new purchase parameter record starts with (the list's after-insert step).
#include <QList>
#include <QString>
#include <QVariant>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

struct ValorPadrao {
    QString coluna;
    QVariant valor;
};

// Column -> value; the company is left for the user to choose.
const QList<ValorPadrao>& ValoresPadraoParametros();

// Stores every default in the current (new) row of the dataset.
void AplicaValoresPadraoParametros(db::Query& mainTable);

}  // namespace orbex::compra_gado
