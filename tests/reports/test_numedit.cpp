// The numeric edit in the library's comma-decimal format, under a host whose own default
// locale writes a decimal point: reading and writing the value, painting with
// and without grouping, the key filter, the sign key and the range check on exit.
#include "dialogscript.h"
#include "framework/TNumEdit.h"
#include "ui/ControlKind.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace orbex::test {
namespace {

using framework::TNumEdit;

// Runs the control in a real, active window beside a plain line edit that can take the focus from
// it. The raw pointers own nothing: both edits are children of the window and go with it.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is global to the process, so it is saved here and put back in
        // TearDown for the tests that follow.
        previousLocale = QLocale();
        // Set before the control is created, so a decimal comma in its text cannot come from the
        // host's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is active, so the focus checks would be
        // unreliable without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    void focusEdit()
    {
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
    }
    // Moves the focus to the other edit, which triggers the exit handling. The second pass over
    // the events handles what the first one queued, so a focus sent back to the control has
    // arrived before the checks.
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QLocale previousLocale;
    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    DialogScript dialogs;
};

TEST_F(NumEditTest, TypedNumberReadsBackAndPaintsWithOrWithoutGrouping)
{
    focusEdit();
    EXPECT_EQ(edit->selectedText(), "0,00");  // entering selects the whole text
    // The keys replace the selected "0,00"; without the selection they would be inserted into it.
    QTest::keyClicks(edit, "1234,56");
    EXPECT_EQ(edit->text(), "1234,56");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.56);
    leave();
    // Grouping exists only in the painted text: text() still holds "1234,56", and the separator
    // setting changes the painting alone.
    EXPECT_EQ(edit->paintedText(), "1.234,56");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234,56");
    // Painting without the focus draws the formatted text, also disabled.
    edit->setEnabled(false);
    EXPECT_FALSE(edit->grab().isNull());
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(NumEditTest, ValueParsingAndWriting)
{
    // Points and stray letters are skipped and the first comma is the decimal separator, so
    // "12,3,4" reads as 12.34. "NumEdit1" reads as 0 and not 1; it is also the object name given
    // in SetUp.
    const struct {
        const char* text;
        double value;
    } reads[] = {{"R$ 1.234,56abc", 1234.56}, {"-3,5x", -3.5}, {"", 0}, {"abc", 0}, {"12,3,4", 12.34},
                 {"NumEdit1", 0}, {"7", 7}, {",5", 0.5}};
    for (const auto& r : reads) {
        edit->setText(QString::fromUtf8(r.text));
        EXPECT_DOUBLE_EQ(edit->Value(), r.value) << r.text;
    }
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), "1234,50");
    edit->setValue(-0.25);
    EXPECT_EQ(edit->text(), "-0,25");
    edit->setValue(1234.56);
    // Changing the decimals rewrites the text at once with rounding: 1234.56 becomes "1234,6" and
    // then "1235".
    edit->setDecimals(1);
    EXPECT_EQ(edit->text(), "1234,6");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1235");
    // Writing the value while focused selects it whole.
    focusEdit();
    edit->setValue(42);
    // The decimals are still 0 from above, hence "42" and not "42,00".
    EXPECT_EQ(edit->selectedText(), "42");
}

TEST_F(NumEditTest, KeyFilter)
{
    // The minus key toggles the sign wherever the caret is, and the caret keeps its place among
    // the digits: 5 becomes 6 on "12,00", and two presses bring it back. Zero takes no sign. With
    // everything selected the minus replaces the text instead.
    const struct {
        const char* name;
        int decimals;
        const char* text;
        int caret;        // -1: the whole text selected
        const char* keys;
        const char* expected;
        int caretAfter;   // -1: not checked
        int beeps;
    } cases[] = {
        {"point read as the decimal separator", 2, "", 0, "12.5", "12,5", -1, 0},
        {"letters refused", 2, "12", 2, "a+ ", "12", 2, 3},
        {"third decimal at the end beeps", 2, "1,23", 4, "4", "1,23", 4, 1},
        {"third decimal in the middle drops the last", 2, "1,23", 3, "9", "1,29", 4, 0},
        {"minus on twelve", 2, "12,00", 5, "-", "-12,00", 6, 0},
        {"minus on minus twelve", 2, "-12,00", 6, "-", "12,00", 5, 0},
        {"minus twice", 2, "12,00", 2, "--", "12,00", 2, 0},
        {"minus on zero", 2, "0,00", 1, "-", "0,00", 1, 0},
        {"minus over the whole text replaces it", 2, "12,00", -1, "-", "-", 1, 0},
        {"only minus at the start of a negative value", 2, "-5,00", 0, "1", "-5,00", 0, 1},
        {"no separator without decimals", 0, "12", 2, ",", "12", 2, 1},
        {"second separator moves the caret", 2, "12,34", 1, ",", "12,34", 3, 0},
        {"separator cuts what exceeds the decimals", 2, "12345", 1, ",", "1,23", 2, 0},
        {"separator over the whole text", 2, "12,34", -1, ",", ",", 1, 0},
        {"typing over the whole text", 2, "12,34", -1, "7", "7", 1, 0},
        {"digits before the separator", 2, "1,23", 1, "5", "15,23", 2, 0},
    };
    for (const auto& c : cases) {
        // The beep count is cleared so that each case is checked against its own keys.
        dialogs.reset();
        // The decimals come first, because setting them rewrites the text and would change what
        // the case starts from.
        edit->setDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.text));
        if (c.caret < 0) edit->selectAll();
        else edit->setCursorPosition(c.caret);
        // A separator typed at 1 in "12345" gives "1,2345", cut to "1,23". In "12,34" a second one
        // is not inserted; the caret jumps past the existing comma to 3.
        QTest::keyClicks(edit, QString::fromUtf8(c.keys));
        // A 9 typed at 3 in "1,23" gives "1,293", and the last digit drops out to leave "1,29". At
        // the end of the text there is nothing behind the caret to drop, so the key is refused
        // with a beep.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected)) << c.name;
        if (c.caretAfter >= 0) {
            EXPECT_EQ(edit->cursorPosition(), c.caretAfter) << c.name;
        }
        EXPECT_EQ(dialogs.beeps(), c.beeps) << c.name;
    }
    // Backspace is never refused after full decimals.
    edit->setDecimals(2);
    edit->setText(QStringLiteral("1,23"));
    // At this position a digit is refused, as the table shows; Backspace has to pass the same
    // filter.
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1,2");
}

TEST_F(NumEditTest, RangeCheckOnExit)
{
    edit->MinValue = 1;
    edit->MaxValue = 10;
    int outOfRange = 0;
    edit->OnOutOfRange = [&](TNumEdit& e) {
        ++outOfRange;
        EXPECT_EQ(&e, edit);
    };
    int exits = 0;
    // The exit handler stands for an accepted exit: it must not run while the value is out of
    // range.
    edit->OnExit = [&] { ++exits; };
    focusEdit();
    QTest::keyClicks(edit, "11");
    leave();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    // The rejected value is formatted and selected, so the next keys replace it without any
    // clearing.
    EXPECT_EQ(edit->selectedText(), "11,00");

    // Exactly the maximum, which shows that the limits themselves are allowed.
    QTest::keyClicks(edit, "10");
    leave();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());

    // No handler: a beep, and the focus still comes back.
    edit->OnOutOfRange = nullptr;
    focusEdit();
    QTest::keyClicks(edit, "0");
    leave();
    // The count covers the whole test, so 1 also shows that the earlier rejection, which had a
    // handler, made no beep.
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(edit->hasFocus());

    // Another window taking the focus is no exit: nothing is checked.
    QTest::keyClicks(edit, "50");
    QWidget another;
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    QApplication::processEvents();
    // The value 50 is above the maximum of 10, so a check at this point would have raised the
    // count to 2.
    EXPECT_EQ(dialogs.beeps(), 1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(edit->hasFocus());

    // Both limits 0: any value leaves.
    edit->MinValue = edit->MaxValue = 0;
    // The minus must fall on a full selection and replace the 50 left in the control; otherwise it
    // would only toggle its sign and the result would not be -999.
    QTest::keyClicks(edit, "-999");
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_DOUBLE_EQ(edit->Value(), -999);
}

// The horizontal middle of the dark pixels the control paints.
int inkCentre(TNumEdit& edit)
{
    // Grabbing paints the control into an image, so the result is what the user would see and not
    // what a property says.
    const QImage image = edit.grab().toImage();
    // The start values are inverted, so the first dark pixel sets both ends and right stays -1
    // when there is none.
    int left = image.width(), right = -1;
    // Three pixels are skipped on each side to keep the frame out of the measurement.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 110) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Dark pixels from 270 to 290 give 280; a control without any gives -1, which would also pass
    // a plain "less than" check.
    return right < 0 ? -1 : (left + right) / 2;
}

TEST_F(NumEditTest, PaintedTextFollowsTheAlignment)
{
    // At a width of 300 the limits are above 225 for right, 150 give or take 37 for centre, and
    // below 75 for left. The first check comes before any alignment is set, so right is the
    // default.
    edit->setFixedWidth(300);
    edit->setValue(5);
    leave();
    ASSERT_FALSE(edit->hasFocus());
    const int width = edit->width();
    EXPECT_GT(inkCentre(*edit), width * 3 / 4);
    edit->setAlignment(Qt::AlignHCenter);
    EXPECT_NEAR(inkCentre(*edit), width / 2, width / 8);
    edit->setAlignment(Qt::AlignLeft);
    EXPECT_LT(inkCentre(*edit), width / 4);
    EXPECT_EQ(edit->Alignment(), Qt::AlignLeft);
}

TEST_F(NumEditTest, ClickWithoutFocusSelectsAllAndKindIsCalcEdit)
{
    edit->setValue(25);
    leave();
    ASSERT_FALSE(edit->hasFocus());
    // The click lands at the left edge, away from the right-aligned text, and must still select
    // everything, because it is the click that brings the focus.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "25,00");
    // A click in the focused control places the caret as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(ui::controlKind(edit), ui::ControlKind::CalcEdit);
    EXPECT_EQ(ui::exactControlKind(edit), ui::ControlKind::CalcEdit);
}

}  // namespace
}  // namespace orbex::test
