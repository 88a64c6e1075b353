#pragma once
// Offscreen nobody can answer a modal window. The watch pictures every modal window once it
// has settled and closes it: the screens the host opened modally on purpose quietly; any
// other (a message box, the library's error form) is reported with its text on stderr and
// counts as a failure, so the run ends instead of waiting for a click that cannot come.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

class ModalWatch : public QObject {
public:
    // `expectedScreens`: object names of the screens opened modally on purpose.
    ModalWatch(QString screenshotDir, QStringList expectedScreens);
    bool failed() const { return failed_; }

private:
    void check();
    QString screenshotDir_;
    QStringList expectedScreens_;
    QTimer timer_;
    QPointer<QWidget> current_;
    int ticks_ = 0;
    bool closeTried_ = false;
    bool failed_ = false;
};

// The texts a window shows (a message box's text, labels, memos), one per line.
QString windowTexts(QWidget* window);
