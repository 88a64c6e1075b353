// The grid's column actions on the sample screen: "…" buttons with F3, pick lists, Delete
// clearing a column, Tab kept inside the grid and the grid's pop-up menu.
#include "gridfixture.h"
#include "ui/GridCellDelegate.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

using namespace orbex;
using namespace orbex::test;

namespace {

// Columns of the sample grid: FLAG, ID, NOME, ABATE, QTD.
constexpr int colFlag = 0, colId = 1, colNome = 2, colAbate = 3, colQtd = 4;

class GridColumns : public SampleGridTest {
protected:
    void SetUp() override
    {
        SampleGridTest::SetUp();
        grid->setFocus();
    }
    QRect buttonOf(int row, int column) { return ui::GridCellDelegate::buttonRect(grid->visualRect(model->index(row, column))); }
    void click(const QPoint& at) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); }
    // Keys go where a user's go: to the focused widget.
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    // Opens the cell editor on `row`, `column` and returns it (the focused widget).
    QWidget* openEditor(int row, int column)
    {
        grid->setCurrentIndex(model->index(row, column));
        grid->edit(model->index(row, column));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    bool editing() const { return grid->indexWidget(grid->currentIndex()) != nullptr; }
    QString field(const char* name) { return form->MainTable->fieldByName(name).asString(); }
    QPoint at() const { return {grid->currentIndex().row(), grid->currentIndex().column()}; }
};

TEST_F(GridColumns, ButtonIsPaintedOnTheCurrentRowAndRunsOnClickAndF3)
{
    const QImage plainCurrent = grid->viewport()->grab(buttonOf(0, colNome)).toImage();
    const QImage plainOther = grid->viewport()->grab(buttonOf(1, colNome)).toImage();
    QStringList runs;  // the name of the row each run saw
    grid->setColumnButton("nome", [&] { runs << field("NOME"); });
    EXPECT_NE(grid->viewport()->grab(buttonOf(0, colNome)).toImage(), plainCurrent);
    EXPECT_EQ(grid->viewport()->grab(buttonOf(1, colNome)).toImage(), plainOther);

    // The text part of the cell is no button; the button selects its cell.
    click(grid->visualRect(model->index(0, colNome)).topLeft() + QPoint(4, 4));
    EXPECT_TRUE(runs.isEmpty());
    grid->setCurrentIndex(model->index(0, colId));
    click(buttonOf(0, colNome).center());
    EXPECT_EQ(runs, QStringList{"Boi gordo"});
    EXPECT_EQ(at(), QPoint(0, colNome));
    // Another row shows no button there: the click moves to the row, the next one presses.
    click(buttonOf(1, colNome).center());
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(form->MainTable->recNo(), 2);
    click(buttonOf(1, colNome).center());
    EXPECT_EQ(runs.last(), "Vacas");

    // F3 belongs to the button column, ahead of a window shortcut; elsewhere it is left alone.
    int windowF3 = 0;
    auto* windowAction = new QAction(form.get());
    windowAction->setShortcut(Qt::Key_F3);
    form->addAction(windowAction);
    QObject::connect(windowAction, &QAction::triggered, [&] { ++windowF3; });
    grid->setFocus();
    press(Qt::Key_F3);
    EXPECT_EQ(runs.size(), 3);
    EXPECT_EQ(windowF3, 0);
    grid->setCurrentIndex(model->index(1, colAbate));
    press(Qt::Key_F3);
    EXPECT_EQ(runs.size(), 3);
    EXPECT_EQ(windowF3, 1);

    // From an open editor, F3 writes the typed text before the handler sees the row.
    auto* editor = qobject_cast<QLineEdit*>(openEditor(1, colNome));
    ASSERT_NE(editor, nullptr);
    editor->setText("Vacas magras");
    press(Qt::Key_F3);
    EXPECT_EQ(runs.last(), "Vacas magras");
    EXPECT_FALSE(editing());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(windowF3, 1);

    EXPECT_TRUE(grid->pressColumnButton("NOME"));
    EXPECT_FALSE(grid->pressColumnButton("ABATE"));
    EXPECT_EQ(runs.size(), 5);
    // Read-only grids still offer the button; the handler decides what it may do.
    grid->setReadOnly(true);
    click(buttonOf(1, colNome).center());
    press(Qt::Key_F3);
    EXPECT_EQ(runs.size(), 7);
}

TEST_F(GridColumns, PickListShowsTextsAndWritesTheChosenCode)
{
    grid->setColumnPickList("QTD", {{10, "Dez"}, {7, "Sete"}, {4, "Quatro"}});
    EXPECT_EQ(cellText(0, colQtd), "Dez");
    EXPECT_EQ(cellText(2, colQtd), "Quatro");
    EXPECT_EQ(cellText(1, colQtd), "");  // Null
    grid->setColumnPickList("QTD", {{10, "Dez"}, {7, "Sete"}});
    EXPECT_EQ(cellText(2, colQtd), "4");  // no item: the value itself

    auto* combo = qobject_cast<QComboBox*>(openEditor(0, colQtd));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Dez");
    combo->setCurrentIndex(1);
    press(Qt::Key_Return);
    EXPECT_FALSE(editing());
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Edit);
    EXPECT_EQ(form->MainTable->fieldByName("QTD").value().toInt(), 7);
    EXPECT_EQ(cellText(0, colQtd), "Sete");
    form->MainTable->post();
    form->MainTable->applyUpdates();
    EXPECT_EQ(cell("select qtd from orbex_ven.t_lote where id = 1"), "7");
}

TEST_F(GridColumns, DeleteEmptiesTheColumnAndRunsTheFollowUp)
{
    QStringList after;  // what the follow-up saw in the field
    grid->setColumnClearsOnDelete("NOME", [&] { after << (form->MainTable->fieldByName("NOME").isNull() ? "null" : "set"); });
    struct Case {
        const char* what;
        bool readOnly;
        int column;
        bool clears;
    };
    for (const Case& c : {Case{"a clearing column", false, colNome, true},
                          Case{"a read-only grid", true, colNome, false},
                          Case{"another column", false, colAbate, false}}) {
        SCOPED_TRACE(c.what);
        form->MainTable->cancel();
        after.clear();
        grid->setReadOnly(c.readOnly);
        grid->setCurrentIndex(model->index(0, c.column));
        grid->setFocus();
        press(Qt::Key_Delete);
        EXPECT_EQ(form->MainTable->fieldByName("NOME").isNull(), c.clears);
        EXPECT_EQ(form->MainTable->state() == db::DataSetState::Edit, c.clears);
        EXPECT_EQ(after, c.clears ? QStringList{"null"} : QStringList{});
        EXPECT_EQ(cellText(0, colNome), c.clears ? "" : "Boi gordo");
    }
}

TEST_F(GridColumns, TabWalksTheVisibleCellsAndNeverLeavesTheGrid)
{
    grid->setTabStaysInGrid(true);
    grid->setColumnHidden(colId, true);
    grid->setCurrentIndex(model->index(0, colFlag));
    // Shift+Tab walks forward as well.
    const std::vector<std::pair<Qt::KeyboardModifiers, QPoint>> walk = {
        {{}, {0, colNome}},      {Qt::ShiftModifier, {0, colAbate}}, {{}, {0, colQtd}},
        {{}, {1, colFlag}},      {{}, {1, colNome}},                 {{}, {1, colAbate}},
        {{}, {1, colQtd}},       {Qt::ShiftModifier, {2, colFlag}},  {{}, {2, colNome}},
        {{}, {2, colAbate}},     {{}, {2, colQtd}},                  {{}, {2, colQtd}},
        {Qt::ShiftModifier, {2, colQtd}},
    };
    for (const auto& [modifiers, expected] : walk) {
        press(Qt::Key_Tab, modifiers);
        EXPECT_EQ(at(), expected);
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    EXPECT_EQ(form->MainTable->recNo(), 3);

    // From an open editor: the text is written, the row stays in edit until it is left.
    auto* editor = qobject_cast<QLineEdit*>(openEditor(1, colNome));
    ASSERT_NE(editor, nullptr);
    editor->setText("Vacas magras");
    press(Qt::Key_Tab);
    EXPECT_EQ(at(), QPoint(1, colAbate));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Edit);
    EXPECT_EQ(field("NOME"), "Vacas magras");
    openEditor(1, colQtd);
    press(Qt::Key_Tab);
    EXPECT_EQ(at(), QPoint(2, colFlag));
    EXPECT_EQ(form->MainTable->state(), db::DataSetState::Browse);
    EXPECT_EQ(cellText(1, colNome), "Vacas magras");
    // The editor of the last cell closes but the focus stays.
    openEditor(2, colQtd);
    press(Qt::Key_Tab);
    EXPECT_EQ(at(), QPoint(2, colQtd));
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(GridColumns, MenuItemsRunOnTheirShortcutsInTheGridAndItsEditor)
{
    QStringList ran;
    auto* add = grid->addMenuItem("mnuAdiciona", "&Adiciona", Qt::Key_Insert, [&] { ran << "adiciona"; });
    grid->addMenuItem("mnuExclui", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                      [&] { ran << "exclui " + field("NOME"); });
    auto* hidden = grid->addMenuItem("mnuOculto", "&Oculto", Qt::Key_F5, [&] { ran << "oculto"; });
    hidden->setVisible(false);
    ASSERT_NE(grid->menu(), nullptr);
    EXPECT_EQ(grid->menu()->objectName(), "GridMenu");
    EXPECT_EQ(add->objectName(), "mnuAdiciona");
    EXPECT_EQ(add->text(), "&Adiciona");

    struct Case {
        const char* what;
        bool inEditor;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString expected;  // empty: nothing runs
    };
    for (const Case& c : {Case{"Insert in the grid", false, Qt::Key_Insert, {}, "adiciona"},
                          Case{"Ctrl+Delete in the grid", false, Qt::Key_Delete, Qt::ControlModifier, "exclui Boi gordo"},
                          Case{"a hidden item", false, Qt::Key_F5, {}, ""},
                          Case{"Insert in the editor", true, Qt::Key_Insert, {}, "adiciona"},
                          Case{"Ctrl+Delete in the editor writes it first", true, Qt::Key_Delete,
                               Qt::ControlModifier, "exclui Boi magro"},
                          Case{"a hidden item in the editor", true, Qt::Key_F5, {}, ""}}) {
        SCOPED_TRACE(c.what);
        ran.clear();
        if (c.inEditor) {
            auto* editor = qobject_cast<QLineEdit*>(openEditor(0, colNome));
            ASSERT_NE(editor, nullptr);
            editor->setText("Boi magro");
        } else {
            grid->setFocus();
        }
        press(c.key, c.modifiers);
        EXPECT_EQ(ran, c.expected.isEmpty() ? QStringList{} : QStringList{c.expected});
        form->MainTable->cancel();
        if (editing()) grid->setFocus();
    }

    // Outside the grid the shortcuts are not the grid's.
    ran.clear();
    form->control<QWidget>("DBEdit1")->setFocus();
    press(Qt::Key_Insert);
    EXPECT_TRUE(ran.isEmpty());

    // A window shortcut on the same key: the grid's item wins inside it, the window's outside.
    auto* janela = new QAction(form.get());
    janela->setShortcut(Qt::Key_Insert);
    form->addAction(janela);
    QObject::connect(janela, &QAction::triggered, [&] { ran << "janela"; });
    grid->setFocus();
    press(Qt::Key_Insert);
    form->control<QWidget>("DBEdit1")->setFocus();
    press(Qt::Key_Insert);
    EXPECT_EQ(ran, (QStringList{"adiciona", "janela"}));
    // A disabled item leaves the key to the window.
    ran.clear();
    add->setEnabled(false);
    grid->setFocus();
    press(Qt::Key_Insert);
    EXPECT_EQ(ran, QStringList{"janela"});
    add->setEnabled(true);

    // A right click (QTest sends widgets no context-menu event of its own) shows the menu.
    const QPoint inCell = grid->visualRect(model->index(1, colNome)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inCell, grid->viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(grid->viewport(), &rightClick);
    EXPECT_TRUE(grid->menu()->isVisible());
    grid->menu()->close();
}

}  // namespace
