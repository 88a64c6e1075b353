#include "TF_Grupo_Icms_Item.h"

#include "ContaContabilRetencao.h"
#include "ItemGrupoIcmsRegistro.h"
#include "PaginaImpostosAgregados.h"
#include "PaginaProdutosPauta.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "framework/PesquisaGlobal.h"
#include "ui/Commands.h"
#include "ui/DBRadioGroup.h"
#include "ui/FieldTable.h"
#include "ui/Gateway.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {

TF_Grupo_Icms_Item* F_Grupo_Icms_Item = nullptr;

namespace {

using ui::FieldKind;

const QString kPesquisaNatureza = QStringLiteral(
    "Select nome \"Descrição\", codigo_natureza_operacao \"Natureza Operação\" from orbex_mat.natureza_operacao");
const QString kPesquisaDestino = QStringLiteral(
    "Select descricao \"Descrição\", UPPER(TRIM(codigo_regiao_uf)) \"Região UF\" from orbex_fis.regiao_uf");
const QString kPesquisaCategoria = QStringLiteral(
    "Select descricao \"Descrição\", sequencial_categoria_pedido \"Categoria Pedido\" from orbex_ven.categoria_pedido "
    "where ativa = 1");
const QString kPesquisaSituacao = QStringLiteral(
    "Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from "
    "orbex_fis.situacao_tributaria");

template <typename T>
T* exige(const QWidget* form, const QString& nome)
{
    auto* w = form->findChild<T*>(nome);
    if (!w) throw db::Error(QStringLiteral("Controle %1 não encontrado.").arg(nome));
    return w;
}

}  // namespace

TF_Grupo_Icms_Item::TF_Grupo_Icms_Item(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo)
    : TF_DetailGrid2(owner), Grupo(grupo)
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item"));
    setWindowTitle(QStringLiteral("Item Grupo Icms "));
    criaCabecalho();
    criaPaineis();
    criaPaginas();
    FirstTabField = DBEdit4;
    onShow = [this] { FormShow(); };
    resize(760, 666);
}

TF_Grupo_Icms_Item::~TF_Grupo_Icms_Item()
{
    if (F_Grupo_Icms_Item == this) F_Grupo_Icms_Item = nullptr;
}

db::Query& TF_Grupo_Icms_Item::item() const
{
    return *Grupo->Q_Item_Grupo_Icms;
}

void TF_Grupo_Icms_Item::criaCabecalho()
{
    auto* Panel3 = new QWidget(body());
    Panel3->setObjectName(QStringLiteral("Panel3"));
    bodyLayout()->addWidget(Panel3);
    ui::addFields(Panel3, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("DBEdit4"), QStringLiteral("Destino"), QStringLiteral("DESTINO")},
                   {QStringLiteral("DBText4"), {}, QStringLiteral("DESCRICAO_DESTINO"), FieldKind::Text},
                   {QStringLiteral("DBEdit2"), QStringLiteral("Natureza Operação"), QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
                   {QStringLiteral("DBText2"), {}, QStringLiteral("NOME"), FieldKind::Text},
                   {QStringLiteral("DBEdit1"), QStringLiteral("Categoria Pedido"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")},
                   {QStringLiteral("DBText1"), {}, QStringLiteral("DESCRICAO_CATEGORIA"), FieldKind::Text},
                   {QStringLiteral("DBEdit3"), QStringLiteral("Situação Tributária"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")},
                   {QStringLiteral("DBText3"), {}, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), FieldKind::Text},
                   {QStringLiteral("DBEdit5"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA")},
                   {QStringLiteral("DBEditInciso"), QStringLiteral("Inciso"), QStringLiteral("IVA_INCISO")}},
                  2);
    DBEdit4 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit4"));
    DBEdit2 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit2"));
    DBEdit1 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit3 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit3"));
    DBEdit5 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit5"));
    Label5 = exige<QLabel>(this, QStringLiteral("lblDBEdit5"));
    Label5->setObjectName(QStringLiteral("Label5"));
    exige<QLabel>(this, QStringLiteral("lblDBEditInciso"))->setObjectName(QStringLiteral("LblInciso"));
    Label7 = exige<QLabel>(this, QStringLiteral("lblDBEdit3"));
    Label7->setObjectName(QStringLiteral("Label7"));
    auto* unidade = new QHBoxLayout;
    Label8 = new QLabel(QStringLiteral("%"), Panel3);
    Label8->setObjectName(QStringLiteral("Label8"));
    SpB_TributacaoMonofasica = new QToolButton(Panel3);
    SpB_TributacaoMonofasica->setObjectName(QStringLiteral("SpB_TributacaoMonofasica"));
    SpB_TributacaoMonofasica->setText(QStringLiteral("..."));
    unidade->addWidget(Label8);
    unidade->addWidget(SpB_TributacaoMonofasica);
    unidade->addStretch(1);
    Panel3->layout()->addItem(unidade);
    // The coded fields of the header: exit look-up, search button and F3, one row each.
    const Pesquisa pesquisas[] = {
        {DBEdit2, "B_Pesquisa", kPesquisaNatureza, false, [this] { DBEdit2Exit(); }},
        {DBEdit4, "b_destino", kPesquisaDestino, true, [this] { DBEdit4Exit(); }},
        {DBEdit1, "b_categoria", kPesquisaCategoria, true, [this] { DBEdit1Exit(); }},
        {DBEdit3, "b_tributaria", kPesquisaSituacao, false, [this] { DBEdit3Exit(); }},
    };
    for (const Pesquisa& p : pesquisas) ligaPesquisa(Panel3, p);
}

void TF_Grupo_Icms_Item::ligaPesquisa(QWidget* painel, const Pesquisa& p)
{
    auto* botao = new QToolButton(painel);
    botao->setObjectName(QString::fromLatin1(p.botao));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    if (auto* grade = qobject_cast<QGridLayout*>(painel->layout())) {
        const int indice = grade->indexOf(p.edit);
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        if (indice >= 0) grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        auto* caixa = new QHBoxLayout;
        grade->removeWidget(p.edit);
        caixa->addWidget(p.edit);
        caixa->addWidget(botao);
        grade->addLayout(caixa, linha, coluna);
    }
    ui::ControlEvents& eventos = ui::ControlEvents::of(p.edit);
    eventos.onExit = p.saida;
    ui::DBEdit* edit = p.edit;
    const QString sql = p.sql;
    const int resultado = 2;
    const bool focaAntes = p.focaAntes;
    const auto saida = p.saida;
    ui::onClick(botao, [this, edit, sql, resultado, focaAntes, saida] {
        if (focaAntes && edit->isEnabled()) edit->setFocus();
        framework::TF_PesquisaGlobal* dialogo = framework::F_PesquisaGlobal;
        if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
        dialogo->Query->close();
        dialogo->Query->setSql(sql);
        dialogo->ResultField = resultado;
        dialogo->WordSearch = false;
        const QVariant valor = dialogo->Open();
        if (db::isNull(valor) || !editandoItem()) return;
        item().fieldByName(edit->field()->fieldName()).setValue(valor);
        saida();
    });
    eventos.onKey = [botao, edit](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        if (edit->isEnabled() && !edit->isReadOnly() && botao->isEnabled()) botao->click();
        return true;
    };
}

void TF_Grupo_Icms_Item::criaPaineis()
{
    db::DataSource* fonte = Grupo->DS_Item_Grupo_Icms;
    auto* PnlDesconto = new QWidget(body());
    PnlDesconto->setObjectName(QStringLiteral("PnlDesconto"));
    bodyLayout()->addWidget(PnlDesconto);
    ui::addFields(PnlDesconto, fonte, {{QStringLiteral("DBEdit11"), QStringLiteral("Desconto Suframa"), QStringLiteral("DESCONTO_SUFRAMA")}});
    auto* Panel6 = new QWidget(body());
    Panel6->setObjectName(QStringLiteral("Panel6"));
    bodyLayout()->addWidget(Panel6);
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
    ui::addFields(Panel6, fonte,
                  {{QStringLiteral("DBMemo1"), QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"), FieldKind::Memo},
                   {QStringLiteral("AdrockDBCheckBox1"), QStringLiteral("Gera Comissão"), QStringLiteral("GERA_COMISSAO"),
                    FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("AdrockDBCheckBox2"), QStringLiteral("Gera Contas a Receber"),
                    QStringLiteral("GERA_CONTAS_RECEBER"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("AdrockDBCheckBox3"), QStringLiteral("Gera Saida do Estoque"),
                    QStringLiteral("GERA_SAIDA_ESTOQUE"), FieldKind::CheckBox, {}, marca}});
    if (auto* memo = findChild<QWidget*>(QStringLiteral("DBMemo1"))) memo->setMaximumHeight(60);
}

void TF_Grupo_Icms_Item::criaPaginas()
{
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    bodyLayout()->addWidget(PageControl1, 1);
    // Every tab in its order; the tax benefits, aggregated taxes, guideline exclusions and
    // the exception and fund tabs are filled by their own screens.
    const struct {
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
    for (const auto& p : paginas)
        *p.pagina = ui::addPage(PageControl1, QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));
    for (QWidget* nunca : {TabSheet1, TabSheet3, tabBeneficioFiscal})
        PageControl1->setTabVisible(PageControl1->indexOf(nunca), false);
    criaAbaGeral();
    criaAbaDifal();
    ImpostosAgregados = new PaginaImpostosAgregados(this, TabImpostoAgregado);
    ProdutosPauta = new PaginaProdutosPauta(this, TabProdutoPauta);
}

void TF_Grupo_Icms_Item::criaAbaGeral()
{
    db::DataSource* fonte = Grupo->DS_Item_Grupo_Icms;
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};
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
                    QStringLiteral("CALCULA_ICMSST_RETIDO_ANT"), FieldKind::CheckBox, {}, marca}},
                  2);
    GroupBox1 = ui::addGroup(TabGeral, QStringLiteral("GroupBox1"), QStringLiteral("Parâmetros Substituição Tributária"));
    ui::addFields(GroupBox1, fonte,
                  {{QStringLiteral("DBEdit7"), QStringLiteral("Margem Lucro"), QStringLiteral("MARGEM_LUCRO")},
                   {QStringLiteral("DBEdit8"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_SUBSTITUICAO")},
                   {QStringLiteral("DBEdit9"), QStringLiteral("Anulação Proporcional"), QStringLiteral("ANULACAO_PROPORCIONAL")},
                   {QStringLiteral("DBEdit10"), QStringLiteral("ICMS Interno do Destino"), QStringLiteral("ICMS_INTERNO")}},
                  2);
    DBEdit6 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit6"));
    Label6 = exige<QLabel>(this, QStringLiteral("lblDBEdit6"));
    Label6->setObjectName(QStringLiteral("Label6"));
    dbIcmsDiferidoGeral = exige<ui::DBEdit>(this, QStringLiteral("dbIcmsDiferidoGeral"));
    Edt_AliquotaIcmsRetido = exige<ui::DBEdit>(this, QStringLiteral("Edt_AliquotaIcmsRetido"));
    Edt_AliquotaDestino = exige<ui::DBEdit>(this, QStringLiteral("Edt_AliquotaDestino"));
    RdG_MotivoReducao = exige<ui::DBRadioGroup>(this, QStringLiteral("RdG_MotivoReducao"));
    const auto renomeia = [this](const QString& de, const QString& para) {
        QLabel* l = exige<QLabel>(this, de);
        l->setObjectName(para);
        return l;
    };
    // The radio group's caption is a label of its own, hidden with it.
    Lbl_MotivoReducao = new QLabel(QStringLiteral("Motivo Redução ad rem"), TabGeral);
    Lbl_MotivoReducao->setObjectName(QStringLiteral("Lbl_MotivoReducao"));
    TabGeral->layout()->addWidget(Lbl_MotivoReducao);
    Lbl_AliquotaIcmsRetido = renomeia(QStringLiteral("lblEdt_AliquotaIcmsRetido"), QStringLiteral("Lbl_AliquotaIcmsRetido"));
    Lbl_AliquotaDestino = renomeia(QStringLiteral("lblEdt_AliquotaDestino"), QStringLiteral("Lbl_AliquotaDestino"));
    dbcheckDescontaIcmsIsento = exige<ui::DBCheckBox>(this, QStringLiteral("dbcheckDescontaIcmsIsento"));
    DBEdit22 = exige<ui::DBEdit>(this, QStringLiteral("DBEdit22"));
    cxCalculaICMSRetido = exige<ui::DBCheckBox>(this, QStringLiteral("cxCalculaICMSRetido"));
    ui::ControlEvents::of(DBEdit6).onExit = [this] { DBEdit6Exit(); };
    connect(dbcheckDescontaIcmsIsento, &QCheckBox::clicked, this,
            [this] { DBEdit22->setEnabled(dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked()); });
}

void TF_Grupo_Icms_Item::criaAbaDifal()
{
    ui::addFields(tbsDIFAL, Grupo->DS_Item_Grupo_Icms,
                  {{QStringLiteral("rdgAliqFundoPobreza"), {}, QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL"),
                    FieldKind::RadioGroup, {QStringLiteral("Geral"), QStringLiteral("por NCM")},
                    {QStringLiteral("G"), QStringLiteral("P")}},
                   {QStringLiteral("edtAliquotaInternaDestino"), QStringLiteral("Alíquota Interna Destino"),
                    QStringLiteral("ALIQUOTA_INTERNA_DEST_DIFAL")},
                   {QStringLiteral("edtAliquotaInternaReducaoDestino"), QStringLiteral("Alíquota Interna Redução Destino"),
                    QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL")},
                   {QStringLiteral("edtAliquotaFundoPobreza"), QStringLiteral("Alíquota Fundo Pobreza"),
                    QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL")},
                   {QStringLiteral("grpFormaDifalConsumidor"), QStringLiteral("Consumidor Final Contribuinte do ICMS"),
                    QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"), FieldKind::RadioGroup,
                    {QStringLiteral("Não Calcular"), QStringLiteral("Base Única (Por Fora)"),
                     QStringLiteral("Base Dupla (Por Dentro)")},
                    {QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("D")}},
                   {QStringLiteral("grpFormaDifalNaoContribuinte"), QStringLiteral("Não Contribuinte do ICMS"),
                    QStringLiteral("FORMA_DIFAL_NAO_CONTRIBUINTE"), FieldKind::RadioGroup,
                    {QStringLiteral("Base Única (Por Fora)")}, {QStringLiteral("U")}}});
    rdgAliqFundoPobreza = exige<ui::DBRadioGroup>(this, QStringLiteral("rdgAliqFundoPobreza"));
    edtAliquotaFundoPobreza = exige<ui::DBEdit>(this, QStringLiteral("edtAliquotaFundoPobreza"));
    connect(rdgAliqFundoPobreza, &ui::RadioGroup::itemClicked, this, [this] { ui::guarded([this] { rdgAliqFundoPobrezaClick(); }); });
}

void TF_Grupo_Icms_Item::DBEdit4Exit()
{
    db::Query& r = item();
    if (!editandoItem()) return;
    const QString destino = r.fieldByName(QStringLiteral("DESTINO")).asString().trimmed();
    AtribuiSeDiferente(r, QStringLiteral("DESCRICAO_DESTINO"),
                       destino.isEmpty() ? db::Value()
                                         : host::BuscaValor(QStringLiteral("ORBEX_FIS.REGIAO_UF"), QStringLiteral("descricao"),
                                                            QStringLiteral("UPPER(TRIM(codigo_regiao_uf))"), {}, destino));
    usaDifal();
}

void TF_Grupo_Icms_Item::DBEdit2Exit()
{
    db::Query& r = item();
    if (!editandoItem()) return;
    const db::Value codigo = r.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value();
    AtribuiSeDiferente(r, QStringLiteral("NOME"),
                       db::isNull(codigo) ? db::Value()
                                          : host::BuscaValor(QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"),
                                                             QStringLiteral("nome"),
                                                             QStringLiteral("codigo_natureza_operacao"), {}, codigo));
}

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

bool TF_Grupo_Icms_Item::descontaIcmsIsentoMarcado() const
{
    return dbcheckDescontaIcmsIsento->isEnabled() && dbcheckDescontaIcmsIsento->isChecked();
}

bool TF_Grupo_Icms_Item::podeFocar(const QString& controle) const
{
    auto* w = findChild<QWidget*>(controle);
    return w && w->isEnabled() && w->isVisible();
}

void TF_Grupo_Icms_Item::foca(const QString& controle)
{
    if (auto* w = findChild<QWidget*>(controle)) w->setFocus();
}

void TF_Grupo_Icms_Item::mostraAba(const QString& aba)
{
    if (auto* pagina = PageControl1->findChild<QWidget*>(aba); pagina && PageControl1->indexOf(pagina) >= 0)
        PageControl1->setCurrentWidget(pagina);
}

ContaContabilItem TF_Grupo_Icms_Item::verifica_conta_contabil(const db::Value& conta)
{
    const ContaContabilItem r = LeContaContabilRetencao(conta);
    if (conta.toDouble() > 0 && !db::isNull(r.codigo_conta_contabil))
        AtribuiSeDiferente(item(), QStringLiteral("CONTA_CONTABIL_RETENCAO"), r.codigo_conta_contabil);
    return r;
}

}  // namespace orbex::grupo_icms
