/*
 * Builds the frame of a search dialog: query, data source, buttons, menus and key handling. A
 * derived class supplies the search and must hand over its grid through setResultGrid, which binds
 * it to the query. Buttons, Escape and Enter in the grid all end in a modal result, which the
 * derived class tests before reading the chosen row.
 */
#include "PesquisaBase.h"

#include "ui/Commands.h"
#include "ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::framework {

TF_PesquisaBase::TF_PesquisaBase(QWidget* owner, int flavour) : TF_Global_Form(owner, flavour == 5 ? 5 : 1)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setOptions(ui::FormOptions{true, false, false, true});
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new db::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {});
    setToolButtonVisible(B_Tabela, false);
    ui::onClick(B_OK, [this] { setModalResult(Accepted); });
    ui::onClick(B_Cancela, [this] { setModalResult(Rejected); });

    Panel1 = new QFrame(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    bodyLayout()->addWidget(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    // The menus' keys are handled by the dialog (teclas), so their items carry no window
    // shortcuts that would compete with Enter in the search text.
    PopupMenu1 = new QMenu;
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"),
                                 flavour == 5 ? QStringLiteral("&Localizar") : QStringLiteral("&Pesquisar"),
                                 QKeySequence(Qt::Key_F3), [this] { Pesquisa(); });
    OK1 = ui::addMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return), B_OK);
    Cancela1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                               QKeySequence(Qt::Key_Escape), B_Cancela);
    // The menu gets its parent only after its items exist. Passing the window flags along keeps it
    // a popup; setParent with the parent alone would reset them and make it an embedded child.
    PopupMenu1->setParent(this, PopupMenu1->windowFlags());
    // Flavour 1 has no menu on the dialog itself, but its grid still opens PopupMenu1 through
    // setResultGrid.
    if (flavour != 1) setPopupMenu(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    // Goes through the button, so Escape and a click on it take the same path.
    onEscape = [this] { B_Cancela->click(); };
    onKeyPress = [this](QKeyEvent* event) { return teclas(event); };
}

void TF_PesquisaBase::setResultGrid(ui::DBGrid* grid)
{
    grid_ = grid;
    grid->setDataSource(DataSource1);
    grid->setReadOnly(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
    bodyLayout()->addWidget(grid, 1);
}

void TF_PesquisaBase::addSearchItem(const QString& name, const QString& caption)
{
    auto* item = PopupMenu2->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this] { ui::guarded([this] { pesquisaEFocaGrade(); }); });
    // The text field's standard edit menu gives way to PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

void TF_PesquisaBase::pesquisaEFocaGrade()
{
    // The focus moves to the grid even when the search may not run. The visibility test is made
    // after the search, since a search can itself accept the dialog.
    if (pesquisaHabilitada()) Pesquisa();
    if (isVisible() && grid_) grid_->setFocus();
}

QVariant TF_PesquisaBase::colunaAtual(int position)
{
    // Position 1 reads field 0. A closed or empty query, or a position outside the columns, gives
    // an invalid QVariant, so the query must still be open when this is called.
    if (!Query->active() || Query->isEmpty() || position < 1 || position > Query->fieldCount()) return {};
    return Query->field(position - 1).value();
}

bool TF_PesquisaBase::teclas(QKeyEvent* event)
{
    // The Enter key of the numeric keypad arrives with KeypadModifier, so it has to count as
    // unmodified.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (event->key() == Qt::Key_F3 && plain) {
        // The key is reported as handled even when the search is disabled.
        if (Pesquisar1->isEnabled() && pesquisaHabilitada()) Pesquisa();
        return true;
    }
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !plain) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus == Word_Search) {
        pesquisaEFocaGrade();
        return true;
    }
    // The focus may sit on a child of the grid, such as an editor, so descendants count too. Enter
    // anywhere else, for instance in a combo box, is left unhandled.
    if (grid_ && focus && (focus == grid_ || grid_->isAncestorOf(focus))) {
        B_OK->click();
        return true;
    }
    return false;
}

}  // namespace orbex::framework
