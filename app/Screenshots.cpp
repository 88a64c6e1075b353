/*
 * Grabs each visible top-level window once per process and writes it as a numbered PNG,
 * remembering earlier windows between calls.
 */
#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <vector>

QStringList saveNewWindows(const QString& dir)
{
    // Entries turn null when their window dies, so a new window at a reused address is still
    // pictured.
    static std::vector<QPointer<QWidget>> saved;
    static int counter = 0;
    QDir().mkpath(dir);
    QStringList written;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        bool seen = false;
        for (const auto& s : saved) seen = seen || s == w;
        if (seen) continue;
        // Recorded before saving, so a failed save is not retried.
        saved.emplace_back(w);
        QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName();
        // A class name such as A::B becomes A__B.
        name.replace(QLatin1Char(':'), QLatin1Char('_'));
        const QString file = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(++counter, 2, 10, QLatin1Char('0')).arg(name));
        if (w->grab().save(file)) written << file;
    }
    return written;
}
