/*
 * Carries parameter types and values from one statement to another and tries a statement on the
 * server by opening it. The trial fills its parameters through the same restore step.
 */
#include "ParametrosFiltro.h"

#include "db/Errors.h"
#include "db/Query.h"

namespace orbex::framework {

std::vector<db::Param> salvaParametros(db::Query& query)
{
    std::vector<db::Param> parametros;
    for (int i = 0; i < query.params().count(); ++i) parametros.push_back(query.params()[i]);
    return parametros;
}

void restauraParametros(db::Query& query, const std::vector<db::Param>& parametros)
{
    for (int i = 0; i < query.params().count(); ++i) {
        db::Param& p = query.params()[i];
        // The position is only the fallback, as a name match replaces it. With A, B saved and B, C
        // wanted, B gets B's value and C, second in place, also gets B's.
        const db::Param* salvo = size_t(i) < parametros.size() ? &parametros[size_t(i)] : nullptr;
        for (const db::Param& s : parametros)
            if (s.name().compare(p.name(), Qt::CaseInsensitive) == 0) salvo = &s;
        if (!salvo) continue;
        p.setDataType(salvo->dataType());
        p.setValue(salvo->value());
    }
}

bool servidorAceita(const QStringList& sql, const std::vector<db::Param>& parametros, QString* erro, db::Query* teste)
{
    db::Query propria;
    db::Query& q = teste ? *teste : propria;
    q.close();
    q.setSql(sql);
    restauraParametros(q, parametros);
    try {
        q.open();
        q.close();
        return true;
    } catch (const db::Error& e) {
        if (erro) *erro = e.message();
        q.close();
        return false;
    }
}

}  // namespace orbex::framework
