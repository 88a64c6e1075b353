/*
 * Lets the user search a caller's statement, mark rows and get one column of them back. Open wraps
 * the statement with a constant mark column and two marker lines, shows the rows and waits in
 * showModal for OK or cancel. Each search rewrites the lines between the markers and reopens the
 * query, so the marks start again at 0. Marks are edits held by the cached query, so B_OKClick has
 * to collect them before Open closes it. resultado_ carries the answer between the two and stays
 * without a value unless B_OKClick reaches its end.
 */
#include "TF_PesquisaMultiplaSelecao.h"

#include "Predicado.h"

#include "CriterioFiltro.h"

#include "db/Errors.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/WaitCursor.h"
#include "ui/Named.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace orbex::framework {

using ui::named;

namespace {

// Must match the alias in Open's "SELECT 0 SEL": the mark is looked up by this name when rows are
// marked or collected, and taken out of the search columns by it.
const QString kSel = QStringLiteral("SEL");

QToolButton* botaoMarca(QWidget* parent, const char* name, const QString& texto, const QString& hint)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(texto);
    b->setToolTip(hint);
    return b;
}

}  // namespace

const QStringList& TF_PesquisaMultiplaSelecao::operadores() { return operadoresFlavour5(); }

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget* owner) : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setOptions(ui::FormOptions{true, false, false, true});

    QueryConsulta = named(new db::Query(this), "QueryConsulta");
    // Cached updates let the constant SEL column be edited and posted row by row without a write
    // to the database.
    QueryConsulta->setCachedUpdates(true);
    QueryConsulta->setUpdateObject(&UpdateConsulta);
    DataSource1 = named(new db::DataSource(this), "DataSource1");
    DataSource1->setDataSet(QueryConsulta);

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    ui::onClick(B_OK, [this] { B_OKClick(); });
    ui::onClick(B_Cancela, [this] { setModalResult(Rejected); });
    ui::onClick(B_Localiza, [this] { B_LocalizaClick(); });

    auto* painel = named(new QWidget(body()), "Panel1");
    auto* linha = new QHBoxLayout(painel);
    ComboBox1 = named(new QComboBox(painel), "ComboBox1");
    ComboBox2 = named(new QComboBox(painel), "ComboBox2");
    ComboBox2->addItems(operadores());
    Word_Search = named(new QLineEdit(painel), "Word_Search");
    RadioMaiuscula = named(new QRadioButton(QStringLiteral("&Maiúsculas"), painel), "RadioMaiuscula");
    RadioMinuscula = named(new QRadioButton(QStringLiteral("Mi&núsculas"), painel), "RadioMinuscula");
    RadioIdentico = named(new QRadioButton(QStringLiteral("&Idêntico"), painel), "RadioIdentico");
    RadioMaiuscula->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                      RadioMinuscula, RadioIdentico})
        linha->addWidget(w);
    bodyLayout()->addWidget(painel);
    // Governs the button alone. The menu actions, F3 and Enter call B_LocalizaClick directly and
    // do not look at this state.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });

    auto* marcas = named(new QWidget(body()), "pnlMultiplasSelecao");
    auto* linhaMarcas = new QHBoxLayout(marcas);
    b_SelecionarTodos = botaoMarca(marcas, "b_SelecionarTodos", QStringLiteral("✓"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botaoMarca(marcas, "b_DesmarcarTodos", QStringLiteral("✗"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botaoMarca(marcas, "b_InverterSelecao", QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"));
    linhaMarcas->addWidget(b_SelecionarTodos);
    linhaMarcas->addWidget(b_DesmarcarTodos);
    linhaMarcas->addWidget(b_InverterSelecao);
    linhaMarcas->addStretch();
    bodyLayout()->addWidget(marcas);
    ui::onClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); });
    ui::onClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); });
    ui::onClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(); });

    cxGrid1DBTableView1 = named(new ui::DBGrid(body()), "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataSource(DataSource1);
    bodyLayout()->addWidget(cxGrid1DBTableView1, 1);

    // The menus' keys are handled by the dialog (teclas), so their items carry no window
    // shortcuts that would compete with Enter in the search text.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // Qt draws the text after the tab in the menu's shortcut column without registering a
    // shortcut; teclas reacts to the key.
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Localizar") + QLatin1Char('\t') + QStringLiteral("F3"));
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    named(Pesquisar1, "Pesquisar1");
    named(OK1, "OK1");
    named(Cancela1, "Cancela1");
    // The search throws on a missing column or marker, and Qt does not support exceptions leaving
    // a slot, hence the guarded call.
    connect(Pesquisar1, &QAction::triggered, this, [this] { ui::guarded([this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);
    setPopupMenu(PopupMenu1);
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    Localizar1 = named(PopupMenu2->addAction(QStringLiteral("Localizar")), "Localizar1");
    connect(Localizar1, &QAction::triggered, this, [this] {
        ui::guarded([this] {
            B_LocalizaClick();
            // A search that finds a single row accepts the dialog at once, so the grid gets the
            // focus only if the window is still open.
            if (isVisible()) cxGrid1DBTableView1->setFocus();
        });
    });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    onEscape = [this] { B_Cancela->click(); };
    onKeyPress = [this](QKeyEvent* event) { return teclas(event); };
    // The capture copies the handler already installed in onShow before the assignment replaces
    // it. Without that copy its work would be lost.
    onShow = [this, centraliza = onShow] {
        if (centraliza) centraliza();
        Word_Search->setFocus();
        Word_Search->selectAll();
    };
}

// F3 searches from anywhere in the dialog. Enter searches when the search text has the focus and
// otherwise confirms, even from a combo box. Returns true for the keys it handled.
bool TF_PesquisaMultiplaSelecao::teclas(QKeyEvent* event)
{
    // Enter on the numeric pad arrives with KeypadModifier, so that modifier counts as none; Ctrl,
    // Shift or Alt combinations are left alone.
    const bool simples = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (!simples) return false;
    if (event->key() == Qt::Key_F3) {
        Pesquisar1->trigger();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    if (QApplication::focusWidget() == Word_Search)
        Localizar1->trigger();
    else
        OK1->trigger();
    return true;
}

// Opens the query and binds the grid: the mark, then the statement's columns read-only.
void TF_PesquisaMultiplaSelecao::abre()
{
    QueryConsulta->open();
    std::vector<ui::GridColumn> colunas;
    // Builds ten grid columns whatever the statement returns. With three statement columns there
    // are four fields, so positions 4 to 9 get an empty name and existe = false. Fields past the
    // tenth get no grid column but can still be chosen for a search.
    for (int i = 0; i < kColunasGrade; ++i) {
        const bool existe = i < QueryConsulta->fieldCount();
        const QString campo = existe ? QueryConsulta->field(i).fieldName() : QString();
        colunas.emplace_back(campo, i == 0 ? QStringLiteral(" ") : QString(), 0, Qt::Alignment{}, existe, i == 0);
        if (existe && i > 0) QueryConsulta->field(i).setReadOnly(true);
    }
    cxGrid1DBTableView1->setColumns(std::move(colunas));
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, const QString& OrderField)
{
    resultField_ = ResultField;
    // Clears the answer of an earlier call; cancelling leaves it so, and the caller gets nothing
    // instead of an empty list.
    resultado_.reset();
    QueryConsulta->close();
    // The outer SELECT puts the mark at index 0, which is why the caller's column numbers start at
    // 1. Naming the result V lets a later WHERE or ORDER BY work on its columns without touching
    // the caller's text.
    QStringList linhas = {QStringLiteral("SELECT 0 SEL, V.* FROM ("), QStringLiteral("SELECT * FROM ("), SQL,
                          QStringLiteral(")) V"), kMarcaWhere, kMarcaOrderBy};
    // The name is quoted as one identifier, so it must be spelled as the result spells it; "A, B"
    // would become the single name V."A, B".
    if (!OrderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY V.\"") + OrderField.trimmed() + QLatin1Char('"');
    QueryConsulta->setSql(linhas);
    abre();

    ComboBox1->clear();
    ComboBox1->addItems(QueryConsulta->fieldNames());
    // Select before removing SEL, because DefaultField counts the mark. With 2, the statement's
    // second column is selected and stays selected when the removal moves it to position 1.
    ComboBox1->setCurrentIndex(DefaultField);
    if (ComboBox1->itemText(0) == kSel) ComboBox1->removeItem(0);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);

    showModal();
    QueryConsulta->close();
    return resultado_;
}

// Replaces the current condition with one built from the search controls and reopens the query. A
// single hit is returned at once as if OK were pressed; with no hit the dialog stays open for
// another try.
void TF_PesquisaMultiplaSelecao::B_LocalizaClick()
{
    ui::WaitCursor espera;
    QStringList linhas = QueryConsulta->sql();
    const qsizetype w = linhas.indexOf(kMarcaWhere);
    const qsizetype o = linhas.indexOf(kMarcaOrderBy);
    if (w < 0 || o < w) throw db::Error(QStringLiteral("Consulta de pesquisa sem marcadores de condição."));
    // Removes the WHERE marker and any condition left by the last search, up to the ORDER BY
    // marker. With the markers at 4 and 5 one line goes and two come in; the next search finds
    // them at 4 and 6 and removes both, so conditions never pile up.
    linhas.remove(w, o - w);

    // The column is one of the result's own; the typed value travels as a parameter.
    const db::Field* coluna = QueryConsulta->findField(ComboBox1->currentText());
    // Checked while the query is still open, so a wrong choice leaves the rows and marks on
    // screen.
    if (!coluna) throw db::Error(QStringLiteral("Escolha uma coluna da pesquisa."));
    const CaixaPesquisa caixa = caixaPesquisa(RadioMinuscula->isChecked(), RadioIdentico->isChecked());
    const CondicaoPesquisa condicao = condicaoPesquisa(*coluna, caixa, ComboBox2->currentText(), Word_Search->text());
    linhas.insert(w, kMarcaWhere);
    linhas.insert(w + 1, QStringLiteral("WHERE ") + condicao.texto);
    QueryConsulta->close();
    QueryConsulta->setSql(linhas);
    // Values are bound after setSql, since they belong to the new statement's parameters, and
    // before abre runs it.
    condicao.vincula(*QueryConsulta);
    abre();

    if (QueryConsulta->recordCount() == 1)
        B_OKClick();
    else if (QueryConsulta->recordCount() > 1)
        QueryConsulta->first();
}

// Collects the result column in row order and accepts the dialog. An empty query, or several rows
// with none marked, gives an empty list, which differs from the missing value of a cancel. A bad
// ResultField throws before anything is stored, so the dialog stays open.
void TF_PesquisaMultiplaSelecao::B_OKClick()
{
    QStringList valores;
    // A mark just clicked may still be in an unposted edit; posting it first makes it count.
    if (QueryConsulta->active() && QueryConsulta->state() != db::DataSetState::Browse) QueryConsulta->post();
    if (QueryConsulta->active() && !QueryConsulta->isEmpty()) {
        if (resultField_ < 0 || resultField_ >= QueryConsulta->fieldCount())
            throw db::Error(QStringLiteral("Coluna de resultado inexistente: %1").arg(resultField_));
        db::Field& resultado = QueryConsulta->field(resultField_);
        db::Field& sel = QueryConsulta->fieldByName(kSel);
        QueryConsulta->first();
        // The only row needs no mark, which is also what lets a search with one hit confirm
        // itself.
        if (QueryConsulta->recordCount() == 1) {
            valores << resultado.asString();
        } else {
            for (; !QueryConsulta->eof(); QueryConsulta->next())
                if (sel.asInteger() == 1) valores << resultado.asString();
        }
    }
    resultado_ = valores;
    setModalResult(Accepted);
}

// Sets the mark of each row to valor(current mark) and returns to the row the user was on. The
// three mark buttons differ only in the function they pass; inverting turns 1 into 0 and anything
// else into 1.
void TF_PesquisaMultiplaSelecao::marca(const std::function<int(int atual)>& valor)
{
    if (!QueryConsulta->active() || QueryConsulta->isEmpty()) return;
    const db::Query::Bookmark atual = QueryConsulta->bookmark();
    db::Field& sel = QueryConsulta->fieldByName(kSel);
    // Keeps the grid from following the cursor through every row. Each way out must enable the
    // controls again, so the catch block does it before rethrowing.
    QueryConsulta->disableControls();
    try {
        for (QueryConsulta->first(); !QueryConsulta->eof(); QueryConsulta->next()) {
            QueryConsulta->edit();
            sel.setValue(valor(int(sel.asInteger())));
            QueryConsulta->post();
        }
        QueryConsulta->gotoBookmark(atual);
    } catch (...) {
        QueryConsulta->enableControls();
        throw;
    }
    QueryConsulta->enableControls();
}

}  // namespace orbex::framework
