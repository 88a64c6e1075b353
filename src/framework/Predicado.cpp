#include "Predicado.h"

#include "db/Errors.h"

namespace orbex::framework {

PredicadoPesquisa Predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString parametro = QLatin1Char(':') + kParametroPesquisa + QLatin1Char(' ');
    if (operador == QStringLiteral("Contendo")) return {QStringLiteral("LIKE ") + parametro, '%' + v + '%', true};
    if (operador == QStringLiteral("Iniciado")) return {QStringLiteral("LIKE ") + parametro, v + '%', true};
    if (operador == QStringLiteral("Finalizado")) return {QStringLiteral("LIKE ") + parametro, '%' + v, true};
    static const QStringList comparacoes = {"=", "<", "<=", ">", ">=", "<>"};
    if (!comparacoes.contains(operador)) throw db::Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return {operador + QLatin1Char(' ') + parametro, v, false};
}

const QStringList& operadoresFlavour2()
{
    static const QStringList list = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

const QStringList& operadoresFlavour5()
{
    static const QStringList list = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

}  // namespace orbex::framework
