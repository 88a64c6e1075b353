/*
 * Puts the texts of one language into a screen's components, row by row. A table registers with
 * the dispatcher when built, and apply() then finds each row's target by object name and hands the
 * text to the setter for its kind. Dialog captions go to the dispatcher, which all tables share,
 * while named strings are left for string() to look up on demand in the active language.
 */
#include "TranslationTable.h"

#include "DBGrid.h"
#include "LanguageDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace orbex::ui {
namespace {

// A tab page's caption lives in its QTabWidget.
bool setTabCaption(QWidget* page, const QString& text)
{
    // A page's direct parent is the tab widget's internal stack, so the search climbs. The nearest
    // tab widget decides: for a widget merely inside a page, indexOf() gives -1.
    for (QWidget* p = page->parentWidget(); p; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int index = tabs->indexOf(page);
            if (index < 0) return false;
            tabs->setTabText(index, text);
            return true;
        }
    }
    return false;
}

void setCaption(QObject* target, const QString& text)
{
    // Specific classes come first: buttons, labels and group boxes are widgets too and would
    // otherwise reach the last branch.
    if (auto* button = qobject_cast<QAbstractButton*>(target)) button->setText(text);
    else if (auto* action = qobject_cast<QAction*>(target)) action->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target)) label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(target)) group->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(target)) {
        // A widget that is neither a window nor a tab page gets its "text" property, which Qt adds
        // as a dynamic one if the class declares none.
        if (widget->isWindow()) widget->setWindowTitle(text);
        else if (!setTabCaption(widget, text)) widget->setProperty("text", text);
    }
}

void setHint(QObject* target, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(target)) action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(target)) widget->setToolTip(text);
}

void setLines(QObject* target, const QString& text)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) memo->setPlainText(text);
    else setCaption(target, text);
}

}  // namespace

// Each item has to be a name that dialogTextByName() knows, or apply() ignores the row.
const std::vector<TextRow>& dialogCaptionRows()
{
    const auto row = [](const char* item, std::array<QString, 3> texts) {
        return TextRow{TextKind::DialogCaption, QString::fromLatin1(item), {}, std::move(texts)};
    };
    static const std::vector<TextRow> rows = {
        row("Yes", {"&Sim", "&Si", "&Yes"}),
        row("No", {"&Não", "&No", "&No"}),
        row("OK", {"OK", "OK", "OK"}),
        row("Cancel", {"Cancela", "Cancela", "Cancel"}),
        row("Confirm", {"Confirmação", {}, "Confirm"}),
        row("Error", {"Erro", "Error", "Error"}),
        row("Information", {"Informação", "Informacíon", "Information"}),
        row("Warning", {"Advertência", {}, "Warning"}),
        row("Abort", {"&Aborta", {}, "&Abort"}),
    };
    return rows;
}

// The screen is also the QObject parent, so it deletes the table, which then unregisters itself.
TranslationTable::TranslationTable(QWidget* screen, std::vector<TextRow> rows)
    : QObject(screen), screen_(screen), rows_(std::move(rows))
{
    LanguageDispatcher::instance().registerTable(this);
}

TranslationTable::~TranslationTable() { LanguageDispatcher::instance().unregisterTable(this); }

QObject* TranslationTable::component(const QString& name) const
{
    // findChild() searches descendants only, so the screen itself needs its own test.
    if (name.isEmpty() || name == screen_->objectName()) return screen_;
    return screen_->findChild<QObject*>(name);
}

void TranslationTable::apply(int language)
{
    // Keeps the index below in range: language 2 reads texts[1].
    if (language < 1 || language > 3) return;
    for (const auto& row : rows_) {
        const QString& text = row.texts[size_t(language - 1)];
        // An empty text leaves whatever the component shows now.
        if (text.isEmpty()) continue;
        if (row.kind == TextKind::DialogCaption) {
            if (auto item = LanguageDispatcher::dialogTextByName(row.component))
                LanguageDispatcher::instance().setDialogText(*item, text);
            continue;
        }
        if (row.kind == TextKind::NamedString) continue;
        QObject* target = component(row.component);
        if (!target) continue;  // a row for a component this variant of the screen lacks
        switch (row.kind) {
        case TextKind::Caption: setCaption(target, text); break;
        case TextKind::Hint: setHint(target, text); break;
        case TextKind::Lines: setLines(target, text); break;
        case TextKind::DisplayLabel:
            if (auto* grid = qobject_cast<DBGrid*>(target)) grid->setColumnCaption(row.property, text);
            break;
        case TextKind::Property: target->setProperty(row.property.toUtf8().constData(), text); break;
        default: break;
        }
    }
}

QString TranslationTable::string(const QString& name) const
{
    const int language = LanguageDispatcher::instance().language();
    for (const auto& row : rows_) {
        if (row.kind != TextKind::NamedString || row.component != name) continue;
        const QString& text = row.texts[size_t(language - 1)];
        // An empty translation falls back to Portuguese: with Spanish active, a row holding
        // "Erro", an empty text and "Error" gives "Erro".
        return text.isEmpty() ? row.texts[0] : text;
    }
    return {};
}

}  // namespace orbex::ui
