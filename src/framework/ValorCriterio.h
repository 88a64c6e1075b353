#pragma once
// Literals of the values a user types into a filter: a value enters a statement only as a
// literal of its field's kind (a quoted text, a number, a TO_DATE of a parsed date), or it
// is refused like an invalid criterion.
#include "db/Errors.h"
#include "db/Types.h"

#include <QString>

namespace orbex::framework {

// A value that is no literal of its field's kind.
class CriterioInvalido : public db::Error {
public:
    using db::Error::Error;
};

// How a field's values are written.
enum class TipoValor { Texto, Numero, Data, Nenhum };
TipoValor tipoValor(db::DataType tipo);

// 'valor' with each inner quote doubled.
QString literalTexto(const QString& valor);
// The number as typed (sign, digits, a decimal point, an exponent); anything else is refused.
QString literalNumero(const QString& valor);
// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY') of a date typed in the short format "dd/mm/yyyy".
QString literalData(const QString& valor);
// The trimmed value written by the field's kind.
QString literalValor(db::DataType tipo, const QString& valor);
// "(" + the elements of a comma-separated list, each written by the field's kind, + ")".
// An element may be typed quoted ('A') or bare (A); an empty element is refused.
QString listaValores(db::DataType tipo, const QString& lista);

}  // namespace orbex::framework
