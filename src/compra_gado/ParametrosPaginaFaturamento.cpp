// Tab "Faturamento" of the parameter editor beside the contribution pages: the entry-note
// panel and the pages "Título a Pagar", "Natureza da Operação / Categoria", "Despesas
// Acessórias (ICMS Origem)", "Animais Mortos", "Bonificação", "Fechamento Frete" and
// "Ressarcimento". The company grids go into pnlGradeNaturezaOperacao and
// pnlGradeUsuarioValorAdicionalFrete.
#include "ParametrosControles.h"
#include "ParametrosFaturamento.h"
#include "ParametrosSaidasCampos.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

using namespace controles;

// Companies the user may pick as billing company: the database function PERMISSAO_EMPRESA filters
// the rows, so the list depends on what it returns for each company. The aliases in this and the
// following queries become column titles of the search, and the position of the code column
// matters: here it comes first, so the field that uses the query leaves `resultado` alone.
const QString kEmpresas = QStringLiteral(
    "SELECT EMPRESA.CODIGO_EMPRESA \"Código\", EMPRESA.RAZAO_SOCIAL \"Razão Social\" FROM ORBEX_FIS.EMPRESA "
    "WHERE ORBEX.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1");
// Shared by the four nature fields, inside and outside the state for entry and for return. It has
// neither filter nor order, so natureza() sets no `condicao` to go with it.
const QString kNaturezas = QStringLiteral(
    "SELECT CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" FROM ORBEX_MAT.NATUREZA_OPERACAO");
// Active entry categories. The text must go on ending in its WHERE clause, because the return page
// appends an ORDER BY to it; an ORDER BY placed here would make that longer query invalid. The
// complement field has its own query, as it needs a narrower filter.
const QString kCategoriasEntrada = QStringLiteral(
    "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_MAT.CATEGORIA_NOTA_ENTRADA "
    "WHERE ATIVA = 1");
// Destinations for dead animals. The GRAXARIA = 0 filter appears again as `condicao` in
// destinoOuQualidade(); change both together, or the search could offer a code that the condition
// does not admit.
const QString kTipificacoes = QStringLiteral(
    "SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_PEC.TIPIFICACAO_GADO "
    "WHERE GRAXARIA = 0 ORDER BY ID_TIPIFICACAO_GADO");
// Carcass qualities, without a filter, which is why destinoOuQualidade() sets a `condicao` for the
// destination only.
const QString kQualidades = QStringLiteral(
    "SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_PEC.QUALIDADE_CARCACA "
    "ORDER BY ID_QUALIDADE_CARCACA");

// Leaf ledger accounts of receipt or income groups, of the record's company or of a company
// it is a branch of, in ledger order.
const QString kContasRessarcimento = QStringLiteral(
    "SELECT EMP.DESCRICAO \"Descrição\", EMP.CODIGO_EMPENHO \"Conta\" FROM ORBEX_GER.EMPENHO EMP, "
    "ORBEX_GER.GRUPO_EMPENHO G, ORBEX_FIS.CONTA_CONTABIL CC WHERE G.CODIGO_GRUPO_EMPENHO = EMP.CODIGO_GRUPO_EMPENHO "
    "AND G.TIPO IN ('R', 'I') AND EMP.ATIVO = 1 AND EMP.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = EMP.CODIGO_EMPENHO "
    "AND CC.ATIVA = 1 AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
    "ORBEX_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
    "AND ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY CC.CLASSIFICACAO");

// Builds a coded field over NATUREZA_OPERACAO. Callers differ only in widget names, label and the
// two record columns; the query, the table, its description column and its key column are fixed
// here, so a change reaches all four nature fields.
CampoCodificado natureza(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                         const QString& descricao)
{
    // After the search text, codificado() takes the table, then its description column, then its
    // key column. All three are plain strings, so swapping two of them still compiles.
    return codificado(edit, coluna, botao, rotulo, descricao, kNaturezas, QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"),
                      QStringLiteral("NOME"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
}

// Builds a coded field over CATEGORIA_NOTA_ENTRADA. The search query and `condicao` are passed
// separately but have to express the same filter: the complement field, for instance, searches
// with NOTA_COMPLEMENTO = 1 AND ATIVA = 1 and passes that same test as its condition. `regra` is
// an optional exit rule; without it `valida` holds an empty function.
CampoCodificado categoria(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                          const QString& descricao, const QString& pesquisa, const QString& condicao,
                          std::function<bool(db::Query&)> regra = {})
{
    // Only the query varies between callers. Each one must return SEQUENCIAL_CATEGORIA_ENTRADA as
    // its first column, since `resultado` is not changed here.
    CampoCodificado c = codificado(edit, coluna, botao, rotulo, descricao, pesquisa,
                                   QStringLiteral("ORBEX_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // A bare SQL condition, without the WHERE keyword. The blanks that some callers leave at
    // either end make no difference to SQL.
    c.condicao = condicao;
    // The parameter is taken by value and moved, so the callable is not copied a second time.
    // Moving from the empty default is fine and leaves `valida` empty.
    c.valida = std::move(regra);
    return c;
}

// Destination and quality of dead animals: searched by description ("Contendo", column 2).
CampoCodificado destinoOuQualidade(const QString& edit, const QString& coluna, const QString& botao,
                                   const QString& rotulo, const QString& descricao, bool destino,
                                   std::function<bool(db::Query&)> regra)
{
    // One flag picks the query, the table and the key column. The three choices must agree: with
    // `destino` true they are kTipificacoes, TIPIFICACAO_GADO and ID_TIPIFICACAO_GADO, with false
    // kQualidades, QUALIDADE_CARCACA and ID_QUALIDADE_CARCACA. The description column is DESCRICAO
    // in both tables.
    CampoCodificado c = codificado(
        edit, coluna, botao, rotulo, descricao, destino ? kTipificacoes : kQualidades,
        destino ? QStringLiteral("ORBEX_PEC.TIPIFICACAO_GADO") : QStringLiteral("ORBEX_PEC.QUALIDADE_CARCACA"),
        QStringLiteral("DESCRICAO"), destino ? QStringLiteral("ID_TIPIFICACAO_GADO") : QStringLiteral("ID_QUALIDADE_CARCACA"));
    // Same test as in kTipificacoes. The lower case is harmless, because unquoted SQL names ignore
    // case.
    if (destino) c.condicao = QStringLiteral("graxaria = 0");
    c.f3SoHabilitado = !destino;  // the quality's button decides its F3
    // The rule comes from the caller because travel and seizure deaths use different record
    // columns; the callers' lambdas fix which of the two cases applies.
    c.valida = std::move(regra);
    c.operador = OperadorPesquisa::Contendo;
    // Counted from 1: both queries select the code first and the description second, so 2 is the
    // description, in line with the "Contendo" operator set above.
    c.colunaPadrao = 2;
    return c;
}

// Reimbursement fields: their exits are the reimbursement rules rather than a plain look-up.
CampoCodificado ressarcimento(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                              const QString& descricao, const QString& pesquisa,
                              std::function<bool(db::Query&)> regra, int resultado = 2)
{
    // The table and both of its columns stay empty on purpose: the exit rule in `valida` takes the
    // place of the look-up they would describe. A new field built with this helper therefore needs
    // a rule of its own.
    CampoCodificado c = codificado(edit, coluna, botao, rotulo, descricao, pesquisa, {}, {}, {});
    // Position of the search column whose value goes into the field. The default of 2 fits the
    // queries written in this document for these fields, which select the description or name
    // first and the code second. A query with another column order has to pass its own number, as
    // the current account does with 5.
    c.resultado = resultado;
    // Unlike in destinoOuQualidade(), column 2 is the code here, or the account in the case of
    // kContasRessarcimento, because these queries begin with the description.
    c.colunaPadrao = 2;
    c.valida = std::move(regra);
    return c;
}

// Adds an after-exit rule to a finished field and returns it, so that a field written directly
// inside a list can have one without first becoming a named variable. The field is taken by value;
// the caller's object, if it has one, stays unchanged and only the returned copy carries the rule.
CampoCodificado aposSair(CampoCodificado c, std::function<void()> regra)
{
    // Replaces a rule that was already set, so wrapping a field twice keeps only the outer one.
    c.aposSair = std::move(regra);
    return c;
}

}  // namespace

// Fills the upper panel and then the pages one by one. Coded fields, which have a search button
// and a description, go through `campos_`; plain texts, boxes and choices go through
// ui::addFields. The panel, the tab pages and `campos_` are used without a null check, so they
// must exist before this call. The rules keep `this` and run later, while the user edits, so the
// form has to outlive its fields.
void TF_ParametrosCompraGadoDetalhe::criaPaginasFaturamento()
{
    // Without a list form the source is null and the controls are still created, with that null
    // passed on to each group of fields. When there is a list, its main table is the one record
    // source for all the pages built here.
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;

    // Upper panel: how the entry note is issued.
    if (!Panel3->layout()) new QVBoxLayout(Panel3);
    // The code is the first column of this query, so `resultado` keeps its default, in contrast to
    // the ICMS group below.
    CampoCodificado objeto = codificado(
        QStringLiteral("DBEdit3"), QStringLiteral("OBJETO_CUSTO_FATURAMENTO"), QStringLiteral("b_obj_custo"),
        QStringLiteral("Objeto de Custo"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"),
        QStringLiteral("SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_GER.OBJETO_CUSTO "
                       "WHERE ATIVO = 1"),
        QStringLiteral("ORBEX_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"));
    objeto.f3SoHabilitado = true;
    // This query selects the description first and the code second, the reverse of the cost
    // object's.
    CampoCodificado icms = codificado(
        QStringLiteral("DBEdit28"), QStringLiteral("CODIGO_GRUPO_ICMS"), QStringLiteral("B_ICMS"),
        QStringLiteral("Grupo ICMS"), QStringLiteral("DESCRICAO_GRUPO_ICMS"),
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_GRUPO_ICMS \"Código\" FROM ORBEX_VEN.GRUPO_ICMS"),
        QStringLiteral("ORBEX_VEN.GRUPO_ICMS"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_GRUPO_ICMS"));
    // Follows from that column order: the code is column 2. With the default, the description
    // would be taken for the code.
    icms.resultado = 2;
    icms.estilo = framework::pgSingle;
    icms.f3SoHabilitado = true;
    CampoCodificado unidade = codificado(
        QStringLiteral("DBEditUnidadeMedidaNotaEntrada"), QStringLiteral("UNIDADE_MEDIDA_NOTA_ENTRADA"),
        QStringLiteral("b_unidadeMedida"), QStringLiteral("Unidade Medida Nota Entrada"),
        QStringLiteral("DESCRICAO_UNIDADE_MEDIDA"),
        QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_MAT.UNIDADE_MEDIDA "
                       "WHERE VISIVEL_FATURAMENTO_ENTRADA = 1"),
        QStringLiteral("ORBEX_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // Repeats the WHERE clause of the search, so that units hidden from entry invoicing are
    // excluded on both paths. Keep the two in step.
    unidade.condicao = QStringLiteral("visivel_faturamento_entrada = 1");
    unidade.estilo = framework::pgSingle;
    unidade.f3SoHabilitado = true;
    unidade.focaCampo = false;
    // Grouping by unit value only makes sense for KG.
    unidade.aposSair = [this] { regraUnidadeMedida(); };
    // The three fields are copied into the list, so every setting has to be made before this line;
    // changing `unidade` afterwards would not reach the form. The layout ensured above must also
    // exist by now, because this call and the next both fill Panel3.
    campos_->adiciona(Panel3, fonte, {objeto, icms, unidade});
    // The order of the entries matters: the texts labelled only "%" and "Dias" can be understood
    // only straight after the boxes they belong to, the weight discount and the validity of the
    // purchase order. Go by the column rather than the widget name when tracing a value:
    // chkUtilizaDescontoLoteAbate, for example, is stored in UTILIZA_DESCONTO_DEFAULT_PRECO.
    ui::addFields(
        Panel3, fonte,
        {texto(QStringLiteral("edtSerie"), QStringLiteral("Série"), QStringLiteral("SERIE"), 60),
         marca(QStringLiteral("chkImprimePautaNota"), QStringLiteral("Imprime Valores de Pauta na Nota Fiscal"),
               QStringLiteral("IMPRIME_PAUTA_NOTA")),
         marca(QStringLiteral("chkImprimeDataEntradaNota"), QStringLiteral("Imprime Data de Entrada na Nota Fiscal"),
               QStringLiteral("IMPRIME_DATA_ENTRADA_NOTA")),
         marca(QStringLiteral("chkItensRecebidoAutomatico"), QStringLiteral("Inserir Automaticamente Ítens Recebidos"),
               QStringLiteral("ITENS_RECEBIDO_AUTOMATICO")),
         marca(QStringLiteral("chkDataEntradaInferiorSaida"),
               QStringLiteral("Imprimir a Data de Entrada com um dia antes da Data de Emissão"),
               QStringLiteral("DATA_ENTRADA_INFERIOR_SAIDA")),
         marca(QStringLiteral("chkUtilizaMotivoReclassificacao"),
               QStringLiteral("Utiliza Justificativa para Reclassificação dos Preços do Lote"),
               QStringLiteral("UTILIZA_MOTIVO_RECLASSIFICACAO")),
         marca(QStringLiteral("chkObrigatorioDescAdiantamento"),
               QStringLiteral("Obrigatório Descontar o Adiantamento no mesmo Acerto"),
               QStringLiteral("OBRIGATORIO_DESC_ADIANTAMENTO")),
         marca(QStringLiteral("chkImprimeInss"), QStringLiteral("Imprime INSS no Acerto"), QStringLiteral("IMPRIME_INSS")),
         marca(QStringLiteral("chkGeraIcmsNfp"), QStringLiteral("Gerar ICMS Tributado igual Nota Fiscal Produtor"),
               QStringLiteral("GERA_ICMS_NFP")),
         marca(QStringLiteral("chkImprimeValorFunruralNota"),
               QStringLiteral("Imprime valor Funrural no grupo Fatura/Duplicata da Nota"),
               QStringLiteral("IMPRIME_VALOR_FUNRURAL_NOTA")),
         marca(QStringLiteral("chkImprimeAdiantamentoGrupoFat"),
               QStringLiteral("Imprime valor de Adiantamento no grupo Fatura/Duplicata da Nota"),
               QStringLiteral("IMPRIME_ADIANTAMENTO_GRUPO_FAT")),
         marca(QStringLiteral("chkAgruparItensValorUnitario"), QStringLiteral("Agrupar itens por Valor Unitário"),
               QStringLiteral("AGRUPAR_ITENS_VALOR_UNITARIO")),
         marca(QStringLiteral("chkBloqNegociacaoOcAprovada"),
               QStringLiteral("Bloqueia Negociação Ordem de Compra Aprovada"),
               QStringLiteral("BLOQ_NEGOCIACAO_OC_APROVADA")),
         marca(QStringLiteral("chkUtilizaDescontoLoteAbate"), QStringLiteral("Utiliza Desconto de peso no Acerto"),
               QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")),
         texto(QStringLiteral("edtPercentualDescontoAbate"), QStringLiteral("%"),
               QStringLiteral("PERC_DESCONTO_ACERTO_PRECO"), 70),
         marca(QStringLiteral("chkUtilizaValidadeOC"), QStringLiteral("Utiliza dias de validade da OC"),
               QStringLiteral("UTILIZA_VALIDADE_OC")),
         texto(QStringLiteral("edtDiasValidadeOC"), QStringLiteral("Dias"), QStringLiteral("DIAS_VALIDADE_OC"), 70)},
        2);

    // "Título a Pagar".
    CampoCodificado cobranca = codificado(
        QStringLiteral("DBEdit16"), QStringLiteral("EMPRESA_COBRANCA"), QStringLiteral("SpeedButton1"),
        QStringLiteral("Empresa de Cobrança"), QStringLiteral("RAZAO_SOCIAL_EMPRESA_COBRANCA"), kEmpresas,
        QStringLiteral("ORBEX_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"));
    cobranca.focaCampo = false;
    // The same column that the look-up above uses as the company's description; if one is renamed,
    // the other has to follow.
    cobranca.exigeColuna = QStringLiteral("RAZAO_SOCIAL");
    campos_->adiciona(TabSheet6, fonte, {cobranca});
    // Captions and stored values are matched by position: "Data Acerto" is stored as F, "Data
    // Abate" as A and "Data Embarque" as E. Reordering or inserting in one list alone would give
    // existing records another meaning without any compile error.
    ui::addFields(TabSheet6, fonte,
                  {escolha(QStringLiteral("rgFormaCalculoVencimento"), QStringLiteral("Forma de Cálculo do Vencimento"),
                           QStringLiteral("FORMA_CALCULO_VENCIMENTO"),
                           {QStringLiteral("Data Acerto"), QStringLiteral("Data Abate"), QStringLiteral("Data Embarque")},
                           {"F", "A", "E"}),
                   marca(QStringLiteral("chkAgruparTitPessoaJuridica"),
                         QStringLiteral("Agrupar Títulos por Data de Vencimento em Acerto com NF de Terceiros"),
                         QStringLiteral("AGRUPAR_TIT_PESSOA_JURIDICA")),
                   marca(QStringLiteral("chkPermiteAlterarTitulosFat"),
                         QStringLiteral("Permite Alterar Vencimentos no Faturamento"),
                         QStringLiteral("PERMITE_ALTERAR_TITULOS_FAT")),
                   marca(QStringLiteral("DBCheckBox33"), QStringLiteral("Somar no valor do Acerto o valor da Devolução"),
                         QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA"))});
    // Only occurrences of type 'D' are offered by the search. The exit goes through
    // SaiOcorrenciaAcerto, set below, instead of a `condicao`, so a change to the type filter has
    // to be checked against that rule too.
    CampoCodificado ocorrencia = codificado(
        QStringLiteral("DBEdit37"), QStringLiteral("CODIGO_OCORRENCIA_DEV_PFISICA"), QStringLiteral("SpeedButton21"),
        QStringLiteral("Ocorrência Acerto"), QStringLiteral("DESCRICAO_OCORRENCIA_ACERTO"),
        QStringLiteral("SELECT O.CODIGO_OCORRENCIA \"Código\", O.DESCRICAO \"Descrição\" FROM ORBEX_PEC.OCORRENCIA O "
                       "WHERE O.TIPO = 'D' ORDER BY O.CODIGO_OCORRENCIA"),
        QStringLiteral("ORBEX_PEC.OCORRENCIA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OCORRENCIA"));
    // Column 2 is the description, since the code is selected first.
    ocorrencia.colunaPadrao = 2;
    ocorrencia.valida = SaiOcorrenciaAcerto;
    // An untitled group that keeps the occurrence and its free-text note together, apart from the
    // due-date settings above.
    QGroupBox* devolucaoAcerto = ui::addGroup(TabSheet6, QStringLiteral("gbOcorrenciaDevolucao"), QString());
    campos_->adiciona(devolucaoAcerto, fonte, {ocorrencia});
    ui::addFields(devolucaoAcerto, fonte,
                  {texto(QStringLiteral("DBEdit38"), QStringLiteral("Observação Ocorrência"),
                         QStringLiteral("OBS_OCORRENCIA_DEV_PFISICA"))});

    // "Natureza da Operação / Categoria".
    QTabWidget* naturezas = paginas(TabSheet7, QStringLiteral("PageControl5"));
    // Pages appear in the order in which they are added: entry, return, other operations. The
    // pointer is kept because the page is needed again at the end, for its stretch.
    QWidget* entrada = ui::addPage(naturezas, QStringLiteral("tsFaturamentoEntrada"), QStringLiteral("Faturamento Entrada"));
    QGroupBox* categorias = ui::addGroup(entrada, QStringLiteral("gbCategoriaEntrada"), QStringLiteral("Categoria"));
    // Both payment terms draw on the same active categories and have no exit rule; they differ
    // only in the record columns they fill.
    campos_->adiciona(categorias, fonte,
                      {categoria(QStringLiteral("DBEdit6"), QStringLiteral("CATEGORIA_A_PRAZO"),
                                 QStringLiteral("SpeedButton7"), QStringLiteral("A Prazo"),
                                 QStringLiteral("DESCRICAO_CATEGORIA_PRAZO"), kCategoriasEntrada,
                                 QStringLiteral("ATIVA = 1 ")),
                       categoria(QStringLiteral("DBEdit7"), QStringLiteral("CATEGORIA_A_VISTA"),
                                 QStringLiteral("SpeedButton4"), QStringLiteral("A Vista"),
                                 QStringLiteral("DESCRICAO_CATEGORIA_VISTA"), kCategoriasEntrada,
                                 QStringLiteral("ATIVA = 1 "))});
    QGroupBox* naturezaEntrada =
        ui::addGroup(entrada, QStringLiteral("gbNaturezaEntrada"), QStringLiteral("Natureza Operação"));
    // No condition or rule is attached that would compare the nature chosen with the state; the
    // two fields differ only by label and column.
    campos_->adiciona(naturezaEntrada, fonte,
                      {natureza(QStringLiteral("DBEdit4"), QStringLiteral("NATUREZA_DENTRO_ESTADO"),
                                QStringLiteral("SpeedButton6"), QStringLiteral("Dentro do Estado"),
                                QStringLiteral("DESC_NATUREZA_DENTRO_ESTADO")),
                       natureza(QStringLiteral("DBEdit5"), QStringLiteral("NATUREZA_FORA_ESTADO"),
                                QStringLiteral("SpeedButton5"), QStringLiteral("Fora do Estado"),
                                QStringLiteral("DESC_NATUREZA_FORA_ESTADO"))});
    QGroupBox* complemento = ui::addGroup(entrada, QStringLiteral("gbComplemento"), QStringLiteral("Complemento"));
    // Narrower than the two categories above: only categories marked for complement notes are
    // offered, and this is the one category field with an exit rule. The flag test stands in the
    // query and again in the condition, so edit both.
    campos_->adiciona(
        complemento, fonte,
        {categoria(QStringLiteral("DBEdit2"), QStringLiteral("CATEGORIA_COMPLEMENTO"), QStringLiteral("SpeedButton20"),
                   QStringLiteral("Complemento"), QStringLiteral("DESCRICAO_CATEGORIA_COMPL"),
                   QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" FROM "
                                  "ORBEX_MAT.CATEGORIA_NOTA_ENTRADA WHERE NOTA_COMPLEMENTO = 1 AND ATIVA = 1"),
                   QStringLiteral("NOTA_COMPLEMENTO = 1 and ATIVA = 1 "), SaiCategoriaComplemento)});
    // The stored values are codes, not positions: "Normal" is 1 and "Ajuste" is 3, with no 2
    // between them. The return page uses the same 3 for "Ajuste", so the two choices should stay
    // consistent.
    ui::addFields(complemento, fonte,
                  {escolha(QStringLiteral("rgFinalidadeEmissao"), QString(), QStringLiteral("FINALIDADE_EMISSAO"),
                           {QStringLiteral("Normal"), QStringLiteral("Ajuste")}, {"1", "3"}),
                   marca(QStringLiteral("chkNomenclaturaPadrao"), QStringLiteral("Nomenclatura Padrão"),
                         QStringLiteral("ITEM_PADRAO_NFE_COMPLEMENTO")),
                   texto(QStringLiteral("edtCodigoItemNfeComplemento"), QStringLiteral("Codigo"),
                         QStringLiteral("CODIGO_ITEM_NFE_COMPLEMENTO"), 120),
                   texto(QStringLiteral("edtDescricaoItemNfeComplemento"), QStringLiteral("Descrição"),
                         QStringLiteral("DESCRICAO_ITEM_NFE_COMPLEMENTO"))});

    QWidget* devolucao = ui::addPage(naturezas, QStringLiteral("tsDevolucao"), QStringLiteral("Devolução"));
    QGroupBox* categoriasDev = ui::addGroup(devolucao, QStringLiteral("gbCategoriaDevolucao"), QStringLiteral("Categoria"));
    // The outgoing return note takes its category from the sales table CATEGORIA_PEDIDO, not from
    // the entry categories, so categoria() cannot build it and codificado() is called directly.
    CampoCodificado saida = codificado(
        QStringLiteral("DBEdit30"), QStringLiteral("CATEGORIA_DEVOLUCAO_SAIDA"), QStringLiteral("SpeedButton10"),
        QStringLiteral("NF Saída"), QStringLiteral("DESCR_CATEGORIA_DEV_SAIDA"),
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" FROM "
                       "ORBEX_VEN.CATEGORIA_PEDIDO WHERE ATIVA = 1 ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("ORBEX_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // Matches the ATIVA = 1 of the search above, as categoria() does for its fields through a
    // parameter.
    saida.condicao = QStringLiteral("ativa = 1");
    // The appended text begins with a blank because kCategoriasEntrada ends in "ATIVA = 1";
    // without it the statement would read "1ORDER BY". The condition is passed without the ORDER
    // BY, as it is only a test on a row.
    campos_->adiciona(categoriasDev, fonte,
                      {categoria(QStringLiteral("DBEdit29"), QStringLiteral("CATEGORIA_DEVOLUCAO_ENTRADA"),
                                 QStringLiteral("SpeedButton14"), QStringLiteral("NF Entrada"),
                                 QStringLiteral("DESCR_CATEGORIA_DEV_ENTRADA"),
                                 kCategoriasEntrada + QStringLiteral(" ORDER BY SEQUENCIAL_CATEGORIA_ENTRADA"),
                                 QStringLiteral(" ATIVA = 1 ")),
                       saida});
    QGroupBox* naturezaDev =
        ui::addGroup(devolucao, QStringLiteral("gbNaturezaDevolucao"), QStringLiteral("Natureza Operação"));
    // Same query as the entry natures but separate columns, so returns can use other natures than
    // purchases.
    campos_->adiciona(naturezaDev, fonte,
                      {natureza(QStringLiteral("DBEdit31"), QStringLiteral("NATUREZA_DEV_DENTRO_ESTADO"),
                                QStringLiteral("SpeedButton16"), QStringLiteral("Dentro do Estado"),
                                QStringLiteral("DESC_NAT_DEV_DENTRO_ESTADO")),
                       natureza(QStringLiteral("DBEdit32"), QStringLiteral("NATUREZA_DEV_FORA_ESTADO"),
                                QStringLiteral("SpeedButton15"), QStringLiteral("Fora do Estado"),
                                QStringLiteral("DESC_NAT_DEV_FORA_ESTADO"))});
    // Values again follow the captions by position: "Pecuarista" is P and "Propriedade Rural" is
    // R; "Ajuste" is 3 and "Devolução" is 4.
    ui::addFields(devolucao, fonte,
                  {escolha(QStringLiteral("rgDestinatarioNfDevolucaoPj"),
                           QStringLiteral("Destinatário Nota Fiscal Pessoa Jurídica"),
                           QStringLiteral("DESTINATARIO_NF_DEVOLUCAO_PJ"),
                           {QStringLiteral("Pecuarista"), QStringLiteral("Propriedade Rural")}, {"P", "R"}),
                   escolha(QStringLiteral("rgFinalidadeEmissaoDevValor"),
                           QStringLiteral("Finalidade Emissão Devolução Valor"),
                           QStringLiteral("FINALIDADE_EMISSAO_DEV_VALOR"),
                           {QStringLiteral("Ajuste"), QStringLiteral("Devolução")}, {"3", "4"})},
                  2);
    // Only the named panel is made here; its grid is added elsewhere, so the name must not change
    // on its own. The page pointer is not kept, because this page takes no part in the stretch
    // loop at the end.
    painel(ui::addPage(naturezas, QStringLiteral("tsOutrasOperacoes"), QStringLiteral("Outras Operações")),
           QStringLiteral("pnlGradeNaturezaOperacao"));

    // "Despesas Acessórias (ICMS Origem)": the box unlocks the group below it.
    ui::addFields(DespesasAcessorias, fonte,
                  {marca(QStringLiteral("chkImprimeDespesasAcessorias"),
                         QStringLiteral("Imprimir no Acerto o valor de ICMS Origem"),
                         QStringLiteral("IMPRIME_DESPESAS_ACESSORIAS"))});
    // The controlling box stays outside this group: Qt disables the children of a disabled widget,
    // so a box placed inside could not be ticked to open the group again.
    ui::addFields(ui::addGroup(DespesasAcessorias, QStringLiteral("gbDespesasAcessorias"), QString()), fonte,
                  {marca(QStringLiteral("chkRatearIcmsItens"), QStringLiteral("Ratear o valor do ICMS nos itens da Nota"),
                         QStringLiteral("RATEAR_ICMS_ITENS")),
                   marca(QStringLiteral("chkImprimeDespesasAcessoriasOc"), QStringLiteral("Negociável na Ordem de Compra"),
                         QStringLiteral("IMPRIME_DESPESAS_ACESSORIAS_OC"))});

    // "Animais Mortos".
    ui::addFields(AnimaisMortos, fonte,
                  {marca(QStringLiteral("chkInformarAnimaisMortos"), QStringLiteral("Informar Animais Mortos no Acerto"),
                         QStringLiteral("INFORMAR_ANIMAIS_MORTOS"))});
    // Outer group for both kinds of death, with the box "Informar Animais Mortos no Acerto" left
    // outside it, as on the previous page. Anything that depends on that box belongs in here.
    QGroupBox* mortos = ui::addGroup(AnimaisMortos, QStringLiteral("gbAnimaisMortos"), QString());
    // The lambdas adapt the two-argument rules to the one-argument `valida` by fixing the case to
    // Viagem. Case and columns belong together: TIPIFICACAO_MORTOS and QUALIDADE_MORTOS go with
    // Viagem, so a copied entry needs both changed.
    campos_->adiciona(ui::addGroup(mortos, QStringLiteral("gbMortosViagem"), QStringLiteral("Mortos em Viagem")), fonte,
                      {destinoOuQualidade(QStringLiteral("DBEditDestino"), QStringLiteral("TIPIFICACAO_MORTOS"),
                                          QStringLiteral("b_Destino"), QStringLiteral("Destino"),
                                          QStringLiteral("DESCRICAO_DESTINO_MORTOS"), true,
                                          [](db::Query& r) { return SaiDestinoMortos(r, MortosEm::Viagem); }),
                       destinoOuQualidade(QStringLiteral("DBEditQualidade"), QStringLiteral("QUALIDADE_MORTOS"),
                                          QStringLiteral("b_Qualidade"), QStringLiteral("Qualidade"),
                                          QStringLiteral("DESCRICAO_QUALIDADE_MORTOS"), false,
                                          [](db::Query& r) { return SaiQualidadeMortos(r, MortosEm::Viagem); })});
    // The same pair for seizure, with the columns TIPIFICACAO_SEQUESTRO and QUALIDADE_SEQUESTRO
    // and the case Sequestro.
    campos_->adiciona(ui::addGroup(mortos, QStringLiteral("gbMortosSequestro"), QStringLiteral("Mortos em Sequestro")),
                      fonte,
                      {destinoOuQualidade(QStringLiteral("edtDestinoSequestro"), QStringLiteral("TIPIFICACAO_SEQUESTRO"),
                                          QStringLiteral("btnDestinoSequestro"), QStringLiteral("Destino"),
                                          QStringLiteral("DESCRICAO_DESTINO_SEQUEST"), true,
                                          [](db::Query& r) { return SaiDestinoMortos(r, MortosEm::Sequestro); }),
                       destinoOuQualidade(QStringLiteral("edtQualidadeSequestro"), QStringLiteral("QUALIDADE_SEQUESTRO"),
                                          QStringLiteral("btnQualidadeSequestro"), QStringLiteral("Qualidade"),
                                          QStringLiteral("DESCRICAO_QUALIDADE_SEQUEST"), false,
                                          [](db::Query& r) { return SaiQualidadeMortos(r, MortosEm::Sequestro); })});

    // "Bonificação".
    ui::addFields(TabBonificacao, fonte,
                  {marca(QStringLiteral("chkUtilizaBonificacaoRcm"),
                         QStringLiteral("Utiliza Bonificação por RCM (Rendimento de Carne Magra)"),
                         QStringLiteral("UTILIZA_BONIFICACAO_RCM")),
                   texto(QStringLiteral("edtRcmMinimo"), QStringLiteral("RCM Mínimo"), QStringLiteral("RCM_MINIMO"), 90),
                   texto(QStringLiteral("edtRcmMaximo"), QStringLiteral("RCM Máximo"), QStringLiteral("RCM_MAXIMO"), 90),
                   texto(QStringLiteral("edtIndiceBonificacaoMin"), QStringLiteral("Índice Mínimo"),
                         QStringLiteral("INDICE_BONIFICACAO_MIN"), 90),
                   texto(QStringLiteral("edtIndiceBonificacaoMax"), QStringLiteral("Índice Máximo"),
                         QStringLiteral("INDICE_BONIFICACAO_MAX"), 90)});

    // "Fechamento Frete": only the user list, which is not part of the record.
    painel(tabFechamentoFrete, QStringLiteral("pnlGradeUsuarioValorAdicionalFrete"));

    // "Ressarcimento". The collection species decides whether bank and account may be given;
    // the bank remembers the code it held on entry (leaving with it keeps the account); the
    // account search lists the accounts of the record's bank and stores the chosen id.
    CampoCodificado banco = ressarcimento(
        QStringLiteral("Edt_CodigoBanco"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("Spb_Banco"),
        QStringLiteral("Banco"), QStringLiteral("DESCRICAO_BANCO"),
        QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ORBEX_FIN.BANCO ORDER BY CODIGO_BANCO"),
        [this](db::Query& r) { return SaiBanco(r, BancoAoEntrar); });
    // BancoAoEntrar is a member, overwritten on each entry, and the exit lambda reads it through
    // `this` when it runs, not when the field is built. Entering with bank 10 and leaving with 20
    // gives SaiBanco the record holding 20 and the remembered 10 to compare; a copy captured at
    // construction would be out of date.
    banco.aoEntrar = [this](db::Query& r) { BancoAoEntrar = r.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat(); };
    // The 5 replaces the helper's default of 2 and depends on the column order of
    // SQL_PesquisaContaCorrente; if columns are added to or moved in that query, this number has
    // to follow.
    CampoCodificado contaCorrente = ressarcimento(
        QStringLiteral("Edt_SequencialContaCorrente"), QStringLiteral("NUMERO_CONTA_CORRENTE"),
        QStringLiteral("Spb_ContaCorrente"), QStringLiteral("Conta Corrente"), QStringLiteral("DESCRICAO_CONTA_CORRENTE"),
        SQL_PesquisaContaCorrente, SaiContaCorrente, 5);
    // The field itself is bound to the account number, so the id of the chosen row needs this
    // separate step to reach the record.
    contaCorrente.guardaEscolha = EscolheuContaCorrente;
    // Stored by position of the caption: "Não Gerar" as N, "Perguntar" as P, "Gerar
    // Automaticamente" as G.
    ui::addFields(TabS_Ressarcimento, fonte,
                  {escolha(QStringLiteral("rgRessarcimento"), QStringLiteral("Ressarcimento"),
                           QStringLiteral("RESSARCIMENTO_AUTOMATICO"),
                           {QStringLiteral("Não Gerar"), QStringLiteral("Perguntar"),
                            QStringLiteral("Gerar Automaticamente")},
                           {"N", "P", "G"})});
    // The collection species comes before bank and account, so the user meets the deciding field
    // first; its after-exit rule calls HabilitaRessarcimento() to apply the decision. `banco` and
    // `contaCorrente` are copied in here and must be complete by now. In the species search, a
    // TIPO other than the four listed shows an empty "Tipo", since the CASE has no ELSE.
    campos_->adiciona(
        TabS_Ressarcimento, fonte,
        {ressarcimento(QStringLiteral("Edt_CodigoEmpresaLocal"), QStringLiteral("CODIGO_EMPRESA_LOCAL"),
                       QStringLiteral("Sp_EmpresaLocal"), QStringLiteral("Empresa Local"),
                       QStringLiteral("DESCRICAO_EMPRESA_LOCAL"),
                       QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM "
                                      "ORBEX_FIS.EMPRESA"),
                       SaiEmpresaLocal),
         ressarcimento(QStringLiteral("Edt_SequencialEspecieTitulo"), QStringLiteral("CODIGO_ESPECIE_RESSARCIMENTO"),
                       QStringLiteral("Spb_EspecieTitulo"), QStringLiteral("Espécie Título"),
                       QStringLiteral("DESCRICAO_ESPECIE_RESSARC"),
                       QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM "
                                      "ORBEX_FIN.ESPECIE_TITULO"),
                       SaiEspecieTituloRessarcimento),
         ressarcimento(QStringLiteral("Edt_CodigoContaContabil"), QStringLiteral("CONTA_CONTABIL"),
                       QStringLiteral("Spb_ContaContabil"), QStringLiteral("Conta Contábil"),
                       QStringLiteral("DESCRICAO_CONTA_CONTABIL"), kContasRessarcimento,
                       SaiContaContabilRessarcimento),
         aposSair(ressarcimento(QStringLiteral("Edt_IdEspecieCobranca"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                       QStringLiteral("Spb_EspecieCobranca"), QStringLiteral("Espécie Cobrança"),
                       QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"),
                       QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\", CASE TIPO "
                                      "WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré' "
                                      "WHEN 'AV' THEN 'À Vista' END \"Tipo\" FROM ORBEX_FIN.ESPECIE_COBRANCA "
                                      "ORDER BY DESCRICAO"),
                       SaiEspecieCobranca),
                  [this] { HabilitaRessarcimento(); }),
         banco, contaCorrente,
         ressarcimento(QStringLiteral("Edt_Moeda"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("Spb_Moeda"),
                       QStringLiteral("Moeda"), QStringLiteral("DESCRICAO_MOEDA"),
                       QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\", TIPO \"Tipo\" FROM "
                                      "ORBEX_FIN.INDICE ORDER BY CODIGO_INDICE"),
                       SaiMoeda)});
    // The due day is written out member by member because it is a SpinEdit, which texto() and
    // marca() are not used for here. The three empty braces skip members so that 60 lands on the
    // last one; dropping a brace would shift it.
    ui::addFields(TabS_Ressarcimento, fonte,
                  {texto(QStringLiteral("PREFIXO_DOCUMENTO"), QStringLiteral("Prefixo Documento"),
                         QStringLiteral("PREFIXO_DOCUMENTO")),
                   {QStringLiteral("SpE_DiaVencimento"), QStringLiteral("Dia Vencimento"),
                    QStringLiteral("DIAS_VENCIMENTO"), ui::FieldKind::SpinEdit, {}, {}, {}, 60},
                   marca(QStringLiteral("VENCIMENTO_PROXIMO_MES"), QStringLiteral("Vencimento no Próximo Mês"),
                         QStringLiteral("VENCIMENTO_PROXIMO_MES"))});

    // The stretch takes up the spare height and keeps the fields at the top. It has to come last,
    // since anything added to a page later would land below it. The cast is unchecked, so a page
    // may join this list only if its layout really is a QVBoxLayout. The entries must also share
    // the exact type QWidget*, or the braced list will not compile.
    for (QWidget* pagina : {TabSheet6, entrada, devolucao, DespesasAcessorias, AnimaisMortos, TabBonificacao,
                            tabFechamentoFrete, TabS_Ressarcimento})
        static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

}  // namespace orbex::compra_gado
