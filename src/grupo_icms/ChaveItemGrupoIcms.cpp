/*
 * Binds the six values of a key to one query and reports whether it returned a row. The nvl pairs
 * give an empty side a fallback value, because a comparison with Null is never true in Oracle.
 * Without them two items that both lack a category would not count as equal.
 */
#include "ChaveItemGrupoIcms.h"

#include "db/Params.h"
#include "db/Query.h"

namespace orbex::grupo_icms {

bool ExisteItemComMesmaChave(const ChaveItemGrupoIcms& chave)
{
    db::Query q;
    // A Null item becomes -1, so <> still holds for the stored items; a typed destination of ' sp
    // ' is compared as 'SP'.
    q.setSql({QStringLiteral("select 1 from orbex_ven.item_grupo_icms i"),
              QStringLiteral(" where i.sequencial_grupo_icms = :grupo and i.sequencial_item_grupo_icms <> nvl(:item, -1)"),
              QStringLiteral("   and nvl(i.destino, ' ') = nvl(upper(trim(:destino)), ' ')"),
              QStringLiteral("   and nvl(i.sequencial_categoria_pedido, 0) = nvl(:categoria, 0)"),
              QStringLiteral("   and nvl(i.codigo_natureza_operacao, -1) = nvl(:natureza, -1)"),
              QStringLiteral("   and nvl(i.codigo_situacao_tributaria, ' ') = nvl(:cst, ' ')")});
    // Typed parameters, so that an empty value is a Null of the column's kind.
    const auto numero = [&q](const char* nome, const db::Value& v) {
        db::Param& p = q.paramByName(QString::fromLatin1(nome));
        p.setAsFloat(0);
        p.setValue(v);
    };
    const auto texto = [&q](const char* nome, const db::Value& v) {
        db::Param& p = q.paramByName(QString::fromLatin1(nome));
        p.setAsString(QString());
        p.setValue(v);
    };
    numero("grupo", chave.grupo);
    numero("item", chave.item);
    texto("destino", chave.destino);
    numero("categoria", chave.categoria);
    numero("natureza", chave.natureza);
    texto("cst", chave.situacao);
    q.open();
    return !q.isEmpty();
}

}  // namespace orbex::grupo_icms
