#pragma once
// The criteria of the flavour-5 filter: rows of (connector, field, operator, values) turned
// into the condition lines of a list's statement, between its where and order markers.
#include "db/Types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orbex::framework {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

struct Criterio {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador;  // one of operadoresCriterio()
    QString valor1, valor2;
};

// The twelve operator words, sorted.
const QStringList& operadoresCriterio();

// The server operator and the written value(s) that follow the quoted field, e.g.
// "BETWEEN 1 AND 5" or "LIKE 'AB%'". Throws CriterioInvalido for an unknown operator or a
// value that is no literal of `tipo`.
QString comparacao(const QString& operador, db::DataType tipo, const QString& valor1, const QString& valor2);

// A list statement cut at its markers: the lines before the last where marker (or all of
// them) and the order part (from the last order marker to the end).
struct PartesFiltro {
    QStringList corpo;
    QStringList ordem;
};
PartesFiltro separaFiltro(const QStringList& sql);

// The kind of a field of the list's query; nullopt for a name that is none of its fields.
using TipoCampo = std::function<std::optional<db::DataType>(const QString& campo)>;

// "/* Clausula WHERE */", "WHERE " and one line per criterion (connector, two spaces, the
// quoted field and its comparison); nothing without criteria. Throws CriterioInvalido.
QStringList linhasCriterio(const std::vector<Criterio>& criterios, const TipoCampo& tipoCampo);

}  // namespace orbex::framework
