/*
 * Builds the account search SQL in one of two forms, depending on whether the unified chart of
 * accounts is in use.
 */
#include "CamposCodificados.h"

namespace orbex::compra_gado {

QString SqlContas(bool planoUnificado)
{
    if (!planoUnificado)
        return QStringLiteral("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM ORBEX_GER.EMPENHO E "
                              "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    // This form has a :CODIGO_EMPRESA parameter, used twice, that the plain one lacks.
    // POSSUI_FILHOS = 0 keeps the accounts with none below them.
    return QStringLiteral(
        "SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM ORBEX_GER.EMPENHO E, "
        "ORBEX_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = E.CODIGO_EMPENHO "
        "AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEX_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
        "AND ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
}

}  // namespace orbex::compra_gado
