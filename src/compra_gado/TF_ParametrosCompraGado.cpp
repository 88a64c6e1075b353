/*
 * Lists the companies' purchase parameters and owns the query whose record the editor window
 * changes. The constructor hangs the record's rules on that query: defaults after an insert,
 * checks before a post, writing to the database after it and display formats after opening. The
 * editor exists only during B_NovoClick, and a global pointer lets the post handlers reach it.
 * That pointer is null at other times, so code using it must cope without an editor.
 */
#include "TF_ParametrosCompraGado.h"

#include "ParametrosCompraGadoPadroes.h"
#include "ParametrosCompraGadoSql.h"
#include "TF_ParametrosCompraGadoDetalhe.h"
#include "ValidacaoParametros.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"

#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orbex::compra_gado {

// Set by the constructor and emptied by the destructor of the window it points to.
TF_ParametrosCompraGado* F_ParametrosCompraGado = nullptr;

namespace {

const QStringList kPermissaoValorAdicionalFrete = {QStringLiteral(
    "UPDATE ORBEX_RH.FUNCIONARIO F SET F.PERMITE_VALOR_ADICIONAL_FRETE = :PERMITE_VALOR_ADICIONAL_FRETE WHERE "
    "F.USERNAME = DECODE(NVL(:USERNAME, 'TODOS'), 'TODOS', F.USERNAME, :USERNAME) AND F.USERNAME IS NOT NULL")};

void formata(db::Query& q, const QStringList& campos, const QString& formato)
{
    // A column the query does not have is skipped without an error.
    for (const QString& campo : campos)
        if (db::Field* f = q.findField(campo)) f->setDisplayFormat(formato);
}

}  // namespace

TF_ParametrosCompraGado::TF_ParametrosCompraGado(QWidget* owner) : TF_EntryGrid5(owner)
{
    F_ParametrosCompraGado = this;
    setObjectName(QStringLiteral("F_ParametrosCompraGado"));
    setWindowTitle(QStringLiteral("Parâmetros"));

    MainTable->setSql(SQL_MainTable);
    // Reading and writing use separate statements, so a new parameter column has to be added to
    // the select and to the insert and modify texts alike.
    UPD_MainTable.insertSql = SQL_InsertParametros;
    UPD_MainTable.modifySql = SQL_ModifyParametros;
    UPD_MainTable.deleteSql = SQL_DeleteParametros;
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };

    DBGrid1 = new ui::DBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    // Rows are changed through the editor, not in the grid.
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código"), 70},
                         {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa"), 420}});
    // The grid is neither B_Novo nor B_Exclui, so a double click opens the editor to change the
    // current row.
    DBGrid1->onDblClick = [this] { B_NovoClick(DBGrid1); };
    bodyLayout()->addWidget(DBGrid1);
    Grid = DBGrid1;

    setToolButtonVisible(B_Print, false);
    Imprime1->setVisible(false);

    onShow = [this] { FormShow(); };
    resize(560, 420);
}

TF_ParametrosCompraGado::~TF_ParametrosCompraGado()
{
    // The test keeps the pointer of another window that was created later and took over the
    // global.
    if (F_ParametrosCompraGado == this) F_ParametrosCompraGado = nullptr;
    MainTable->afterOpen = nullptr;  // the grid and buttons go before the query
}

void TF_ParametrosCompraGado::FormShow()
{
    TF_EntryGrid5::FormShow();
    B_Localiza->click();
}

void TF_ParametrosCompraGado::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Closing first makes open run the query again instead of keeping the rows already loaded.
    MainTable->close();
    MainTable->open();
}

// The three buttons share one routine and differ only in the sender they pass.
void TF_ParametrosCompraGado::B_NovoClick() { B_NovoClick(B_Novo); }
void TF_ParametrosCompraGado::B_AlteraClick() { B_NovoClick(B_Altera); }
void TF_ParametrosCompraGado::B_ExcluiClick() { B_NovoClick(B_Exclui); }

void TF_ParametrosCompraGado::B_NovoClick(QObject* Sender)
{
    // The editor is owned by this call and destroyed when it returns, also when an exception
    // leaves it.
    std::unique_ptr<TF_ParametrosCompraGadoDetalhe> editor(ui::createForm<TF_ParametrosCompraGadoDetalhe>(this));
    F_ParametrosCompraGadoDetalhe = editor.get();
    // Declared after the editor, so it runs before the editor is destroyed: the global pointer is
    // already null while the window is being torn down.
    const auto solta = qScopeGuard([] { F_ParametrosCompraGadoDetalhe = nullptr; });
    if (Sender == B_Novo)
        editor->NovoRegistro(MainTable);
    else if (Sender == B_Exclui)
        editor->ExcluiRegistro(MainTable, true, 0);
    else
        editor->AlteraRegistro(MainTable);
}

void TF_ParametrosCompraGado::MainTableAfterInsert()
{
    // The defaults come first, so the label text set next stands whatever they put in that column.
    AplicaValoresPadraoParametros(*MainTable);
    MainTable->fieldByName(QStringLiteral("DESCRICAO_FORMA_IMPRESSAO_ETQ")).setAsString(QStringLiteral("Única"));
}

void TF_ParametrosCompraGado::MainTableBeforePost()
{
    // The namespace is needed: inside the class the bare name finds this method, which takes no
    // arguments. The editor passed may be null.
    compra_gado::MainTableBeforePost(*MainTable, F_ParametrosCompraGadoDetalhe);
}

void TF_ParametrosCompraGado::MainTableAfterPost()
{
    // Applied here rather than by the editor's save: the observation block below updates
    // the row, so it must be written first. The cache counts it as stored only once a
    // commit (the block's own, or the editor's) went through; a failure of the block rolls
    // the insert back and the corrected save inserts again.
    MainTable->applyUpdates();

    // The editor's memos hold the texts; without an editor the record's own values stay.
    TF_ParametrosCompraGadoDetalhe* editor = F_ParametrosCompraGadoDetalhe;
    // The memo wins when there is one, because its text may not have reached the record's field;
    // otherwise the field's value is used.
    const auto texto = [this](ui::DBMemo* memo, const QString& coluna) {
        return memo ? memo->toPlainText() : MainTable->fieldByName(coluna).asString();
    };
    const QString folha = QStringLiteral("OBSERVACAO_FUNRURAL_FOLHA");
    const QString receita = QStringLiteral("OBSERVACAO_FUNRURAL_RECEITA");
    const QString textoFolha = texto(editor ? editor->mmDadosFolha : nullptr, folha);
    const QString textoReceita = texto(editor ? editor->mmDadosReceita : nullptr, receita);
    // Texts left as they were read are not written again: another session may have changed
    // them since, and this save must not undo that.
    const auto lido = [this](const QString& coluna) { return MainTable->fieldByName(coluna).oldValue().toString(); };
    // One changed text is enough to write both. If only the folha text was edited, the receita
    // text goes along unchanged. A null old value reads as an empty string, so an empty memo over
    // a null column is no change.
    if (textoFolha != lido(folha) || textoReceita != lido(receita)) {
        db::Query bloco;
        bloco.setSql(SQL_GravaObservacoesFunrural);
        bloco.paramByName(folha).setAsMemo(textoFolha);
        bloco.paramByName(receita).setAsMemo(textoReceita);
        bloco.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        bloco.execSql();
    }

    // Runs last, so it follows both the row and the texts; an exception from either write skips
    // it.
    TF_EntryGrid5::MainTableAfterPost();
}

void TF_ParametrosCompraGado::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Two fixed decimals for percentages, so 1.5 shows as 1.50; the tare weights below get three.
    formata(*MainTable, {QStringLiteral("PERCENT_REBAIXAMENTO_LOTE")}, QStringLiteral("##,###,##0.00"));
    formata(*MainTable, {QStringLiteral("TARA_PESAGEM_FETO"), QStringLiteral("TARA_PESAGEM_CARCACA")},
            QStringLiteral("##,###,##0.000"));
    formata(*MainTable,
            {QStringLiteral("FUNRURAL_PF_GILRAL"), QStringLiteral("FUNRURAL_PF_CONTRIBUICAO"),
             QStringLiteral("FUNRURAL_PF_SENAR"), QStringLiteral("FUNRURAL_PJ_GILRAL"),
             QStringLiteral("FUNRURAL_PJ_CONTRIBUICAO"), QStringLiteral("FUNRURAL_PJ_SENAR"),
             QStringLiteral("FUNRURAL_PF_TOTAL"), QStringLiteral("FUNRURAL_PJ_TOTAL")},
            QStringLiteral("##0.00"));
    // Times of day kept in date columns.
    formata(*MainTable, {QStringLiteral("HORA_INICIO_ABATE"), QStringLiteral("LIMITE_HORAS_INICIO_ABATE")},
            QStringLiteral("HH:mm"));
}

void TF_ParametrosCompraGado::HabilitaDesabilitaCheckLote()
{
    TF_ParametrosCompraGadoDetalhe* editor = F_ParametrosCompraGadoDetalhe;
    // Without an open editor, or before its check box exists, there is nothing to show or hide.
    if (!editor || !editor->dbcbLoteAbateReservaPecuarista) return;
    const db::Value reservados = host::BuscaConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS"));
    // A closed query or an absent column gives a null pointer, which counts as "not manual" and
    // hides the box.
    const db::Field* tipo = MainTable->active() ? MainTable->findField(QStringLiteral("TIPO_LOTE_ABATE")) : nullptr;
    const bool manual = tipo && tipo->asString() == QLatin1String("M");
    // All three must hold: the setting is present, it equals 1 and the lot type is M. With the
    // setting at 1 and any other type, the box stays hidden.
    editor->dbcbLoteAbateReservaPecuarista->setVisible(!db::isNull(reservados) && reservados.toDouble() == 1 && manual);
}

void TF_ParametrosCompraGado::AtualizaPermissaoUsuarioValorAdicionalFrete(const QString& Username,
                                                                           TPermissaoUsuario permissao)
{
    db::Query q;
    q.setSql(kPermissaoValorAdicionalFrete);
    // Only puIncluir grants the permission; any other value of the type withdraws it.
    q.paramByName(QStringLiteral("PERMITE_VALOR_ADICIONAL_FRETE")).setAsInteger(permissao == puIncluir ? 1 : 0);
    db::Param& usuario = q.paramByName(QStringLiteral("USERNAME"));
    usuario.setAsString(Username);
    // Combined with the statement's NVL, this makes a call with an empty name change the
    // permission of all users, not of none.
    if (Username.isEmpty()) usuario.clear();  // an empty name is Null, as the server sees it
    q.execSql();
}

}  // namespace orbex::compra_gado
