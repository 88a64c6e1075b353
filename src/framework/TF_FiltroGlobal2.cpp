/*
 * Lets the user compose a filter as rows of connector, field, operator and two values, then
 * rewrites the caller's query with it. The rows live in Q_Criterio, a dataset that starts empty
 * and is edited through controls bound to its current row, while the grid only displays them.
 * Filtro saves the query's SQL and parameters, runs the dialog and passes both to aplica. There
 * the rows become SQL lines that are tried on QryTeste, and the caller's query is changed only
 * after that test passes.
 */
#include "TF_FiltroGlobal2.h"

#include "CriterioFiltro.h"
#include "ParametrosFiltro.h"
#include "ValorCriterio.h"

#include "ui/Commands.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/WaitCursor.h"
#include "ui/Named.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace orbex::framework {

using ui::named;

namespace {

// Returns no rows on purpose: it only supplies the five columns, and the rpad lengths give them
// room for 2, 30, 15, 40 and 40 characters.
const QStringList kCriterioSql = {
    QStringLiteral("select  rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, "
                   "rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0")};
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
constexpr int kLinhasVisiveis = 8;

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TF_Global_Form(owner, 1)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setOptions(ui::FormOptions{true, false, false, true});

    Q_Criterio = named(new db::Query(this), "Q_Criterio");
    Q_Criterio->setSql(kCriterioSql);
    // Changes stay in the dataset's cache. The three update statements hold nothing but an SQL
    // comment, so they have no table to write to.
    Q_Criterio->setCachedUpdates(true);
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio->setUpdateObject(&Upd_Criterio);
    Q_Criterio->onNewRecord = [this](db::Query&) { novoCriterio(); };
    Q_Criterio->onFieldChange = [this](db::Field& f) {
        // Only the operator matters here. operadorMudou itself changes VALOR1 and VALOR2, and this
        // test keeps those changes from calling it again.
        if (f.fieldName() == QStringLiteral("OPERADOR")) operadorMudou();
    };
    DS_Criterio = named(new db::DataSource(this), "DS_Criterio");
    DS_Criterio->setDataSet(Q_Criterio);
    QryTeste = named(new db::Query(this), "QryTeste");

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    ui::onClick(B_OK, [this] { B_OKClick(); });
    ui::onClick(B_Cancela, [this] { setModalResult(Rejected); });
    onEscape = [this] { B_Cancela->click(); };

    auto* grupo = named(new QGroupBox(QStringLiteral("Critério de Seleção"), body()), "GroupBox1");
    auto* layout = new QVBoxLayout(grupo);
    DBCtrlGrid1 = named(new ui::DBGrid(grupo), "DBCtrlGrid1");
    DBCtrlGrid1->setDataSource(DS_Criterio);
    // Editing happens in the panel below, which is bound to the same data source and so follows
    // the row selected here.
    DBCtrlGrid1->setReadOnly(true);
    DBCtrlGrid1->setColumns({{"CONECTOR", "", 40}, {"CAMPO", "Campo", 180}, {"OPERADOR", "Operador", 110},
                             {"VALOR1", "Valor", 150}, {"VALOR2", "", 150}});
    // One section more than the visible rows leaves space for the header: with sections of 30
    // pixels, 9 * 30 = 270.
    DBCtrlGrid1->setMinimumHeight(DBCtrlGrid1->verticalHeader()->defaultSectionSize() * (kLinhasVisiveis + 1));
    layout->addWidget(DBCtrlGrid1);

    // The controls of the current criterion.
    auto* painel = named(new QFrame(grupo), "Panel_Criterio");
    auto* campos = new QGridLayout(painel);
    campos->addWidget(named(new QLabel(QStringLiteral("Campo"), painel), "Label_Campo"), 0, 1);
    campos->addWidget(named(new QLabel(QStringLiteral("Operador"), painel), "Label_Operador"), 0, 2);
    campos->addWidget(named(new QLabel(QStringLiteral("Valor"), painel), "Label_Valor"), 0, 3);
    DBComboBox3 = named(new ui::DBComboBox(painel), "DBComboBox3");
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = named(new ui::DBComboBox(painel), "DBComboBox1");
    DBComboBox2 = named(new ui::DBComboBox(painel), "DBComboBox2");
    DBComboBox2->setItems(operadoresCriterio());
    DBEdit1 = named(new ui::DBEdit(painel), "DBEdit1");
    DBEdit2 = named(new ui::DBEdit(painel), "DBEdit2");
    const std::pair<ui::BoundControl*, const char*> ligacoes[] = {
        {DBComboBox3, "CONECTOR"}, {DBComboBox1, "CAMPO"}, {DBComboBox2, "OPERADOR"},
        {DBEdit1, "VALOR1"},       {DBEdit2, "VALOR2"}};
    for (const auto& [controle, campo] : ligacoes) {
        controle->setDataSource(DS_Criterio);
        controle->setDataField(QLatin1String(campo));
    }
    campos->addWidget(DBComboBox3, 1, 0);
    campos->addWidget(DBComboBox1, 1, 1);
    campos->addWidget(DBComboBox2, 1, 2);
    campos->addWidget(DBEdit1, 1, 3);
    campos->addWidget(DBEdit2, 1, 4);
    layout->addWidget(painel);

    DBNavigator1 = named(new QFrame(grupo), "DBNavigator1");
    auto* navegador = new QHBoxLayout(DBNavigator1);
    nbInsert = named(new QToolButton(DBNavigator1), "nbInsert");
    nbInsert->setText(QStringLiteral("+"));
    nbDelete = named(new QToolButton(DBNavigator1), "nbDelete");
    nbDelete->setText(QStringLiteral("-"));
    navegador->addWidget(nbInsert);
    navegador->addWidget(nbDelete);
    navegador->addStretch();
    layout->addWidget(DBNavigator1);
    bodyLayout()->addWidget(grupo);

    ui::onClick(nbInsert, [this] {
        // Appending needs an open dataset, so it is opened here if Filtro has not done so yet.
        abreCriterios();
        Q_Criterio->append();
    });
    // Deleting asks nothing: the rows live only in this dialog.
    ui::onClick(nbDelete, [this] {
        if (Q_Criterio->active() && !Q_Criterio->isEmpty()) Q_Criterio->deleteRecord();
    });
    ui::ControlEvents::of(DBEdit1).onEnter = [this] { DBEdit1Enter(); };
    ui::ControlEvents::of(DBEdit2).onEnter = [this] { DBEdit2Enter(); };
    // The filter catches clicks, which the onEnter handlers miss when the edit already has the
    // focus.
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);
}

void TF_FiltroGlobal2::abreCriterios()
{
    // Opened only once, so the criteria of an earlier run are still there when the dialog is used
    // again.
    if (!Q_Criterio->active()) Q_Criterio->open();
}

void TF_FiltroGlobal2::novoCriterio()
{
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    db::Field& campo = Q_Criterio->fieldByName(QStringLiteral("CAMPO"));
    // An already filled field is kept; otherwise the first field of the query being filtered is
    // proposed.
    if (campo.asString().trimmed().isEmpty()) campo.setValue(campoPadrao_);
}

// Drops values the new operator does not use: NULO clears both, ENTRE keeps both, and the others
// keep only VALOR1. Without this a hidden leftover could go on into aplica.
void TF_FiltroGlobal2::operadorMudou()
{
    const QString operador = Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
    if (operador == QStringLiteral("NULO")) Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
    if (operador != QStringLiteral("ENTRE")) Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
}

namespace {

void editavel(ui::DBEdit* edit, bool sim)
{
    edit->setReadOnly(!sim);
    edit->setCursor(sim ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

QString operadorAtual(db::Query* q)
{
    // With no current row the result is empty, which leaves the first edit writable and the second
    // one locked.
    if (!q->active() || q->isEmpty()) return {};
    return q->fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
}

}  // namespace

void TF_FiltroGlobal2::DBEdit1Enter()
{
    editavel(DBEdit1, operadorAtual(Q_Criterio) != QStringLiteral("NULO"));
}

void TF_FiltroGlobal2::DBEdit2Enter()
{
    // Only ENTRE takes a second value.
    editavel(DBEdit2, operadorAtual(Q_Criterio) == QStringLiteral("ENTRE"));
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    const bool clique = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The operator may have changed since the edit got the focus, so a click checks again. The
    // event is still passed on below, and the edit reacts to it normally.
    if (clique && watched == DBEdit1) ui::guarded([this] { DBEdit1Enter(); });
    if (clique && watched == DBEdit2) ui::guarded([this] { DBEdit2Enter(); });
    return TF_Global_Form::eventFilter(watched, event);
}

void TF_FiltroGlobal2::B_OKClick()
{
    // A row still being edited is posted first, so that the walk in aplica finds its final values.
    if (Q_Criterio->state() == db::DataSetState::Edit || Q_Criterio->state() == db::DataSetState::Insert)
        Q_Criterio->post();
    setModalResult(Accepted);
}

void TF_FiltroGlobal2::Filtro(db::Query& query)
{
    const QStringList campos = query.fieldNames();
    DBComboBox1->setItems(campos);
    // value(0) gives an empty string instead of failing when the query has no fields.
    campoPadrao_ = campos.value(0);
    // Saved before the dialog runs, because aplica later replaces the statement and has to put
    // these values back.
    const std::vector<db::Param> parametros = salvaParametros(query);
    const QStringList sql = query.sql();

    abreCriterios();
    Q_Criterio->first();
    // Stays false after a cancel or a refused criterion, and in both cases the query keeps its
    // statement.
    OK = false;
    if (showModal() != Accepted) return;
    if (!aplica(query, sql, parametros)) ui::showError(kErroCriterio);
}

bool TF_FiltroGlobal2::aplica(db::Query& query, const QStringList& sql, const std::vector<db::Param>& parametros)
{
    std::vector<Criterio> criterios;
    auto texto = [this](const char* campo) { return Q_Criterio->fieldByName(QLatin1String(campo)).asString(); };
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next())
        criterios.push_back({texto("CONECTOR"), texto("CAMPO"), texto("OPERADOR"), texto("VALOR1"), texto("VALOR2")});
    Q_Criterio->first();

    // Only the query's own field names, exactly as it reports them, reach the statement.
    const TipoCampo tipoCampo = [&query](const QString& nome) -> std::optional<db::DataType> {
        for (int i = 0; i < query.fieldCount(); ++i)
            if (query.field(i).fieldName() == nome) return query.field(i).dataType();
        return std::nullopt;
    };
    // The criterion has to stand between the body and the ordering, so the statement is split and
    // joined again around it.
    const PartesFiltro partes = separaFiltro(sql);
    QStringList linhas = partes.corpo;
    try {
        linhas << linhasCriterio(criterios, tipoCampo);
    } catch (const CriterioInvalido&) {
        // The query has not been touched yet; Filtro shows the message for this and for a refusal
        // by the server.
        return false;
    }

    ui::WaitCursor espera;
    // The test must return no rows. Without criteria the false condition needs its own WHERE,
    // otherwise it is joined to the existing lines with AND.
    const QString falso = criterios.empty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0");
    // The error text is not requested, since Filtro shows one general message.
    if (!servidorAceita(linhas + QStringList{falso}, parametros, nullptr, QryTeste)) return false;

    query.close();
    query.setSql(linhas + partes.ordem);
    // The saved values go back after the new text is set and before open executes it.
    restauraParametros(query, parametros);
    query.open();
    // Set last, so an exception from open leaves it false.
    OK = true;
    return true;
}

}  // namespace orbex::framework
