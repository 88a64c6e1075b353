/*
 * Builds the fund's rate, the payable check box and five coded fields, all bound to the group
 * editor's item row. A table of five entries is turned into field definitions for Campos, which
 * creates the edits, buttons and description labels that are then fetched by edit name. The check
 * box drives everything else: ticking it unlocks the five codes, unticking it locks and erases
 * them, and showing the tab restores the lock without erasing. After that, showing the tab also
 * runs the five exits in order.
 */
#include "PaginaFundersul.h"

#include "ContaContabilRetencao.h"

#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/FieldText.h"
#include "ui/Gateway.h"

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {
namespace {

using framework::CampoCodificado;
using ui::FieldKind;
using ui::MessageKind;

// The five codes of the payable, in the order their exits run.
const char* const kEdits[] = {"DBE_EmpresaLocal", "DBE_Especie", "DBE_Fornecedor", "DBE_ContaContabil",
                              "DBE_ObjetoCusto"};
// Parallel to kEdits: the same index means the same field. The constructor's table pairs the two
// by index and its loop counts to 5, so a field added or moved must change in all of these places.
const char* const kColunas[] = {"EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
                                "CONTA_CONTABIL_FUNDERSUL", "OBJETO_CUSTO_FUNDERSUL"};

// The leaf accounts of the current company (or of a company whose head company it is)
// that are active and visible to finance; the company is bound.
const QString kPesquisaConta = QStringLiteral(
    "SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ORBEX_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
    "CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR (CC.CODIGO_EMPRESA IN (SELECT "
    "E.CODIGO_EMPRESA FROM ORBEX_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND "
    "ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");

// One row of the constructor's table, holding only what differs between the five fields; campoDe
// adds the settings they share.
struct Codigo {
    const char* edit;
    const char* coluna;
    const char* botao;
    const char* rotulo;
    const char* descricao;  // the label beside the button
    QString pesquisa;
    // Position, counted from 1, of the search column that holds the code. The company search
    // selects the name and then the code, so it is 2; the species search starts with its
    // sequential number, so it is 1.
    int resultado;
    const char* tabela;
    const char* colunaDescricao;
    // The column of `tabela` that identifies the code. It has to be the same column that
    // `resultado` points to in the search, or a picked value and a typed one would mean different
    // things.
    const char* chave;
    const char* naoEncontrado;
    MessageKind tipo;
};

// Labels and messages go through fromUtf8 because they carry accents, which fromLatin1 would turn
// into two wrong characters each; the names and SQL fragments converted with fromLatin1 are plain
// ASCII.
CampoCodificado campoDe(const Codigo& c)
{
    CampoCodificado r;
    r.edit = QString::fromLatin1(c.edit);
    r.coluna = QString::fromLatin1(c.coluna);
    r.botao = QString::fromLatin1(c.botao);
    r.rotulo = QString::fromUtf8(c.rotulo);
    r.nomeDescricao = QString::fromLatin1(c.descricao);
    r.pesquisa = c.pesquisa;
    r.resultado = c.resultado;
    r.pesquisa2 = true;
    r.estilo = framework::pgWordSearch;
    r.colunaPadrao = 2;  // the default operator is the dialog's first
    r.f3SoHabilitado = true;
    r.focaCampo = false;
    r.tabela = QString::fromLatin1(c.tabela);
    r.colunaDescricao = QString::fromLatin1(c.colunaDescricao);
    r.chave = QString::fromLatin1(c.chave);
    r.naoEncontrado = QString::fromUtf8(c.naoEncontrado);
    r.tipoNaoEncontrado = c.tipo;
    return r;
}

// Changes only the Base role, the background of text entry widgets, on a copy of the widget's
// palette, so its other colours stay as they are.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

}  // namespace

// Campos receives a function that fetches the item query rather than the query itself, so the
// pointer is looked up when Campos asks for it.
PaginaFundersul::PaginaFundersul(TF_Grupo_Icms_Item* item, QWidget* aba)
    : QObject(item), Item(item), TBS_Fundersul(aba),
      Campos([item] { return item->Grupo->Q_Item_Grupo_Icms; })
{
    setObjectName(QStringLiteral("PaginaFundersul"));
    db::DataSource* fonte = item->Grupo->DS_Item_Grupo_Icms;

    ui::addFields(aba, fonte,
                  {ui::FieldRow(QStringLiteral("DBE_Aliquota"), QStringLiteral("Aliquota"),
                                QStringLiteral("ALIQUOTA_FUNDERSUL"), FieldKind::Edit, {}, {}, {}, 90)
                       .withUnit(QStringLiteral("%")),
                   {QStringLiteral("DBCHK_GeraTituloPagar"), QStringLiteral("Gerar Titulo Pagar"),
                    QStringLiteral("GERAR_TITULO_PAGAR_FUNDERSUL"), FieldKind::CheckBox, {},
                    {QStringLiteral("1"), QStringLiteral("0")}}});
    DBE_Aliquota = ui::exige<ui::DBEdit>(aba, QStringLiteral("DBE_Aliquota"));
    DBCHK_GeraTituloPagar = ui::exige<ui::DBCheckBox>(aba, QStringLiteral("DBCHK_GeraTituloPagar"));

    // The rows must keep the order of kEdits, because the account row is addressed below as index
    // 3.
    const Codigo codigos[] = {
        {kEdits[0], kColunas[0], "B_EmpresaLocalFundersul", "Empresa Local", "LBL_DescEmpresa",
         QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM ORBEX_FIS.EMPRESA "), 2,
         "ORBEX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "Empresa não encontrada. Verifique!", MessageKind::Error},
        {kEdits[1], kColunas[1], "B_EspecieFundersul", "Espécie", "LBL_DescEspecie",
         QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", "
                        "CODIGO_ESPECIE \"Código\" FROM ORBEX_FIN.ESPECIE_TITULO"),
         1, "ORBEX_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE||' - '||DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO",
         "Espécie não encontrada, por favor, verifique!", MessageKind::Warning},
        {kEdits[2], kColunas[2], "B_FornecedorFundersul", "Fornecedor", "LBL_DescFornecedor",
         QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
                        "ORBEX_MAT.FORNECEDOR "),
         1, "ORBEX_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
         "Fornecedor não encontrado. por favor, verifique!", MessageKind::Warning},
        {kEdits[3], kColunas[3], "B_ContaContabilFundersul", "Conta Contábil", "LBL_DescContaContabil", kPesquisaConta, 2,
         "ORBEX_FIS.CONTA_CONTABIL", "Descricao", "CONTA", "Conta Contábil não encontrada, por favor, verifique",
         MessageKind::Warning},
        {kEdits[4], kColunas[4], "B_ObjetoCustoFundersul", "Objeto Custo", "LBL_DescObjetoCusto",
         QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" FROM ORBEX_GER.OBJETO_CUSTO "
                        "WHERE Ativo = 1 "),
         2, "ORBEX_GER.OBJETO_CUSTO", "Descricao", "CODIGO_OBJETO_CUSTO",
         "Objeto Custo não encontrado, por favor, verifique!", MessageKind::Warning},
    };
    std::vector<CampoCodificado> campos;
    for (const Codigo& c : codigos) campos.push_back(campoDe(c));
    // The account is the one field limited to the current company, so it gets an extra condition,
    // and its search text contains :CODIGO_EMPRESA, which the other four searches lack. Both
    // settings must be in place before the definitions are passed to Campos.adiciona.
    campos[3].condicao = CondicaoContaDaEmpresaAtual();
    campos[3].parametrosPesquisa = [](db::Query& pesquisa) {
        pesquisa.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(host::EmpresaAtual());
    };
    auto* painel = new QWidget(aba);
    // The panel's layout has no margins, so the coded fields are not indented further than the
    // panel itself.
    painel->setObjectName(QStringLiteral("PnlTituloFundersul"));
    (new QVBoxLayout(painel))->setContentsMargins(0, 0, 0, 0);
    aba->layout()->addWidget(painel);
    Campos.adiciona(painel, fonte, campos);
    aba->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // These lookups work by edit name and so need the fields that Campos.adiciona has just
    // created.
    const auto edit = [this](int i) { return Campos.editDe(QString::fromLatin1(kEdits[i])); };
    const auto botao = [this](int i) { return Campos.botaoDe(QString::fromLatin1(kEdits[i])); };
    const auto descricao = [this](int i) { return Campos.rotuloDescricaoDe(QString::fromLatin1(kEdits[i])); };
    DBE_EmpresaLocal = edit(0), DBE_Especie = edit(1), DBE_Fornecedor = edit(2), DBE_ContaContabil = edit(3),
    DBE_ObjetoCusto = edit(4);
    B_EmpresaLocalFundersul = botao(0), B_EspecieFundersul = botao(1), B_FornecedorFundersul = botao(2),
    B_ContaContabilFundersul = botao(3), B_ObjetoCustoFundersul = botao(4);
    LBL_DescEmpresa = descricao(0), LBL_DescEspecie = descricao(1), LBL_DescFornecedor = descricao(2),
    LBL_DescContaContabil = descricao(3), LBL_DescObjetoCusto = descricao(4);
    // The codes start locked; they open when the tab is shown with the payable ticked, or when the
    // user ticks it.
    for (int i = 0; i < 5; ++i) {
        edit(i)->setEnabled(false);
        botao(i)->setEnabled(false);
    }

    ui::ControlEvents::of(DBE_Aliquota).onExit = [this] { DBE_AliquotaExit(); };
    // The signal is `clicked`, not `toggled`: Qt does not emit it when the state is set from code.
    // Loading a row whose payable is unticked therefore does not run the branch that erases the
    // codes.
    connect(DBCHK_GeraTituloPagar, &QCheckBox::clicked, this,
            [this] { ui::guarded([this] { DBCHK_GeraTituloPagarClick(); }); });
    item->aoAtivarAba(aba, [this] { TBS_FundersulShow(); });
}

// Locking and erasing are separate choices: the first loop touches only the widgets, and the row
// is reached only with `limpa`.
void PaginaFundersul::HabilitaFundersul(bool status, const QColor& cor, bool limpa)
{
    for (const char* nome : kEdits) {
        const QString edit = QString::fromLatin1(nome);
        Campos.editDe(edit)->setEnabled(status);
        Campos.botaoDe(edit)->setEnabled(status);
        pinta(Campos.editDe(edit), cor);
    }
    if (!limpa) return;
    db::Query& r = *Item->Grupo->Q_Item_Grupo_Icms;
    // Clearing a column needs the row in edit mode, and it is switched only if it is not there
    // yet.
    if (!Item->editandoItem()) r.edit();
    // Columns that are already null are skipped, so erasing an empty payable writes no values.
    for (const char* coluna : kColunas)
        if (!r.fieldByName(QString::fromLatin1(coluna)).isNull()) r.fieldByName(QString::fromLatin1(coluna)).clear();
    for (const char* nome : kEdits) Campos.rotuloDescricaoDe(QString::fromLatin1(nome))->clear();
}

// Only the unticked branch passes true for `limpa`; ticking the box again opens the edits but does
// not bring the erased codes back.
void PaginaFundersul::DBCHK_GeraTituloPagarClick()
{
    if (DBCHK_GeraTituloPagar->isChecked())
        HabilitaFundersul(true, Qt::white, false);
    else
        HabilitaFundersul(false, host::CorMenu(), true);
}

void PaginaFundersul::TBS_FundersulShow()
{
    // A payable already ticked keeps its codes editable; showing the tab clears nothing.
    const bool titulo = DBCHK_GeraTituloPagar->isChecked();
    HabilitaFundersul(titulo, titulo ? QColor(Qt::white) : host::CorMenu(), false);
    // Runs whether or not the payable is ticked, after the locks are set, so the exits meet the
    // edits in their final state.
    ForcaOnExit();
}

// If the supplier, third in the list, is refused, the account and the cost object are not run, and
// the user deals with one refusal at a time.
void PaginaFundersul::ForcaOnExit()
{
    for (const char* nome : kEdits)
        if (!Campos.sai(QString::fromLatin1(nome))) return;
}

// "abc" gives the first message with the text quoted in it, and "-1" gives the second; 0 passes
// because only values below zero are refused.
void PaginaFundersul::DBE_AliquotaExit()
{
    const QString texto = DBE_Aliquota->text().trimmed();
    // An empty rate is simply no rate.
    if (texto.isEmpty()) return;
    // The optional keeps a text that is no number apart from a valid 0.
    const std::optional<double> aliquota = ui::parseNumber(texto);
    QString erro;
    if (!aliquota)
        erro = QStringLiteral("'%1' não é uma Porcentagem da Aliquota válida. Verifique!").arg(texto);
    else if (*aliquota < 0)
        erro = QStringLiteral("A Porcentagem da Aliquota não pode ser negativa. Verifique!");
    if (erro.isEmpty()) return;
    ui::showError(erro);
    // The focus must return to the rate before the exception is thrown, since nothing after the
    // throw runs.
    DBE_Aliquota->setFocus();
    throw db::Abort();
}

}  // namespace orbex::grupo_icms
