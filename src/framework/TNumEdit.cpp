/*
 * Edits a decimal number whose value lives in the text alone: reading parses the text, and writing
 * formats the number back into it. Keys pass through OnKeyDown first, then the character filter,
 * and reach QLineEdit only when neither takes them. Gaining the focus rewrites the text in plain
 * form and selects it; losing it checks the range before OnExit runs. Without the focus the
 * control paints a formatted copy and leaves the text untouched.
 */
#include "TNumEdit.h"

#include "ui/ControlKind.h"
#include "ui/Dialogs.h"
#include "ui/Gateway.h"
#include "ui/LibraryLocale.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace orbex::framework {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    // The static initialiser registers the class once, when the first control is built.
    static const bool registered = [] {
        ui::registerControlKind<TNumEdit>(ui::ControlKind::CalcEdit);
        return true;
    }();
    (void)registered;
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    setValue(0);
}

QChar TNumEdit::decimalPoint() const { return ui::libraryLocale().decimalPoint().at(0); }

// With two decimals and a locale that writes 1.234,50, the value 1234.5 gives "1.234,50" grouped
// and "1234,50" ungrouped.
QString TNumEdit::format(double value, bool grouped) const
{
    QLocale locale = ui::libraryLocale();
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals_);
}

// Keeps the digits and the first decimal point and skips everything else, so with a decimal comma
// "-1.234,56" reads as -1234.56. The sign counts only as the first character; an empty text or a
// lone point is 0.
double TNumEdit::Value() const
{
    const QString t = text();
    // A text equal to the control's own name is no number; without this test the digit in a name
    // like NumEdit1 would be read as 1.
    if (t == objectName()) return 0;
    const QChar point = decimalPoint();
    QString plain;
    bool pointSeen = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            plain += c;
        } else if (c == point && !pointSeen) {
            pointSeen = true;
            plain += QLatin1Char('.');
        }
    }
    const double v = plain.isEmpty() || plain == QLatin1String(".") ? 0 : plain.toDouble();
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

// Since the text is the storage, the value is rounded to the decimals here: 1.239 with two
// decimals reads back as 1.24.
void TNumEdit::setValue(double value)
{
    setText(format(value, false));
    if (hasFocus()) selectAll();
    update();
}

// Fewer decimals round the value for good: 1.27 set to one decimal becomes 1.3, and going back to
// two gives 1.30. A negative count becomes 0.
void TNumEdit::setDecimals(int decimals)
{
    const double v = Value();
    decimals_ = std::max(0, decimals);
    setValue(v);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
}

void TNumEdit::setShowSeparator(bool show)
{
    showSeparator_ = show;
    update();
}

QString TNumEdit::paintedText() const { return format(Value(), showSeparator_); }

bool TNumEdit::inRange() const
{
    // Both limits at zero, the default, mean no limit.
    if (MinValue == 0 && MaxValue == 0) return true;
    const double v = Value();
    return MinValue <= v && v <= MaxValue;
}

bool TNumEdit::wholeTextSelected() const
{
    return hasSelectedText() && selectionStart() == 0 && selectedText().size() == text().size();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The mouse press that follows a focus by click would drop the selection made below, so
    // mouseReleaseEvent() has to select again.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
    setText(format(Value(), false));
    selectAll();
    if (OnEnter) ui::guarded(OnEnter);
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a pop-up taking the focus is no exit from the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        update();
        return;
    }
    // OnOutOfRange may change the value, but the range is not tested again: the focus returns in
    // either case, and OnExit does not run.
    if (!inRange()) {
        if (OnOutOfRange) ui::guarded([this] { OnOutOfRange(*this); });
        else ui::beep();
        selectAll();
        // The exit does not happen: the focus comes back once the move has finished.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
        return;
    }
    update();
    if (OnExit) ui::guarded(OnExit);
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that gave the focus (set before the press arrives) selects on release.
    selectOnRelease_ = selectOnRelease_ && hasFocus();
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_) selectAll();
    // Cleared so that later clicks in the focused control just place the caret.
    selectOnRelease_ = false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        bool handled = false;
        ui::guarded([&] { handled = OnKeyDown(event); });
        if (handled) return;
    }
    // Clipboard keys and keys without text, such as the arrows, bypass the filter. Pasted text can
    // therefore hold other characters, which Value() skips.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || event->text().isEmpty() || !filterCharacter(event))
        QLineEdit::keyPressEvent(event);
}

bool TNumEdit::filterCharacter(QKeyEvent* event)
{
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (backspace) {
        if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText()) {
            ui::beep();
            return true;
        }
        return false;
    }
    QChar c = event->text().at(0);
    if (!c.isPrint()) return false;  // Enter, Tab, Esc and other control keys
    const QChar point = decimalPoint();
    // Either key gives the locale's decimal point, so a grouping separator cannot be typed.
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = point;
    const bool accepted = c.isDigit() || c == point || c == QLatin1Char('-');
    // Only a minus is taken in front of the sign: a digit typed there would turn "-5" into "1-5",
    // which Value() reads as 15.
    const bool negativeStart = Value() < 0 && cursorPosition() == 0 && !hasSelectedText();
    if (!accepted || (negativeStart && c != QLatin1Char('-')) || (c == point && decimals_ == 0)) {
        ui::beep();
        return true;
    }
    const bool whole = wholeTextSelected();
    if (c == QLatin1Char('-')) {
        // Over a full selection the minus starts a new number; elsewhere it flips the sign of the
        // present one.
        if (whole) insert(QStringLiteral("-"));
        else toggleSign();
        return true;
    }
    const int separator = text().indexOf(point);
    if (c == point) {
        // A second point is not inserted; the caret moves past the existing one, to 3 in "12.34".
        if (separator >= 0 && !whole) {
            deselect();
            setCursorPosition(separator + 1);
            return true;
        }
        const int caret = cursorPosition();
        // Cuts the digits that would exceed the decimals: "12345" with the caret at 2 and two
        // decimals is cut to "1234", and the point makes it "12.34".
        if (!whole && text().size() - caret > decimals_) {
            setText(text().left(caret + decimals_));
            setCursorPosition(caret);
        }
        insert(QString(point));
        return true;
    }
    // A digit after the separator when the decimals are full.
    const int caret = cursorPosition();
    if (separator >= 0 && caret > separator && !hasSelectedText() && text().size() - separator - 1 >= decimals_) {
        if (caret >= text().size()) {
            ui::beep();
            return true;
        }
        // The last decimal makes room for the new digit: typing 7 at position 2 of "1.25" first
        // leaves "1.2", then gives "1.72".
        setText(text().chopped(1));
        setCursorPosition(caret);
    }
    insert(QString(c));
    return true;
}

// The caret moves with the character it stood at: "12" with the caret at 1 becomes "-12" with the
// caret at 2. A zero value keeps its text.
void TNumEdit::toggleSign()
{
    const double v = Value();
    const int caret = cursorPosition();
    deselect();
    if (v > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(caret + 1);
    } else if (v < 0 && text().startsWith(QLatin1Char('-'))) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, caret - 1));
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // With the focus QLineEdit draws the text being edited; otherwise only the frame comes from
    // the style, and paintedText() is drawn in place of the stored text.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(alignment_ | Qt::AlignVCenter), paintedText());
}

}  // namespace orbex::framework
