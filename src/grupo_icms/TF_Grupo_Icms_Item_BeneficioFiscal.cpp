/*
 * Builds the window that edits one fiscal benefit row of an ICMS group item and holds the checks
 * that row must pass before it is posted. The row is the current one of the page's
 * Qr_BeneficioFiscal, so the controls, the field exits and the save checks all read and write the
 * same query. Field exits fill derived columns such as names, UF and formula and can refuse a
 * typed code; the save then repeats the checks that matter, because a post need not follow an
 * exit. FormShow must run at each opening, since it resets the account state and decides what is
 * enabled and which panels show. The benefit code steers the whole form: CP asks for nearly every
 * field, while ID swaps the panels for a shorter set.
 */
#include "TF_Grupo_Icms_Item_BeneficioFiscal.h"

#include "ContaContabilRetencao.h"
#include "ItemGrupoIcmsRegistro.h"
#include "ItemDaSubLista.h"
#include "PaginaBeneficioFiscal.h"
#include "TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/Form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orbex::grupo_icms {
namespace {

using framework::CampoCodificado;
using framework::OperadorPesquisa;
using ui::FieldKind;
using ui::FieldRow;

// Chooses the dialog in recusa: Aviso shows a warning, anything else shows an information message.
enum Tipo { Informacao, Aviso };

// This code makes the save demand company, decree, rates and EFD data, and makes duplicates count
// per company and UF. The duplicate query spells 'CP' out in its own SQL, so both places must
// agree.
const QString kCP = QStringLiteral("CP");
// This code switches the form to the short panel set, and its save demands an observation only
// when the resolution box is ticked.
const QString kID = QStringLiteral("ID");

// Feeds the lookup combo. The save looks the chosen code up in the same view, so a code missing
// from it cannot be posted.
const QStringList SQL_V_BeneficioFiscal = {QStringLiteral(
    "select beneficio.* from(select codigo_beneficio_fiscal , descricao_beneficio_fiscal from "
    "orbex_ven.v_beneficio_fiscal )beneficio order by beneficio.codigo_beneficio_fiscal")};

// The companies the session's user may work with: the search offers them and the exit and
// the save accept nothing else.
const QString kEmpresasPermitidas = QStringLiteral(
    "select e.codigo_empresa \"Código Empresa\", e.razao_social \"Razão Social\" from orbex_fis.empresa e where "
    "e.codigo_empresa in (select p.codigo_empresa from orbex.empresas_permitidas p) order by e.razao_social");
// Callers read this row by position: field 1 is the company name and field 2 the UF. Changing the
// column order would put the wrong values in the row.
const QString kEmpresaPermitida = QStringLiteral(
    "select codigo_empresa , razao_social , uf from orbex_fis.empresa where codigo_empresa = :codigo_empresa and "
    "codigo_empresa in (select p.codigo_empresa from orbex.empresas_permitidas p)");
// Shared by the company exit and the save, so both refuse a company outside the permitted list
// with the same words.
const QString kEmpresaNaoPermitida = QStringLiteral("Empresa não permitida para o usuário.");

// The benefit parameter has to be bound before the search opens; B_AdicionaVariavelDadosClick does
// that on the search dialog's own query.
const QString kVariaveisEfd = QStringLiteral(
    "select v.campo \"Campo\", v.significado \"Significado\" from "
    "table(orbex_ven.pkg_grupo_icms_beneficiofiscal.ppl_variaveis_dados_inf_efd()) v where v.beneficio_fiscal = "
    ":BENEFICIO_FISCAL order by v.campo");

// Text made only of spaces counts as empty, but a 0 does not: "  " is empty and "0" is filled.
// Rates are therefore compared as numbers in the save instead of going through this test.
bool vazio(const db::Field& f)
{
    return f.asString().trimmed().isEmpty();
}

// The first row of `sql` with its one parameter bound to `valor` (a number unless `texto`).
// Whether an account of the current company is active and visible to finance; an account
// only another company has reads as not found.
const QString kSituacaoConta = QStringLiteral("Select ativa, visivel_financeiro from orbex_fis.conta_contabil Where conta = "
                                              ":conta and ") +
                               CondicaoContaDaEmpresaAtual();

// Returns the opened query standing on its first row, owned by the caller, or nullptr when nothing
// matches. Callers use that null as "code not registered", so they must test it before reading a
// field.
std::unique_ptr<db::Query> linha(const QString& sql, const QString& parametro, const db::Value& valor,
                                 bool texto = false)
{
    auto q = std::make_unique<db::Query>();
    q->setSql(QStringList{sql});
    db::Param& p = q->paramByName(parametro);
    if (texto)
        p.setAsString(valor.toString());
    else
        p.setAsFloat(0);
    // Replaces the 0 set just above with the caller's value; the 0 itself is not what the query
    // searches for.
    if (!texto) p.setValue(valor);
    q->open();
    // An empty result becomes nullptr here, so no caller has to tell an empty query from a filled
    // one.
    if (q->isEmpty()) return nullptr;
    return q;
}

// Puts `extra` beside `controle` in the panel's caption/control grid.
void ladoALado(QWidget* painel, QWidget* controle, QWidget* extra)
{
    // The cast gives null when the panel's layout is not a grid, and the index is then forced to
    // -1 so that both failures take the same fallback.
    auto* grade = qobject_cast<QGridLayout*>(painel->layout());
    const int indice = grade ? grade->indexOf(controle) : -1;
    // Without a known cell there is nothing to share, so the extra widget simply goes to the end
    // of the panel's layout.
    if (indice < 0) {
        painel->layout()->addWidget(extra);
        return;
    }
    // Inside this function `linha` is the grid row, hiding the query helper of the same name.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
    auto* caixa = new QHBoxLayout;
    // The control must leave its cell before the new box takes that cell, or two layout items
    // would overlap there. Removing it from the layout does not delete it.
    grade->removeWidget(controle);
    // The stretch of 1 gives spare width to the control, while the extra widget keeps its own
    // size.
    caixa->addWidget(controle, 1);
    caixa->addWidget(extra);
    grade->addLayout(caixa, linha, coluna);
}

}  // namespace

// Campos receives a function instead of the query itself, so the page's pointer is read when the
// coded fields need it. The page must outlive this window, as both the function and the Pagina
// member keep using it.
TF_Grupo_Icms_Item_BeneficioFiscal::TF_Grupo_Icms_Item_BeneficioFiscal(QWidget* owner, PaginaBeneficioFiscal* pagina)
    : TF_DetailGrid2(owner), Pagina(pagina), Campos([pagina] { return pagina->Qr_BeneficioFiscal; })
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_BeneficioFiscal"));
    setWindowTitle(QStringLiteral("Detalhes Benefício Fiscal"));
    Qr_V_BeneficioFiscal = new db::Query(this);
    Qr_V_BeneficioFiscal->setObjectName(QStringLiteral("Qr_V_BeneficioFiscal"));
    Qr_V_BeneficioFiscal->setSql(SQL_V_BeneficioFiscal);
    DS_V_BeneficioFiscal = new db::DataSource(this);
    DS_V_BeneficioFiscal->setDataSet(Qr_V_BeneficioFiscal);
    // Runs after the catalogue query and its data source exist, because the benefit combo is built
    // with DS_V_BeneficioFiscal as its list.
    criaPaineis();
    onShow = [this] { FormShow(); };
    resize(640, 638);
}

// The query belongs to the page, not to this window. What the editor changes goes straight into
// the page's current row, with no copy to merge back.
db::Query& TF_Grupo_Icms_Item_BeneficioFiscal::beneficio() const
{
    return *Pagina->Qr_BeneficioFiscal;
}

// Callers use this in two ways: some leave early when the row is only being browsed, others call
// edit() first so that a field write is accepted.
bool TF_Grupo_Icms_Item_BeneficioFiscal::editando() const
{
    const db::DataSetState s = beneficio().state();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// Creates the panels from top to bottom, then collects the control pointers, then connects the
// handlers. A control can only be looked up by name after the call that adds it, so a new field
// must be added before the block of lookups near the end.
void TF_Grupo_Icms_Item_BeneficioFiscal::criaPaineis()
{
    db::DataSource* fonte = Pagina->DS_BeneficioFiscal;
    // Each call appends to the body layout, so the order of the calls below is the order of the
    // panels.
    const auto painel = [this](const char* nome) {
        auto* p = new QWidget(body());
        p->setObjectName(QString::fromLatin1(nome));
        bodyLayout()->addWidget(p);
        return p;
    };
    // The values stored for a ticked and an unticked box; the rules elsewhere compare these
    // columns with 1 and 0.
    const QStringList marca = {QStringLiteral("1"), QStringLiteral("0")};

    Pnl_BeneficioFiscal = painel("Pnl_BeneficioFiscal");
    ui::addFields(Pnl_BeneficioFiscal, fonte,
                  {{QStringLiteral("DBLookupComboBox1"), QStringLiteral("Benefício Fiscal"),
                    QStringLiteral("BENEFICIO_FISCAL"), FieldKind::LookupComboBox, {}, {},
                    {DS_V_BeneficioFiscal, QStringLiteral("CODIGO_BENEFICIO_FISCAL"),
                     QStringLiteral("DESCRICAO_BENEFICIO_FISCAL")}}});
    DBLookupComboBox1 = ui::exige<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"));
    // Qt emits activated only when the user picks an entry, so loading a row into the combo does
    // not run the handler or rewrite the description.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { ui::guarded([this] { DBLookupComboBox1CloseUp(); }); });

    // The coded fields: the search offers the codes, the exit judges the typed one.
    const auto codigo = [](const char* edit, const char* coluna, const char* botao, const char* rotulo,
                           const char* descricao, QString pesquisa, int resultado) {
        // `resultado` is the position, counted from 1, of the search column that holds the code.
        // The company search lists the code first and passes 1, while the account search lists the
        // description first and passes 2. Reordering a search's columns means changing this number
        // too.
        CampoCodificado c;
        c.edit = QString::fromLatin1(edit);
        c.coluna = QString::fromLatin1(coluna);
        c.botao = QString::fromLatin1(botao);
        // The captions carry accents and are read as UTF-8; the other texts are plain ASCII names,
        // for which Latin-1 is enough.
        c.rotulo = QString::fromUtf8(rotulo);
        c.descricao = QString::fromLatin1(descricao);
        c.pesquisa = std::move(pesquisa);
        c.resultado = resultado;
        c.colunaPadrao = 2;
        c.operador = OperadorPesquisa::Contendo;
        c.f3SoHabilitado = true;
        return c;
    };

    Pnl_Empresa = painel("Pnl_Empresa");
    CampoCodificado empresa = codigo("Edit_CodigoEmpresa", "CODIGO_EMPRESA", "SpB_Empresa", "Empresa", "RAZAO_SOCIAL",
                                     kEmpresasPermitidas, 1);
    // The exit's return value is the verdict on the typed code: false refuses it. The other
    // `valida` functions below follow the same convention.
    empresa.valida = [this](db::Query& q) { return Edit_CodigoEmpresaExit(q); };
    Campos.adiciona(Pnl_Empresa, fonte, {empresa});
    ui::addFields(Pnl_Empresa, fonte, {{QStringLiteral("Edit_UF"), QStringLiteral("UF"), QStringLiteral("UF")}});
    // UF is locked because it is derived: Edit_CodigoEmpresaExit copies it from the company's row,
    // and the formula and the duplicate check depend on it.
    host::HabilitaCampo(ui::exige<ui::DBEdit>(this, QStringLiteral("Edit_UF")), false);

    Pnl_Aliquota = painel("Pnl_Aliquota");
    ui::addFields(Pnl_Aliquota, fonte,
                  {{QStringLiteral("DBEdit3"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_CREDITO_PRESUMIDO")}});

    Pnl_Descreto = painel("Pnl_Descreto");
    ui::addFields(Pnl_Descreto, fonte,
                  {{QStringLiteral("DBEdit4"), QStringLiteral("Decreto"), QStringLiteral("DECRETO")},
                   {QStringLiteral("DBEdit6"), QStringLiteral("Alíquota Custo ICMS"), QStringLiteral("ALIQUOTA_CUSTO_ICMS")},
                   {QStringLiteral("DBMemo2"), QStringLiteral("Fórmula para Cálculo"), QStringLiteral("FORMULA"), FieldKind::Memo}});

    auto* nota = new QLabel(QStringLiteral("%   (Utilizado para cálculo do Valor do Custo ICMS para o DRV)"), Pnl_Descreto);
    nota->setObjectName(QStringLiteral("Label_CustoIcms"));
    ladoALado(Pnl_Descreto, ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit6")), nota);

    Pnl_PossuiResolucao = painel("Pnl_PossuiResolucao");
    ui::addFields(Pnl_PossuiResolucao, fonte,
                  {{QStringLiteral("Edit_ReducaoBeneficioFiscal"), QStringLiteral("Redução"), QStringLiteral("REDUCAO_BENEFICIO_FISCAL")},
                   {QStringLiteral("DBEdit8"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL")},
                   {QStringLiteral("CkB_PossuiResolucao"), QStringLiteral("Possui Resolução SEFAZ nº 33"),
                    QStringLiteral("POSSUI_RESOLUCAO_SEFAZ_33"), FieldKind::CheckBox, {}, marca}});

    Pnl_GeraTitulo = painel("Pnl_GeraTitulo");
    ui::addFields(Pnl_GeraTitulo, fonte,
                  {{QStringLiteral("DBCheckBox1"), QStringLiteral("Gera Título Pagar Retenção"),
                    QStringLiteral("GERAR_TITULO_PAGAR_RETENCAO"), FieldKind::CheckBox, {}, marca},
                   {QStringLiteral("DBEdit17"), QStringLiteral("Alíquota Retenção"), QStringLiteral("ALIQUOTA_RETENCAO")}});
    CampoCodificado local = codigo("DBEdit12", "EMPRESA_LOCAL_RETENCAO", "B_EmpresaLocal", "Empresa Local",
                                   "NOME_EMPRESA", kEmpresasPermitidas, 1);
    // An empty code is accepted and takes the name with it. An unknown code also empties the name,
    // so the row cannot pair the new code with the previous company's name.
    local.valida = [this](db::Query& q) {
        if (vazio(q.fieldByName(QStringLiteral("EMPRESA_LOCAL_RETENCAO")))) {
            q.fieldByName(QStringLiteral("NOME_EMPRESA")).clear();
            return true;
        }
        auto r = linha(QStringLiteral("select codigo_empresa , razao_social from orbex_fis.empresa where "
                                      "codigo_empresa = :codigo_empresa"),
                       QStringLiteral("codigo_empresa"), q.fieldByName(QStringLiteral("EMPRESA_LOCAL_RETENCAO")).value());
        q.fieldByName(QStringLiteral("NOME_EMPRESA")).setValue(r ? r->field(1).value() : db::Value());
        if (!r) ui::showWarning(QStringLiteral("Empresa Local não cadastrada."));
        return bool(r);
    };
    CampoCodificado especie = codigo("DBEdit13", "CODIGO_ESPECIE", "B_Especie", "Espécie", "NOME_ESPECIE",
                                     QStringLiteral("select codigo_especie \"Código Espécie\", descricao \"Descrição\" "
                                                    "from orbex_fin.especie_titulo order by descricao"),
                                     1);
    // One typed code fills two other columns: the description for display and the species'
    // sequential in ESPECIE_RETENCAO. Both are emptied when the code is blank or unknown, so they
    // do not keep pointing at the former species.
    especie.valida = [this](db::Query& q) {
        db::Field& codigoEspecie = q.fieldByName(QStringLiteral("CODIGO_ESPECIE"));
        const QString texto = codigoEspecie.asString().trimmed().toUpper();
        // The code is normalised before the search: " dup " becomes "DUP". The field is written
        // only when that changes something, and a blank text is stored as null instead of an empty
        // string.
        if (texto != codigoEspecie.asString()) codigoEspecie.setValue(texto.isEmpty() ? db::Value() : db::Value(texto));
        std::unique_ptr<db::Query> r;
        if (!texto.isEmpty())
            r = linha(QStringLiteral("select codigo_especie , descricao , sequencial_especie_titulo from "
                                     "orbex_fin.especie_titulo where codigo_especie = :codigo_especie"),
                      QStringLiteral("codigo_especie"), texto, true);
        q.fieldByName(QStringLiteral("NOME_ESPECIE")).setValue(r ? r->field(1).value() : db::Value());
        q.fieldByName(QStringLiteral("ESPECIE_RETENCAO")).setValue(r ? r->field(2).value() : db::Value());
        if (!texto.isEmpty() && !r) ui::showWarning(QStringLiteral("Espécie não cadastrada."));
        // A blank code is accepted here; the save is where the species becomes mandatory, and only
        // when the retention title is being generated.
        return texto.isEmpty() || bool(r);
    };
    CampoCodificado fornecedor = codigo("DBEdit14", "FORNECEDOR_RETENCAO", "B_Fornecedor", "Fornecedor",
                                        "NOME_FORNECEDOR",
                                        QStringLiteral("select codigo_fornecedor \"Código\", razao_social \"Nome do "
                                                       "Fornecedor\" from orbex_mat.fornecedor order by razao_social"),
                                        1);
    // Works like the local company's check: blank is accepted and clears the name, unknown clears
    // the name, warns and refuses.
    fornecedor.valida = [](db::Query& q) {
        if (vazio(q.fieldByName(QStringLiteral("FORNECEDOR_RETENCAO")))) {
            q.fieldByName(QStringLiteral("NOME_FORNECEDOR")).clear();
            return true;
        }
        auto r = linha(QStringLiteral("select codigo_fornecedor , razao_social from orbex_mat.fornecedor where "
                                      "codigo_fornecedor = :codigo_fornecedor"),
                       QStringLiteral("codigo_fornecedor"), q.fieldByName(QStringLiteral("FORNECEDOR_RETENCAO")).value());
        q.fieldByName(QStringLiteral("NOME_FORNECEDOR")).setValue(r ? r->field(1).value() : db::Value());
        if (!r) ui::showWarning(QStringLiteral("Fornecedor não cadastrado."));
        return bool(r);
    };
    // The search offers only active accounts visible to finance that have no child accounts, from
    // the current company or from a company that has the current one as a branch. The description
    // comes first, hence the 2 for the account number's column.
    CampoCodificado conta = codigo(
        "DBEdit15", "CONTA", "B_ContaContabil", "Conta Contábil", "NOME_CONTA_CONTABIL",
        QStringLiteral("select c.descricao \"Descrição\", c.conta \"Conta\" from orbex_fis.conta_contabil c where "
                       "c.ativa = 1 and c.visivel_financeiro = 1 and (c.codigo_empresa = orbex.pkg_orbex.get_empresa() "
                       "or c.codigo_empresa in (select f.codigo_empresa from orbex_fis.filial f where "
                       "f.codigo_empresa_filial = orbex.pkg_orbex.get_empresa())) and not exists (select 1 from "
                       "orbex_fis.conta_contabil filho where filho.codigo_conta_pai = c.codigo_conta_contabil) order "
                       "by c.conta"),
        2);
    // Under the unified chart of accounts the account also decides the state of the cost object
    // field, so that check runs first. The name is then filled, and taken away again if the
    // account turns out to be inactive or barred from finance.
    conta.valida = [this](db::Query& q) {
        const db::Value numero = q.fieldByName(QStringLiteral("CONTA")).value();
        if (q.fieldByName(QStringLiteral("CONTA")).asString().trimmed().isEmpty()) return true;
        if (V_PlanoContasUnificado == 1) VerificaContaContabil(numero);
        q.fieldByName(QStringLiteral("NOME_CONTA_CONTABIL"))
            .setValue(host::BuscaValor(QStringLiteral("orbex_fis.conta_contabil"), QStringLiteral("descricao"),
                                       QStringLiteral("conta"), CondicaoContaDaEmpresaAtual(), numero));
        auto r = linha(kSituacaoConta, QStringLiteral("conta"), numero);
        QString erro;
        // A missing account and an inactive one give the same message. Only an active account
        // reaches the second test: active 1 with visibility 0 gives the finance message.
        if (!r || r->field(0).asFloat() == 0)
            erro = QStringLiteral("Conta Desativada!!");
        else if (r->field(1).asFloat() == 0)
            erro = QStringLiteral("Conta não permitida para Financeiro!!");
        if (erro.isEmpty()) return true;
        ui::showWarning(erro);
        q.fieldByName(QStringLiteral("NOME_CONTA_CONTABIL")).clear();
        return false;
    };
    CampoCodificado objeto = codigo("DBEdit16", "OBJETO_CUSTO_RETENCAO", "B_Objeto_Custo", "Objeto Custo",
                                    "NOME_OBJ_CUSTO", {}, 2);
    // The SQL is put together when the search is requested, not when the form is built, because
    // its filter depends on the account in the row at that moment.
    objeto.montaPesquisa = [this] {
        QString sql = QStringLiteral("select o.descricao \"Descrição\", o.codigo_objeto_custo \"Código\" from "
                                     "orbex_ger.objeto_custo o where o.ativo = 1");
        if (V_PlanoContasUnificado == 1) {
            // Refreshes V_PossuiObjetoCusto for the present account before the test below reads
            // it; without this the filter could follow an account checked earlier.
            VerificaContaContabil(beneficio().fieldByName(QStringLiteral("CONTA")).value());
            // Only a value above 1 limits the list to the cost objects linked to the account. With
            // 0 or 1 all active cost objects are offered.
            if (V_PossuiObjetoCusto > 1)
                sql += QStringLiteral(" and o.codigo_objeto_custo in (select co.codigo_objeto_custo from "
                                      "orbex_fis.conta_contabil_objeto_custo co where co.codigo_conta_contabil = "
                                      ":CONTA_CONTABIL_RETENCAO)");
        }
        return sql + QStringLiteral(" order by o.descricao");
    };
    objeto.valida = [](db::Query& q) {
        if (vazio(q.fieldByName(QStringLiteral("OBJETO_CUSTO_RETENCAO")))) return true;
        auto r = linha(QStringLiteral("Select Ativo , Descricao From Orbex_Ger.Objeto_Custo Where Codigo_Objeto_Custo "
                                      "= :codigo_objeto_custo"),
                       QStringLiteral("codigo_objeto_custo"), q.fieldByName(QStringLiteral("OBJETO_CUSTO_RETENCAO")).value());
        QString erro;
        if (!r)
            erro = QStringLiteral("Objeto de Custo não cadastrado!");
        else if (r->field(0).asFloat() == 0)
            erro = QStringLiteral("Objeto de Custo não está Ativo!");
        // An empty `erro` implies that a row was found, so `r` is dereferenced only when it is not
        // null. In the error cases the name is emptied.
        q.fieldByName(QStringLiteral("NOME_OBJ_CUSTO")).setValue(erro.isEmpty() ? r->field(1).value() : db::Value());
        if (!erro.isEmpty()) ui::showWarning(erro);
        return erro.isEmpty();
    };
    Campos.adiciona(Pnl_GeraTitulo, fonte, {local, especie, fornecedor, conta, objeto});

    Pnl_ApuracaoEFD = ui::addGroup(body(), QStringLiteral("Pnl_ApuracaoEFD"), QStringLiteral("Apuração e EFD"));
    ui::addFields(Pnl_ApuracaoEFD, fonte,
                  {{QStringLiteral("DBEdit1"), QStringLiteral("Código Ajuste Doc. Fiscal"), QStringLiteral("CODIGO_AJUSTE")}});
    CampoCodificado historico = codigo(
        "DBEdit2", "ID_HISTORICO_ICMS", "B_HistoricoEFD", "Histórico", "HISTORICO_ICMS",
        QStringLiteral("select h.id_historico_icms \"Código Histórico\", h.descricao \"Descrição\", decode(h.tipo, "
                       "'E', 'Dedução', 'D', 'Débito', 'Crédito') \"Tipo\", decode(h.estorno, 1, 'Sim', 'Não') "
                       "\"Estorno\", h.codigo_subitem \"Código SubItem\", h.descricao_fundamentacao_legal "
                       "\"Fundamentação Legal\" from orbex_fis.historico_icms h order by h.descricao"),
        1);
    // A code made of spaces is turned into null as well, so the row does not store blanks as a
    // history code.
    historico.valida = [](db::Query& q) {
        if (vazio(q.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")))) {
            q.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).clear();
            q.fieldByName(QStringLiteral("HISTORICO_ICMS")).clear();
            return true;
        }
        auto r = linha(QStringLiteral("Select id_historico_icms , descricao , codigo_subitem , "
                                      "descricao_fundamentacao_legal from orbex_fis.historico_icms where "
                                      "id_historico_icms = :id_historico_icms"),
                       QStringLiteral("id_historico_icms"), q.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).value());
        q.fieldByName(QStringLiteral("HISTORICO_ICMS")).setValue(r ? r->field(1).value() : db::Value());
        if (!r) ui::showWarning(QStringLiteral("Histórico não cadastrado."));
        return bool(r);
    };
    // Added between the two groups of plain fields so that the history appears between the
    // document adjustment code and the assessment adjustment code.
    Campos.adiciona(Pnl_ApuracaoEFD, fonte, {historico});
    ui::addFields(Pnl_ApuracaoEFD, fonte,
                  {{QStringLiteral("DBEdit5"), QStringLiteral("Código Ajuste Apuração ICMS"),
                    QStringLiteral("CODIGO_AJUSTE_APURACAO")},
                   {QStringLiteral("DBM_Observacao"), QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"),
                    FieldKind::Memo}});
    B_AdicionaVariavelDados = new QToolButton(Pnl_ApuracaoEFD);
    B_AdicionaVariavelDados->setObjectName(QStringLiteral("B_AdicionaVariavelDados"));
    B_AdicionaVariavelDados->setText(QStringLiteral("..."));
    B_AdicionaVariavelDados->setToolTip(QStringLiteral("Campos de Substituição (F3)"));
    B_SubstituirVariavelDados = new QToolButton(Pnl_ApuracaoEFD);
    B_SubstituirVariavelDados->setObjectName(QStringLiteral("B_SubstituirVariavelDados"));
    B_SubstituirVariavelDados->setText(QStringLiteral("..."));
    B_SubstituirVariavelDados->setToolTip(QStringLiteral("Incluir Observações Anteriores"));
    auto* botoesObservacao = new QWidget(Pnl_ApuracaoEFD);
    auto* linhaBotoes = new QVBoxLayout(botoesObservacao);
    linhaBotoes->setContentsMargins(0, 0, 0, 0);
    // With no focus policy, a click on these buttons leaves the focus and the cursor in the
    // observation memo, which is where the chosen text will be inserted.
    for (QToolButton* b : {B_AdicionaVariavelDados, B_SubstituirVariavelDados}) {
        b->setFocusPolicy(Qt::NoFocus);
        linhaBotoes->addWidget(b);
    }
    linhaBotoes->addStretch(1);
    ladoALado(Pnl_ApuracaoEFD, ui::exige<ui::DBMemo>(this, QStringLiteral("DBM_Observacao")), botoesObservacao);

    // The coded fields create both an edit and a search button; both are kept because the enabling
    // code has to switch them together.
    Edit_CodigoEmpresa = Campos.editDe(QStringLiteral("Edit_CodigoEmpresa"));
    SpB_Empresa = Campos.botaoDe(QStringLiteral("Edit_CodigoEmpresa"));
    DBEdit12 = Campos.editDe(QStringLiteral("DBEdit12"));
    B_EmpresaLocal = Campos.botaoDe(QStringLiteral("DBEdit12"));
    DBEdit13 = Campos.editDe(QStringLiteral("DBEdit13"));
    B_Especie = Campos.botaoDe(QStringLiteral("DBEdit13"));
    DBEdit14 = Campos.editDe(QStringLiteral("DBEdit14"));
    B_Fornecedor = Campos.botaoDe(QStringLiteral("DBEdit14"));
    DBEdit15 = Campos.editDe(QStringLiteral("DBEdit15"));
    B_ContaContabil = Campos.botaoDe(QStringLiteral("DBEdit15"));
    DBEdit16 = Campos.editDe(QStringLiteral("DBEdit16"));
    B_Objeto_Custo = Campos.botaoDe(QStringLiteral("DBEdit16"));
    DBEdit2 = Campos.editDe(QStringLiteral("DBEdit2"));
    B_HistoricoEFD = Campos.botaoDe(QStringLiteral("DBEdit2"));
    DBEdit3 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit3"));
    DBEdit4 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit4"));
    DBEdit6 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit6"));
    Edit_ReducaoBeneficioFiscal = ui::exige<ui::DBEdit>(this, QStringLiteral("Edit_ReducaoBeneficioFiscal"));
    DBEdit8 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit8"));
    DBEdit17 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit17"));
    DBEdit1 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit5 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit5"));
    DBMemo2 = ui::exige<ui::DBMemo>(this, QStringLiteral("DBMemo2"));
    DBM_Observacao = ui::exige<ui::DBMemo>(this, QStringLiteral("DBM_Observacao"));
    CkB_PossuiResolucao = ui::exige<ui::DBCheckBox>(this, QStringLiteral("CkB_PossuiResolucao"));
    DBCheckBox1 = ui::exige<ui::DBCheckBox>(this, QStringLiteral("DBCheckBox1"));
    // The formula is not typed: the company exit fills it from the database for the chosen benefit
    // and UF.
    DBMemo2->setReadOnly(true);
    // The reduction is written only by the resolution check box. FormShow later passes this
    // disabled state on to HabilitaCampo, so enabling the edit here would also change what happens
    // there.
    Edit_ReducaoBeneficioFiscal->setEnabled(false);

    ui::onClick(CkB_PossuiResolucao, [this] { CkB_PossuiResolucaoClick(); });
    ui::onClick(DBCheckBox1, [this] { DBCheckBox1Click(); });
    ui::ControlEvents::of(DBEdit17).onExit = [this] { DBEdit17Exit(); };
    ui::onClick(B_AdicionaVariavelDados, [this] { B_AdicionaVariavelDadosClick(); });
    ui::onClick(B_SubstituirVariavelDados, [this] { B_SubstituirVariavelDadosClick(); });
    // F3 without modifiers acts as a click on the variables button, and true reports the key as
    // handled. Other keys, and F3 with Shift or Ctrl, return false. Going through click() means a
    // disabled button also disables the shortcut.
    ui::ControlEvents::of(DBM_Observacao).onKey = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        B_AdicionaVariavelDados->click();
        return true;
    };
}

// Prepares the window for the row it is opened on. The order matters where two steps touch the
// same control: the retention fields are switched as a group first, and the account's own rule for
// the cost object comes after.
void TF_Grupo_Icms_Item_BeneficioFiscal::FormShow()
{
    // Closing first forces the catalogue to be read again, so benefits registered since the last
    // opening appear in the list.
    Qr_V_BeneficioFiscal->close();
    Qr_V_BeneficioFiscal->open();
    FirstTabField = DBLookupComboBox1;
    TF_DetailGrid::FormShow();
    // Cleared at each opening so that the cost object rule found for one benefit's account is not
    // applied to the next one.
    V_PossuiObjetoCusto = 0;
    V_CodigoContaContabil = 0;
    // Read once per opening; the account exit and the cost object search use this stored value,
    // not the item's rules directly.
    V_PlanoContasUnificado = Pagina->Lista.Item.regras().plano_contas_unificado;
    db::Query& q = beneficio();
    // Only a stored 1 opens the retention fields; any other value leaves them locked.
    HabilitaRetencao(q.fieldByName(QStringLiteral("GERAR_TITULO_PAGAR_RETENCAO")).asFloat() == 1);
    // Benefit and company are fixed once the benefit exists.
    const bool novo = q.state() == db::DataSetState::Insert;
    for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox1), static_cast<QWidget*>(Edit_CodigoEmpresa),
                       static_cast<QWidget*>(SpB_Empresa)})
        w->setEnabled(novo);
    // An existing benefit that already has an account needs its cost object rule restored, as no
    // exit has run yet. It must come after HabilitaRetencao, which switches the cost object
    // together with the rest and would undo the account's decision.
    if (!novo && V_PlanoContasUnificado == 1 && q.fieldByName(QStringLiteral("CONTA_CONTABIL_RETENCAO")).asFloat() > 0)
        VerificaContaContabil(q.fieldByName(QStringLiteral("CONTA")).value());
    AjustaPaineisBeneficio(q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString());
    // Hands over the edit's present state without changing the decision, so a reduction disabled
    // when the form was built remains so.
    host::HabilitaCampo(Edit_ReducaoBeneficioFiscal, Edit_ReducaoBeneficioFiscal->isEnabled());
}

// Any code other than ID gets the long layout, including the empty code of a new row in which no
// benefit has been chosen yet. The EFD panel is shown in both layouts.
void TF_Grupo_Icms_Item_BeneficioFiscal::AjustaPaineisBeneficio(const QString& codigo)
{
    const bool id = codigo == kID;
    for (QWidget* p : {Pnl_Empresa, Pnl_Aliquota, Pnl_Descreto, Pnl_GeraTitulo}) p->setVisible(!id);
    Pnl_PossuiResolucao->setVisible(id);
    Pnl_ApuracaoEFD->setVisible(true);
    // The width the user set is kept; only the height changes. The 638 matches the constructor's
    // height and fits the long set of panels.
    resize(width(), id ? 400 : 638);
}

// Switches the retention rate, the five coded edits and their search buttons together, so a locked
// edit cannot be filled through its button. The cost object is included here, so
// VerificaContaContabil has to run afterwards when the account restricts it.
void TF_Grupo_Icms_Item_BeneficioFiscal::HabilitaRetencao(bool habilita)
{
    host::HabilitaCampo(DBEdit17, habilita);
    for (ui::DBEdit* e : {DBEdit12, DBEdit13, DBEdit14, DBEdit15, DBEdit16}) host::HabilitaCampo(e, habilita);
    for (QToolButton* b : {B_EmpresaLocal, B_Especie, B_Fornecedor, B_ContaContabil, B_Objeto_Custo})
        b->setEnabled(habilita);
}

// Keeps the stored description in step with the chosen code and then changes the panels to suit
// it. The row is put into edit state first if it was only being browsed.
void TF_Grupo_Icms_Item_BeneficioFiscal::DBLookupComboBox1CloseUp()
{
    db::Query& q = beneficio();
    if (!editando()) q.edit();
    q.fieldByName(QStringLiteral("DESCRICAO_BENEFICIO_FISCAL")).setValue(DBLookupComboBox1->currentText());
    AjustaPaineisBeneficio(q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString());
}

// Judges the typed company and fills what depends on it: name, UF and formula. A blank company is
// accepted at this point, since only the CP benefit requires one and the save checks that.
bool TF_Grupo_Icms_Item_BeneficioFiscal::Edit_CodigoEmpresaExit(db::Query& q)
{
    // These three columns are derived from the company, so they are emptied together whenever
    // there is no valid company to derive them from.
    const auto limpa = [&q] {
        for (const char* c : {"RAZAO_SOCIAL", "UF", "FORMULA"}) q.fieldByName(QString::fromLatin1(c)).clear();
    };
    const db::Field& codigo = q.fieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (vazio(codigo)) {
        limpa();
        return true;
    }
    auto r = linha(kEmpresaPermitida, QStringLiteral("codigo_empresa"), codigo.value());
    if (!r) {
        // The first query fails both for an unknown company and for one the user may not work
        // with. This second search, without the permission condition, tells the two apart for the
        // message.
        const bool existe = !db::isNull(host::BuscaValor(QStringLiteral("orbex_fis.empresa"),
                                                         QStringLiteral("codigo_empresa"),
                                                         QStringLiteral("codigo_empresa"), {}, codigo.value()));
        ui::showWarning(existe ? kEmpresaNaoPermitida : QStringLiteral("Empresa não cadastrada."));
        limpa();
        return false;
    }
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(r->field(1).value());
    q.fieldByName(QStringLiteral("UF")).setValue(r->field(2).value());
    // The formula depends on the benefit and on the UF just read, so it is recalculated whenever a
    // valid company is left.
    q.fieldByName(QStringLiteral("FORMULA"))
        .setValue(FormulaBeneficio(q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).value(), r->field(2).value()));
    // A duplicate only warns here and the exit still succeeds, leaving the user free to change the
    // company or the benefit. The save runs the same check and refuses. Name and UF must already
    // be in the row, because the message quotes them.
    if (Fn_VerificaBeneficioFiscal(q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value(),
                                   q.fieldByName(QStringLiteral("ID_GRUPO_ICMS_BENEFICIO_FISCAL")).value(),
                                   codigo.value(), q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString(),
                                   r->field(2).value()))
        ui::showWarning(mensagemDuplicado());
    return true;
}

// Asks the database package for the formula text. A blank answer is returned as null, so the
// FORMULA column is emptied and not filled with spaces. The parameter `beneficio` hides the method
// of that name here.
db::Value TF_Grupo_Icms_Item_BeneficioFiscal::FormulaBeneficio(const db::Value& beneficio, const db::Value& uf)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral(
        "select orbex_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(:beneficio_fiscal,:uf )formula from "
        "orbex.dual")});
    q.paramByName(QStringLiteral("beneficio_fiscal")).setAsString(beneficio.toString());
    db::Param& p = q.paramByName(QStringLiteral("uf"));
    p.setAsString(QString());
    p.setValue(uf);
    q.open();
    const QString texto = q.field(0).asString().trimmed();
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

// Counts other benefits of the same item with the same code, leaving out the row whose id is
// given. For CP a row counts only if UF and company match too: CP for company 1 and CP for company
// 2 can coexist. For any other code the condition on company and UF is already satisfied, so a
// second row with that code is a duplicate wherever it belongs.
bool TF_Grupo_Icms_Item_BeneficioFiscal::Fn_VerificaBeneficioFiscal(const db::Value& P_SequencialItemGrupoIcms,
                                                                    const db::Value& P_IdGrupoIcmsBeneficioFiscal,
                                                                    const db::Value& P_CodigoEmpresa,
                                                                    const QString& P_BeneficioFiscal,
                                                                    const db::Value& P_UF)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral(
        "select count(1) from orbex_ven.grupo_icms_beneficio_fiscal g where g.sequencial_item_grupo_icms = :item and "
        "g.id_grupo_icms_beneficio_fiscal <> :id and g.beneficio_fiscal = :beneficio and (:beneficio <> 'CP' or "
        "(g.uf = :uf and g.codigo_empresa = :empresa))")});
    const auto numero = [&q](const char* nome, const db::Value& v) {
        db::Param& p = q.paramByName(QString::fromLatin1(nome));
        p.setAsFloat(0);
        p.setValue(v);
    };
    numero("item", P_SequencialItemGrupoIcms);
    numero("id", P_IdGrupoIcmsBeneficioFiscal);
    numero("empresa", P_CodigoEmpresa);
    // Named once here although the SQL uses it twice: for the comparison with the column and for
    // the 'CP' test. Both have to see the same code.
    q.paramByName(QStringLiteral("beneficio")).setAsString(P_BeneficioFiscal);
    q.paramByName(QStringLiteral("uf")).setAsString(P_UF.toString());
    q.open();
    return q.field(0).asFloat() > 0;
}

// Builds the text from the row and the combo as they stand, so it must be called after name and UF
// are filled. Only CP mentions company and UF, since only there do they take part in the duplicate
// check.
QString TF_Grupo_Icms_Item_BeneficioFiscal::mensagemDuplicado() const
{
    db::Query& q = beneficio();
    const QString aspas = QStringLiteral("\"");
    // The text stops right after the benefit's name with its quotation mark still open; both
    // endings below begin by closing it.
    QString m = QStringLiteral("Atenção! Para o Grupo Icms ") + aspas +
                Pagina->Lista.Item.valorDoItem(QStringLiteral("NOME")).toString() + aspas +
                QStringLiteral(", já existe Benefício Fiscal do ") + aspas + DBLookupComboBox1->currentText();
    if (q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString() != kCP)
        return m + aspas + QStringLiteral(" cadastado.");
    return m + aspas + QStringLiteral(" cadastado para Empresa ") + aspas +
           q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString() + aspas + QStringLiteral(" e UF ") + aspas +
           q.fieldByName(QStringLiteral("UF")).asString() + aspas + QStringLiteral(".");
}

// Ticking copies the item's reduction and, if none is set, its rate. With an item at rate 17 and
// reduction 10, an empty benefit rate becomes 17, while a rate of 12 already typed stays 12; the
// reduction becomes 10 in both cases.
void TF_Grupo_Icms_Item_BeneficioFiscal::CkB_PossuiResolucaoClick()
{
    // When the row is only being browsed the fields are left alone, so this handler does not start
    // an edit by itself.
    if (!editando()) return;
    db::Query& q = beneficio();
    const ItemDaSubLista& item = Pagina->Lista.Item;
    if (CkB_PossuiResolucao->isChecked()) {
        // The test is for null, not for zero, so a rate of 0 entered on purpose is kept.
        if (q.fieldByName(QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL")).isNull())
            q.fieldByName(QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL")).setValue(item.valorDoItem(QStringLiteral("ALIQUOTA")));
        q.fieldByName(QStringLiteral("REDUCAO_BENEFICIO_FISCAL")).setValue(item.valorDoItem(QStringLiteral("REDUCAO")));
    } else {
        // Unticking resets only the reduction; the rate stays as it was.
        q.fieldByName(QStringLiteral("REDUCAO_BENEFICIO_FISCAL")).setValue(0);
    }
}

// Enables or locks the retention fields in either case, but wipes their values only when the box
// is unticked on a row being edited. The wipe covers codes, names and internal keys together, so
// that no hidden key survives its visible code.
void TF_Grupo_Icms_Item_BeneficioFiscal::DBCheckBox1Click()
{
    const bool marcado = DBCheckBox1->isChecked();
    HabilitaRetencao(marcado);
    if (marcado || !editando()) return;
    db::Query& q = beneficio();
    // The rate goes to 0, and together with the unticked flag this makes the CP save check the
    // presumed credit rate again.
    q.fieldByName(QStringLiteral("ALIQUOTA_RETENCAO")).setValue(0);
    for (const char* c : {"EMPRESA_LOCAL_RETENCAO", "NOME_EMPRESA", "ESPECIE_RETENCAO", "CODIGO_ESPECIE", "NOME_ESPECIE",
                          "FORNECEDOR_RETENCAO", "NOME_FORNECEDOR", "CONTA", "NOME_CONTA_CONTABIL",
                          "OBJETO_CUSTO_RETENCAO", "NOME_OBJ_CUSTO", "CONTA_CONTABIL_RETENCAO"})
        q.fieldByName(QString::fromLatin1(c)).clear();
}

// Suggests the presumed credit rate from the item's rate, reduction and the retention just typed.
// With rate 17, reduction 33.33 and retention 2, the reduction takes round(5.6661, 2) = 5.67,
// which leaves 11.33 and, after the retention, 9.33.
void TF_Grupo_Icms_Item_BeneficioFiscal::DBEdit17Exit()
{
    db::Query& q = beneficio();
    db::Field& presumido = q.fieldByName(QStringLiteral("ALIQUOTA_CREDITO_PRESUMIDO"));
    const ItemDaSubLista& item = Pagina->Lista.Item;
    const double aliquota = item.valorDoItem(QStringLiteral("ALIQUOTA")).toDouble();
    // A presumed rate already above 0 is kept, whether typed or calculated earlier. Changing the
    // retention later therefore does not recalculate it; it has to be brought back to 0 first.
    if (editando() && presumido.asFloat() <= 0 && aliquota > 0) {
        db::Query c;
        c.setSql(QStringList{QStringLiteral(
            "SELECT ((:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - :aliquota_retencao "
            ") aliquota_presumido FROM DUAL")});
        c.paramByName(QStringLiteral("aliquota_icms")).setAsFloat(aliquota);
        db::Param& reducao = c.paramByName(QStringLiteral("aliquota_reducao"));
        reducao.setAsFloat(0);
        // The item's reduction may be null, and nvl in the SQL then counts it as 0, so nothing is
        // taken off the rate.
        reducao.setValue(item.valorDoItem(QStringLiteral("REDUCAO")));
        c.paramByName(QStringLiteral("aliquota_retencao"))
            .setAsFloat(q.fieldByName(QStringLiteral("ALIQUOTA_RETENCAO")).asFloat());
        c.open();
        presumido.setValue(c.field(0).value());
    }
    // A retention larger than the reduced rate would give a negative credit: 1 minus 3 gives -2,
    // which becomes 0. This also covers a negative value already in the row, so the edit state is
    // ensured first; a null is left as null.
    if (!presumido.isNull() && presumido.asFloat() < 0) {
        if (!editando()) q.edit();
        presumido.setValue(0);
    }
}

// The shared account routine receives the row and a function that switches the cost object edit
// and its button together. Callers run it only under the unified chart of accounts.
void TF_Grupo_Icms_Item_BeneficioFiscal::VerificaContaContabil(const db::Value& conta)
{
    const ContaContabilItem c = VerificaContaContabilRetencao(beneficio(), conta, [this](bool habilita) {
        host::HabilitaCampo(DBEdit16, habilita);
        B_Objeto_Custo->setEnabled(habilita);
    });
    // An account that is not found leaves the previous value in place.
    if (c.encontrada) V_PossuiObjetoCusto = c.possui_objeto_custo;
}

// Lets the user pick a substitution variable of the current benefit and inserts it at the cursor
// of the observation. Cancelling leaves the text as it was.
void TF_Grupo_Icms_Item_BeneficioFiscal::B_AdicionaVariavelDadosClick()
{
    DBM_Observacao->setFocus();
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    // The search dialog is a shared global and may not exist, so this stops with an error message
    // before anything is read through the pointer.
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    dialogo->Query->close();
    // The SQL must be set before the parameter is asked for by name, because the parameter comes
    // from that text. The same SQL is then given to Open.
    dialogo->Query->setSql(QStringList{kVariaveisEfd});
    db::Param& p = dialogo->Query->paramByName(QStringLiteral("BENEFICIO_FISCAL"));
    p.setAsString(beneficio().fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString());
    const QVariant campo = dialogo->Open(kVariaveisEfd, 1, 2, int(OperadorPesquisa::Contendo), framework::pgWordSearch);
    if (db::isNull(campo)) return;
    // The dialog took the focus, so it is returned to the memo. insertPlainText puts the text at
    // the cursor and replaces any selected text.
    DBM_Observacao->setFocus();
    DBM_Observacao->insertPlainText(campo.toString());
    guardaObservacao();
}

void TF_Grupo_Icms_Item_BeneficioFiscal::guardaObservacao()
{
    // The memo writes its field only when left; the row holds the new text at once.
    db::Query& q = beneficio();
    // The cursor is kept and put back after the field is written, so the user goes on typing right
    // after the inserted text.
    const QTextCursor cursor = DBM_Observacao->textCursor();
    // Read before the row enters edit state, so that the text kept is what the memo shows now.
    const QString texto = DBM_Observacao->toPlainText();
    if (!editando()) q.edit();
    // An emptied memo is stored as null, not as an empty string.
    q.fieldByName(QStringLiteral("OBSERVACAO")).setValue(texto.isEmpty() ? db::Value() : db::Value(texto));
    DBM_Observacao->setTextCursor(cursor);
}

// Offers earlier observations in a dialog that lives only for this call. Unlike the variables
// button, the chosen text replaces the whole observation.
void TF_Grupo_Icms_Item_BeneficioFiscal::B_SubstituirVariavelDadosClick()
{
    db::Query& q = beneficio();
    std::unique_ptr<TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais> dialogo(
        ui::createForm<TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais>(this));
    // Gives the dialog the benefit code and the id of the current row, and must come before
    // mostra, which returns the choice.
    dialogo->abre(q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString(),
                  q.fieldByName(QStringLiteral("ID_GRUPO_ICMS_BENEFICIO_FISCAL")).value());
    const QVariant escolhida = dialogo->mostra();
    if (db::isNull(escolhida)) return;
    DBM_Observacao->setFocus();
    // Selecting everything makes the insertion below replace the old text; without it the two
    // observations would be joined.
    DBM_Observacao->selectAll();
    DBM_Observacao->insertPlainText(escolhida.toString());
    guardaObservacao();
}

// Shows the reason, moves the focus to the control at fault and aborts the post. It never returns,
// so code after a call can rely on the tested condition being false.
void TF_Grupo_Icms_Item_BeneficioFiscal::recusa(int tipo, const QString& mensagem, QWidget* controle)
{
    if (tipo == Aviso)
        ui::showWarning(mensagem);
    else
        ui::showInformation(mensagem);
    // Panels are hidden by benefit code and retention fields may be locked, so the focus moves
    // only to a control that can take it. The abort happens in either case.
    if (controle && controle->isVisible() && controle->isEnabled()) controle->setFocus();
    throw db::Abort();
}

// Last gate before the row is written; the first failed check ends it through recusa. CP goes
// through the long list, ID has one condition of its own, and every code then passes the
// catalogue, history and duplicate checks. Looking the codes up again covers rows whose exits did
// not run or whose registers changed in the meantime.
void TF_Grupo_Icms_Item_BeneficioFiscal::Qr_BeneficioFiscalBeforePost(db::Query& q)
{
    const auto f = [&q](const char* c) -> db::Field& { return q.fieldByName(QString::fromLatin1(c)); };
    const QString codigo = f("BENEFICIO_FISCAL").asString().trimmed();
    if (codigo.isEmpty()) recusa(Informacao, QStringLiteral("O campo Benefício Fiscal deve ser informado!"), DBLookupComboBox1);
    if (codigo == kCP) {
        if (vazio(f("CODIGO_EMPRESA")))
            recusa(Informacao, QStringLiteral("O campo Empresa deve ser informado!"), DBLookupComboBox1);
        // Only a company the user may work with, as the search offers.
        if (!linha(kEmpresaPermitida, QStringLiteral("codigo_empresa"), f("CODIGO_EMPRESA").value()))
            recusa(Aviso, kEmpresaNaoPermitida, Edit_CodigoEmpresa);
        // The presumed credit rate is required only when there is neither a retention title nor a
        // retention rate. With the box unticked and a retention of 2, both limits on the presumed
        // rate are skipped.
        if (f("GERAR_TITULO_PAGAR_RETENCAO").asFloat() == 0 && f("ALIQUOTA_RETENCAO").asFloat() == 0) {
            if (f("ALIQUOTA_CREDITO_PRESUMIDO").asFloat() <= 0)
                recusa(Informacao, QStringLiteral("O valor do campo Alíquota deve ser maior que 0(zero)!"), DBEdit3);
            if (f("ALIQUOTA_CREDITO_PRESUMIDO").asFloat() > 100)
                recusa(Informacao, QStringLiteral("O valor do campo Alíquota não por ser maior que 100%!"), DBEdit3);
        }
        if (vazio(f("DECRETO"))) recusa(Informacao, QStringLiteral("O campo Decreto deve ser informado!"), DBEdit4);
        // An empty cost rate is stored as 0, which passes the two limits that follow, so the user
        // may leave it blank.
        if (f("ALIQUOTA_CUSTO_ICMS").isNull()) f("ALIQUOTA_CUSTO_ICMS").setValue(0);
        if (f("ALIQUOTA_CUSTO_ICMS").asFloat() < 0)
            recusa(Informacao, QStringLiteral("O valor do campo Alíquota Custo ICMS deve ser maior que 0 (zero)!"), DBEdit6);
        if (f("ALIQUOTA_CUSTO_ICMS").asFloat() > 100)
            recusa(Informacao, QStringLiteral("O valor do campo Alíquota Custo ICMS não por ser maior que 100%!"), DBEdit6);
        // The retention data is demanded only when the item's rules use presumed credit and the
        // title box is ticked. If either is missing the whole block is skipped, whatever the
        // retention fields hold.
        if (Pagina->Lista.Item.regras().utiliza_credito_presumido == 1 && f("GERAR_TITULO_PAGAR_RETENCAO").asFloat() == 1) {
            if (f("ALIQUOTA_RETENCAO").asFloat() <= 0)
                recusa(Informacao, QStringLiteral("O valor do campo Alíquota Retenção deve ser maior que zero(0)!"), DBEdit17);
            if (f("ALIQUOTA_RETENCAO").asFloat() > 100)
                recusa(Informacao, QStringLiteral("O valor do campo Alíquota Retenção não por ser maior que 100%!"), DBEdit17);
            if (vazio(f("EMPRESA_LOCAL_RETENCAO")))
                recusa(Informacao, QStringLiteral("O campo Empresa Local deve ser informado!"), DBEdit12);
            if (db::isNull(host::BuscaValor(QStringLiteral("orbex_fis.empresa"), QStringLiteral("codigo_empresa"),
                                            QStringLiteral("codigo_empresa"), {}, f("EMPRESA_LOCAL_RETENCAO").value()))) {
                // The name is emptied before the refusal, so the form does not go on showing a
                // name beside a code that no longer exists.
                f("NOME_EMPRESA").clear();
                recusa(Aviso, QStringLiteral("Empresa Local não cadastrada."), DBEdit12);
            }
            if (vazio(f("CODIGO_ESPECIE")))
                recusa(Informacao, QStringLiteral("O campo Espécie deve ser informado!"), DBEdit13);
            // Searches with the trimmed code but without changing its case; the upper case comes
            // from the species exit.
            if (!linha(QStringLiteral("select 1 from orbex_fin.especie_titulo where codigo_especie = :codigo_especie"),
                       QStringLiteral("codigo_especie"), f("CODIGO_ESPECIE").asString().trimmed(), true)) {
                f("NOME_ESPECIE").clear();
                // The internal key is dropped with the name, so the row does not keep a reference
                // to a species that is gone.
                f("ESPECIE_RETENCAO").clear();
                recusa(Aviso, QStringLiteral("Espécie não cadastrada."), DBEdit13);
            }
            if (vazio(f("FORNECEDOR_RETENCAO")))
                recusa(Informacao, QStringLiteral("O campo Fornecedor deve ser informado!"), DBEdit14);
            if (db::isNull(host::BuscaValor(QStringLiteral("orbex_mat.fornecedor"), QStringLiteral("codigo_fornecedor"),
                                            QStringLiteral("codigo_fornecedor"), {}, f("FORNECEDOR_RETENCAO").value()))) {
                f("NOME_FORNECEDOR").clear();
                recusa(Aviso, QStringLiteral("Fornecedor não cadastrado."), DBEdit14);
            }
            if (vazio(f("CONTA"))) recusa(Informacao, QStringLiteral("O campo Conta Contábil deve ser informado!"), DBEdit15);
            auto conta = linha(kSituacaoConta, QStringLiteral("conta"), f("CONTA").value());
            // recusa throws, so the next line is reached only with an account row in hand and can
            // read its second field.
            if (!conta || conta->field(0).asFloat() == 0) recusa(Aviso, QStringLiteral("Conta Desativada!!"), DBEdit15);
            if (conta->field(1).asFloat() == 0)
                recusa(Aviso, QStringLiteral("Conta não permitida para Financeiro!!"), DBEdit15);
            // The cost object is optional: blank passes, but a filled one must exist and be
            // active.
            if (!vazio(f("OBJETO_CUSTO_RETENCAO"))) {
                auto objeto = linha(QStringLiteral("Select Ativo , Descricao From Orbex_Ger.Objeto_Custo Where "
                                                   "Codigo_Objeto_Custo = :codigo_objeto_custo"),
                                    QStringLiteral("codigo_objeto_custo"), f("OBJETO_CUSTO_RETENCAO").value());
                if (!objeto) recusa(Aviso, QStringLiteral("Objeto de Custo não cadastrado!"), DBEdit16);
                if (objeto->field(0).asFloat() == 0)
                    recusa(Aviso, QStringLiteral("Objeto de Custo não está Ativo!"), DBEdit16);
            }
        }
        if (vazio(f("CODIGO_AJUSTE")))
            recusa(Informacao, QStringLiteral("O campo Código Ajuste Doc. Fiscal da Apuração e EFD deve ser informado!"), DBEdit1);
        if (vazio(f("CODIGO_AJUSTE_APURACAO")))
            recusa(Informacao, QStringLiteral("O campo Código Ajuste Apuração ICMS da Apuração e EFD deve ser informado!"), DBEdit5);
        if (vazio(f("ID_HISTORICO_ICMS")))
            recusa(Informacao, QStringLiteral("O campo Histórico da Apuração e EFD deve ser informado!"), DBEdit2);
        if (vazio(f("OBSERVACAO")))
            recusa(Informacao, QStringLiteral("O campo Observação da Apuração e EFD deve ser informado!"), DBM_Observacao);
    } else if (codigo == kID && f("POSSUI_RESOLUCAO_SEFAZ_33").asFloat() == 1 && vazio(f("OBSERVACAO"))) {
        recusa(Informacao, QStringLiteral("O campo Observação da Apuração e EFD deve ser informado!"), DBM_Observacao);
    }
    // Applies to every benefit code and also supplies the description stored with the row, so that
    // the text comes from the catalogue and not from the combo.
    auto catalogo = linha(QStringLiteral("select codigo_beneficio_fiscal , descricao_beneficio_fiscal from "
                                         "orbex_ven.v_beneficio_fiscal where codigo_beneficio_fiscal = "
                                         ":codigo_beneficio_fiscal"),
                          QStringLiteral("codigo_beneficio_fiscal"), codigo, true);
    if (!catalogo) {
        f("DESCRICAO_BENEFICIO_FISCAL").clear();
        recusa(Aviso, QStringLiteral("Benefício Fiscal não cadastrado."), DBLookupComboBox1);
    }
    AtribuiSeDiferente(q, QStringLiteral("DESCRICAO_BENEFICIO_FISCAL"), catalogo->field(1).value());
    // CP has already required a history by now; for the other codes it may be blank, but a filled
    // one must still exist.
    if (!vazio(f("ID_HISTORICO_ICMS"))) {
        const db::Value descricao =
            host::BuscaValor(QStringLiteral("orbex_fis.historico_icms"), QStringLiteral("descricao"),
                             QStringLiteral("id_historico_icms"), {}, f("ID_HISTORICO_ICMS").value());
        if (db::isNull(descricao)) {
            f("HISTORICO_ICMS").clear();
            recusa(Aviso, QStringLiteral("Histórico não cadastrado."), DBEdit2);
        }
        AtribuiSeDiferente(q, QStringLiteral("HISTORICO_ICMS"), descricao);
    }
    // Runs last, on the values about to be written. The duplicate that the company exit only
    // warned about is refused here, and this also catches benefits that have no company and so
    // were not checked on exit.
    if (Fn_VerificaBeneficioFiscal(f("SEQUENCIAL_ITEM_GRUPO_ICMS").value(), f("ID_GRUPO_ICMS_BENEFICIO_FISCAL").value(),
                                   f("CODIGO_EMPRESA").value(), codigo, f("UF").value()))
        recusa(Aviso, mensagemDuplicado(), DBEdit2);
}

}  // namespace orbex::grupo_icms
