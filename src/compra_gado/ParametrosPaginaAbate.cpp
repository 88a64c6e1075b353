// Tab "Abate" of the parameter editor except traceability: scale and carcass weighing
// ("Geral"), the slaughter schedule ("Escala"), stock movement types ("Estoque") and the
// bulletin model ("Boletim de Abate"). The company grids go into pnlGradeTaraGrupoEspecie,
// pnlGradeUsuarioPesagem and pnlGradeProdutoCupim.
#include "ParametrosAbate.h"
#include "ParametrosControles.h"
#include "ParametrosSaidasCampos.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"

#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

using namespace controles;
using ui::FieldKind;
using ui::FieldRow;

// The search offers active layouts only. It returns the code first and the description second, the
// column order the layout field below relies on for its default column.
const QString kLayoutsAtivos = QStringLiteral(
    "SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_VEN.LAYOUT_EXP WHERE ATIVO = 1");

// A stock movement type of operation 'E' (entry) or 'S' (exit).
CampoCodificado movimentacao(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                             const QString& descricao, char operacao)
{
    // The operation letter becomes part of the SQL text in two places below; the calls in this
    // file pass the literals 'E' and 'S'.
    const QString op = QString(QChar::fromLatin1(operacao));
    // The record column and the description column vary by field, while the table, its description
    // and its key are the same for every movement type. With 'E' the search ends in WHERE
    // M.OPERACAO = 'E', so it lists entries only.
    CampoCodificado c = codificado(
        edit, coluna, botao, rotulo, descricao,
        QStringLiteral("SELECT M.CODIGO_TIPO_MOVIMENTACAO \"Código\", M.DESCRICAO \"Movimentação\" FROM "
                       "ORBEX_MAT.TIPO_MOVIMENTACAO M WHERE M.OPERACAO = '%1'")
            .arg(op),
        QStringLiteral("ORBEX_MAT.TIPO_MOVIMENTACAO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"));
    // The same limit is given a second time, without the alias M, because the table is handed to
    // codificado by its bare name. The two must stay in step, or the field would work with two
    // different sets of types.
    c.condicao = QStringLiteral("OPERACAO = '%1'").arg(op);
    c.operador = OperadorPesquisa::Contendo;
    // Columns count from one here: the search returns two, and the second is the description.
    c.colunaPadrao = 2;
    return c;
}

FieldRow caixaLista(const QString& nome, const QString& rotulo, const QString& coluna, db::DataSource* lista)
{
    // The row is filled by position, and the two empty braces hold the places of the item lists
    // that a lookup does not use. The list's statement must return columns named CODIGO and
    // DESCRICAO.
    return {nome, rotulo, coluna, FieldKind::LookupComboBox, {}, {},
            ui::Lookup{lista, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, 220};
}

}  // namespace

// Builds the pages from top to bottom: each container is created first, then the fields bound to
// the record, then the empty frames for the company grids. ligaInclusoes looks up some of these
// frames by name, so it can only run after this method.
void TF_ParametrosCompraGadoDetalhe::criaPaginasAbate()
{
    // Without Lista the controls are still built, with a null data source, so the layout and the
    // names that later code looks up exist either way.
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    // The three code lists are created before any page because the combo boxes below receive their
    // data sources as arguments.
    db::DataSource* quandoImprimir = lista(this, QStringLiteral("qryQuandoImprimir"), SQL_QuandoImprimir);
    db::DataSource* tipoLote = lista(this, QStringLiteral("Q_TipoLote"), SQL_TipoLote);
    db::DataSource* formaEscala = lista(this, QStringLiteral("Q_FormaEscala"), SQL_FormaEscala);

    // "Geral", upper part: scale, weighing and the carcass label without traceability.
    new QVBoxLayout(pnlTopGeral);
    // Constructing the layout on the frame installs it, so layout() is already valid here. The
    // frame must arrive without a layout, since Qt does not replace an existing one this way.
    pnlTopGeral->layout()->setContentsMargins(0, 0, 0, 0);
    // Each entry gives the control's object name, its caption and the column it edits. The object
    // names are part of the contract: exige finds controls by them, so a rename here has to be
    // carried to every lookup.
    ui::addFields(pnlTopGeral, fonte,
                  {texto(QStringLiteral("edtBalanca"), QStringLiteral("Balança"), QStringLiteral("BALANCA"), 120),
                   marca(QStringLiteral("chkExibirMediaPesagemCarcaca"), QStringLiteral("Exibir Médias na Pesagem Carcaça"),
                         QStringLiteral("EXIBIR_MEDIA_PESAGEM_CARCACA")),
                   marca(QStringLiteral("chkGravaDadosPorta"), QStringLiteral("Grava Dados na Porta Serial"),
                         QStringLiteral("GRAVA_DADOS_PORTA")),
                   marca(QStringLiteral("chkImprimeRomaneioFinal"),
                         QStringLiteral("Imprime o Romaneio Somente no Final do Lote"),
                         QStringLiteral("IMPRIME_ROMANEIO_FINAL")),
                   marca(QStringLiteral("chkAguardaEstabilizacao"), QStringLiteral("Aguarda Estabilização"),
                         QStringLiteral("AGUARDA_ESTABILIZACAO")),
                   marca(QStringLiteral("chkLeituraEtiquetaPesagemAbate"),
                         QStringLiteral("Leitura Etiqueta Pesagem Animais"),
                         QStringLiteral("LEITURA_ETIQUETA_PESAGEM_ABATE")),
                   marca(QStringLiteral("chkValidarEspecieNegociadaOc"),
                         QStringLiteral("Validar Espécies Negociadas no Encerramento"),
                         QStringLiteral("VALIDAR_ESPECIE_NEGOCIADA_OC")),
                   marca(QStringLiteral("chkAbateGeneroNaoNegociado"),
                         QStringLiteral("Permitir Recebimento/Abate de \"Generos\" não negociados na Ordem de Compra"),
                         QStringLiteral("ABATE_GENERO_NAO_NEGOCIADO"))},
                  2);
    QGroupBox* etiqueta = ui::addGroup(pnlTopGeral, QStringLiteral("gbEtiquetaCarcaca"), QString());
    // These settings apply to the carcass label alone. The port combo takes its choices from the
    // fixed list kPortas, while cmbQuandoImprimir reads them from the query created at the top.
    // ControlesHabilitacoes also holds a member called cmbQuandoImprimir.
    ui::addFields(etiqueta, fonte,
                  {marca(QStringLiteral("DBCheckBox27"),
                         QStringLiteral("Imprime Etiqueta Carcaça sem \"Controle de Rastreabilidade\""),
                         QStringLiteral("ETQ_ABATE_SEM_RASTREABILIDADE")),
                   {QStringLiteral("DBComboBox8"), QStringLiteral("Porta"), QStringLiteral("PORTA_IMPRESSAO_ETQ_ABATE"),
                    FieldKind::ComboBox, kPortas, {}, {}, 100},
                   caixaLista(QStringLiteral("cmbQuandoImprimir"), QStringLiteral("Quando Imprimir"),
                              QStringLiteral("QUANDO_IMP_ETQ_CARCACA_ABATE"), quandoImprimir)});
    // The code is kept in ID_LAYOUT_ETQ_ABATE and its text shown through DESCRICAO_LAYOUT_ABATE.
    // The last three arguments name the table, the description and the key that turn one into the
    // other.
    CampoCodificado layout = codificado(
        QStringLiteral("dbLayoutAbate"), QStringLiteral("ID_LAYOUT_ETQ_ABATE"), QStringLiteral("btnLayoutAbate"),
        QStringLiteral("Layout"), QStringLiteral("DESCRICAO_LAYOUT_ABATE"), kLayoutsAtivos,
        QStringLiteral("ORBEX_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_LAYOUT_EXP"));
    layout.operador = OperadorPesquisa::Contendo;
    layout.colunaPadrao = 2;
    // This is the one coded field on these pages that is given its own check,
    // SaiLayoutEtiquetaAbate.
    layout.valida = SaiLayoutEtiquetaAbate;
    // The braced list takes a copy of layout, so every setting has to be made before this line; a
    // later change to the variable would not reach the field.
    campos_->adiciona(etiqueta, fonte, {layout});
    // The packing list has its own port column and its own list of ports, kPortasRomaneio, so it
    // can print somewhere other than the carcass label.
    ui::addFields(ui::addGroup(pnlTopGeral, QStringLiteral("gbRomaneio"), QStringLiteral("Romaneio")), fonte,
                  {{QStringLiteral("DBComboBoxRomaneio"), QStringLiteral("Porta"),
                    QStringLiteral("PORTA_IMPRESSAO_ROMANEIO_ABATE"), FieldKind::ComboBox, kPortasRomaneio, {}, {}, 100}});

    // "Geral", lower part: summaries, the classifying pistol, tares, permissions and hump removal.
    QFrame* inferior = painel(Geral, QStringLiteral("pnlBottomGeral"));
    // Each summary has its own column, so any combination of the five can be switched on.
    // ControlesHabilitacoes has a member named after this group, so the rules can act on the group
    // as a whole instead of on each box.
    ui::addFields(ui::addGroup(inferior, QStringLiteral("gbModoExibirResumos"),
                               QStringLiteral("Modo de Exibir Resumos da Pesagem Abate")),
                  fonte,
                  {marca(QStringLiteral("chkResumoDestino"), QStringLiteral("Destino"),
                         QStringLiteral("EXIBIR_RESUMO_ABATE_DESTINO")),
                   marca(QStringLiteral("chkResumoSexo"), QStringLiteral("Sexo"), QStringLiteral("EXIBIR_RESUMO_ABATE_SEXO")),
                   marca(QStringLiteral("chkResumoPeso"), QStringLiteral("Faixa Peso"),
                         QStringLiteral("EXIBIR_RESUMO_ABATE_PESO")),
                   marca(QStringLiteral("chkResumoEspecie"), QStringLiteral("Espécie"),
                         QStringLiteral("EXIBIR_RESUMO_ABATE_ESPECIE")),
                   marca(QStringLiteral("chkResumoClassificacao"), QStringLiteral("Classificação"),
                         QStringLiteral("EXIBIR_RESUMO_ABATE_CLASSIF"))},
                  5);
    // This box sits directly in the lower frame, outside the summary group, so a rule that acts on
    // gbModoExibirResumos leaves it alone.
    ui::addFields(inferior, fonte,
                  {marca(QStringLiteral("chkUtilizaPistolaClassificadora"),
                         QStringLiteral("Utiliza Pistola Serial para Tipificação de Carcaças"),
                         QStringLiteral("UTILIZA_PISTOLA_CLASSIFICADORA"))});
    // The tares, the permissions and the hump products share this inner set of tabs, each on a
    // page with its own frame for a company grid.
    QTabWidget* abasGeral = paginas(inferior, QStringLiteral("pgcGeralAbate"));
    QWidget* tara = ui::addPage(abasGeral, QStringLiteral("tsTaraPesagem"), QStringLiteral("Tara Pesagem"));
    // These two tares are single values in the record. The variation by species group has many
    // rows, so it gets a grid in the frame below instead of fields.
    ui::addFields(tara, fonte,
                  {texto(QStringLiteral("edtTaraPesagemCarcaca"), QStringLiteral("Tara Pesagem Carcaça"),
                         QStringLiteral("TARA_PESAGEM_CARCACA"), 90),
                   texto(QStringLiteral("edtTaraPesagemFeto"), QStringLiteral("Tara Pesagem Feto"),
                         QStringLiteral("TARA_PESAGEM_FETO"), 90)},
                  2);
    painel(ui::addGroup(tara, QStringLiteral("gbVariacaoGrupoEspecie"), QStringLiteral("Variação por Grupo Espécie")),
           QStringLiteral("pnlGradeTaraGrupoEspecie"));
    QWidget* permissao = ui::addPage(abasGeral, QStringLiteral("tsPermissaoAlteracaoPesagem"),
                                     QStringLiteral("Permissão Alteração Pesagem"));
    // Only the empty frame is made here. ligaInclusoes later fetches it by name and inserts its
    // button bar at the top of the frame's layout, so both the name and the vertical layout are
    // needed.
    painel(ui::addGroup(permissao, QStringLiteral("gbUsuariosPesagem"),
                        QStringLiteral("Usuários com Permissões para Alterações nas Pesagens do Abate")),
           QStringLiteral("pnlGradeUsuarioPesagem"));
    QWidget* cupim = ui::addPage(abasGeral, QStringLiteral("tsRemocaoCupim"), QStringLiteral("Remoção Cupim"));
    // Captions and stored values are paired by position: the first choice, before the scale,
    // stores "A" and the second, after it, stores "P". Both lists must keep the same length and
    // order, or existing records would show the wrong choice.
    ui::addFields(cupim, fonte,
                  {escolha(QStringLiteral("rgRemocaoCupim"), QString(), QStringLiteral("REMOCAO_CUPIM"),
                           {QStringLiteral("Remoção Cupim antes da Balança Abate"),
                            QStringLiteral("Remoção Cupim após Balança Abate")},
                           {"A", "P"})});
    // The choice above belongs to the record being edited, but the products in this frame are
    // marked for every company through AtualizaProdutoCupim.
    painel(ui::addGroup(cupim, QStringLiteral("gbProdutosCupim"), QStringLiteral("Produtos Cupim")),
           QStringLiteral("pnlGradeProdutoCupim"));

    // "Escala".
    ui::addFields(tbEscala, fonte,
                  {marca(QStringLiteral("chkFechamentoEscalaAbate"), QStringLiteral("Utiliza Fechamento"),
                         QStringLiteral("FECHAMENTO_ESCALA_ABATE")),
                   {QStringLiteral("edtQuantidadeCabecaAbateHora"), QStringLiteral("Quantidade Cabeças Abatidas por Hs"),
                    QStringLiteral("QUANTIDADE_CABECA_ABATE_HORA"), FieldKind::SpinEdit, {}, {}, {}, 90},
                   texto(QStringLiteral("edtHoraInicioAbate"), QStringLiteral("Hora Início Abate no Dia"),
                         QStringLiteral("HORA_INICIO_ABATE"), 90),
                   texto(QStringLiteral("edtLimiteHorasInicioAbate"), QStringLiteral("Limite Horas para Início do Abate"),
                         QStringLiteral("LIMITE_HORAS_INICIO_ABATE"), 90),
                   marca(QStringLiteral("chkIncluirRastreadoMesmoLote"),
                         QStringLiteral("Incluir Animais Rastreados e Não Rastreados no mesmo Lote"),
                         QStringLiteral("INCLUIR_RASTREADO_MESMO_LOTE")),
                   texto(QStringLiteral("edtLocalRecebimentoAnimais"), QStringLiteral("Local Recebimento de Animais"),
                         QStringLiteral("LOCAL_RECEBIMENTO_ANIMAIS"))});
    // The inner tabs are added to the same page as the fields above, so those general schedule
    // settings stay visible whichever inner tab is open.
    QTabWidget* abasEscala = paginas(tbEscala, QStringLiteral("pgcEscala"));
    QWidget* impressao = ui::addPage(abasEscala, QStringLiteral("tsImpressaoEscala"), QStringLiteral("Impressão"));
    // Both boxes are plain columns of the record. The company identification below is different:
    // only part of what the user sees there is stored.
    ui::addFields(impressao, fonte,
                  {marca(QStringLiteral("chkImprimeSomenteLoteIntegral"),
                         QStringLiteral("Imprimir somente lotes com Recebimento Integral"),
                         QStringLiteral("IMPRIME_SOMENTE_LOTE_INTEGRAL")),
                   marca(QStringLiteral("chkImprimeProcedencia"), QStringLiteral("Imprimir Procedência"),
                         QStringLiteral("IMPRIME_PROCEDENCIA"))});
    // The identification choice is not stored: "Outra" shows the free text, "Razão Social" empties it.
    QGroupBox* identificacao = ui::addGroup(impressao, QStringLiteral("gbIdentificacaoEmpresaEscala"), QString());
    // Sharing one parent makes Qt treat the two buttons as exclusive, so no button group is
    // needed. Neither is checked here and neither has a column; the state has to be set when a
    // record is shown, which is why ControlesHabilitacoes holds both.
    auto* razao = new QRadioButton(QStringLiteral("Razão Social"), identificacao);
    razao->setObjectName(QStringLiteral("rb_razao_social"));
    auto* outra = new QRadioButton(QStringLiteral("Outra"), identificacao);
    outra->setObjectName(QStringLiteral("rb_outra"));
    identificacao->layout()->addWidget(razao);
    identificacao->layout()->addWidget(outra);
    // Of this group only the text is stored, in IDENTIFICACAO_EMPRESA_ESCALA. It has no caption of
    // its own because the buttons above already say what it is.
    ui::addFields(identificacao, fonte,
                  {texto(QStringLiteral("DBEdit27"), QString(), QStringLiteral("IDENTIFICACAO_EMPRESA_ESCALA"))});
    QWidget* loteAbate = ui::addPage(abasEscala, QStringLiteral("tsLoteAbate"), QStringLiteral("Lote Abate"));
    // The two combos take their choices from the queries Q_TipoLote and Q_FormaEscala created at
    // the top, and the record receives the code, not the description.
    ui::addFields(loteAbate, fonte,
                  {caixaLista(QStringLiteral("cmbTipoLote"), QStringLiteral("Tipo Lote"), QStringLiteral("TIPO_LOTE_ABATE"),
                              tipoLote),
                   caixaLista(QStringLiteral("cmbFormaEscala"), QStringLiteral("Forma Escala de Abate"),
                              QStringLiteral("FORMA_ESCALA_ABATE"), formaEscala),
                   marca(QStringLiteral("dbcbLoteAbateReservaPecuarista"),
                         QStringLiteral("Lotes de Abate reservados por Pecuarista"),
                         QStringLiteral("LOTE_ABATE_RESERVA_PECUARISTA"))});
    // The box is fetched by name right after addFields has created it; any earlier and there would
    // be nothing to find. The member then gives the class's other methods direct access to it.
    dbcbLoteAbateReservaPecuarista = exige<ui::DBCheckBox>(QStringLiteral("dbcbLoteAbateReservaPecuarista"));

    // "Estoque".
    QGroupBox* tipos = ui::addGroup(Estoque, QStringLiteral("gbTiposMovimentacao"), QStringLiteral("Tipos de Movimentação"));
    // This field is built in a variable of its own because it needs one more setting before it is
    // handed over; its three neighbours are created directly in the list.
    CampoCodificado entradaAbate =
        movimentacao(QStringLiteral("edtTipoMovimentacao"), QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"),
                     QStringLiteral("b_tipo_movimentacao"), QStringLiteral("Entrada Abate"),
                     QStringLiteral("DESCRICAO_TIPO_MOVIMENTACAO"), 'E');
    // Set on this field alone. Like the layout field's settings, it must precede the call to
    // adiciona, which receives a copy.
    entradaAbate.f3SoHabilitado = true;
    // The letter must match the direction of the stock movement: the two entries use 'E', while
    // the exit and the return use 'S', since returned raw material leaves the stock. A wrong
    // letter would offer movement types of the opposite direction.
    campos_->adiciona(tipos, fonte,
                      {entradaAbate,
                       movimentacao(QStringLiteral("edtTipoMovimentacaoEntrada"), QStringLiteral("TIPO_MOVIMENTACAO_ENTRADA"),
                                    QStringLiteral("btnTipoMovimentacaoEntrada"), QStringLiteral("Entrada Matéria Prima"),
                                    QStringLiteral("DESCRICAO_TIPO_MOV_ENTRADA"), 'E'),
                       movimentacao(QStringLiteral("edtTipoMovimentacaoSaida"), QStringLiteral("TIPO_MOVIMENTACAO_SAIDA"),
                                    QStringLiteral("b_TipoMovimentacaoSaida"), QStringLiteral("Saída Matéria Prima"),
                                    QStringLiteral("DESCRICAO_TIPO_MOV_SAIDA"), 'S'),
                       movimentacao(QStringLiteral("dbedtMovSaidaDevolucao"), QStringLiteral("TIPO_MOV_DEVOLUCAO"),
                                    QStringLiteral("b_motDev"), QStringLiteral("Devolução Matéria Prima"),
                                    QStringLiteral("DESC_MOV_DEV_SAIDA"), 'S')});
    // Reclassifying takes a pair of types, one entry and one exit, each with its own column. They
    // are separate from the slaughter types above, so changing one set does not touch the other.
    campos_->adiciona(ui::addGroup(Estoque, QStringLiteral("gbReclassificacao"),
                                   QStringLiteral("Reclassificação Matéria Prima do Abate")),
                      fonte,
                      {movimentacao(QStringLiteral("DBEntClass"), QStringLiteral("TIPO_MOVIMENTACAO_CLASS_ENT"),
                                    QStringLiteral("b_classent"), QStringLiteral("Entrada"),
                                    QStringLiteral("DESC_MOV_CL_ENT"), 'E'),
                       movimentacao(QStringLiteral("DBSaiClass"), QStringLiteral("TIPO_MOVIMENTACAO_CLASS_SAI"),
                                    QStringLiteral("b_classsaid"), QStringLiteral("Saída"),
                                    QStringLiteral("DESC_MOV_CL_SAI"), 'S')});
    // This field goes straight onto the page, outside both groups. ControlesHabilitacoes has a
    // member of the same name among the controls of the show step, so the name must be kept.
    ui::addFields(Estoque, fonte,
                  {texto(QStringLiteral("edtRendimentoPadraoCarcaca"), QStringLiteral("Rendimento Padrão Carcaça"),
                         QStringLiteral("RENDIMENTO_PADRAO_CARCACA"), 90)});

    // "Boletim de Abate".
    ui::addFields(tabBoletim, fonte,
                  {escolha(QStringLiteral("rgPortariaBoletimAbate"), QStringLiteral("Modelo"),
                           QStringLiteral("PORTARIA_BOLETIM_ABATE"), {"A", "B"}, {"0", "1"}),
                   texto(QStringLiteral("edtBoletimPortariaCat"), QStringLiteral("Portaria CAT"),
                         QStringLiteral("BOLETIM_ABATE_PORTARIA_CAT"), 90),
                   texto(QStringLiteral("edtBoletimPortariaCatAno"), QStringLiteral("/"),
                         QStringLiteral("BOLETIM_ABATE_PORTARIA_CAT_ANO"), 60)});

    // The stretch takes up the spare height so that the fields stay together at the top. It has to
    // come last: anything added to these pages afterwards would land below the gap. The cast on
    // inferior is needed because a braced list in a range loop must have a single element type,
    // and inferior is a QFrame pointer. Each page must have a QVBoxLayout, as that cast is
    // unchecked.
    for (QWidget* pagina : {static_cast<QWidget*>(inferior), tara, permissao, cupim, tbEscala, impressao, loteAbate,
                            Estoque, tabBoletim})
        static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

}  // namespace orbex::compra_gado
