/*
 * Turns what a user types into SQL literals according to the field's type, and throws
 * CriterioInvalido for what does not fit. A single value is trimmed and sent to the writer for its
 * kind. A list is first split at its commas and stripped of typed quotes, then each element takes
 * the same path, so quoting is done in one place.
 */
#include "ValorCriterio.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace orbex::framework {

namespace {

CriterioInvalido recusado(const QString& valor)
{
    return CriterioInvalido(QStringLiteral("Valor inválido no critério: %1").arg(valor));
}

// Splits at the commas outside quoted elements; a quoted element keeps its quotes.
QStringList elementos(const QString& lista)
{
    QStringList itens;
    QString atual;
    bool aspas = false;
    for (QChar c : lista) {
        if (c == QLatin1Char('\'')) aspas = !aspas;  // '' inside a quoted element toggles twice
        if (c == QLatin1Char(',') && !aspas) {
            itens << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // An odd number of quotes leaves an element open, and the whole list is refused.
    if (aspas) throw recusado(lista);
    itens << atual;
    return itens;
}

// The text of an element typed as a quoted literal, or the element itself.
QString semAspas(const QString& elemento)
{
    // Inner quotes must be doubled to match: 'O''Neil' gives O'Neil, which literalTexto() doubles
    // again.
    static const QRegularExpression literal(QStringLiteral("^'((?:[^']|'')*)'$"));
    const QRegularExpressionMatch m = literal.match(elemento);
    if (!m.hasMatch()) return elemento;
    return m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
}

}  // namespace

TipoValor tipoValor(db::DataType tipo)
{
    switch (tipo) {
    case db::DataType::String:
    case db::DataType::Memo: return TipoValor::Texto;
    case db::DataType::Float:
    case db::DataType::Integer: return TipoValor::Numero;
    case db::DataType::Date:
    case db::DataType::DateTime: return TipoValor::Data;
    // Field types not named above get no literal, and literalValor() refuses their values.
    default: return TipoValor::Nenhum;
    }
}

QString literalTexto(const QString& valor)
{
    // A NUL would end the statement's text where the client hands it to the server.
    if (valor.contains(QChar(0))) throw recusado(QStringLiteral("\\0"));
    QString texto = valor;
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString literalNumero(const QString& valor)
{
    // Accepts "1.", ".5" and "-2e3" but not "." or "1,5": the decimal sign is a point whatever the
    // locale.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!numero.match(valor).hasMatch()) throw recusado(valor);
    return valor;
}

QString literalData(const QString& valor)
{
    QDate data = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
    // The second format takes days and months without a leading zero; "5/3/2024" is written as
    // 05/03/2024. A date not in the calendar, such as 31/02/2024, fails both.
    if (!data.isValid()) data = QDate::fromString(valor, QStringLiteral("d/M/yyyy"));
    if (!data.isValid()) throw recusado(valor);
    return QStringLiteral("TO_DATE('") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
}

QString literalValor(db::DataType tipo, const QString& valor)
{
    const QString v = valor.trimmed();
    switch (tipoValor(tipo)) {
    case TipoValor::Texto: return literalTexto(v);
    case TipoValor::Numero: return literalNumero(v);
    case TipoValor::Data: return literalData(v);
    case TipoValor::Nenhum: break;
    }
    throw recusado(v);
}

QString listaValores(db::DataType tipo, const QString& lista)
{
    QStringList escritos;
    for (const QString& elemento : elementos(lista)) {
        const QString e = elemento.trimmed();
        // Tested before the quotes are removed: a,,b and an empty list are refused, while a typed
        // '' passes as an empty text for text fields.
        if (e.isEmpty()) throw recusado(lista);
        escritos << literalValor(tipo, semAspas(e));
    }
    return QLatin1Char('(') + escritos.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace orbex::framework
