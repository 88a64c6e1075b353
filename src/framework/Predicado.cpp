/*
 * Turns a column, an operator and a typed value into a SQL condition plus the value bound to its
 * parameter. condicaoPesquisa takes the operator's part from Predicado and then compares as
 * number, as date or as text, depending on the column's type and on whether the operator is a LIKE
 * one. The caller puts the text into its statement first and then calls vincula, which needs the
 * parameter to exist there.
 */
#include "Predicado.h"

#include "ValorCriterio.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldText.h"

namespace orbex::framework {

PredicadoPesquisa Predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString parametro = QLatin1Char(':') + kParametroPesquisa + QLatin1Char(' ');
    if (operador == QStringLiteral("Contendo")) return {QStringLiteral("LIKE ") + parametro, '%' + v + '%', true};
    if (operador == QStringLiteral("Iniciado")) return {QStringLiteral("LIKE ") + parametro, v + '%', true};
    if (operador == QStringLiteral("Finalizado")) return {QStringLiteral("LIKE ") + parametro, '%' + v, true};
    static const QStringList comparacoes = {"=", "<", "<=", ">", ">=", "<>"};
    // The operator is written into the statement's text, so only entries of the fixed list may get
    // through.
    if (!comparacoes.contains(operador)) throw db::Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return {operador + QLatin1Char(' ') + parametro, v, false};
}

namespace {

// The column's values as text, for LIKE. Dates are written with an explicit format, so
// the borrowed session's date settings play no part.
QString textoDaColuna(const db::Field& coluna, const QString& nome)
{
    switch (coluna.dataType()) {
    // With this format "Finalizado" and 05/2024 finds the dates of May 2024.
    case db::DataType::Date: return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(nome);
    case db::DataType::DateTime: return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(nome);
    default: return QStringLiteral("TO_CHAR(%1)").arg(nome);
    }
}

QString comCaixa(const QString& termo, CaixaPesquisa caixa)
{
    switch (caixa) {
    case CaixaPesquisa::Maiusculas: return QStringLiteral("Upper(") + termo + QLatin1Char(')');
    case CaixaPesquisa::Minusculas: return QStringLiteral("Lower(") + termo + QLatin1Char(')');
    case CaixaPesquisa::Identico: break;
    }
    return termo;
}

// Must fold the same way as comCaixa does for the column; if only one side changed case, equal
// words would not match.
QString valorComCaixa(const QString& valor, CaixaPesquisa caixa)
{
    switch (caixa) {
    case CaixaPesquisa::Maiusculas: return valor.toUpper();
    case CaixaPesquisa::Minusculas: return valor.toLower();
    case CaixaPesquisa::Identico: break;
    }
    return valor;
}

}  // namespace

CaixaPesquisa caixaPesquisa(bool minusculas, bool identico)
{
    // Lower case wins if both flags are set.
    if (minusculas) return CaixaPesquisa::Minusculas;
    if (identico) return CaixaPesquisa::Identico;
    return CaixaPesquisa::Maiusculas;
}

CondicaoPesquisa condicaoPesquisa(const db::Field& coluna, CaixaPesquisa caixa, const QString& operador,
                                  const QString& valor)
{
    const QString nome = nomeColuna(coluna.fieldName());
    const TipoValor tipo = tipoValor(coluna.dataType());
    // Called with the value as typed, to reject a bad operator and to learn whether it is a LIKE
    // one before the type decides the path.
    const PredicadoPesquisa comparacao = Predicado(operador, valor);
    if (!comparacao.like && tipo == TipoValor::Numero) {
        // Compared as typed: 7,5 stays 7,5 even against a column of whole numbers.
        const std::optional<double> numero = ui::parseNumber(comparacao.valor);
        // A text that is no number is refused as when typed into the field (parseText raises).
        if (!numero && !comparacao.valor.isEmpty()) ui::parseText(coluna, comparacao.valor);
        // An empty text is not an error: it binds an empty db::Value, still typed Float.
        return {nome + QLatin1Char(' ') + comparacao.texto, db::DataType::Float, numero ? db::Value(*numero) : db::Value()};
    }
    if (!comparacao.like && tipo == TipoValor::Data)
        return {nome + QLatin1Char(' ') + comparacao.texto, coluna.dataType(), ui::parseText(coluna, comparacao.valor)};
    const QString termo = tipo == TipoValor::Texto ? nome : textoDaColuna(coluna, nome);
    // Built again because the case has to be applied to the value itself. Column NOME, upper case,
    // "Iniciado" and "ana" give `Upper("NOME") LIKE :pValorPesquisa ` with "ANA%".
    const PredicadoPesquisa comCaixaDoValor = Predicado(operador, valorComCaixa(valor, caixa));
    return {comCaixa(termo, caixa) + QLatin1Char(' ') + comCaixaDoValor.texto, db::DataType::String,
            comCaixaDoValor.valor};
}

void CondicaoPesquisa::vincula(db::Query& query) const
{
    db::Param& parametro = query.paramByName(kParametroPesquisa);
    parametro.setDataType(tipo);
    parametro.setValue(valor);
}

QString nomeColuna(const QString& campo)
{
    QString escaped = campo;
    // A"B becomes "A""B". Quoting also makes the name case-sensitive, so pass it as the result
    // reports it.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

const QStringList& operadoresFlavour2()
{
    // Order matters: dialogs preselect by 1-based position, and 3 means "Finalizado" here but
    // "Contendo" in the flavour 5 list. Each entry must be one that Predicado accepts.
    static const QStringList list = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

const QStringList& operadoresFlavour5()
{
    static const QStringList list = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

}  // namespace orbex::framework
