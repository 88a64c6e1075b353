// The header and the general pages of the parameter editor ("Geral", "Adiantamento",
// "Observações Nota Entrada"), the Danfe texts of the Funrural page and the company rows
// kept beside the record on those pages.
#include "ParametrosControles.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "db/Field.h"
#include "ui/DBCheckBox.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"
#include "ui/DBText.h"
#include "ui/FieldTable.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

using controles::codificado;
using ui::FieldKind;
using ui::FieldRow;

// PERMISSAO_EMPRESA is asked row by row, so the company search offers only companies for which it
// answers 1.
const QString kEmpresas = QStringLiteral(
    "SELECT EMPRESA.CODIGO_EMPRESA \"Código\", EMPRESA.RAZAO_SOCIAL \"Razão Social\" FROM ORBEX_FIS.EMPRESA "
    "WHERE ORBEX.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1");
const QString kNaturezas = QStringLiteral(
    "SELECT CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" FROM ORBEX_MAT.NATUREZA_OPERACAO");
// Cost objects with ATIVO other than 1 stay out of the search, while the naturezas above are
// offered without any condition.
const QString kObjetosCusto = QStringLiteral(
    "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_GER.OBJETO_CUSTO WHERE ATIVO = 1");

// The rows belong to one company, so codigo_empresa has to be bound before the query is opened,
// and another company needs a new bind and a new opening. The weighing flag is read under the same
// name that the update below uses as its parameter.
const QStringList kLinhaProducao = {QStringLiteral(
    "select id_linha_producao, descricao, pesagem_item_recebimento from orbex_pcp.linha_producao l where "
    "codigo_empresa = :codigo_empresa order by id_linha_producao")};
// Only the weighing flag is written. The row is found by the OLD_ form of its key, and the id is
// made read-only after opening, so an edit cannot move the update to another production line.
const QStringList kGravaLinhaProducao = {QStringLiteral(
    "update orbex_pcp.linha_producao set pesagem_item_recebimento = :pesagem_item_recebimento where "
    "ID_LINHA_PRODUCAO = :OLD_ID_LINHA_PRODUCAO")};
// NVL turns a null flag into 0, so a state that was never configured shows as unchecked instead of
// undefined. The alias keeps the plain column name, which the grid column and the update parameter
// both rely on. There is no company condition: the list is the same whichever company is being
// edited.
const QStringList kImprimeGta = {QStringLiteral(
    "select E.UF, E.NOME, NVL(E.IMPRIME_GTA_NOTA,0) IMPRIME_GTA_NOTA from ORBEX_MAT.ESTADO E ORDER BY E.UF")};
// The key here is the state itself, so one ticked cell changes one ESTADO row, and the change
// counts for the state as a whole, not for the company on screen.
const QStringList kGravaImprimeGta = {
    QStringLiteral("update ORBEX_MAT.ESTADO set IMPRIME_GTA_NOTA = :IMPRIME_GTA_NOTA where UF = :OLD_UF")};

}  // namespace

// An account field: the account search of the editor's chart of accounts and its description.
CampoCodificado TF_ParametrosCompraGadoDetalhe::campoConta(const QString& edit, const QString& coluna,
                                                          const QString& botao, const QString& rotulo,
                                                          const QString& nomeRotulo, const QString& descricao)
{
    // The empty argument stands where other fields pass a fixed search text; an account field gets
    // its text from montaPesquisa instead. The last three arguments still name the table, the
    // description column and the key used to describe a code.
    CampoCodificado c = codificado(edit, coluna, botao, rotulo, descricao, {}, QStringLiteral("ORBEX_GER.EMPENHO"),
                                   QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"));
    // The choice of chart is made each time the function runs, not when the field is built, so a
    // later change in what UsaPlanoContasUnificado returns is followed. The capture of this means
    // the field must not be used after the form is gone.
    c.montaPesquisa = [this] { return SqlContas(UsaPlanoContasUnificado()); };
    // The label gets a name so that the page methods can fetch it afterwards, as they do with
    // Label12, Label14 and Label27.
    c.nomeRotulo = nomeRotulo;
    return c;
}

namespace {

// Rows of a company table written as soon as each row is posted.
void gravaAoPostar(db::Query* q)
{
    // With cached updates a post alone would only keep the change in memory. The handler therefore
    // sends it through the query's update object at once and then closes the cached batch, in that
    // order. These rows do not wait for the main record to be saved, so a query given to this
    // function needs its update object set before the first post.
    q->setCachedUpdates(true);
    q->afterPost = [](db::Query& self) {
        self.applyUpdates();
        self.commitUpdates();
    };
}

// A memo that takes at most `maximo` characters (the rest of a paste is dropped).
void limitaTexto(ui::DBMemo* memo, int maximo)
{
    // Passing the memo as context object ends the connection together with the memo. Removing text
    // below fires textChanged again, but by then the length is within the limit, so the nested
    // call returns at the first test and there is no endless loop.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        // A QTextDocument counts its final paragraph separator as a character, hence the minus
        // one. With maximo 500, a text of exactly 500 characters reports 501, gives 500 and is
        // left alone.
        if (memo->document()->characterCount() - 1 <= maximo) return;
        QTextCursor cursor(memo->document());
        // The anchor is put after the first `maximo` characters and the selection runs to the end
        // of the document. With a limit of 500 and 503 characters, positions 500 to 503 are
        // selected and three characters go. The cut is made at the end of the text wherever the
        // insertion happened, so typing in the middle of a full memo pushes out its last
        // character.
        cursor.setPosition(maximo);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // The cursor used for the cut is separate from the one the user sees, so the visible one
        // is moved explicitly.
        memo->moveCursor(QTextCursor::End);
    });
}

// The parent must already have a layout, because it is used without a test to place the frame. The
// frame belongs to the parent and brings its own vertical layout, so fields can be added to it
// directly.
QFrame* painel(QWidget* parent, const QString& nome)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(nome);
    new QVBoxLayout(frame);
    // Without margins, fields inside the frame line up with those placed straight in the parent.
    frame->layout()->setContentsMargins(0, 0, 0, 0);
    parent->layout()->addWidget(frame);
    return frame;
}

}  // namespace

// Builds the two side queries and their data sources without opening them. It has to run before
// criaPaginaGeral and criaPaginaObservacoes, since those hand DS_LinhaProducao and DS_Imprime_GTA
// to their grids as they are built.
void TF_ParametrosCompraGadoDetalhe::criaSubConsultas()
{
    Q_LinhaProducao = new db::Query(this);
    Q_LinhaProducao->setObjectName(QStringLiteral("Q_LinhaProducao"));
    Q_LinhaProducao->setSql(kLinhaProducao);
    // Only the modify statement is filled in: these grids change a flag on existing rows and have
    // no statement for inserting or deleting one.
    UPD_LinhaProducao.modifySql = kGravaLinhaProducao;
    Q_LinhaProducao->setUpdateObject(&UPD_LinhaProducao);
    gravaAoPostar(Q_LinhaProducao);
    // The fields are reached through the opened query, so the restriction is set again after each
    // opening. It leaves PESAGEM_ITEM_RECEBIMENTO as the one column of the select that can be
    // edited.
    Q_LinhaProducao->afterOpen = [](db::Query& q) {
        q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).setReadOnly(true);
        q.fieldByName(QStringLiteral("DESCRICAO")).setReadOnly(true);
    };
    DS_LinhaProducao = new db::DataSource(this);
    DS_LinhaProducao->setDataSet(Q_LinhaProducao);

    Q_Imprime_GTA = new db::Query(this);
    Q_Imprime_GTA->setObjectName(QStringLiteral("Q_Imprime_GTA"));
    Q_Imprime_GTA->setSql(kImprimeGta);
    UPD_Imprime_GTA.modifySql = kGravaImprimeGta;
    Q_Imprime_GTA->setUpdateObject(&UPD_Imprime_GTA);
    gravaAoPostar(Q_Imprime_GTA);
    // State code and name are reference data here, and UF is also the key of the update; only the
    // print flag stays open to change.
    Q_Imprime_GTA->afterOpen = [](db::Query& q) {
        q.fieldByName(QStringLiteral("UF")).setReadOnly(true);
        q.fieldByName(QStringLiteral("NOME")).setReadOnly(true);
    };
    DS_Imprime_GTA = new db::DataSource(this);
    DS_Imprime_GTA->setDataSet(Q_Imprime_GTA);
}

// Builds the strip above the pages, with the company field that decides which company's rows the
// grids show. Widgets are created by campos_ and then fetched back by name into the members.
void TF_ParametrosCompraGadoDetalhe::criaCabecalho()
{
    Panel1 = new QFrame(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    new QVBoxLayout(Panel1);
    bodyLayout()->addWidget(Panel1);
    CampoCodificado empresa = codificado(
        QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("b_empresa"),
        QStringLiteral("Empresa"), QStringLiteral("RAZAO_SOCIAL"), kEmpresas, QStringLiteral("ORBEX_FIS.EMPRESA"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"));
    empresa.nomeDescricao = QStringLiteral("DBText1");
    empresa.focaCampo = false;
    empresa.vazioNaoBusca = true;
    // A new record's company may still change, also after a refused first save: its grids
    // follow it.
    empresa.aposSair = [this] {
        // registro() may give null, so it is tested before the row is looked at. On a row that is
        // already stored, leaving the field does not reopen the grids.
        db::Query* r = registro();
        if (r && r->currentRowIsNew()) abreGradesEmpresa();
    };
    // The form can be built without a list; the fields then get a null data source instead of
    // dereferencing a missing Lista. The page methods below repeat this test for the same reason.
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    campos_->adiciona(Panel1, fonte, {empresa});
    // Both lookups come after adiciona, which creates the widgets. The description is also asked
    // for by the name of its edit, DBEdit1, and not by its own name DBText1.
    DBEdit1 = campos_->editDe(QStringLiteral("DBEdit1"));
    DBText1 = campos_->descricaoDe(QStringLiteral("DBEdit1"));
}

// Fills the general page from top to bottom, so the order of the blocks is the order on screen.
// Most controls edit the main record through `fonte`; the production line grid is the exception
// and works on its own query.
void TF_ParametrosCompraGadoDetalhe::criaPaginaGeral()
{
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;

    QGroupBox* transferencia = ui::addGroup(TabSheet2, QStringLiteral("gbTransferencia"), QStringLiteral(" Transferência "));
    CampoCodificado especie = codificado(
        QStringLiteral("DBEdit13"), QStringLiteral("CODIGO_ESPECIE_TRANSF"), QStringLiteral("SpeedButton12"),
        QStringLiteral("Espécie Título"), QStringLiteral("DESCRICAO_ESPECIE_TRANSF"),
        QStringLiteral("SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_FIN.ESPECIE_TITULO"),
        QStringLiteral("ORBEX_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"));
    // The typed code goes to CODIGO_ESPECIE_TRANSF, while this pair ties the table's sequential
    // key to ESPECIE_TRANSFERENCIA. The record holds both, so a change to one without the other
    // would leave them pointing at different titles.
    especie.preenche << qMakePair(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("ESPECIE_TRANSFERENCIA"));
    campos_->adiciona(transferencia, fonte,
                      {campoConta(QStringLiteral("DBEdit12"), QStringLiteral("EMPENHO_TRANSFERENCIA"),
                             QStringLiteral("SpeedButton11"), QStringLiteral("Empenho"), QStringLiteral("Label12"),
                             QStringLiteral("DESCRICAO_EMPENHO_TRANSF")),
                       especie,
                       codificado(QStringLiteral("DBEdit15"), QStringLiteral("NATUREZA_TRANSF_FORA_UF"),
                                  QStringLiteral("SpeedButton2"), QStringLiteral("Natureza Fora Estado"),
                                  QStringLiteral("TRANSF_FORA_ESTADO"), kNaturezas,
                                  QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                                  QStringLiteral("CODIGO_NATUREZA_OPERACAO"))});
    // adiciona created this label under the name given to campoConta above, so the fetch must
    // follow it and the two names must stay equal.
    Label12 = exige<QLabel>(QStringLiteral("Label12"));

    QGroupBox* recebimento = ui::addGroup(TabSheet2, QStringLiteral("gbRecebimento"), QStringLiteral(" Recebimento "));
    Panel9 = painel(recebimento, QStringLiteral("Panel9"));
    // The two searches are independent: the text for the property has no condition on the
    // pecuarista chosen in the field before it.
    campos_->adiciona(
        Panel9, fonte,
        {codificado(QStringLiteral("DBEdit39"), QStringLiteral("PECUARISTA_ORDEM_RECEBIMENTO"),
                    QStringLiteral("SpeedButton22"), QStringLiteral("Pecuarista"), QStringLiteral("NOME_PECUARISTA"),
                    QStringLiteral("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\" FROM ORBEX_VEN.ENTIDADE"),
                    QStringLiteral("ORBEX_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE")),
         codificado(QStringLiteral("DBEdit40"), QStringLiteral("PROPRIEDADE_ORDEM_RECEBIMENTO"),
                    QStringLiteral("SpeedButton23"), QStringLiteral("Propriedade Rural"),
                    QStringLiteral("DESCRICAO_PROPRIEDADE"),
                    QStringLiteral("SELECT ID_PROPRIEDADE_RURAL \"Código\", DESCRICAO \"Descrição\" FROM "
                                   "ORBEX_PEC.PROPRIEDADE_RURAL"),
                    QStringLiteral("ORBEX_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("ID_PROPRIEDADE_RURAL"))});
    auto* pesagem = new QLabel(QStringLiteral("Efetuar Pesagem de Animais"), recebimento);
    pesagem->setObjectName(QStringLiteral("lblPesagemAnimais"));
    recebimento->layout()->addWidget(pesagem);
    // Ticks in this grid are written to linha_producao as each row is posted, unlike the check
    // boxes right below, which belong to the parameter record and follow its save.
    DBGridLinhaProducao = new ui::DBGrid(recebimento);
    DBGridLinhaProducao->setObjectName(QStringLiteral("DBGridLinhaProducao"));
    DBGridLinhaProducao->setDataSource(DS_LinhaProducao);
    DBGridLinhaProducao->setColumns({{QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("Código"), 60},
                                     {QStringLiteral("DESCRICAO"), QStringLiteral("Linha de Produção"), 260},
                                     {QStringLiteral("PESAGEM_ITEM_RECEBIMENTO"), QStringLiteral("Pesar Recebimento"), 110,
                                      Qt::AlignCenter, true, true}});
    // The cap keeps a company with many production lines from pushing the check boxes down;
    // further rows scroll inside the grid.
    DBGridLinhaProducao->setMaximumHeight(110);
    recebimento->layout()->addWidget(DBGridLinhaProducao);
    // In each check box entry the last pair holds the stored values, first for checked and then
    // for unchecked, so a tick writes "1" and clearing it writes "0".
    ui::addFields(recebimento, fonte,
                  {{QStringLiteral("chkPesagemRecebimento"), QStringLiteral("Utiliza Folder Pesagem Gado no Recebimento"),
                    QStringLiteral("PESAGEM_RECEBIMENTO"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkItensCompraAutomatico"), QStringLiteral("Inserir Automaticamente Ítens Comprados"),
                    QStringLiteral("ITENS_COMPRA_AUTOMATICO"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkObrigatorioFecharRecGado"),
                    QStringLiteral("Obrigatório Fechamento Recebimento Gado"), QStringLiteral("OBRIGATORIO_FECHAR_REC_GADO"),
                    FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkValidaOcMesmoCurral"),
                    QStringLiteral("Ativar Controle de Currais (Não permitir mais de uma OC dentro do mesmo curral)"),
                    QStringLiteral("VALIDA_OC_MESMO_CURRAL"), FieldKind::CheckBox, {}, {"1", "0"}}},
                  2);

    ui::addFields(TabSheet2, fonte,
                  {{QStringLiteral("DBEditDiasLimiteAbate"), QStringLiteral("Dias Limite de Abate"),
                    QStringLiteral("DIAS_LIMITE_ABATE"), FieldKind::Edit, {}, {}, {}, 80},
                   {QStringLiteral("DBEditFuncao"), QStringLiteral("Função"), QStringLiteral("FUNCAO")},
                   {QStringLiteral("chkImprimeImpostoLivros"), QStringLiteral("Imprime valor do ICMS nos livros fiscais"),
                    QStringLiteral("IMPRIME_IMPOSTO_LIVROS"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkAprovacaoOrdemCompra"), QStringLiteral("Utiliza aprovação de Ordens de Compra"),
                    QStringLiteral("APROVACAO_ORDEM_COMPRA"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkAtivaAlcadaCompra"), QStringLiteral("Ativa Alçada para Compra"),
                    QStringLiteral("ATIVA_ALCADA_COMPRA"), FieldKind::CheckBox, {}, {"1", "0"}}},
                  2);

    QGroupBox* acerto = ui::addGroup(TabSheet2, QStringLiteral("gbAcerto"), QStringLiteral("Acerto"));
    ui::addFields(acerto, fonte,
                  {{QStringLiteral("chkImprFreteComissDespesaGta"),
                    QStringLiteral("Imprime frete, comissão e despesas com GTA"),
                    QStringLiteral("IMPR_FRETE_COMISS_DESPESA_GTA"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("rb_LayoutAcerto"), QStringLiteral("Layout Relatório Acerto"),
                    QStringLiteral("LAYOUT_ACERTO"), FieldKind::RadioGroup, {"A", "B"}, {"A", "B"}}},
                  2);
    QGroupBox* npr = ui::addGroup(TabSheet2, QStringLiteral("gbImpressaoNPR"), QStringLiteral(" Impressão NPR "));
    // A radio group takes two lists matched by position, first the captions and then the stored
    // values: "Modelo sem Contrato" stores "0" and "Modelo com Contrato" stores "1". Reordering
    // one list alone would change the meaning of records already saved.
    ui::addFields(npr, fonte,
                  {{QStringLiteral("rb_ModeloNPR"), QStringLiteral("Modelo"), QStringLiteral("MODELO_NPR"),
                    FieldKind::RadioGroup, {"Modelo sem Contrato", "Modelo com Contrato"}, {"0", "1"}},
                   {QStringLiteral("DBMemoObservacaoNPR"), QStringLiteral("Observações da NPR"),
                    QStringLiteral("OBSERVACAO_NPR"), FieldKind::Memo}},
                  2);
    // The stored letters are P for the pre-printed form and B for the blank one, again matched to
    // the captions by position.
    ui::addFields(TabSheet2, fonte,
                  {{QStringLiteral("rb_ImpressaoSIF"), QStringLiteral(" Impressão SIF "),
                    QStringLiteral("TIPO_FORMULARIO_RELATORIO_SIF"), FieldKind::RadioGroup,
                    {"Formulário Pré-Impresso", "Formulário em Branco"}, {"P", "B"}}});
    QGroupBox* balancao = ui::addGroup(TabSheet2, QStringLiteral("gbPesagemBalancao"), QStringLiteral("Pesagem Balanção"));
    ui::addFields(balancao, fonte,
                  {{QStringLiteral("chkObrigatorioEntradaVeiculo"),
                    QStringLiteral("Obrigatório informar a Entrada do Veículo no Balanção"),
                    QStringLiteral("OBRIGATORIO_ENTRADA_VEICULO"), FieldKind::CheckBox, {}, {"1", "0"}}});
    // The memo is found by name, so this has to come after the NPR fields are added. Text beyond
    // 500 characters is cut while typing rather than refused when the record is saved.
    limitaTexto(exige<ui::DBMemo>(QStringLiteral("DBMemoObservacaoNPR")), 500);
}

void TF_ParametrosCompraGadoDetalhe::criaPaginaAdiantamento()
{
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    CampoCodificado icms = campoConta(QStringLiteral("DBEdit24"), QStringLiteral("EMPENHO_ADIANTAMENTO_ICMS"),
                                 QStringLiteral("SpeedButton3"), QStringLiteral("Empenho Adiantamento ICMS"),
                                 QStringLiteral("Label27"), QStringLiteral("DESCRICAO_EMPENHO_ADIANT_ICMS"));
    // This changes only the local copy returned by campoConta, so the other account fields keep
    // the default search column.
    icms.colunaPadrao = 2;
    CampoCodificado objeto = codificado(
        QStringLiteral("DBEdit18"), QStringLiteral("OBJETO_CUSTO_ADIANTAMENTO"), QStringLiteral("SpeedButton13"),
        QStringLiteral("Objeto de Custo Adiantamento"), QStringLiteral("DESC_OBJETO_CUSTO_ADIANT"), kObjetosCusto,
        QStringLiteral("ORBEX_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"));
    objeto.f3SoHabilitado = true;
    campos_->adiciona(TabSheet3, fonte,
                      {campoConta(QStringLiteral("DBEdit10"), QStringLiteral("EMPENHO_ADIANTAMENTO"),
                             QStringLiteral("SpeedButton9"), QStringLiteral("Empenho Compra "),
                             QStringLiteral("Label14"), QStringLiteral("DESCRICAO_EMPENHO_ADIANTAMENTO")),
                       objeto, icms});
    // As on the general page, the labels exist only once adiciona has run, and their names repeat
    // those passed to campoConta.
    Label14 = exige<QLabel>(QStringLiteral("Label14"));
    Label27 = exige<QLabel>(QStringLiteral("Label27"));

    panelHistorico = painel(TabSheet3, QStringLiteral("panelHistorico"));
    CampoCodificado historico = codificado(
        QStringLiteral("DBEdit35"), QStringLiteral("CODIGO_HISTORICO"), QStringLiteral("b_HISTORICO"),
        QStringLiteral("Histórico Contábil"), QStringLiteral("DESCRICAO_HISTORICO"),
        QStringLiteral("SELECT CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_FIS.HISTORICO "
                       "ORDER BY DESCRICAO"),
        QStringLiteral("ORBEX_FIS.HISTORICO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_HISTORICO"));
    // Search columns count from 1, so together these two settings look for the typed text anywhere
    // in Descrição, the second column of the select: "gado" would find "Compra de gado".
    historico.operador = OperadorPesquisa::Contendo;
    historico.colunaPadrao = 2;
    // The user works with CODIGO_HISTORICO, but the record also keeps the table's ID_HISTORICO;
    // the pair links the two columns of the same name so that the id accompanies the code.
    historico.preenche << qMakePair(QStringLiteral("ID_HISTORICO"), QStringLiteral("ID_HISTORICO"));
    campos_->adiciona(panelHistorico, fonte, {historico});
}

void TF_ParametrosCompraGadoDetalhe::criaPaginaObservacoes()
{
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    QGroupBox* danfe = ui::addGroup(TabSheet4, QStringLiteral("gbDadosAdicionaisDanfe"),
                                    QStringLiteral("Dados Adicionais DANFE"));
    // The memo is given an empty caption because the title of the group box already names it.
    ui::addFields(danfe, fonte,
                  {{QStringLiteral("DBMemoObservacaoAdicional"), QString(), QStringLiteral("OBSERVACAO_ADICIONAL"),
                    FieldKind::Memo},
                   {QStringLiteral("chkImprimeTotTributo"),
                    QStringLiteral("Imprime Total dos Tributos nas Informações Complementares da Nota"),
                    QStringLiteral("IMPRIME_TOT_TRIBUTO_INF_NOTA"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("chkImprimeValorNfp"), QStringLiteral("Imprime Valor das NFP´s no DANFE"),
                    QStringLiteral("IMPRIME_VALOR_NFP_NFE"), FieldKind::CheckBox, {}, {"1", "0"}},
                   {QStringLiteral("DBEditDescricaoValorPagar"), QStringLiteral("Descrição Valor a Pagar "),
                    QStringLiteral("DESCRICAO_VALOR_PAGAR_NFE")}});
    QGroupBox* gta = ui::addGroup(TabSheet4, QStringLiteral("gbDadosGTA"), QStringLiteral("Dados GTA"));
    // The rows come from the state table and not from the parameter record, so a tick here is
    // stored when its row is posted, independently of the record's own save.
    DBGridImprimeGTA = new ui::DBGrid(gta);
    DBGridImprimeGTA->setObjectName(QStringLiteral("DBGridImprimeGTA"));
    DBGridImprimeGTA->setDataSource(DS_Imprime_GTA);
    DBGridImprimeGTA->setColumns({{QStringLiteral("UF"), QStringLiteral("UF"), 50},
                                  {QStringLiteral("NOME"), QStringLiteral("Descrição"), 260},
                                  {QStringLiteral("IMPRIME_GTA_NOTA"), QStringLiteral("Imprimir"), 80, Qt::AlignCenter,
                                   true, true}});
    gta->layout()->addWidget(DBGridImprimeGTA);
}

void TF_ParametrosCompraGadoDetalhe::criaTextosFunrural()
{
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    // Both Funrural pages have the same shape, so one helper builds a titled group with a single
    // memo and returns that memo. The group's name is derived from the memo's: mmDadosFolha sits
    // in gbmmDadosFolha. The memo is looked up inside its own group, so an equal name elsewhere on
    // the form could not be picked up.
    const auto texto = [fonte](QWidget* pagina, const QString& nome, const QString& campo) {
        QGroupBox* grupo = ui::addGroup(pagina, QStringLiteral("gb") + nome, QStringLiteral("Dados Adicionais Danfe"));
        ui::addFields(grupo, fonte, {{nome, QString(), campo, FieldKind::Memo}});
        return ui::exige<ui::DBMemo>(grupo, nome);
    };
    // The two texts go to separate columns of the same record, so filling one leaves the other
    // untouched.
    mmDadosFolha = texto(TabSDanfeFolha, QStringLiteral("mmDadosFolha"), QStringLiteral("OBSERVACAO_FUNRURAL_FOLHA"));
    mmDadosReceita =
        texto(TabSDanfeReceita, QStringLiteral("mmDadosReceita"), QStringLiteral("OBSERVACAO_FUNRURAL_RECEITA"));
}

}  // namespace orbex::compra_gado
