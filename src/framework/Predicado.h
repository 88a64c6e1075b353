#pragma once
// The condition of a word search on one column of a result, which the search dialogs
// (TF_PesquisaGlobal2, TF_PesquisaGlobal5, TF_PesquisaGlobal5Report) and the
// multiple-selection search all build here: an operator chosen from a fixed list, the value
// the user typed and how letters compare. The value never enters the statement's text: it
// travels as the bound parameter :pValorPesquisa, typed as the comparison needs it.
#include "db/Types.h"

#include <QString>
#include <QStringList>

namespace orbex::db {
class Field;
class Query;
}

namespace orbex::framework {

inline const QString kParametroPesquisa = QStringLiteral("pValorPesquisa");

struct PredicadoPesquisa {
    QString texto;  // e.g. "LIKE :pValorPesquisa " or "<= :pValorPesquisa "
    QString valor;  // what :pValorPesquisa takes
    bool like = false;
};

// "Contendo", "Iniciado" and "Finalizado" give LIKE with the trimmed value between
// percent signs, followed by one or preceded by one; "=", "<", "<=", ">", ">=" and "<>"
// compare with the trimmed value. Any other operator is an Error.
PredicadoPesquisa Predicado(const QString& operador, const QString& valor);

// How letters compare: "&Maiúsculas" (column and value in upper case), "Mi&núsculas" (in
// lower case), "&Idêntico" (as they are).
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };
// The option of the dialogs' radio buttons "Mi&núsculas" and "&Idêntico" ("&Maiúsculas"
// when neither is checked).
CaixaPesquisa caixaPesquisa(bool minusculas, bool identico);

// The search condition on one column: the text after "WHERE " and the value it binds.
struct CondicaoPesquisa {
    QString texto;  // e.g. Upper("NOME") LIKE :pValorPesquisa
    db::DataType tipo = db::DataType::String;
    db::Value valor;
    // Binds :pValorPesquisa of `query`, whose SQL already holds `texto`.
    void vincula(db::Query& query) const;
};

// A text column compares as text under the case option. A number or date column compares
// its text with the LIKE operators (numbers as the server writes them, dates as
// "dd/mm/yyyy", with the time when the column has one), and its values with the others: the
// typed value is read as a number ("1234,5" or "1234.5") or a date ("dd/mm/yyyy"), and one
// that does not read as one is an Error; letter case plays no part there.
CondicaoPesquisa condicaoPesquisa(const db::Field& coluna, CaixaPesquisa caixa, const QString& operador,
                                  const QString& valor);

// A result column's name as a quoted SQL name (embedded quotes doubled).
QString nomeColuna(const QString& campo);

// The operator lists of the dialogs, in order.
const QStringList& operadoresFlavour2();
const QStringList& operadoresFlavour5();

}  // namespace orbex::framework
