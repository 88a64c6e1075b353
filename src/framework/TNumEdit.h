#pragma once
// A single-line edit for decimal numbers. With the focus it shows the plain number (fixed
// decimals, no grouping) and filters the keys typed; without it, it paints the number
// formatted and aligned. Leaving it with a value out of [MinValue, MaxValue] calls
// OnOutOfRange and keeps the focus. Separators are those of the user's locale; the text is
// the only storage of the value.
#include <QLineEdit>

#include <functional>

namespace orbex::framework {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    Qt::Alignment Alignment() const { return alignment_; }
    // Hides QLineEdit::setAlignment so the painted text follows too.
    void setAlignment(Qt::Alignment alignment);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double MinValue = 0;
    double MaxValue = 0;

    // Events, run through the gateway.
    std::function<void(TNumEdit&)> OnOutOfRange;
    std::function<void()> OnEnter, OnExit;
    // Sees keys before the control; true swallows the key.
    std::function<bool(QKeyEvent*)> OnKeyDown;

    // The text painted without the focus.
    QString paintedText() const;
    bool inRange() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString format(double value, bool grouped) const;
    QChar decimalPoint() const;
    bool wholeTextSelected() const;
    // The character filter; true when the key was handled here (typed, moved or refused).
    bool filterCharacter(QKeyEvent* event);
    void toggleSign();

    int decimals_ = 2;
    Qt::Alignment alignment_ = Qt::AlignRight;
    bool showSeparator_ = true;
    bool selectOnRelease_ = false;
};

}  // namespace orbex::framework
