#pragma once
// The hourglass while a long operation runs; restored on every path out of the scope,
// exceptions included. Scopes nest.
namespace orbex::ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // True while any WaitCursor scope is alive.
    static bool active();

    // Shows the normal cursor for a box opened inside a wait scope.
    class Suspend {
    public:
        Suspend();
        ~Suspend();
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;

    private:
        bool pushed_;
    };
};

}  // namespace orbex::ui
