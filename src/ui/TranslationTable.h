#pragma once
// A screen's table of texts in the three languages, keyed by component name (and property).
// It registers with the dispatcher while the screen lives; an empty cell leaves the text
// as it is.
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

namespace orbex::ui {

enum class TextKind {
    Caption,        // text of a button, label, action, check box; title of a group; tab text; window title
    Hint,           // tool tip
    DisplayLabel,   // caption of a grid column: component = grid, property = field name
    Lines,          // multi-line text of a memo or label
    DialogCaption,  // standard box texts: component = "Yes", "No", "OK", "Cancel", "Error", ...
    NamedString,    // a text the screen's code asks for by name
    Property,       // any other Qt property: component + property
};

struct TextRow {
    TextKind kind;
    QString component;
    QString property;                 // only for DisplayLabel and Property
    std::array<QString, 3> texts;     // Portuguese, Spanish, English
};

// The dialog-caption rows: the standard message-box buttons and titles (Yes, No, OK, Cancel,
// Confirm, Error, Information, Warning, Abort) in the three languages. The tables of the
// flavour-5 browse list and of the record editors carry them, so a language switch
// translates every box.
const std::vector<TextRow>& dialogCaptionRows();

class TranslationTable : public QObject {
    Q_OBJECT
public:
    // Owned by `screen`, whose descendants are looked up by object name.
    TranslationTable(QWidget* screen, std::vector<TextRow> rows);
    ~TranslationTable() override;

    QWidget* screen() const { return screen_; }
    const std::vector<TextRow>& rows() const { return rows_; }
    void apply(int language);
    // A named string in the active language (or in Portuguese when its cell is empty).
    QString string(const QString& name) const;

private:
    QObject* component(const QString& name) const;
    QWidget* screen_;
    std::vector<TextRow> rows_;
};

}  // namespace orbex::ui
