#pragma once
// Translates the toolkit's own built-in texts (Qt's context menus, dialog buttons, ...) from
// the optional translation file beside the host executable. The file holds one section per
// language, "[Name]", each with lines "source text=translation" (a key may name its
// context as "Context|source text").
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace orbex::host {

class Localizer : public QTranslator {
public:
    // Reads the file; false when it cannot be read.
    bool loadFile(const QString& path);
    const QStringList& languages() const { return languages_; }
    // Selects a language by index (beyond the list: the last one).
    void selectLanguage(int index);
    int selectedLanguage() const { return selected_; }
    // Installs the translator on the application (removed when the object goes).
    void activate();

    bool isEmpty() const override { return selected_ < 0; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QStringList languages_;
    std::vector<QHash<QString, QString>> texts_;
    int selected_ = -1;
};

}  // namespace orbex::host
