// The item editor's presumed-credit tab "Crédito Presumido (MS)", which is never shown: it
// holds the retention's columns, and the account check keeps the retention's account key and
// cost object in step with its account number.
#include "ContaContabilRetencao.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "framework/CamposCodificados.h"
#include "host/Rotinas.h"
#include "ui/DBEdit.h"
#include "ui/FieldTable.h"

#include <QToolButton>

namespace orbex::grupo_icms {

// The plain fields come from one table; the cost object goes through campos_ because it has an
// edit, a search button and a description that belong together. The tab shows the account number
// (CONTA), while the key derived from it, CONTA_CONTABIL_RETENCAO, has no field here.
void TF_Grupo_Icms_Item::criaAbaCreditoPresumido()
{
    db::DataSource* fonte = Grupo->DS_Item_Grupo_Icms;
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    ui::addFields(TabSheet1, fonte,
                  {{QStringLiteral("DBE_AliquotaRetencao"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_RETENCAO")},
                   {QStringLiteral("DBE_AliquotaCreditoPresumido"), QStringLiteral("Crédito Presumido"),
                    QStringLiteral("ALIQUOTA_CREDITO_PRESUMIDO")},
                   {QStringLiteral("DBCHK_GeraTituloPagarRetencao"), QStringLiteral("Gerar Título Pagar"),
                    QStringLiteral("GERAR_TITULO_PAGAR_RETENCAO"), ui::FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBE_EmpresaLocalRetencao"), QStringLiteral("Empresa Local"),
                    QStringLiteral("EMPRESA_LOCAL_RETENCAO")},
                   {QStringLiteral("DBE_EspecieRetencao"), QStringLiteral("Espécie"), QStringLiteral("CODIGO_ESPECIE")},
                   {QStringLiteral("DBE_FornecedorRetencao"), QStringLiteral("Fornecedor"),
                    QStringLiteral("FORNECEDOR_RETENCAO")},
                   {QStringLiteral("DBE_ContaRetencao"), QStringLiteral("Conta Contábil"), QStringLiteral("CONTA")}});
    framework::CampoCodificado objeto;
    objeto.edit = QStringLiteral("DBE_ObjetoCustoRetencao");
    objeto.coluna = QStringLiteral("OBJETO_CUSTO_RETENCAO");
    objeto.botao = QStringLiteral("B_ObjetoCustoRetencao");
    objeto.rotulo = QStringLiteral("Objeto Custo");
    objeto.descricao = QStringLiteral("NOME_OBJ_CUSTO");
    // The filter on Ativo is part of this search text; tabela and chave below name the table
    // without it.
    objeto.pesquisa = QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" FROM "
                                     "ORBEX_GER.OBJETO_CUSTO WHERE Ativo = 1");
    objeto.resultado = 2;
    objeto.colunaPadrao = 1;
    objeto.f3SoHabilitado = true;
    objeto.tabela = QStringLiteral("ORBEX_GER.OBJETO_CUSTO");
    objeto.chave = QStringLiteral("CODIGO_OBJETO_CUSTO");
    objeto.preenche = {{QStringLiteral("DESCRICAO"), QStringLiteral("NOME_OBJ_CUSTO")}};
    campos_->adiciona(TabSheet1, fonte, {objeto});
    // Both pointers are available only after adiciona has built the field. verifica_conta_contabil
    // uses them without a test, so this tab must be built before the first account check although
    // it is never shown.
    DBE_ObjetoCustoRetencao = campos_->editDe(objeto.edit);
    B_ObjetoCustoRetencao = campos_->botaoDe(objeto.edit);
}

// Passes the item row to the shared check and gives it the way to lock this editor's cost-object
// controls. The returned account lets the caller read its flags without a second query.
ContaContabilItem TF_Grupo_Icms_Item::verifica_conta_contabil(const db::Value& conta)
{
    return VerificaContaContabilRetencao(item(), conta, [this](bool habilita) {
        // Edit and button change together: with one of them left open, the cost object taken from
        // the account could still be replaced.
        host::HabilitaCampo(DBE_ObjetoCustoRetencao, habilita);
        B_ObjetoCustoRetencao->setEnabled(habilita);
    });
}

}  // namespace orbex::grupo_icms
