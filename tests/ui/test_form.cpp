// Windows: lifecycle events, closing rules, keys, menu items sharing button handlers.
#include "dialogscript.h"
#include "uitest.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/Form.h"
#include "db/Errors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orbex;
using ui::CloseAction;
using ui::Form;

namespace {

// A small screen: two edits, a memo, a grid and an exit button with its Esc menu item.
class SampleForm : public Form {
public:
    // Each child gets an object name because the tests find it with component<>() by that name.
    explicit SampleForm(QWidget* owner, ui::FormOptions options = {}) : Form(owner, options)
    {
        setObjectName("TF_Sample");
        auto* layout = new QVBoxLayout(this);
        // Qt's default tab order is the order of creation, so this sequence of edits, memo, grid
        // and button is also the path that Enter follows.
        for (const char* name : {"edtCodigo", "edtNome"}) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(name);
            layout->addWidget(edit);
        }
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName("mmoObs");
        layout->addWidget(memo);
        auto* grid = new QTableView(this);
        grid->setObjectName("Grid");
        // Three columns, so column 2 is the last one and the next Enter there has to wrap.
        auto* model = new QStandardItemModel(2, 3, grid);
        grid->setModel(model);
        layout->addWidget(grid);
        B_Sair = new QToolButton(this);
        B_Sair->setObjectName("B_Sair");
        B_Sair->setText("&Sair");
        layout->addWidget(B_Sair);
        PopupMenu3 = new QMenu(this);
        PopupMenu3->setObjectName("PopupMenu3");
        setPopupMenu(PopupMenu3);
        // The count goes up before close(), so it records each run of the handler whether or not
        // the window really closes.
        ui::onClick(B_Sair, [this] { ++exits; close(); });
        // The item has no handler of its own: it is given the button, and choosing it or pressing
        // Esc clicks that button.
        ui::addMenuItem(PopupMenu3, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape), B_Sair);
    }
    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    int exits = 0;
};

// The handlers append to one list, so the final comparison checks the order of the events as well
// as their number. The form lives on the heap because release() destroys it, while the list
// outlives it and can still receive "destroy".
TEST(Form, LifecycleEventsAndCloseQueryVeto)
{
    QStringList events;
    auto* form = new SampleForm(nullptr);
    form->onCreate = [&] { events << "create"; };
    form->onShow = [&] { events << "show"; };
    form->onActivate = [&] { events << "activate"; };
    form->onCloseQuery = [&] {
        events << "closequery";
        // The event is appended first, so the count is 1 on the first close (1 > 1 refuses) and 2
        // on the second (2 > 1 allows).
        return events.count("closequery") > 1;  // the first close is refused
    };
    form->onClose = [&](CloseAction&) { events << "close"; };
    form->onDestroy = [&] { events << "destroy"; };
    form->create();
    form->create();  // once only
    EXPECT_FALSE(form->isVisible());
    test::showActive(form);

    form->close();
    EXPECT_TRUE(form->isVisible());
    form->close();
    EXPECT_FALSE(form->isVisible());
    // One "create" despite two calls, and one "close" despite two attempts: onClose runs only
    // after the query has agreed.
    EXPECT_EQ(events, (QStringList{"create", "show", "activate", "closequery", "closequery", "close"}));

    // Hidden, not freed: the caller releases it.
    QPointer<SampleForm> alive = form;
    form->release();
    // Deferred deletions normally wait for an event loop, and none runs here, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(events.last(), "destroy");
}

TEST(Form, CloseActionDecidesBetweenKeepingHidingAndFreeing)
{
    const CloseAction actions[] = {CloseAction::None, CloseAction::Hide, CloseAction::Free};
    for (CloseAction action : actions) {
        SCOPED_TRACE(int(action));
        // QPointer turns null when the form is destroyed, which makes it possible to ask
        // afterwards whether closing freed it.
        QPointer<SampleForm> form = ui::createForm<SampleForm>(nullptr);
        // The handler answers by overwriting its reference argument, whatever action it held on
        // entry.
        form->onClose = [action](CloseAction& a) { a = action; };
        test::showActive(form);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), action == CloseAction::Free);
        if (form) {
            EXPECT_EQ(form->isVisible(), action == CloseAction::None);
            // After None and Hide the form still exists and belongs to the test.
            delete form;
        }
    }
}

TEST(Form, ModalResultEndsAModalShowUnlessVetoed)
{
    SampleForm form(nullptr);
    bool allow = false;
    // Reads the flag at the time of each attempt, so changing allow between two results changes
    // the answer.
    form.onCloseQuery = [&] { return allow; };
    int attempts = 0;
    form.onShow = [&] {
        // Runs inside the modal loop: the first result is refused, the second ends it.
        QTimer::singleShot(0, &form, [&] {
            ++attempts;
            form.setModalResult(QDialog::Accepted);
            // Setting a result tries to close at once, so the refusal can already be seen here.
            EXPECT_TRUE(form.isVisible());
            allow = true;
            form.setModalResult(QDialog::Accepted);
        });
    };
    // This call blocks until a result is accepted, which is why the results have to come from a
    // timer queued in onShow.
    EXPECT_EQ(form.showModal(), QDialog::Accepted);
    // Both results are set within a single timer callback, hence 1 and not 2.
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, EnterMovesToTheNextControlByFlavour)
{
    struct Case {
        bool memoNewLine;
        bool movesOutOfMemo;
    };
    // With the option off, Enter leaves the memo and its text stays "linha". With it on, the focus
    // stays and the text becomes "linha\n".
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.memoNewLine);
        ui::FormOptions options;
        options.enterInMemoNewLine = c.memoNewLine;
        SampleForm form(nullptr, options);
        test::showActive(&form);
        auto* codigo = form.component<QLineEdit>("edtCodigo");
        auto* nome = form.component<QLineEdit>("edtNome");
        auto* memo = form.component<QPlainTextEdit>("mmoObs");
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_TRUE(nome->hasFocus());
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter. Both have to move
        // the focus.
        QTest::keyClick(nome, Qt::Key_Enter);
        EXPECT_TRUE(memo->hasFocus());
        QTest::keyClicks(memo, "linha");
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->hasFocus(), !c.movesOutOfMemo);
        EXPECT_EQ(memo->toPlainText(), c.movesOutOfMemo ? "linha" : "linha\n");
    }
}

TEST(Form, EnterInAGridSelectsTheNextColumnAndWraps)
{
    SampleForm form(nullptr);
    test::showActive(&form);
    auto* grid = form.component<QTableView>("Grid");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    // From column 2, the last, the selection returns to column 0 of the same row 1. It neither
    // goes down a row nor leaves the grid.
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    EXPECT_TRUE(grid->hasFocus());
}

TEST(Form, EscClicksTheExitButtonThroughItsMenuItem)
{
    SampleForm form(nullptr);
    test::showActive(&form);
    auto* nome = form.component<QLineEdit>("edtNome");
    nome->setFocus();
    // The key is sent to the edit, not to the button: it reaches the menu item's shortcut, which
    // clicks B_Sair, whose handler counts and closes.
    QTest::keyClick(nome, Qt::Key_Escape);
    EXPECT_EQ(form.exits, 1);
    EXPECT_FALSE(form.isVisible());
    // The menu item and the button run one handler.
    form.component<QAction>("Sair1")->trigger();
    form.B_Sair->click();
    // One run from Esc, one from the item and one from the click. Closing only hid the form, so
    // its handlers still work.
    EXPECT_EQ(form.exits, 3);
}

TEST(Form, EscWithoutAMenuItemRunsTheCloseCommand)
{
    for (bool escCloses : {true, false}) {
        ui::FormOptions options;
        options.escCloses = escCloses;
        // A plain Form has no menu item bound to Esc, which leaves the escCloses option alone to
        // decide.
        Form form(nullptr, options);
        auto* edit = new QLineEdit(&form);
        test::showActive(&form);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(form.isVisible(), !escCloses);
    }
}

TEST(Form, FailingHandlerShowsTheErrorAndLeavesTheFormUsable)
{
    test::DialogScript boxes;
    SampleForm form(nullptr);
    auto* button = new QToolButton(&form);
    button->setObjectName("B_Novo");
    int clicks = 0;
    ui::onClick(button, [&] {
        // Counting before throwing gives each click its own path: the first raises a database
        // error, the second aborts, the third completes.
        if (++clicks == 1) throw db::DatabaseError("ORA-00001: restrição exclusiva violada");
        if (clicks == 2) throw db::Abort();
    });
    test::showActive(&form);
    boxes.expectMessage(ui::MessageKind::Error, "ORA-00001: restrição exclusiva violada");
    QTest::mouseClick(button, Qt::LeftButton);
    // Verified before the next click, which ties the expected box to the first failure.
    boxes.verify();
    QTest::mouseClick(button, Qt::LeftButton);  // the silent abort: no box
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(form.isVisible());
    // Keys still work after the failures.
    auto* codigo = form.component<QLineEdit>("edtCodigo");
    codigo->setFocus();
    // Enter is handled by the form's key preview, so this shows that the exceptions did not
    // disable it.
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(form.component<QLineEdit>("edtNome")->hasFocus());
}

TEST(Form, ControlKeyHandlersRunAfterTheFormsPreview)
{
    SampleForm form(nullptr);
    int searches = 0;
    auto* codigo = form.component<QLineEdit>("edtCodigo");
    // F3 in a coded field presses its search; other keys type as usual.
    ui::ControlEvents::of(codigo).onKey = [&](QKeyEvent* key) {
        // Returning false lets the key go on to the edit, so "12" is typed. Returning true
        // consumes it.
        if (key->key() != Qt::Key_F3) return false;
        ++searches;
        return true;
    };
    test::showActive(&form);
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_F3);
    QTest::keyClicks(codigo, "12");
    QTest::keyClick(codigo, Qt::Key_Return);  // the form's Enter comes first
    // The handler saw the digits too, but only F3 adds to the count.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(codigo->text(), "12");
    EXPECT_TRUE(form.component<QLineEdit>("edtNome")->hasFocus());
}

TEST(Form, ShortcutsOfMenuItemsWorkWhileTheMenuIsClosed)
{
    SampleForm form(nullptr);
    auto* novo = new QToolButton(&form);
    novo->setObjectName("B_Novo");
    int created = 0;
    ui::onClick(novo, [&] { ++created; });
    ui::addMenuItem(form.PopupMenu3, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert), novo);
    test::showActive(&form);
    form.component<QLineEdit>("edtCodigo")->setFocus();
    // The pop-up menu was never opened. The shortcut must work with the focus in an ordinary edit.
    QTest::keyClick(form.component<QLineEdit>("edtCodigo"), Qt::Key_Insert);
    EXPECT_EQ(created, 1);
    // A disabled button is not clicked by its item either.
    novo->setEnabled(false);
    form.component<QAction>("Novo1")->trigger();
    // Still 1: the item goes through the button, and a disabled button ignores clicks.
    EXPECT_EQ(created, 1);
}

}  // namespace

namespace {

TEST(Form, KeyHandlingCanBeRemovedBeforeUnloadAndComesBackWithTheNextForm)
{
    // The dispatcher is a single object under the application, shared by the forms. It has to be
    // removed before the form below is built, because constructing a form is what installs it
    // again.
    ui::removeInputDispatch();
    EXPECT_EQ(qApp->findChild<QObject*>("orbexInputDispatch"), nullptr);
    SampleForm form(nullptr);
    EXPECT_NE(qApp->findChild<QObject*>("orbexInputDispatch"), nullptr);
    test::showActive(&form);
    auto* codigo = form.component<QLineEdit>("edtCodigo");
    codigo->setFocus();
    // Finding the object proves only that it exists. Moving the focus with Enter proves that it
    // filters keys.
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(form.component<QLineEdit>("edtNome")->hasFocus());
}

}  // namespace
