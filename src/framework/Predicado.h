#pragma once
// The condition of one search: an operator chosen from a fixed list and the value the user
// typed. The value never enters the statement's text: it travels as the bound parameter
// :pValorPesquisa, with the LIKE wildcards of the operator added to the value itself.
#include <QString>
#include <QStringList>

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

// The operator lists of the dialogs, in order.
const QStringList& operadoresFlavour2();
const QStringList& operadoresFlavour5();

}  // namespace orbex::framework
