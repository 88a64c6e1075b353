/*
 * Turns filter criteria into SQL condition lines and cuts a list's statement at its markers so
 * that those lines can go in. linhasCriterio asks the callback for the type of a row's field and
 * hands the row to comparacao, which looks the operator up in kOperadores and writes the server
 * operator with its literals. Bad input ends in CriterioInvalido, so a caller gets complete lines
 * or an exception.
 */
#include "CriterioFiltro.h"

#include "ValorCriterio.h"

namespace orbex::framework {

namespace {

struct Operador {
    const char* palavra;
    const char* servidor;
    enum Valor { Um, Prefixo, Sufixo, Contem, Entre, Lista, Nada } valor;
};

const Operador kOperadores[] = {
    {"IGUAL", "=", Operador::Um},
    {"DIFERENTE", "<>", Operador::Um},
    {"MAIOR", ">", Operador::Um},
    {"MAIOR IGUAL", ">=", Operador::Um},
    {"MENOR", "<", Operador::Um},
    {"MENOR IGUAL", "<=", Operador::Um},
    {"INICIADO", "LIKE", Operador::Prefixo},
    {"FINALIZADO", "LIKE", Operador::Sufixo},
    {"CONTENDO", "LIKE", Operador::Contem},
    {"ENTRE", "BETWEEN", Operador::Entre},
    {"DENTRO", "IN", Operador::Lista},
    {"NULO", "IS NULL", Operador::Nada},
};

const Operador& operador(const QString& palavra)
{
    // Outer blanks are ignored, but case and inner blanks must match: "MAIOR IGUAL" is found,
    // "maior" is refused.
    for (const Operador& o : kOperadores)
        if (palavra.trimmed() == QLatin1String(o.palavra)) return o;
    throw CriterioInvalido(QStringLiteral("Operador inválido no critério: %1").arg(palavra));
}

}  // namespace

const QStringList& operadoresCriterio()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const Operador& o : kOperadores) l << QString::fromLatin1(o.palavra);
        l.sort();
        return l;
    }();
    return lista;
}

QString comparacao(const QString& palavra, db::DataType tipo, const QString& valor1, const QString& valor2)
{
    const Operador& o = operador(palavra);
    const QString v1 = valor1.trimmed();
    QString valor;
    switch (o.valor) {
    case Operador::Um: valor = literalValor(tipo, v1); break;
    // The percent sign joins the text before literalValor writes it, so AB becomes LIKE 'AB%' with
    // the wildcard inside the literal.
    case Operador::Prefixo: valor = literalValor(tipo, v1 + QLatin1Char('%')); break;
    case Operador::Sufixo: valor = literalValor(tipo, QLatin1Char('%') + v1); break;
    case Operador::Contem: valor = literalValor(tipo, QLatin1Char('%') + v1 + QLatin1Char('%')); break;
    case Operador::Entre:
        valor = literalValor(tipo, v1) + QStringLiteral(" AND ") + literalValor(tipo, valor2);
        break;
    case Operador::Lista: valor = listaValores(tipo, v1); break;
    case Operador::Nada: return QString::fromLatin1(o.servidor);
    }
    return QString::fromLatin1(o.servidor) + QLatin1Char(' ') + valor;
}

PartesFiltro separaFiltro(const QStringList& sql)
{
    PartesFiltro partes{sql, {}};
    auto ultima = [&](const QString& marcador) {
        for (qsizetype i = partes.corpo.size() - 1; i > 0; --i)
            if (partes.corpo.at(i).contains(marcador)) return i;
        return qsizetype(-1);  // absent, or only on the first line
    };
    if (const qsizetype o = ultima(kMarcaOrderBy); o > 0) {
        partes.ordem = partes.corpo.mid(o);
        partes.corpo = partes.corpo.first(o);
    }
    if (const qsizetype w = ultima(kMarcaWhere); w > 0) partes.corpo = partes.corpo.first(w);
    return partes;
}

QStringList linhasCriterio(const std::vector<Criterio>& criterios, const TipoCampo& tipoCampo)
{
    QStringList linhas;
    for (const Criterio& c : criterios) {
        const QString campo = c.campo.trimmed();
        const std::optional<db::DataType> tipo = tipoCampo(campo);
        if (!tipo) throw CriterioInvalido(QStringLiteral("Campo inválido no critério: %1").arg(campo));
        QString conector;
        // The first row opens the clause, so its connector stays empty and its line begins with
        // two blanks. On a later row OU becomes OR and other words become AND.
        if (linhas.isEmpty())
            linhas << kMarcaWhere << QStringLiteral("WHERE ");
        else
            conector = c.conector.trimmed() == QStringLiteral("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        linhas << conector + QStringLiteral("  \"") + campo + QStringLiteral("\" ") +
                      comparacao(c.operador, *tipo, c.valor1, c.valor2);
    }
    return linhas;
}

}  // namespace orbex::framework
