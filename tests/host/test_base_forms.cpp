// The plain base windows: Esc closes, Enter moves on (or breaks the line in flavour 5).
#include "framework/BaseForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orbex::framework;

namespace {

// Keys sent to a window that is not active may not reach the focused child, so this waits for
// activation. A failed ASSERT returns from this helper only: the test is marked failed, but the
// caller goes on.
void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

TEST(BaseForms, CaptionsAndExitButtonPerFlavour)
{
    TF_Single_Form one;
    TF_Single_Form5 five;
    EXPECT_EQ(one.windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(one.B_Sair->text(), "&Sair");
    EXPECT_EQ(one.B_Sair->toolTip(), "Cerra la pantalla");
    EXPECT_EQ(one.Sair1->text(), "&Salir");
    EXPECT_EQ(five.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(five.Sair1->text(), "&Sair");
    EXPECT_EQ(five.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    // TF_Single_Form5 has the separator panel and TF_Single_Form leaves that member null.
    EXPECT_TRUE(five.Panel_Separator_1);
    EXPECT_FALSE(one.Panel_Separator_1);
    // Looking a component up by its name string must give the same object as the member.
    EXPECT_EQ(five.component<QToolButton>("B_Sair"), five.B_Sair);
}

TEST(BaseForms, EscClosesEitherFlavour)
{
    for (int flavour : {1, 5}) {
        std::unique_ptr<TF_Single_Form> form(flavour == 1 ? new TF_Single_Form : new TF_Single_Form5);
        auto* edit = new QLineEdit(form->body());
        form->bodyLayout()->addWidget(edit);
        showActive(form.get());
        edit->setFocus();
        // The key goes to the edit, not to the form, so the form has to catch Esc while a child
        // holds the focus.
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible()) << "flavour " << flavour;
    }
}

TEST(BaseForms, EnterInAMemoDependsOnTheFlavour)
{
    for (int flavour : {1, 5}) {
        std::unique_ptr<TF_Single_Form> form(flavour == 1 ? new TF_Single_Form : new TF_Single_Form5);
        auto* memo = new QPlainTextEdit(form->body());
        auto* next = new QLineEdit(form->body());
        form->bodyLayout()->addWidget(memo);
        form->bodyLayout()->addWidget(next);
        showActive(form.get());
        memo->setFocus();
        // The typed "a" tells the outcomes apart: flavour 5 ends with "a\n" and the focus still in
        // the memo, flavour 1 with "a" unchanged and the focus in the line edit added after it.
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        QApplication::processEvents();
        if (flavour == 5) {
            EXPECT_EQ(memo->toPlainText(), "a\n");
            EXPECT_TRUE(memo->hasFocus());
        } else {
            EXPECT_EQ(memo->toPlainText(), "a");
            EXPECT_TRUE(next->hasFocus());
        }
    }
}

TEST(BaseForms, EnterInTheLastGridColumnGoesBackToTheFirst)
{
    TF_Single_Form5 form;
    QStandardItemModel model(2, 3);
    auto* grid = new QTableView(form.body());
    grid->setModel(&model);
    form.bodyLayout()->addWidget(grid);
    showActive(&form);
    grid->setFocus();
    // The model has 2 rows and 3 columns, so (1, 2) is the last cell of the last row. Enter wraps
    // to (1, 0) in the same row, and the next Enter steps on to (1, 1).
    grid->setCurrentIndex(model.index(1, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 1));
}

}  // namespace
