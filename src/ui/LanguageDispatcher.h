#pragma once
// The interface-language dispatcher: three languages (1 Portuguese, 2 Spanish, 3 English).
// Translated screens register their tables; switching the language applies every table
// and then sends QEvent::LanguageChange to the screen, so texts built in code can follow.
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

namespace orbex::ui {

class TranslationTable;

enum class Language { Portuguese = 1, Spanish = 2, English = 3 };

// The standard texts of message boxes: button captions and default titles.
enum class DialogText { Yes, No, Ok, Cancel, Confirm, Error, Information, Warning, Abort };
constexpr int dialogTextCount = 9;

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    static LanguageDispatcher& instance();

    int language() const { return language_; }
    // 1, 2 or 3 switch every registered screen; any other value changes nothing.
    void setLanguage(int language);

    // Of three texts (Portuguese, Spanish, English), the one of the active language.
    QString inLanguage(const std::array<QString, 3>& texts) const { return texts[size_t(language_ - 1)]; }

    QString dialogText(DialogText item) const { return dialogTexts_[size_t(item)]; }
    // Set by the dialog-caption rows of an applied table; an empty text changes nothing.
    void setDialogText(DialogText item, const QString& text);
    // The key of a dialog-caption row ("Yes", "No", "OK", "Cancel", ...); nullopt if unknown.
    static std::optional<DialogText> dialogTextByName(const QString& name);

    void registerTable(TranslationTable* table);
    void unregisterTable(TranslationTable* table);

signals:
    void languageChanged(int language);

private:
    LanguageDispatcher();
    int language_ = 1;
    std::array<QString, dialogTextCount> dialogTexts_;
    std::vector<QPointer<TranslationTable>> tables_;
};

}  // namespace orbex::ui
