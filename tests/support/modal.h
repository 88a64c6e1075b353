#pragma once
// Driving a modal window from a test: the actions run once the window is shown and active;
// a window still open afterwards is closed.
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orbex::test {

inline void duranteModal(QDialog* window, std::function<void()> acoes)
{
    QTimer::singleShot(0, window, [window, acoes = std::move(acoes)] {
        if (!QTest::qWaitForWindowExposed(window)) ADD_FAILURE() << "modal window not shown";
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        acoes();
        if (window->isVisible()) window->QDialog::done(QDialog::Rejected);
    });
}

}  // namespace orbex::test
