#include "ContaContabilRetencao.h"

#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"

namespace orbex::grupo_icms {

ContaContabilItem LeContaContabilRetencao(const db::Value& conta)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral(
        "SELECT c.possui_centro_custo, (SELECT COUNT(1) FROM orbex_fis.conta_contabil_objeto_custo co WHERE "
        "co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo, c.codigo_conta_contabil FROM "
        "orbex_fis.conta_contabil c WHERE c.conta = :conta AND ((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa "
        "IN (SELECT e.codigo_empresa FROM orbex_fis.filial e WHERE e.codigo_empresa_filial = :codigo_empresa)))")});
    q.paramByName(QStringLiteral("conta")).setAsFloat(conta.toDouble());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(host::EmpresaAtual());
    q.open();
    ContaContabilItem r;
    if (q.isEmpty()) return r;
    r.possui_centro_custo = q.field(0).asFloat();
    r.possui_objeto_custo = q.field(1).asFloat();
    r.codigo_conta_contabil = q.field(2).value();
    return r;
}

}  // namespace orbex::grupo_icms
