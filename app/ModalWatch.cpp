/*
 * Polls for the active modal window and steps it through settling, picture, close request and, if
 * it is still there, a forced end. The state in current_, ticks_ and closeTried_ belongs to one
 * window and starts over when another becomes active. failed_ is never reset, so one unexpected
 * window marks the whole run.
 */
#include "ModalWatch.h"

#include "Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <cstdio>

namespace {
constexpr int kTickMs = 100;
// The first sighting counts as tick 1, so the picture comes on the third, some 200 ms after it.
constexpr int kSettleTicks = 3;  // let a window paint before it is pictured
}  // namespace

ModalWatch::ModalWatch(QString screenshotDir, QStringList expectedScreens)
    : screenshotDir_(std::move(screenshotDir)), expectedScreens_(std::move(expectedScreens))
{
    // A timer of the host's own loop also fires inside the nested loops of modal windows.
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    timer_.start();
}

void ModalWatch::check()
{
    QWidget* modal = QApplication::activeModalWidget();
    // current_ is a QPointer and turns null when its window is destroyed, so a new window at the
    // same address still counts as a change.
    if (modal != current_) {
        current_ = modal;
        ticks_ = 0;
        closeTried_ = false;
    }
    if (!modal || ++ticks_ < kSettleTicks) return;
    if (closeTried_) {
        // It refused to close (a close check asking something, say): end its loop.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        else modal->hide();
        return;
    }
    // Must precede close(), since hidden windows are not pictured.
    for (const QString& file : saveNewWindows(screenshotDir_))
        std::printf("orbex_demo_host: saved %s\n", qPrintable(file));
    if (!expectedScreens_.contains(modal->objectName())) {
        failed_ = true;
        std::fprintf(stderr, "orbex_demo_host: a window waits for an answer that cannot be given offscreen: %s\n%s\n",
                     qPrintable(modal->windowTitle()), qPrintable(windowTexts(modal)));
        std::fflush(stderr);
    }
    // Remembered for the next tick: if the same window is still modal then, it is ended by force.
    closeTried_ = true;
    modal->close();
}

QString windowTexts(QWidget* window)
{
    QStringList texts;
    if (auto* box = qobject_cast<QMessageBox*>(window)) texts << box->text();
    for (auto* memo : window->findChildren<QPlainTextEdit*>())
        if (memo->isVisibleTo(window)) texts << memo->toPlainText();
    // A message box also shows its text in a label; the contains() test keeps it from being listed
    // twice.
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().isEmpty() && !texts.contains(label->text()))
            texts << label->text();
    return texts.join(QLatin1Char('\n'));
}
