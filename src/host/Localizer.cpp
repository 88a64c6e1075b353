/*
 * Parses language sections from a text file and answers Qt's translation requests from the
 * selected one. Section names and text tables are parallel lists sharing one index. The calls must
 * run in the order load, select, activate, because without a selection nothing is installed.
 */
#include "Localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace orbex::host {

bool Localizer::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages_ << line.mid(1, line.size() - 2).trimmed();
            texts_.emplace_back();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before the first section or without a key are skipped. Only the first equals sign
        // splits, and blanks beside it are kept.
        if (eq <= 0 || texts_.empty()) continue;
        texts_.back().insert(line.left(eq), line.mid(eq + 1));
    }
    return true;
}

void Localizer::selectLanguage(int index)
{
    // With two sections, index 5 becomes 1 and -3 becomes 0.
    selected_ = languages_.isEmpty() ? -1 : std::clamp(index, 0, int(languages_.size()) - 1);
}

void Localizer::activate()
{
    if (selected_ >= 0) QCoreApplication::installTranslator(this);
}

QString Localizer::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (selected_ < 0 || !sourceText) return {};
    const QHash<QString, QString>& texts = texts_[size_t(selected_)];
    const QString source = QString::fromUtf8(sourceText);
    if (context) {
        const auto withContext = texts.constFind(QString::fromUtf8(context) + QLatin1Char('|') + source);
        if (withContext != texts.constEnd()) return *withContext;
    }
    // An unknown text gives a null string, which makes Qt show the source text.
    return texts.value(source);
}

}  // namespace orbex::host
