// Data-bound controls on a real query: showing the row, edit state, writing on exit,
// the stored values of each kind, and errors on the way.
#include "boundform.h"
#include "dialogscript.h"
#include "uitest.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBSpinEdit.h"
#include "ui/DBText.h"
#include "db/Errors.h"

#include <QRadioButton>

using namespace orbex;
using namespace orbex::test;
using ui::MessageKind;

namespace {

class BoundControls : public BoundFormTest {
protected:
    void SetUp() override
    {
        BoundFormTest::SetUp();
        form = std::make_unique<TF_LoteAmostra>();
        // The breed list has to be open for the lookup combo to turn code 1 into Nelore.
        form->Q_Raca->open();
        form->MainTable->open();
        // Qt gives keyboard focus only within an active window, and the hasFocus() checks and
        // focus-driven writes below depend on it.
        showActive(form.get());
        nome = form->control<ui::DBEdit>("DBEdit1");
    }
    void TearDown() override
    {
        // The form goes first because its queries are bound to the database that the base fixture
        // looks after.
        form.reset();
        BoundFormTest::TearDown();
    }
    db::Field& field(const char* name) { return form->MainTable->fieldByName(name); }
    db::DataSetState state() const { return form->MainTable->state(); }

    std::unique_ptr<TF_LoteAmostra> form;
    ui::DBEdit* nome = nullptr;
};

TEST_F(BoundControls, ShowTheCurrentRowAndFollowIt)
{
    // Lot 1 fills each column, so every kind of control has something to show. The radio group is
    // at index 0 because the stored M is the first of its values M and F.
    EXPECT_EQ(form->control<ui::DBText>("DBText1")->text(), "1");
    EXPECT_EQ(nome->text(), "Boi gordo");
    EXPECT_FALSE(form->control<ui::DBCheckBox>("chkAtivo")->isChecked());
    EXPECT_FALSE(form->control<ui::DBCheckBox>("chkVip")->isChecked());
    EXPECT_EQ(form->control<ui::DBDateEdit>("DBDateEdit1")->text(), "05/11/2026");
    EXPECT_EQ(form->control<ui::DBSpinEdit>("DBSpinEdit1")->value(), 10);
    EXPECT_EQ(form->control<ui::DBLookupComboBox>("DBLookupComboBox1")->currentText(), "Nelore");
    EXPECT_EQ(form->control<ui::DBMemo>("DBMemo1")->toPlainText(), "primeiro");
    EXPECT_EQ(form->control<ui::DBRadioGroup>("rb_Tipo")->itemIndex(), 0);

    // Lot 2 has ticked boxes and nulls in the other fields, so each control must also drop what it
    // showed for lot 1. A null breed selects no item, index -1, rather than the first one.
    form->MainTable->next();
    EXPECT_EQ(nome->text(), "Vacas");
    EXPECT_TRUE(form->control<ui::DBCheckBox>("chkAtivo")->isChecked());
    EXPECT_TRUE(form->control<ui::DBCheckBox>("chkVip")->isChecked());
    EXPECT_EQ(form->control<ui::DBDateEdit>("DBDateEdit1")->text(), "//");  // Null: empty mask
    EXPECT_EQ(form->control<ui::DBSpinEdit>("DBSpinEdit1")->text(), "");
    EXPECT_EQ(form->control<ui::DBLookupComboBox>("DBLookupComboBox1")->currentIndex(), -1);
    EXPECT_EQ(form->control<ui::DBRadioGroup>("rb_Tipo")->itemIndex(), 1);

    // A disabled data source leaves its controls and grid empty until enabled again.
    form->DS_MainTable->setEnabled(false);
    EXPECT_EQ(nome->text(), "");
    EXPECT_EQ(form->Grid->model()->rowCount(), 0);
    form->DS_MainTable->setEnabled(true);
    // Still lot 2: disabling the source emptied the controls without moving the dataset's current
    // row.
    EXPECT_EQ(nome->text(), "Vacas");
    EXPECT_EQ(form->Grid->model()->rowCount(), 3);

    form->MainTable->close();
    EXPECT_EQ(nome->text(), "");
    EXPECT_EQ(form->control<ui::DBText>("DBText1")->text(), "");
}

TEST_F(BoundControls, TypingEntersEditAndLeavingWritesTheFieldBeforeTheExitHandler)
{
    QString seenOnExit;
    // Records the field as the handler finds it, which proves that the write on exit comes before
    // the handler runs.
    nome->events().onExit = [&] { seenOnExit = field("NOME").asString(); };
    nome->setFocus();
    // Selecting the text is not a change, so the dataset stays in Browse until the first character
    // is typed.
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(state(), db::DataSetState::Browse);
    QTest::keyClicks(nome, "Touros");
    EXPECT_EQ(state(), db::DataSetState::Edit);
    EXPECT_EQ(nome->text(), "Touros");
    EXPECT_EQ(field("NOME").asString(), "Boi gordo");  // not yet: the user is still typing

    tabFrom(nome);
    EXPECT_FALSE(nome->hasFocus());
    EXPECT_EQ(field("NOME").asString(), "Touros");
    EXPECT_EQ(seenOnExit, "Touros");

    // Saving goes through the dataset's cached updates to the table.
    form->MainTable->post();
    form->MainTable->applyUpdates();
    form->MainTable->commitUpdates();
    // Reads the table through the fixture's connection and not through the dataset, so the value
    // must really have been saved.
    EXPECT_EQ(cell("select nome from orbex_ven.t_lote where id = 1"), "Touros");
}

TEST_F(BoundControls, PendingTextIsWrittenWhenTheDatasetPosts)
{
    nome->setFocus();
    // Moves the cursor to the end so that the typed text is appended to the old name.
    QTest::keyClick(nome, Qt::Key_End);
    QTest::keyClicks(nome, " magro");
    // A post while the user is still in the control takes the typed text.
    form->MainTable->post();
    EXPECT_EQ(field("NOME").asString(), "Boi gordo magro");
    EXPECT_EQ(nome->text(), "Boi gordo magro");
}

TEST_F(BoundControls, CheckBoxesStoreOneAndZeroOrTheirOwnValues)
{
    struct Case {
        const char* control;
        const char* field;
        QVariant ticked, cleared;
    };
    // Both boxes start cleared on lot 1, so the first click ticks and the second clears. ATIVO
    // uses the default values and VIP its own pair.
    const Case cases[] = {{"chkAtivo", "ATIVO", 1, 0}, {"chkVip", "VIP", "S", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* box = form->control<ui::DBCheckBox>(c.control);
        clickIndicator(box);
        EXPECT_EQ(state(), db::DataSetState::Edit);
        EXPECT_TRUE(box->isChecked());
        // Checked while the row is still being edited: a box writes its field on the click and
        // does not wait to lose focus.
        EXPECT_EQ(field(c.field).asString(), c.ticked.toString());
        clickIndicator(box);
        EXPECT_EQ(field(c.field).asString(), c.cleared.toString());
    }
    form->MainTable->post();
    form->MainTable->applyUpdates();
    // The boxes end cleared, and the table holds 0 and N: an unticked box saves its cleared value,
    // not a null.
    EXPECT_EQ(cell("select ativo || vip from orbex_ven.t_lote where id = 1"), "0N");
}

TEST_F(BoundControls, ChoicesDatesAndNumbersWriteTheirValues)
{
    auto* tipo = form->control<ui::DBRadioGroup>("rb_Tipo");
    // The second button is Fêmea, which stores F.
    clickIndicator(tipo->findChildren<QRadioButton*>()[1]);
    EXPECT_EQ(field("TIPO").asString(), "F");

    auto* raca = form->control<ui::DBLookupComboBox>("DBLookupComboBox1");
    ASSERT_EQ(raca->count(), 3);
    EXPECT_EQ(raca->itemText(0), "Angus");
    raca->setFocus();
    QTest::keyClick(raca, Qt::Key_Up);  // Nelore -> Brahman (sorted by name)
    EXPECT_EQ(raca->currentText(), "Brahman");
    // The code is in the field right after the key press, with the combo still focused. The date,
    // spin and memo controls below are checked after focus has moved on.
    EXPECT_EQ(field("RACA").asInteger(), 3);

    auto* abate = form->control<ui::DBDateEdit>("DBDateEdit1");
    abate->setFocus();
    QTest::keyClick(abate, Qt::Key_A, Qt::ControlModifier);
    // Only digits are typed and the mask supplies the slashes, so 15032026 reads as 15/03/2026.
    QTest::keyClicks(abate, "15032026");
    auto* quantidade = form->control<ui::DBSpinEdit>("DBSpinEdit1");
    // Moving the focus here is what makes the date control write its field; the next focus changes
    // do the same for the quantity and the memo.
    quantidade->setFocus();
    EXPECT_EQ(field("ABATE").asDateTime().date(), QDate(2026, 3, 15));
    QTest::keyClick(quantidade, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(quantidade, "25");
    auto* obs = form->control<ui::DBMemo>("DBMemo1");
    obs->setFocus();
    EXPECT_EQ(field("QTD").asInteger(), 25);
    // Goes to the end of the whole memo, so the new word follows the stored text.
    QTest::keyClick(obs, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(obs, " lote");
    nome->setFocus();
    EXPECT_EQ(field("OBS").asString(), "primeiro lote");

    form->MainTable->post();
    form->MainTable->applyUpdates();
    // The joined text reads as F, breed 3, 2026-03-15, quantity 25 and the memo, so one comparison
    // covers five columns.
    EXPECT_EQ(cell("select tipo || raca || to_char(abate, 'yyyy-mm-dd') || qtd || obs from orbex_ven.t_lote where id = 1"),
              "F32026-03-1525primeiro lote");
}

TEST_F(BoundControls, ComboBoxesAndSpinArrowsWriteThroughTheDataset)
{
    // A combo added by hand after the dataset was opened. Attaching it to the source is enough to
    // show the current row, where M appears as Macho.
    auto* tipo = new ui::DBComboBox(form.get());
    tipo->setItems({"Macho", "Fêmea"}, {"M", "F"});
    tipo->setDataField("TIPO");
    tipo->setDataSource(form->DS_MainTable);
    tipo->show();
    EXPECT_EQ(tipo->currentText(), "Macho");
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_Down);
    EXPECT_EQ(state(), db::DataSetState::Edit);
    EXPECT_EQ(field("TIPO").asString(), "F");
    // The radio group on the same field follows.
    EXPECT_EQ(form->control<ui::DBRadioGroup>("rb_Tipo")->itemIndex(), 1);
    // Set through the field and not the combo, so this checks the path from data to control.
    field("TIPO").setAsString("X");  // a code the list lacks shows no item
    EXPECT_EQ(tipo->currentIndex(), -1);

    auto* quantidade = form->control<ui::DBSpinEdit>("DBSpinEdit1");
    quantidade->setFocus();
    // One step up takes 10 to 11, and the value is read from the field after focus has left the
    // control.
    QTest::keyClick(quantidade, Qt::Key_Up);
    nome->setFocus();
    EXPECT_EQ(field("QTD").asInteger(), 11);
    // A read-only spin edit does not step.
    form->MainTable->post();
    quantidade->setReadOnly(true);
    quantidade->setFocus();
    QTest::keyClick(quantidade, Qt::Key_Up);
    EXPECT_EQ(state(), db::DataSetState::Browse);
    EXPECT_EQ(quantidade->value(), 11);
}

TEST_F(BoundControls, BadTextKeepsTheFocusAndShowsTheError)
{
    DialogScript boxes;
    auto* abate = form->control<ui::DBDateEdit>("DBDateEdit1");
    abate->setFocus();
    QTest::keyClick(abate, Qt::Key_A, Qt::ControlModifier);
    // Fills the mask with 31/02/2026, which is complete but no real date, so the error can only
    // come from validation on leaving.
    QTest::keyClicks(abate, "31022026");
    // The expected box is scripted before the exit that raises it, since a modal box would
    // otherwise wait for an answer.
    boxes.expectMessage(MessageKind::Error, "'31/02/2026' não é uma data válida", ui::Answer::Ok, QStringLiteral("Erro"));
    tabFrom(abate);
    // Runs the queued events first, so a message or focus change still pending is seen by the
    // checks that follow.
    QApplication::processEvents();
    boxes.verify();
    EXPECT_TRUE(abate->hasFocus());
    // The refused text never reached the field, which still holds the date loaded from lot 1.
    EXPECT_EQ(field("ABATE").asDateTime().date(), QDate(2026, 11, 5));
    // Corrected, the user can leave.
    QTest::keyClick(abate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(abate, "28022026");
    tabFrom(abate);
    EXPECT_FALSE(abate->hasFocus());
    EXPECT_EQ(field("ABATE").asDateTime().date(), QDate(2026, 2, 28));
}

TEST_F(BoundControls, ExitHandlersThatRefuseKeepTheFocus)
{
    DialogScript boxes;
    int exits = 0;
    nome->events().onExit = [&] {
        ++exits;
        // The handler can test the field instead of the text because leaving the control has
        // already written it.
        if (field("NOME").asString().isEmpty()) {
            ui::showWarning("Informe o nome!");
            // Abort refuses the exit without a message of its own: the script expects the warning
            // and nothing after it.
            throw db::Abort();
        }
    };
    int entries = 0;
    form->control<ui::DBCheckBox>("chkAtivo")->events().onEnter = [&] { ++entries; };
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nome, Qt::Key_Delete);
    boxes.expectMessage(MessageKind::Warning, "Informe o nome!");
    tabFrom(nome);
    QApplication::processEvents();
    boxes.verify();
    EXPECT_TRUE(nome->hasFocus());
    // Deleting the whole text stores a null. The refusal keeps the focus but does not bring the
    // old name back.
    EXPECT_TRUE(field("NOME").isNull());
    EXPECT_EQ(entries, 0);  // the next control was never entered
    QTest::keyClicks(nome, "Garrotes");
    tabFrom(nome);
    EXPECT_FALSE(nome->hasFocus());
    // One exit was refused and one accepted, and only the accepted one entered the next control.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(form->control<ui::DBCheckBox>("chkAtivo")->hasFocus());
}

TEST_F(BoundControls, ReadOnlyFieldsAndClosedDatasetsRefuseEdits)
{
    DialogScript boxes;
    field("NOME").setReadOnly(true);
    nome->setFocus();
    QTest::keyClicks(nome, "x");
    EXPECT_EQ(nome->text(), "Boi gordo");
    EXPECT_EQ(state(), db::DataSetState::Browse);
    // The refused key press gives one beep, leaves the text alone and does not start an edit.
    EXPECT_EQ(boxes.beeps(), 1);
    clickIndicator(form->control<ui::DBCheckBox>("chkAtivo"));
    EXPECT_EQ(state(), db::DataSetState::Edit);  // other fields still edit

    // Ends the edit begun by the check box, so the closed and read-only checks below start without
    // a pending change.
    form->MainTable->cancel();
    form->MainTable->close();
    auto* ativo = form->control<ui::DBCheckBox>("chkAtivo");
    // With the dataset closed there is no row to edit, so the click must not tick the box.
    clickIndicator(ativo);
    EXPECT_FALSE(ativo->isChecked());
    // A read-only control leaves a writable field alone.
    form->MainTable->open();
    // Here the field is writable and the dataset open, so only the control's own flag can stop the
    // click. Lot 1 is current again, with ATIVO at 0.
    ativo->setReadOnly(true);
    clickIndicator(ativo);
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(state(), db::DataSetState::Browse);
}

TEST_F(BoundControls, ChangeHandlersSeeUserAndDataChanges)
{
    QStringList changes;
    nome->events().onChange = [&] { changes << nome->text(); };
    form->MainTable->next();
    nome->setFocus();
    QTest::keyClicks(nome, "!");
    // Moving to lot 2 gives one change and typing one character gives another; taking the focus
    // adds none.
    EXPECT_EQ(changes, (QStringList{"Vacas", "Vacas!"}));
}

}  // namespace

TEST_F(BoundControls, DateFieldShownAsATimeOfDayKeepsItsDay)
{
    DialogScript boxes;
    // The field's format decides what the edit shows and accepts, so a date column is edited here
    // as hours and minutes.
    field("ABATE").setDisplayFormat("HH:mm");
    auto* hora = new ui::DBEdit(form.get());
    hora->setObjectName("edtHora");
    hora->setDataSource(form->DS_MainTable);
    hora->setDataField("ABATE");
    hora->show();
    EXPECT_EQ(hora->text(), "00:00") << "the stored 05/11/2026 has no time yet";

    struct Caso {
        const char* digitado;
        const char* erro;      // empty: accepted
        QDateTime esperado;
    };
    // The cases form a chain, each starting from the field value the previous one left, so their
    // order matters. 06:30 keeps the stored day 05/11/2026, the refused 25:10 leaves that value in
    // place, and once the field is null 07:15 gets 30/12/1899, day zero of Delphi-style dates.
    const Caso casos[] = {
        {"06:30", "", QDateTime(QDate(2026, 11, 5), QTime(6, 30))},
        {"25:10", "'25:10' não é uma hora válida", QDateTime(QDate(2026, 11, 5), QTime(6, 30))},
        {"", "", QDateTime()},
        {"07:15", "", QDateTime(QDate(1899, 12, 30), QTime(7, 15))},  // no day yet: a time alone
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        hora->setFocus();
        // After a refused time the bad text and the focus are still in the control, so the text is
        // cleared before the next value is typed.
        hora->selectAll();
        QTest::keyClick(hora, Qt::Key_Backspace);
        QTest::keyClicks(hora, c.digitado);
        if (*c.erro) boxes.expectMessage(MessageKind::Error, c.erro, ui::Answer::Ok, QStringLiteral("Erro"));
        tabFrom(hora);
        QApplication::processEvents();
        boxes.verify();
        // An invalid QDateTime in the table stands for an expected null, which has to be checked
        // with isNull() instead of a comparison.
        if (c.esperado.isValid())
            EXPECT_EQ(field("ABATE").asDateTime(), c.esperado);
        else
            EXPECT_TRUE(field("ABATE").isNull());
    }
    EXPECT_EQ(hora->text(), "07:15");
}
