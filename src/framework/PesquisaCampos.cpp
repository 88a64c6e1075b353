/*
 * Runs search dialogs where the user picks a column, an operator and a text. Open wraps the
 * caller's SELECT as a subquery followed by two marker lines, opens it, fills the lists from its
 * columns and shows the dialog modally. Each search rewrites the lines between the markers and
 * reopens the query, so the markers must survive every change of the statement. The result is one
 * column of the chosen row, read before the query is closed.
 */
#include "PesquisaCampos.h"

#include "TitleSort.h"
#include "db/Errors.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace orbex::framework {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaCampos::TF_PesquisaCampos(QWidget* owner, int flavour, ui::DBGrid* grid)
    : TF_PesquisaBase(owner, flavour), flavour_(flavour)
{
    auto* layout = new QGridLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(flavour == 5 ? operadoresFlavour5() : operadoresFlavour2());
    layout->addWidget(ComboBox1, 0, 0);
    layout->addWidget(ComboBox2, 0, 1);
    layout->addWidget(Word_Search, 0, 2);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    layout->addWidget(RadioMaiuscula, 1, 0);
    layout->addWidget(RadioMinuscula, 1, 1);
    layout->addWidget(RadioIdentico, 1, 2);
    if (flavour == 5) {
        B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"));
        ui::onClick(B_Localiza, [this] { Pesquisa(); });
        B_Localiza->setEnabled(false);
        // The button starts disabled and follows the text; pesquisaHabilitada reads its state, so
        // F3 and Enter obey the same condition.
        connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
                [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
        addSearchItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"));
    } else {
        B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
        B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        B_Pesquisa->setAutoDefault(false);
        layout->addWidget(B_Pesquisa, 0, 3);
        ui::onClick(B_Pesquisa, [this] { Pesquisa(); });
        addSearchItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"));
    }
    // Relies on addSearchItem having just run in either branch, as constLast needs a non-empty
    // list.
    MenuPesquisa2 = PopupMenu2->actions().constLast();

    // The grid arrives without a parent from the constructors below; from here on the dialog's
    // body owns it.
    grid->setParent(body());
    setResultGrid(grid);
    grid->onTitleClick = [this](int column) { DBGrid1TitleClick(column); };
    onShow = [this] { FormShow(); };
}

void TF_PesquisaCampos::FormShow()
{
    if (!flavour5()) {
        // isVisibleTo tells whether the field would show inside the dialog, whether or not the
        // dialog itself is on screen yet.
        if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
        return;
    }
    if (Panel1->isVisibleTo(this)) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        resultGrid()->setFocus();
    }
}

void TF_PesquisaCampos::aposAbrir()
{
    // Flavour 5 hides ROWID from the user, though the column stays in the query and still counts
    // in ResultField. This follows each opening of the query, and other columns are shown again.
    if (!flavour5()) return;
    ui::DBGrid* grid = resultGrid();
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (const db::Field* f = grid->dataModel()->field(c))
            grid->setColumnHidden(c, f->fieldName().compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0);
}

void TF_PesquisaCampos::abre(const QStringList& lines)
{
    Query->close();
    Query->setSql(lines);
    Query->open();
    aposAbrir();
}

void TF_PesquisaCampos::preencheListas(int DefaultField, int DefaultOperator)
{
    ComboBox1->clear();
    ComboBox1->addItems(Query->fieldNames());
    // DefaultField and DefaultOperator count from 1: 2 selects index 1, and 0 gives -1, which
    // selects nothing.
    ComboBox1->setCurrentIndex(DefaultField - 1);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
    // Removal comes after the selection, so DefaultField counts ROWID too. With ROWID first, 2
    // selects index 1, and the same column stays selected at index 0 afterwards. Going backwards
    // keeps the remaining indexes valid.
    if (flavour5())
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0)
                ComboBox1->removeItem(i);
}

void TF_PesquisaCampos::mostraPainel(bool visivel)
{
    if (B_Localiza) setToolButtonVisible(B_Localiza, visivel);
    if (B_Pesquisa) B_Pesquisa->setVisible(visivel);
    Panel1->setVisible(visivel);
    // Also stops F3, as the key handler tests this action.
    Pesquisar1->setEnabled(visivel);
}

QVariant TF_PesquisaCampos::escolhe(int ResultField)
{
    QVariant result;
    // The value must be read before the close, since colunaAtual returns nothing on an inactive
    // query.
    if (escolheu(showModal())) result = colunaAtual(ResultField);
    Query->close();
    return result;
}

bool TF_PesquisaCampos::pesquisaHabilitada() const
{
    // Flavour 2 never creates B_Localiza, so it may search with an empty text.
    return !B_Localiza || B_Localiza->isEnabled();
}

void TF_PesquisaCampos::Pesquisa()
{
    ui::WaitCursor wait;
    QStringList lines = Query->sql();
    const int w = ultimaLinhaCom(lines, kClausulaWhere);
    const int o = ultimaLinhaCom(lines, kClausulaOrderBy);
    if (w < 0) throw db::Error(QStringLiteral("A pesquisa não tem a marca da cláusula WHERE."));
    // Drops the previous condition, so searches replace each other instead of piling up. With the
    // five lines Open writes, w is 3 and o is 4: one line goes and two come back. A second search
    // without extra lines then finds o at 5 and removes both.
    if (o > w) lines.remove(w, o - w);

    // Only a column of the query's own list may name the compared column.
    const db::Field* campo = Query->findField(ComboBox1->currentText());
    // Both errors are raised while the query is still open with its old statement, as only the
    // copied lines have changed.
    if (!campo) throw db::Error(QStringLiteral("Escolha uma coluna da pesquisa."));
    const CaixaPesquisa caixa = caixaPesquisa(RadioMinuscula->isChecked(), RadioIdentico->isChecked());
    const CondicaoPesquisa condicao = condicaoPesquisa(*campo, caixa, ComboBox2->currentText(), Word_Search->text());
    lines.insert(w, kClausulaWhere);
    lines.insert(w + 1, QStringLiteral("WHERE ") + condicao.texto);
    int at = w + 2;
    for (const QString& extra : linhasExtras()) lines.insert(at++, extra);

    Query->close();
    Query->setSql(lines);
    // The values are bound between setting the new statement and opening it, because the
    // parameters belong to that statement.
    condicao.vincula(*Query);
    Query->open();
    aposAbrir();
    if (!flavour5()) return;
    // A single hit is accepted at once and escolhe returns its value. With no rows the dialog
    // stays open for another try.
    if (Query->recordCount() == 1) B_OK->click();
    else if (Query->recordCount() > 1) Query->first();
}

void TF_PesquisaCampos::DBGrid1TitleClick(int column)
{
    ui::WaitCursor wait;
    const QString campo = campoDaColuna(*resultGrid(), column);
    Query->close();
    Query->setSql(ordenaLinhas(Query->sql(), campo));
    Query->open();
    aposAbrir();
}

// --- flavour 2 ---

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaCampos(owner, 2, new ui::DBGrid), DBGrid1(resultGrid())
{
    // The base constructor has already stored the new grid, which is why resultGrid() can
    // initialise DBGrid1.
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->onDblClick = [this] { B_OK->click(); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // As a subquery, the caller's SELECT can be filtered by its output columns, whatever
    // conditions it has inside. The query must be open before the lists are filled from its
    // fields.
    abre({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy});
    mostraPainel(Style == pgWordSearch);
    if (Style == pgWordSearch) preencheListas(DefaultField, DefaultOperator);
    return escolhe(ResultField);
}

// --- flavour 5 ---

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TF_PesquisaGlobal5(owner, new ui::DBGrid)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->onDblClick = [this] { B_OK->click(); };
}

// Takes a grid made by the caller; the object name and the double-click choice are added only by
// the constructor above.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, ui::DBGrid* grid)
    : TF_PesquisaCampos(owner, 5, grid), DBGrid1(grid)
{
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy};
    // The order goes after its marker, beyond the part Pesquisa replaces, so it outlives each
    // search. A blank OrderField adds no line.
    if (!OrderField.trimmed().isEmpty()) lines << QStringLiteral("ORDER BY ") + nomeColuna(OrderField.trimmed());
    abre(lines);
    mostraPainel(Style == pgWordSearch);
    if (Style == pgWordSearch) preencheListas(DefaultField, DefaultOperator);
    return escolhe(ResultField);
}

}  // namespace orbex::framework
