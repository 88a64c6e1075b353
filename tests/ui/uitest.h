#pragma once
// Helpers of the toolkit tests: real widgets, shown offscreen and made active so focus
// and keys behave as for a user.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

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

// Clicks a check box or radio button on its indicator, where a user clicks.
inline void clickIndicator(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace orbex::test
