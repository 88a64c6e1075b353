/*
 * Runs the tax benefit list of the ICMS group item: it holds the list's statements, builds the
 * grid and its three commands on a tab, and opens the benefit editor. The item editor prepares
 * this list and opens it together with its other look-ups, then calls aposAbrir, so the first
 * showing does not go through reabre. After that, each command passes through executa, which
 * creates an editor, lets it work on the shared query and reopens the list at the end. The query's
 * handlers supply the defaults of a new row and hand the save checks to the editor while one is
 * open.
 */
#include "PaginaBeneficioFiscal.h"

#include "ItemDaSubLista.h"
#include "TF_Grupo_Icms_Item_BeneficioFiscal.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {
namespace {

// The two computed rates depend on the UF. A row without UF shows the benefit's own rate and
// reduction, with empty read as 0; a row with UF shows aliquota_credito_presumido and
// aliquota_retencao as stored, even when empty. With UF empty and aliquota_beneficio_fiscal 12,
// the list shows 12 whatever the presumed credit holds. The join to v_beneficio_fiscal is an inner
// one, so a row whose benefit code is not in that view is not listed; the left joins only add
// descriptions and never drop a row.
const QStringList SQL_BeneficioFiscal = {
    QStringLiteral("select g.*, e.razao_social, b.descricao_beneficio_fiscal,"),
    QStringLiteral("       decode(g.uf,null,nvl(g.aliquota_beneficio_fiscal,0),g.aliquota_credito_presumido) aliquota_credito_beneficio,"),
    QStringLiteral("       decode(g.uf,null,nvl(g.reducao_beneficio_fiscal,0),g.aliquota_retencao) aliquota_retencao_beneficio,"),
    QStringLiteral("       nvl(trim(orbex_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(g.beneficio_fiscal, g.uf, 'N')),"),
    QStringLiteral("           'Fórmula para Cálculo ainda não definida! Realize a parametrização no Cadastro de Fórmulas Benefício Fiscal') formula,"),
    QStringLiteral("       h.descricao historico_icms, el.razao_social nome_empresa, f.razao_social nome_fornecedor,"),
    QStringLiteral("       oc.descricao nome_obj_custo, es.codigo_especie, es.descricao nome_especie,"),
    QStringLiteral("       cc.conta, cc.descricao nome_conta_contabil,"),
    QStringLiteral("       nvl(g.possui_resolucao_sefaz_33,0) possui_resolucao_sefaz_33"),
    QStringLiteral("  from orbex_ven.grupo_icms_beneficio_fiscal g"),
    QStringLiteral("  join orbex_ven.v_beneficio_fiscal b on b.codigo_beneficio_fiscal = g.beneficio_fiscal"),
    QStringLiteral("  left join orbex_fis.empresa e on e.codigo_empresa = g.codigo_empresa"),
    QStringLiteral("  left join orbex_fis.historico_icms h on h.id_historico_icms = g.id_historico_icms"),
    QStringLiteral("  left join orbex_fis.empresa el on el.codigo_empresa = g.empresa_local_retencao"),
    QStringLiteral("  left join orbex_mat.fornecedor f on f.codigo_fornecedor = g.fornecedor_retencao"),
    QStringLiteral("  left join orbex_ger.objeto_custo oc on oc.codigo_objeto_custo = g.objeto_custo_retencao"),
    QStringLiteral("  left join orbex_fin.especie_titulo es on es.sequencial_especie_titulo = g.especie_retencao"),
    QStringLiteral("  left join orbex_fis.conta_contabil cc on cc.codigo_conta_contabil = g.conta_contabil_retencao"),
    QStringLiteral(" where g.sequencial_item_grupo_icms = :sequencial_item_grupo_icms"),
    QStringLiteral(" order by g.codigo_empresa, g.uf")};

// The parameters carry the column names, so a column added to the table has to appear in both
// lists here and in the modify statement. The descriptions and computed rates of the select are
// for display and are not stored.
const QStringList SQL_InsertBeneficio = {QStringLiteral(
    "insert into orbex_ven.grupo_icms_beneficio_fiscal (ID_GRUPO_ICMS_BENEFICIO_FISCAL, SEQUENCIAL_ITEM_GRUPO_ICMS, "
    "BENEFICIO_FISCAL, UF, ALIQUOTA_CREDITO_PRESUMIDO, ALIQUOTA_RETENCAO, DECRETO, CODIGO_AJUSTE, ID_HISTORICO_ICMS, "
    "OBSERVACAO, GERAR_TITULO_PAGAR_RETENCAO, EMPRESA_LOCAL_RETENCAO, ESPECIE_RETENCAO, FORNECEDOR_RETENCAO, "
    "CONTA_CONTABIL_RETENCAO, OBJETO_CUSTO_RETENCAO, CODIGO_AJUSTE_APURACAO, CODIGO_EMPRESA, ALIQUOTA_CUSTO_ICMS, "
    "ALIQUOTA_BENEFICIO_FISCAL, REDUCAO_BENEFICIO_FISCAL, POSSUI_RESOLUCAO_SEFAZ_33) values "
    "(:ID_GRUPO_ICMS_BENEFICIO_FISCAL, :SEQUENCIAL_ITEM_GRUPO_ICMS, :BENEFICIO_FISCAL, :UF, :ALIQUOTA_CREDITO_PRESUMIDO, "
    ":ALIQUOTA_RETENCAO, :DECRETO, :CODIGO_AJUSTE, :ID_HISTORICO_ICMS, :OBSERVACAO, :GERAR_TITULO_PAGAR_RETENCAO, "
    ":EMPRESA_LOCAL_RETENCAO, :ESPECIE_RETENCAO, :FORNECEDOR_RETENCAO, :CONTA_CONTABIL_RETENCAO, "
    ":OBJETO_CUSTO_RETENCAO, :CODIGO_AJUSTE_APURACAO, :CODIGO_EMPRESA, :ALIQUOTA_CUSTO_ICMS, "
    ":ALIQUOTA_BENEFICIO_FISCAL, :REDUCAO_BENEFICIO_FISCAL, :POSSUI_RESOLUCAO_SEFAZ_33)")};
// SEQUENCIAL_ITEM_GRUPO_ICMS is not among the columns set, so a modified benefit stays with the
// item it was created for. The row is found by the old_ parameter of its key.
const QStringList SQL_ModifyBeneficio = {QStringLiteral(
    "update orbex_ven.grupo_icms_beneficio_fiscal set BENEFICIO_FISCAL = :BENEFICIO_FISCAL, UF = :UF, "
    "ALIQUOTA_CREDITO_PRESUMIDO = :ALIQUOTA_CREDITO_PRESUMIDO, ALIQUOTA_RETENCAO = :ALIQUOTA_RETENCAO, DECRETO = "
    ":DECRETO, CODIGO_AJUSTE = :CODIGO_AJUSTE, ID_HISTORICO_ICMS = :ID_HISTORICO_ICMS, OBSERVACAO = :OBSERVACAO, "
    "GERAR_TITULO_PAGAR_RETENCAO = :GERAR_TITULO_PAGAR_RETENCAO, EMPRESA_LOCAL_RETENCAO = :EMPRESA_LOCAL_RETENCAO, "
    "ESPECIE_RETENCAO = :ESPECIE_RETENCAO, FORNECEDOR_RETENCAO = :FORNECEDOR_RETENCAO, CONTA_CONTABIL_RETENCAO = "
    ":CONTA_CONTABIL_RETENCAO, OBJETO_CUSTO_RETENCAO = :OBJETO_CUSTO_RETENCAO, CODIGO_AJUSTE_APURACAO = "
    ":CODIGO_AJUSTE_APURACAO, CODIGO_EMPRESA = :CODIGO_EMPRESA, ALIQUOTA_CUSTO_ICMS = :ALIQUOTA_CUSTO_ICMS, "
    "ALIQUOTA_BENEFICIO_FISCAL = :ALIQUOTA_BENEFICIO_FISCAL, REDUCAO_BENEFICIO_FISCAL = :REDUCAO_BENEFICIO_FISCAL, "
    "POSSUI_RESOLUCAO_SEFAZ_33 = :POSSUI_RESOLUCAO_SEFAZ_33 where id_grupo_icms_beneficio_fiscal = "
    ":old_id_grupo_icms_beneficio_fiscal")};
const QStringList SQL_DeleteBeneficio = {QStringLiteral(
    "delete orbex_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = "
    ":old_id_grupo_icms_beneficio_fiscal")};

}  // namespace

// The item window is the Qt parent, so the page is destroyed with it at the latest.
PaginaBeneficioFiscal::PaginaBeneficioFiscal(ItemDaSubLista& item, QWidget* aba)
    : QObject(item.janelaDoItem()),
      Lista(item,
            {QStringLiteral("Qr_BeneficioFiscal"), QStringLiteral("DS_BeneficioFiscal"), SQL_BeneficioFiscal,
             SQL_InsertBeneficio, SQL_ModifyBeneficio, SQL_DeleteBeneficio},
            this)
{
    setObjectName(QStringLiteral("PaginaBeneficioFiscal"));
    Qr_BeneficioFiscal = Lista.Query;
    DS_BeneficioFiscal = Lista.Fonte;
    // The stored rates show two decimals and the two rates computed by the select show three.
    // Those names are aliases of the select, so renaming one there means renaming it here and in
    // the grid columns.
    Qr_BeneficioFiscal->afterOpen = [](db::Query& q) {
        for (const char* c : {"ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO", "ALIQUOTA_CUSTO_ICMS"})
            q.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
        for (const char* c : {"ALIQUOTA_CREDITO_BENEFICIO", "ALIQUOTA_RETENCAO_BENEFICIO"})
            q.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.000"));
    };
    Qr_BeneficioFiscal->afterInsert = [this](db::Query&) { Qr_BeneficioFiscalAfterInsert(); };
    // The save checks belong to the open benefit editor, which reads its controls.
    Qr_BeneficioFiscal->beforePost = [this](db::Query& q) {
        // The pointer is set only while executa runs; outside it this handler does nothing.
        if (F_BeneficioFiscal) F_BeneficioFiscal->Qr_BeneficioFiscalBeforePost(q);
    };

    // The cast gives null both for a tab without layout and for one of another kind. Qt does not
    // replace an existing layout, so the tab must come with a vertical layout or none.
    auto* layout = qobject_cast<QVBoxLayout*>(aba->layout());
    if (!layout) layout = new QVBoxLayout(aba);
    auto* comandos = new QHBoxLayout;
    layout->addLayout(comandos);
    Grid_BeneficioFiscal = Lista.criaGrade(aba, QStringLiteral("Grid_BeneficioFiscal"),
                                           {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
                                            {QStringLiteral("DESCRICAO_BENEFICIO_FISCAL"), QStringLiteral("Benefício"), 200},
                                            {QStringLiteral("UF"), QStringLiteral("UF"), 40},
                                            {QStringLiteral("ALIQUOTA_CREDITO_BENEFICIO"), QStringLiteral("Alíquota"), 70},
                                            {QStringLiteral("ALIQUOTA_RETENCAO_BENEFICIO"), QStringLiteral("Alíquota Retenção"), 90},
                                            {QStringLiteral("ALIQUOTA_CUSTO_ICMS"), QStringLiteral("Alíquota Custo ICMS"), 100},
                                            {QStringLiteral("CODIGO_AJUSTE"), QStringLiteral("Código Ajuste Doc. Fiscal"), 130},
                                            {QStringLiteral("DECRETO"), QStringLiteral("Decreto"), 200}});
    // Qt applies the factor only to a widget already in the layout, so this has to follow the
    // creation of the grid. The grid then takes the height the command row leaves over.
    layout->setStretchFactor(Grid_BeneficioFiscal, 1);
    using Antes = SubListaDoItem::Antes;
    // Only this command asks for the item to be stored first: a benefit row carries the item's
    // key, while the other two commands work on a row that already has one.
    Spb_AdicionarBeneficioFiscal =
        Lista.comando(aba, comandos, QStringLiteral("Spb_AdicionarBeneficioFiscal"), QStringLiteral("Inclui Benefício Fiscal"),
                      Antes::GravaItemNovoEAltera, [this] { Spb_AdicionarBeneficioFiscalClick(); });
    Spb_AtualizaBeneficioFiscal =
        Lista.comando(aba, comandos, QStringLiteral("Spb_AtualizaBeneficioFiscal"), QStringLiteral("Altera Item"),
                      Antes::Nada, [this] { Spb_AtualizaBeneficioFiscalClick(); }, {}, Grid_BeneficioFiscal);
    Spb_ExcluirBeneficioFiscal =
        Lista.comando(aba, comandos, QStringLiteral("Spb_ExcluirBeneficioFiscal"), QStringLiteral("Exclui Benefício Fiscal"),
                      Antes::Nada, [this] { Spb_ExcluirBeneficioFiscalClick(); });
    comandos->addStretch(1);
    // Both stay disabled until aposAbrir finds a row in the opened list.
    Spb_AtualizaBeneficioFiscal->setEnabled(false);
    Spb_ExcluirBeneficioFiscal->setEnabled(false);
}

void PaginaBeneficioFiscal::reabre()
{
    Lista.reabre();
    aposAbrir();
}

// Needs the query already open, and must follow every opening, since the buttons do not follow the
// row count by themselves.
void PaginaBeneficioFiscal::aposAbrir()
{
    const bool temBeneficio = !Qr_BeneficioFiscal->isEmpty();
    Spb_AtualizaBeneficioFiscal->setEnabled(temBeneficio);
    Spb_ExcluirBeneficioFiscal->setEnabled(temBeneficio);
}

// Columns not set here start empty. If the editor leaves UF, ALIQUOTA_BENEFICIO_FISCAL and
// REDUCAO_BENEFICIO_FISCAL so, the list shows 0 for both computed rates.
void PaginaBeneficioFiscal::Qr_BeneficioFiscalAfterInsert()
{
    db::Query& q = *Qr_BeneficioFiscal;
    q.fieldByName(QStringLiteral("ID_GRUPO_ICMS_BENEFICIO_FISCAL"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_grupo_icms_beneficio_fiscal")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).setValue(chaveItem());
    for (const char* c : {"ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO", "GERAR_TITULO_PAGAR_RETENCAO",
                          "ALIQUOTA_CUSTO_ICMS", "POSSUI_RESOLUCAO_SEFAZ_33"})
        q.fieldByName(QString::fromLatin1(c)).setValue(0);
    // The default must be a code present in v_beneficio_fiscal, or the saved row would not come
    // back in the list.
    q.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).setValue(QStringLiteral("CP"));
}

void PaginaBeneficioFiscal::executa(Operacao operacao)
{
    // Declared before the scope guard, so it is destroyed after it: the list is reopened while the
    // editor still exists, and only then is the editor deleted.
    std::unique_ptr<TF_Grupo_Icms_Item_BeneficioFiscal> editor(
        ui::createForm<TF_Grupo_Icms_Item_BeneficioFiscal>(Lista.Item.janelaDoItem(), this));
    // Set before the operation starts, because the save checks in beforePost reach the editor
    // through this pointer.
    F_BeneficioFiscal = editor.get();
    // Whatever the outcome, the list shows what the database holds and the editor goes.
    const auto fim = qScopeGuard([this] {
        // Cleared before the reopening, so that nothing reaches the departing editor through the
        // page.
        F_BeneficioFiscal = nullptr;
        reabre();
    });
    // An optional hook, run when the editor exists but has not yet started its operation.
    if (aoCriarEditor) aoCriarEditor(*editor);
    // The editor lives only until this function returns, so each call must last until the user has
    // finished with it.
    switch (operacao) {
    case Operacao::Novo: editor->NovoRegistro(Qr_BeneficioFiscal); break;
    case Operacao::Altera: editor->AlteraRegistro(Qr_BeneficioFiscal); break;
    case Operacao::Exclui: editor->ExcluiRegistro(Qr_BeneficioFiscal); break;
    }
}

void PaginaBeneficioFiscal::Spb_AdicionarBeneficioFiscalClick()
{
    // The wiring has stored a new item first, so the benefit refers to it.
    if (!Qr_BeneficioFiscal->active()) reabre();
    // The query is open by now, which the new row needs; a list still closed was opened just above
    // with the item's key.
    executa(Operacao::Novo);
}

void PaginaBeneficioFiscal::Spb_AtualizaBeneficioFiscalClick()
{
    // The button state dates from the last aposAbrir, so the row is checked again at the click.
    if (Lista.temLinha()) executa(Operacao::Altera);
}

void PaginaBeneficioFiscal::Spb_ExcluirBeneficioFiscalClick()
{
    if (Lista.temLinha()) executa(Operacao::Exclui);
}

}  // namespace orbex::grupo_icms
