#pragma once
// Helpers of the toolkit tests: real widgets, shown offscreen and made active so focus
// and keys behave as for a user.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace orbex::test {

inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "window did not become active";
}

// Moves the focus as a Tab press would, so the control left sees a real focus change.
inline void tabFrom(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

}  // namespace orbex::test
