#pragma once
// Exit checks of the contribution pages' coded edits: the seven withholding tax types
// (Funrural, its composition, Fundepec, Fundeinfra, Fundesa) and the TFSA occurrence.
// `registro` is the list's record; false means the user was told and the focus goes back.
#include <QList>
#include <QString>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

struct TipoImpostoEdit {
    QString edit;        // the coded edit
    QString coluna;      // the record's tax type column
    QString descricao;   // the record's description column
    QString naoCadastrado, naoEntrada, invalido;
    bool limpaCodigo = false;  // a refused code of the note's own taxes is cleared as well
};
const QList<TipoImpostoEdit>& TiposImpostoContribuicoes();

// Empty code: the description is emptied. Otherwise the type must exist, be an entry tax and
// not be one of the codes 1 to 4; its description is stored.
bool SaiTipoImposto(db::Query& registro, const QString& edit);

// Leaving the TFSA occurrence edit: it must be an occurrence deducted from the settlement.
bool SaiOcorrenciaTfsa(db::Query& registro);

}  // namespace orbex::compra_gado
