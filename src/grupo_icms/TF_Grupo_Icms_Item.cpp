/*
 * Builds the editor of one group item: a header of coded fields, discount and remarks panels, and
 * tabs filled partly here and partly by page objects. Its fields are bound to the group editor's
 * item dataset, so edits go into that dataset's current row. Exit handlers look up a code's
 * description and write it to the same row, but only while it is being edited. Controls are
 * created from tables and then fetched by object name, so creation must precede lookup, and lookup
 * must precede renaming. The last methods answer questions about focus, tabs and the exempt-ICMS
 * box by name.
 */
#include "TF_Grupo_Icms_Item.h"

#include "ItemGrupoIcmsRegistro.h"
#include "PaginaBeneficioFiscal.h"
#include "PaginaSimplesNacional.h"
#include "PaginaConsumidorFinal.h"
#include "PaginaFundersul.h"
#include "PaginaImpostosAgregados.h"
#include "PaginaProdutosPauta.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/CamposCodificados.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBRadioGroup.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/Gateway.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace orbex::grupo_icms {

// Pointer to the open item editor for code that has no reference to it. It is null when none is
// open, so users must test it first.
TF_Grupo_Icms_Item* F_Grupo_Icms_Item = nullptr;

namespace {

using ui::FieldKind;
using ui::FieldRow;

// This search and the next three return the code in column 2, which is the `resultado` their
// header fields ask for. The ad rem search further down has a single column and is read with 1.
const QString kPesquisaNatureza = QStringLiteral(
    "Select nome \"Descrição\", codigo_natureza_operacao \"Natureza Operação\" from orbex_mat.natureza_operacao");
// The code comes back trimmed and in capitals, the same form DBEdit4Exit compares with, so a
// picked region is found by the lookup even if the table stores it padded or in lower case.
const QString kPesquisaDestino = QStringLiteral(
    "Select descricao \"Descrição\", UPPER(TRIM(codigo_regiao_uf)) \"Região UF\" from orbex_fis.regiao_uf");
const QString kPesquisaCategoria = QStringLiteral(
    "Select descricao \"Descrição\", sequencial_categoria_pedido \"Categoria Pedido\" from orbex_ven.categoria_pedido "
    "where ativa = 1");
// Shared by the header's tax situation and by the exception fields that adicionaSituacaoDaExcecao
// creates.
const QString kPesquisaSituacao = QStringLiteral(
    "Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from "
    "orbex_fis.situacao_tributaria");
// The distinct ad rem ICMS values per litre of the fuels valid today.
const QString kPesquisaAdRem = QStringLiteral(
    "select c.adrem_icms \"Valor ad rem ICMS por litro\"\n"
    "  from orbex_fis.combustiveis_trib_monofasic c\n"
    " where trunc(sysdate) between trunc(nvl(c.inicio_vigencia, sysdate)) and trunc(nvl(c.fim_vigencia, sysdate))\n"
    "   and c.unidade_tributavel = 'L'\n"
    " group by c.adrem_icms");

// Typed letters become capitals (the destination's region codes).
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place, which QValidator allows because it receives it by reference. It
    // always answers Acceptable, so it converts input and never blocks it.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace

// The coded-field helper receives a function instead of a pointer, so it asks the group editor for
// the dataset at each use. Header, panels and tabs are built in that order because the layout
// stacks them so and criaPaginas ends by looking up controls by name.
TF_Grupo_Icms_Item::TF_Grupo_Icms_Item(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo)
    : TF_DetailGrid2(owner), Grupo(grupo),
      campos_(std::make_unique<framework::CamposCodificados>([grupo] { return grupo->Q_Item_Grupo_Icms; }))
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item"));
    setWindowTitle(QStringLiteral("Item Grupo Icms "));
    criaCabecalho();
    criaPaineis();
    criaPaginas();
    // Must follow criaCabecalho, which sets DBEdit4; before that the pointer does not yet refer to
    // the destination field.
    FirstTabField = DBEdit4;
    onShow = [this] { FormShow(); };
    resize(760, 666);
}

TF_Grupo_Icms_Item::~TF_Grupo_Icms_Item()
{
    // Cleared only if it still points to this editor, so destroying an older one does not wipe the
    // pointer to a newer one.
    if (F_Grupo_Icms_Item == this) F_Grupo_Icms_Item = nullptr;
}

// The dataset belongs to the group editor, which therefore has to outlive this form. A reference
// is returned, so writes through it change the row shown in the group's list.
db::Query& TF_Grupo_Icms_Item::item() const
{
    return *Grupo->Q_Item_Grupo_Icms;
}

// Creates the five coded fields from one table and then picks out the controls that other methods
// use. The table's order is the order on screen, which is not the order of the DBEdit numbers.
void TF_Grupo_Icms_Item::criaCabecalho()
{
    auto* Panel3 = new QWidget(body());
    Panel3->setObjectName(QStringLiteral("Panel3"));
    new QVBoxLayout(Panel3);
    bodyLayout()->addWidget(Panel3);
    // The coded fields: search button, F3, picked value and exit check, one row each.
    const auto regra = [](std::function<bool()> saida) {
        // The exit rules take no argument while the helper passes the dataset, so this adapts one
        // form to the other and passes the rule's answer through.
        return [saida](db::Query&) { return saida(); };
    };
    // Sets what the five fields have in common, so that the table below shows only what differs
    // between them.
    const auto campo = [](QString edit, QString coluna, QString botao, QString rotulo, QString descricao,
                          QString pesquisa, int resultado, bool focaCampo, std::function<bool(db::Query&)> valida) {
        framework::CampoCodificado c;
        c.edit = std::move(edit);
        c.coluna = std::move(coluna);
        c.botao = std::move(botao);
        c.rotulo = std::move(rotulo);
        c.descricao = std::move(descricao);
        c.pesquisa = std::move(pesquisa);
        c.resultado = resultado;
        c.pesquisaSimples = true;
        c.estilo = framework::pgSingle;
        c.focaCampo = focaCampo;
        c.f3SoHabilitado = true;
        c.valida = std::move(valida);
        return c;
    };
    // Three of the rules answer true whatever the lookup finds; only the tax situation passes on
    // the result of its own exit method and so can refuse the value.
    std::vector<framework::CampoCodificado> campos = {
        campo(QStringLiteral("DBEdit4"), QStringLiteral("DESTINO"), QStringLiteral("b_destino"), QStringLiteral("Destino"),
              QStringLiteral("DESCRICAO_DESTINO"), kPesquisaDestino, 2, true, regra([this] { DBEdit4Exit(); return true; })),
        campo(QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("B_Pesquisa"),
              QStringLiteral("Natureza Operação"), QStringLiteral("NOME"), kPesquisaNatureza, 2, false,
              regra([this] { DBEdit2Exit(); return true; })),
        campo(QStringLiteral("DBEdit1"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("b_categoria"),
              QStringLiteral("Categoria Pedido"), QStringLiteral("DESCRICAO_CATEGORIA"), kPesquisaCategoria, 2, true,
              regra([this] { DBEdit1Exit(); return true; })),
        campo(QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral("b_tributaria"),
              QStringLiteral("Situação Tributária"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), kPesquisaSituacao, 2,
              false, regra([this] { return DBEdit3Exit(); })),
        // The rate has no exit rule of its own; its button searches the current ad rem values
        // and is shown only for single-phase codes.
        campo(QStringLiteral("DBEdit5"), QStringLiteral("ALIQUOTA"), QStringLiteral("SpB_TributacaoMonofasica"),
              QStringLiteral("Alíquota"), {}, kPesquisaAdRem, 1, false, [](db::Query&) { return true; }),
    };
    // Names each description after its field's last digit: "DBEdit4" gives "DBText4". The rate is
    // left out because it has no description column.
    for (auto* descricao : {&campos[0], &campos[1], &campos[2], &campos[3]})
        descricao->nomeDescricao = QStringLiteral("DBText") + descricao->edit.right(1);
    // Fixed label names for the two captions that are fetched as Label7 and Label5 further down;
    // they have to be set before adiciona creates the controls.
    campos[3].nomeRotulo = QStringLiteral("Label7");
    campos[4].nomeRotulo = QStringLiteral("Label5");
    // F3 on the rate follows the visibility of its button, so the key cannot open the ad rem
    // search for a tax situation that hides it.
    campos[4].f3SoVisivel = true;
    // The controls exist only after this call; the editDe and botaoDe lookups below depend on it.
    campos_->adiciona(Panel3, Grupo->DS_Item_Grupo_Icms, campos);
    ui::addFields(Panel3, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBEditInciso"), QStringLiteral("Inciso"), QStringLiteral("IVA_INCISO")}});
    DBEdit4 = campos_->editDe(QStringLiteral("DBEdit4"));
    DBEdit2 = campos_->editDe(QStringLiteral("DBEdit2"));
    DBEdit1 = campos_->editDe(QStringLiteral("DBEdit1"));
    DBEdit3 = campos_->editDe(QStringLiteral("DBEdit3"));
    DBEdit5 = campos_->editDe(QStringLiteral("DBEdit5"));
    // The field is the validator's parent, so Qt deletes the validator together with it.
    DBEdit4->setValidator(new Maiusculas(DBEdit4));
    SpB_TributacaoMonofasica = campos_->botaoDe(QStringLiteral("DBEdit5"));
    Label5 = ui::exige<QLabel>(this, QStringLiteral("Label5"));
    Label7 = ui::exige<QLabel>(this, QStringLiteral("Label7"));
    DBEditInciso = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEditInciso"));
    LblInciso = ui::exige<QLabel>(this, QStringLiteral("lblDBEditInciso"));
    // Renamed only after it was found under its generated name, "lbl" plus the field's name. A
    // later search has to use LblInciso.
    LblInciso->setObjectName(QStringLiteral("LblInciso"));
    // The rate's unit sits between the rate and its search button.
    Label8 = new QLabel(QStringLiteral("%"), Panel3);
    Label8->setObjectName(QStringLiteral("Label8"));
    // Records whether the row of the rate was found; the loop also stops looking through a grid's
    // cells once it is set.
    bool posto = false;
    // The helper gives no access to its layouts, so the row is searched for: each grid inside the
    // panel, each cell that is a horizontal row, until one contains DBEdit5.
    for (QObject* filho : Panel3->layout()->children())
        if (auto* grade = qobject_cast<QGridLayout*>(filho))
            for (int i = 0; i < grade->count() && !posto; ++i)
                if (auto* linha = qobject_cast<QHBoxLayout*>(grade->itemAt(i)->layout()); linha && linha->indexOf(DBEdit5) >= 0) {
                    // Position 1 is right after the rate field at 0, which pushes the search
                    // button one place to the right.
                    linha->insertWidget(1, Label8);
                    posto = true;
                }
    // A change in how the helper nests its layouts would otherwise leave the percent sign outside
    // the row without notice.
    if (!posto) ui::componenteAusente(this, QStringLiteral("DBEdit5"));
}

// Builds the two panels between header and tabs. They are added to the body layout before
// PageControl1, which fixes their place on screen.
void TF_Grupo_Icms_Item::criaPaineis()
{
    db::DataSource* fonte = Grupo->DS_Item_Grupo_Icms;
    PnlDesconto = new QWidget(body());
    PnlDesconto->setObjectName(QStringLiteral("PnlDesconto"));
    bodyLayout()->addWidget(PnlDesconto);
    ui::addFields(PnlDesconto, fonte, {FieldRow(QStringLiteral("DBEdit11"), QStringLiteral("Desconto Suframa"), QStringLiteral("DESCONTO_SUFRAMA"))
                                   .withUnit(QStringLiteral("%"))});
    auto* Panel6 = new QWidget(body());
    Panel6->setObjectName(QStringLiteral("Panel6"));
    bodyLayout()->addWidget(Panel6);
    // Values of a ticked and an unticked box. The copy dialog relies on this too when it compares
    // DESCONTA_ICMS_ISENTO with 1.
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    ui::addFields(Panel6, fonte,
                  {{QStringLiteral("DBMemo1"), QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"), FieldKind::Memo},
                   {QStringLiteral("AdrockDBCheckBox1"), QStringLiteral("Gera Comissão"), QStringLiteral("GERA_COMISSAO"),
                    FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("AdrockDBCheckBox2"), QStringLiteral("Gera Contas a Receber"),
                    QStringLiteral("GERA_CONTAS_RECEBER"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("AdrockDBCheckBox3"), QStringLiteral("Gera Saida do Estoque"),
                    QStringLiteral("GERA_SAIDA_ESTOQUE"), FieldKind::CheckBox, {}, marca}});
    ui::exige<QWidget>(this, QStringLiteral("DBMemo1"))->setMaximumHeight(60);
    // The three boxes are gathered in flagsDeCriacao so they can be handled as a group;
    // criaAbaGeral adds AdrockDBCheckBox4 to the same list.
    for (const char* nome : {"AdrockDBCheckBox1", "AdrockDBCheckBox2", "AdrockDBCheckBox3"})
        flagsDeCriacao.push_back(ui::exige<QWidget>(this, QString::fromLatin1(nome)));
}

// Creates the pages first, then their contents, then the signal and the name lookups. The order
// matters because the content methods and page objects receive page pointers that the first loop
// sets.
void TF_Grupo_Icms_Item::criaPaginas()
{
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    bodyLayout()->addWidget(PageControl1, 1);
    // Every tab in its order; the tax benefits, aggregated taxes, guideline exclusions and
    // the exception and fund tabs are filled by their own screens.
    const struct {
        // Address of the form's page member, so one loop can create the page and store it where
        // the rest of the class expects it.
        QWidget** pagina;
        const char* nome;
        const char* titulo;
    } paginas[] = {
        {&TabGeral, "TabGeral", "Geral"},
        {&TabImpostoAgregado, "TabImpostoAgregado", "Impostos Agregados"},
        {&TabProdutoPauta, "TabProdutoPauta", "Pauta"},
        {&TabSheet1, "TabSheet1", "Crédito Presumido (MS)"},
        {&TabSheet3, "TabSheet3", "Crédito Presumido (MT)"},
        {&TabS_BeneficioFiscal, "TabS_BeneficioFiscal", "Benefício Fiscal"},
        {&TabSheet2, "TabSheet2", "Substituição Tributária Antecipada "},
        {&tbsDIFAL, "tbsDIFAL", "DIFAL"},
        {&tabSimplesNacional, "tabSimplesNacional", "Simples Nacional"},
        {&tabConsumidorFinal, "tabConsumidorFinal", "Consumidor Final"},
        {&TBS_Fundersul, "TBS_Fundersul", "Fundersul"},
        {&tabBeneficioFiscal, "tabBeneficioFiscal", "Beneficio Fiscal ICMS"},
        {&tabDief, "tabDief", "DIEF"},
    };
    // Array order is tab order. Titles are read as UTF-8 because they contain accents, while the
    // names are plain ASCII.
    for (const auto& p : paginas) {
        *p.pagina = ui::addPage(PageControl1, QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));
        // mostraAba finds a page by this name, so renaming a tab in the table also changes what
        // callers have to pass.
        abas_[QString::fromLatin1(p.nome)] = *p.pagina;
    }
    // These pages are hidden, not removed: their pointers and their entries in abas_ stay valid,
    // and the indexes of the other tabs do not shift.
    for (QWidget* nunca : {TabSheet1, TabSheet3, tabBeneficioFiscal})
        PageControl1->setTabVisible(PageControl1->indexOf(nunca), false);
    criaAbaGeral();
    criaAbaDifal();
    criaAbaStAntecipada();
    criaAbaDief();
    criaAbaPauta();
    criaAbaCreditoPresumido();
    // These objects fill their page from their constructor arguments, so they come after the loop
    // that created the pages. They also receive this form, whose header already exists at this
    // point.
    ImpostosAgregados = new PaginaImpostosAgregados(*this, TabImpostoAgregado);
    ProdutosPauta = new PaginaProdutosPauta(*this, TabProdutoPauta);
    BeneficioFiscal = new PaginaBeneficioFiscal(*this, TabS_BeneficioFiscal);
    SimplesNacional = new PaginaSimplesNacional(this, tabSimplesNacional);
    ConsumidorFinal = new PaginaConsumidorFinal(this, tabConsumidorFinal);
    Fundersul = new PaginaFundersul(this, TBS_Fundersul);
    // Connected after the pages are built, because QTabWidget emits currentChanged when the first
    // page is added and the handler would then meet a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl1Change(); }); });
    // Kept last, since the names the validation uses can only be found once the controls carrying
    // them have been created.
    resolveControlesDaValidacao();
}

void TF_Grupo_Icms_Item::resolveControlesDaValidacao()
{
    // Looked up once and kept by name, so a check that wants the focus on a control needs no
    // search. podeFocar uses these pointers without a null test.
    for (const QString& nome : ControlesDaValidacao()) focaveis_[nome] = ui::exige<QWidget>(this, nome);
}

// Creates the general tab's fields from a table, bound to their columns, then fetches those that
// rules or visibility changes need. Fields that are not fetched work through their binding alone.
void TF_Grupo_Icms_Item::criaAbaGeral()
{
    db::DataSource* fonte = Grupo->DS_Item_Grupo_Icms;
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    // In the radio group the captions and the stored values are parallel lists: the first option
    // stores "1" and "Outros" stores "9". A new option needs an entry at the same position in
    // both.
    ui::addFields(TabGeral, fonte,
                  {{QStringLiteral("DBEdit6"), QStringLiteral("Redução"), QStringLiteral("REDUCAO")},
                   {QStringLiteral("dbIcmsDiferidoGeral"), QStringLiteral("ICMS Diferido"), QStringLiteral("ICMS_DIFERIDO")},
                   {QStringLiteral("dbeFundeinfra"), QStringLiteral("Fundeinfra"), QStringLiteral("ALIQUOTA_FUNDEINFRA")},
                   {QStringLiteral("Edt_AliquotaIcmsRetido"), QStringLiteral("Alíquota ad rem ICMS Retido anteriormente"),
                    QStringLiteral("ADREMICMSRET")},
                   {QStringLiteral("RdG_MotivoReducao"), {}, QStringLiteral("MOTREDADREM"),
                    FieldKind::RadioGroup,
                    {QStringLiteral("Transporte Coletivo de Passageiros"), QStringLiteral("Outros")},
                    {QStringLiteral("1"), QStringLiteral("9")}},
                   {QStringLiteral("Edt_AliquotaDestino"), QStringLiteral("Percentual Destino"),
                    QStringLiteral("ALIQUOTA_DESTINO")},
                   {QStringLiteral("AdrockDBCheckBox4"), QStringLiteral("Regime RCMS - Decreto 49113"),
                    QStringLiteral("REGIME_RICMS_DECRETO_49113"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("dbcheckDescontaIcmsIsento"), QStringLiteral("Descontar Valor ICMS Isento "),
                    QStringLiteral("DESCONTA_ICMS_ISENTO"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBEdit22"), QStringLiteral("Alíquota  de Desconto "),
                    QStringLiteral("ALIQUOTA_DESCONTO_ICMS_ISENTO")},
                   {QStringLiteral("DBCheckBox3"), QStringLiteral("Agregar IPI no ICMS Próprio"),
                    QStringLiteral("AGREGAR_IPI_ICMS"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("cxCalculaICMSRetido"), QStringLiteral("Calcula ICMS ST Retido Anteriormente"),
                    QStringLiteral("CALCULA_ICMSST_RETIDO_ANT"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS"),
                    QStringLiteral("Possui exceção para a Base de Cálculo PIS / COFINS"),
                    QStringLiteral("POSSUI_EXCECAO_BASE_PIS_COFINS"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBCB_DEDUZ_ICMS_BASE_PIS"), QStringLiteral("Deduz ICMS da Base de Cálculo do PIS"),
                    QStringLiteral("DEDUZ_ICMS_BASE_PIS"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBCB_DEDUZ_ICMS_BASE_COFINS"), QStringLiteral("Deduz ICMS da Base de Cálculo do Cofins"),
                    QStringLiteral("DEDUZ_ICMS_BASE_COFINS"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBCB_DEDUZ_FECP_BASE_PIS"), QStringLiteral("Deduz FECP da Base de Cálculo do PIS"),
                    QStringLiteral("DEDUZ_FECP_BASE_PIS"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBCB_DEDUZ_FECP_BASE_COFINS"), QStringLiteral("Deduz FECP da Base de Cálculo do Cofins"),
                    QStringLiteral("DEDUZ_FECP_BASE_COFINS"), FieldKind::CheckBox, {}, marca}},
                  2);
    GroupBox1 = ui::addGroup(TabGeral, QStringLiteral("GroupBox1"), QStringLiteral("Parâmetros Substituição Tributária"));
    // These belong to tax substitution. DBEdit8 has the same caption as DBEdit6 but writes
    // REDUCAO_SUBSTITUICAO, while DBEdit6 writes REDUCAO.
    ui::addFields(GroupBox1, fonte,
                  {{QStringLiteral("DBEdit7"), QStringLiteral("Margem Lucro"), QStringLiteral("MARGEM_LUCRO")},
                   {QStringLiteral("DBEdit8"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_SUBSTITUICAO")},
                   {QStringLiteral("DBEdit9"), QStringLiteral("Anulação Proporcional"), QStringLiteral("ANULACAO_PROPORCIONAL")},
                   {QStringLiteral("DBEdit10"), QStringLiteral("ICMS Interno do Destino"), QStringLiteral("ICMS_INTERNO")}},
                  2);
    DBEdit6 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit6"));
    Label6 = ui::exige<QLabel>(this, QStringLiteral("lblDBEdit6"));
    Label6->setObjectName(QStringLiteral("Label6"));
    dbIcmsDiferidoGeral = ui::exige<ui::DBEdit>(this, QStringLiteral("dbIcmsDiferidoGeral"));
    Edt_AliquotaIcmsRetido = ui::exige<ui::DBEdit>(this, QStringLiteral("Edt_AliquotaIcmsRetido"));
    Edt_AliquotaDestino = ui::exige<ui::DBEdit>(this, QStringLiteral("Edt_AliquotaDestino"));
    RdG_MotivoReducao = ui::exige<ui::DBRadioGroup>(this, QStringLiteral("RdG_MotivoReducao"));
    // Finds a label by its generated name and gives it the name used elsewhere. It works once per
    // label, because the old name no longer exists afterwards.
    const auto renomeia = [this](const QString& de, const QString& para) {
        QLabel* l = ui::exige<QLabel>(this, de);
        l->setObjectName(para);
        return l;
    };
    // The radio group's caption is a label of its own, hidden with it.
    Lbl_MotivoReducao = new QLabel(QStringLiteral("Motivo Redução ad rem"), TabGeral);
    Lbl_MotivoReducao->setObjectName(QStringLiteral("Lbl_MotivoReducao"));
    // Added to the tab's own layout after the field table, so the caption stands apart from the
    // grid of fields; it has to be shown and hidden by its own pointer.
    TabGeral->layout()->addWidget(Lbl_MotivoReducao);
    Lbl_AliquotaIcmsRetido = renomeia(QStringLiteral("lblEdt_AliquotaIcmsRetido"), QStringLiteral("Lbl_AliquotaIcmsRetido"));
    Lbl_AliquotaDestino = renomeia(QStringLiteral("lblEdt_AliquotaDestino"), QStringLiteral("Lbl_AliquotaDestino"));
    dbcheckDescontaIcmsIsento = ui::exige<ui::DBCheckBox>(this, QStringLiteral("dbcheckDescontaIcmsIsento"));
    DBEdit22 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit22"));
    cxCalculaICMSRetido = ui::exige<ui::DBCheckBox>(this, QStringLiteral("cxCalculaICMSRetido"));
    flagsDeCriacao.push_back(ui::exige<QWidget>(this, QStringLiteral("AdrockDBCheckBox4")));
    DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS"));
    DBCB_DEDUZ_ICMS_BASE_PIS = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCB_DEDUZ_ICMS_BASE_PIS"));
    DBCB_DEDUZ_ICMS_BASE_COFINS = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCB_DEDUZ_ICMS_BASE_COFINS"));
    DBCB_DEDUZ_FECP_BASE_PIS = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCB_DEDUZ_FECP_BASE_PIS"));
    DBCB_DEDUZ_FECP_BASE_COFINS = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCB_DEDUZ_FECP_BASE_COFINS"));
    // clicked reports the user's action and is not emitted when code changes the check mark, so
    // loading a row does not run this handler.
    connect(DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS, &QCheckBox::clicked, this,
            [this] { ui::guarded([this] { DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick(); }); });
    ui::ControlEvents::of(DBEdit6).onExit = [this] { DBEdit6Exit(); };
    // The discount rate is open for input only while its box is both enabled and ticked, the same
    // test descontaIcmsIsentoMarcado gives to the checks. A ticked box that is disabled keeps the
    // rate closed.
    connect(dbcheckDescontaIcmsIsento, &QCheckBox::clicked, this,
            [this] { DBEdit22->setEnabled(dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked()); });
}

void TF_Grupo_Icms_Item::criaAbaDifal()
{
    // Each radio group stores a letter instead of its position: "G" or "P" for the poverty fund,
    // "N", "U" or "D" for the contributing consumer. The group for non-contributors has a single
    // option, "U".
    ui::addFields(tbsDIFAL, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("rdgAliqFundoPobreza"), {}, QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL"),
                    FieldKind::RadioGroup, {QStringLiteral("Geral"), QStringLiteral("por NCM")},
                    {QStringLiteral("G"), QStringLiteral("P")}},
                   {QStringLiteral("edtAliquotaInternaDestino"), QStringLiteral("Alíquota Interna Destino"),
                    QStringLiteral("ALIQUOTA_INTERNA_DEST_DIFAL")},
                   {QStringLiteral("edtAliquotaInternaReducaoDestino"), QStringLiteral("Alíquota Interna Redução Destino"),
                    QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL")},
                   FieldRow(QStringLiteral("edtAliquotaFundoPobreza"), QStringLiteral("Alíquota Fundo Pobreza"),
                            QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL"))
                       .withUnit(QStringLiteral("%")),
                   {QStringLiteral("grpFormaDifalConsumidor"), QStringLiteral("Consumidor Final Contribuinte do ICMS"),
                    QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"), FieldKind::RadioGroup,
                    {QStringLiteral("Não Calcular"), QStringLiteral("Base Única (Por Fora)"),
                     QStringLiteral("Base Dupla (Por Dentro)")},
                    {QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("D")}},
                   {QStringLiteral("grpFormaDifalNaoContribuinte"), QStringLiteral("Não Contribuinte do ICMS"),
                    QStringLiteral("FORMA_DIFAL_NAO_CONTRIBUINTE"), FieldKind::RadioGroup,
                    {QStringLiteral("Base Única (Por Fora)")}, {QStringLiteral("U")}}});
    rdgAliqFundoPobreza = ui::exige<ui::DBRadioGroup>(this, QStringLiteral("rdgAliqFundoPobreza"));
    edtAliquotaFundoPobreza = ui::exige<ui::DBEdit>(this, QStringLiteral("edtAliquotaFundoPobreza"));
    // Caption and unit are separate labels, named "lbl" and "lblUnidade" plus the field's name.
    // All three are kept so they can be treated together with the field.
    lbledtAliquotaFundoPobreza = ui::exige<QLabel>(this, QStringLiteral("lbledtAliquotaFundoPobreza"));
    unidadeFundoPobreza = ui::exige<QLabel>(this, QStringLiteral("lblUnidadeedtAliquotaFundoPobreza"));
    connect(rdgAliqFundoPobreza, &ui::RadioGroup::itemClicked, this, [this] { ui::guarded([this] { rdgAliqFundoPobrezaClick(); }); });
}

// Runs when the destination is left or picked. A blank destination clears the description;
// otherwise the trimmed code is compared with the table's trimmed, upper-cased one.
void TF_Grupo_Icms_Item::DBEdit4Exit()
{
    db::Query& r = item();
    // Just looking at an item also leaves fields, and the row must not be written to then.
    if (!editandoItem()) return;
    const QString destino = r.fieldByName(QStringLiteral("DESTINO")).asString().trimmed();
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_DESTINO"),
                       destino.isEmpty() ? db::Value()
                                         : host::BuscaValor(QStringLiteral("ORBEX_FIS.REGIAO_UF"), QStringLiteral("descricao"),
                                                            QStringLiteral("UPPER(TRIM(codigo_regiao_uf))"), {}, destino));
    // Comes last, after the row holds the new destination and its description; it also runs when
    // the destination is blank.
    usaDifal();
}

// An empty code and one that is not found both end in a null name, so the old name never stays
// beside a new code.
void TF_Grupo_Icms_Item::DBEdit2Exit()
{
    db::Query& r = item();
    if (!editandoItem()) return;
    const db::Value codigo = r.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value();
    const db::Value nome = db::isNull(codigo) ? db::Value()
                                              : host::BuscaValor(QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"),
                                                                 QStringLiteral("nome"),
                                                                 QStringLiteral("codigo_natureza_operacao"), {}, codigo);
    AtribuiSeDiferente(r, QStringLiteral("NOME"), nome);
    // The DIEF tab follows a nature that was found.
    if (!db::isNull(nome)) PageControl1->setTabVisible(PageControl1->indexOf(tabDief), usaDief(codigo));
}

// Only active categories are matched, so the code of an inactive one gets no description, in line
// with the search list, which does not offer it.
void TF_Grupo_Icms_Item::DBEdit1Exit()
{
    db::Query& r = item();
    if (!editandoItem()) return;
    const db::Value codigo = r.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value();
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_CATEGORIA"),
                       db::isNull(codigo) ? db::Value()
                                          : host::BuscaValor(QStringLiteral("ORBEX_VEN.CATEGORIA_PEDIDO"),
                                                             QStringLiteral("descricao"),
                                                             QStringLiteral("sequencial_categoria_pedido"),
                                                             QStringLiteral("ativa = 1"), codigo));
}

// Lets a page add a tax situation field that behaves like the header's, with button, F3 and exit
// rule, under its own names and column. The returned field is looked up by `edit`, so that name
// must not repeat one already added.
ui::DBEdit* TF_Grupo_Icms_Item::adicionaSituacaoDaExcecao(QWidget* container, const QString& edit, const QString& coluna,
                                                          const QString& botao, const QString& descricao,
                                                          const QString& nomeDescricao, std::function<void()> saida)
{
    framework::CampoCodificado c;
    c.edit = edit;
    c.coluna = coluna;
    c.botao = botao;
    c.rotulo = QStringLiteral("Situação Tributária");
    c.descricao = descricao;
    c.nomeDescricao = nomeDescricao;
    c.pesquisa = kPesquisaSituacao;
    c.resultado = 2;
    c.pesquisaSimples = true;
    c.estilo = framework::pgSingle;
    c.focaCampo = false;
    c.f3SoHabilitado = true;
    // The exit refuses an unknown code itself (message, focus, abort).
    c.valida = [saida = std::move(saida)](db::Query&) {
        // The result is always true, so the exit can refuse a value only by throwing.
        saida();
        return true;
    };
    campos_->adiciona(container, Grupo->DS_Item_Grupo_Icms, {c});
    return campos_->editDe(edit);
}

// Finds the button by the field's object name, so it works for fields created through campos_ as
// long as they have not been renamed.
QToolButton* TF_Grupo_Icms_Item::botaoDe(ui::DBEdit* edit) const
{
    return campos_->botaoDe(edit->objectName());
}

db::Value TF_Grupo_Icms_Item::valorDoItem(const QString& coluna) const
{
    return item().fieldByName(coluna).value();
}

// Asks the group editor each time instead of keeping a copy, so the pages and the group editor
// work with the same settings.
ConfiguracaoGrupoIcms TF_Grupo_Icms_Item::regras() const
{
    return Grupo->configuracao();
}

// For commands that need the item to be stored first. Only a row being inserted is saved; one that
// is being edited or viewed returns at once and stays as it is.
void TF_Grupo_Icms_Item::gravaItemNovo(bool voltaAEditar)
{
    if (item().state() != db::DataSetState::Insert) return;
    Grava();  // a refused save throws: the command does not run
    // After a successful save the row is in browse state; callers that go on editing ask to have
    // it reopened for changes. The state is tested because Altera makes sense only from there.
    if (voltaAEditar && item().state() == db::DataSetState::Browse) Altera();
}

bool TF_Grupo_Icms_Item::descontaIcmsIsentoMarcado() const
{
    // A ticked box that is disabled does not count, so a mark left over from another tax situation
    // has no effect on the checks.
    return dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked();
}

bool TF_Grupo_Icms_Item::podeFocar(const QString& controle) const
{
    const auto it = focaveis_.find(controle);
    // A name outside the list resolved at construction is a programming error, so it is raised
    // instead of being answered with false, which would look like a disabled control.
    if (it == focaveis_.end()) throw db::Error(QStringLiteral("Controle %1 não previsto na validação do item.").arg(controle));
    // isVisible is false for a control on a tab that is not in front, so a check has to call
    // mostraAba before it asks about a control on another tab.
    return it->second->isEnabled() && it->second->isVisible();
}

void TF_Grupo_Icms_Item::foca(const QString& controle)
{
    // Passing through podeFocar makes an unknown name raise its error here too, and lets the at()
    // that follows rely on the entry being there. A disabled or hidden control is silently left
    // without focus.
    if (podeFocar(controle)) focaveis_.at(controle)->setFocus();
}

// Takes the page's object name, such as "TabGeral", not its title. An unknown name raises an
// error, so a mistyped tab in a check does not pass unnoticed.
void TF_Grupo_Icms_Item::mostraAba(const QString& aba)
{
    const auto it = abas_.find(aba);
    if (it == abas_.end()) throw db::Error(QStringLiteral("Aba %1 não encontrada.").arg(aba));
    PageControl1->setCurrentWidget(it->second);
}

}  // namespace orbex::grupo_icms
