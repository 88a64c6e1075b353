/*
 * Reads a ledger account by number and company, then applies it to a row.
 * VerificaContaContabilRetencao looks the account up for the current company, puts the row into
 * edit mode and writes through AtribuiSeDiferente, so values already equal are not written again.
 * The cost-centre flag and the count of linked cost objects decide between filling, freeing and
 * clearing the cost object.
 */
#include "ContaContabilRetencao.h"

#include "ItemGrupoIcmsRegistro.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"

namespace orbex::grupo_icms {

QString CondicaoContaDaEmpresaAtual()
{
    return QStringLiteral("(codigo_empresa = orbex.pkg_orbex.get_empresa() or codigo_empresa in (select f.codigo_empresa "
                          "from orbex_fis.filial f where f.codigo_empresa_filial = orbex.pkg_orbex.get_empresa()))");
}

ContaContabilItem LeContaContabilRetencao(const db::Value& conta, double empresa)
{
    // The decode returns a cost object only when exactly one is linked: with three links
    // POSSUI_OBJETO_CUSTO is 3 and CODIGO_OBJETO_CUSTO is Null. The outer join (+) keeps the
    // account in that case, with an empty description.
    db::Query Q_ContaContabil;
    Q_ContaContabil.setSql(QStringList{QStringLiteral(
        "SELECT /*PRG# 5998*/ Tmp.*, o.descricao FROM( SELECT c.conta, c.possui_centro_custo, (SELECT COUNT(1) FROM "
        "orbex_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) "
        "possui_objeto_custo, decode((SELECT COUNT(1) FROM orbex_fis.conta_contabil_objeto_custo co WHERE "
        "co.codigo_conta_contabil = c.codigo_conta_contabil),1, (SELECT co.codigo_objeto_custo FROM "
        "orbex_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) "
        "codigo_objeto_custo, c.codigo_conta_contabil FROM orbex_fis.conta_contabil c WHERE c.conta = :conta AND "
        "((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa IN (SELECT e.codigo_empresa FROM orbex_fis.filial e "
        "WHERE e.codigo_empresa_filial = :codigo_empresa))) )tmp, orbex_ger.objeto_custo o WHERE "
        "tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)")});
    // The type is set before the value, so an empty account number is still bound as a number.
    db::Param& numero = Q_ContaContabil.paramByName(QStringLiteral("conta"));
    numero.setDataType(db::DataType::Float);
    numero.setValue(conta);
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
    Q_ContaContabil.open();
    ContaContabilItem r;
    if (Q_ContaContabil.isEmpty()) return r;
    const auto campo = [&Q_ContaContabil](const char* nome) -> db::Field& {
        return Q_ContaContabil.fieldByName(QString::fromLatin1(nome));
    };
    r.encontrada = true;
    r.possui_centro_custo = campo("POSSUI_CENTRO_CUSTO").isNull() ? 0 : campo("POSSUI_CENTRO_CUSTO").asFloat();
    r.possui_objeto_custo = campo("POSSUI_OBJETO_CUSTO").asFloat();
    r.codigo_objeto_custo = campo("CODIGO_OBJETO_CUSTO").value();
    r.descricao = campo("DESCRICAO").value();
    r.codigo_conta_contabil = campo("CODIGO_CONTA_CONTABIL").value();
    return r;
}

ContaContabilItem VerificaContaContabilRetencao(db::Query& linha, const db::Value& conta,
                                                const std::function<void(bool)>& habilitaObjetoCusto)
{
    const ContaContabilItem c = LeContaContabilRetencao(conta, host::EmpresaAtual());
    if (!linha.editing()) linha.edit();
    const auto atribui = [&linha](const char* coluna, const db::Value& valor) {
        AtribuiSeDiferente(linha, QString::fromLatin1(coluna), valor);
    };
    const auto objeto = [&habilitaObjetoCusto](bool habilita) {
        if (habilitaObjetoCusto) habilitaObjetoCusto(habilita);
    };
    if (c.encontrada && conta.toDouble() > 0) atribui("CONTA_CONTABIL_RETENCAO", c.codigo_conta_contabil);
    if (c.possui_centro_custo == 1 && c.possui_objeto_custo == 1) {
        atribui("OBJETO_CUSTO_RETENCAO", c.codigo_objeto_custo);
        atribui("NOME_OBJ_CUSTO", c.descricao);
        objeto(false);
    } else if (c.possui_centro_custo != 0) {
        // Flag 1 with a count of 0 or 3 lands here: the row keeps its cost object and the edit is
        // opened for a choice.
        objeto(true);
    } else {
        // An account that was not found comes here too, because its flag is then 0: the cost
        // object is emptied and locked.
        atribui("OBJETO_CUSTO_RETENCAO", db::Value());
        atribui("NOME_OBJ_CUSTO", db::Value());
        objeto(false);
    }
    return c;
}

}  // namespace orbex::grupo_icms
