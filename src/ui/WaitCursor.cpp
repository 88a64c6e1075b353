/*
 * Counts live wait scopes beside Qt's stack of override cursors. Scopes and Suspends must end in
 * reverse order of creation, because each destructor pops whatever cursor is on top.
 */
#include "WaitCursor.h"

#include <QGuiApplication>

namespace orbex::ui {
namespace {
int depth = 0;
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth;
}

WaitCursor::~WaitCursor()
{
    --depth;
    QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::active() { return depth > 0; }

// Remembers whether it pushed, so the destructor pops only its own arrow even if depth has changed
// meanwhile.
WaitCursor::Suspend::Suspend() : pushed_(depth > 0)
{
    if (pushed_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

WaitCursor::Suspend::~Suspend()
{
    if (pushed_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace orbex::ui
