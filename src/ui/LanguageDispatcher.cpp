/*
 * Holds the active language and the dialog button and title texts, and keeps registered screens
 * translated. Tables register themselves here; setLanguage applies the new language to each live
 * one, notifies its screen and finally emits languageChanged. A table registered later is brought
 * up to date at once.
 */
#include "LanguageDispatcher.h"

#include "TranslationTable.h"

#include <QCoreApplication>
#include <QEvent>

namespace orbex::ui {
namespace {

// The position is the DialogText value, so the order must match that enum and the initial texts in
// the constructor.
const char* const dialogTextNames[dialogTextCount] = {"Yes", "No", "OK", "Cancel", "Confirm",
                                                      "Error", "Information", "Warning", "Abort"};

}  // namespace

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

LanguageDispatcher::LanguageDispatcher()
    : dialogTexts_{QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("OK"),
                   QStringLiteral("Cancela"), QStringLiteral("Confirmação"), QStringLiteral("Erro"),
                   QStringLiteral("Informação"), QStringLiteral("Advertência"), QStringLiteral("&Aborta")}
{
}

void LanguageDispatcher::setLanguage(int language)
{
    if (language < 1 || language > 3) return;
    language_ = language;
    // Loop over a copy: applying a table or notifying its screen may register or unregister
    // tables, which would invalidate iteration over tables_.
    const auto tables = tables_;
    for (const auto& table : tables) {
        if (!table) continue;
        table->apply(language);
        if (QObject* screen = table->screen()) {
            // Sent after apply, and handled before sendEvent returns, so the screen reacts with
            // its new texts in place and the event can live on the stack.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(screen, &change);
        }
    }
    emit languageChanged(language);
}

void LanguageDispatcher::setDialogText(DialogText item, const QString& text)
{
    // An empty text is ignored, so the previous wording stays.
    if (!text.isEmpty()) dialogTexts_[size_t(item)] = text;
}

std::optional<DialogText> LanguageDispatcher::dialogTextByName(const QString& name)
{
    for (int i = 0; i < dialogTextCount; ++i)
        if (name.compare(QLatin1String(dialogTextNames[i]), Qt::CaseInsensitive) == 0) return DialogText(i);
    return std::nullopt;
}

void LanguageDispatcher::registerTable(TranslationTable* table)
{
    // Entries whose table is gone are dropped here, which keeps the list from growing as screens
    // come and go.
    std::erase_if(tables_, [](const auto& t) { return t.isNull(); });
    tables_.emplace_back(table);
    // A screen is built in Portuguese; other languages apply as soon as it registers.
    if (language_ != int(Language::Portuguese)) table->apply(language_);
}

void LanguageDispatcher::unregisterTable(TranslationTable* table)
{
    std::erase_if(tables_, [table](const auto& t) { return t.isNull() || t == table; });
}

}  // namespace orbex::ui
