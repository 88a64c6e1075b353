#pragma once
// The library's life between load and unload: its singletons, created at start-up in a fixed
// order and freed by LibExit, the synchronisation with the host's session, and ExibeTela,
// which shows the list screens the exports create.
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

typedef struct pg_conn PGconn;

namespace orbex::ui {
class Form;
}

namespace orbex::host {

class LibraryApplication {
public:
    // A singleton: its global reference, and how to create it.
    struct Singleton {
        QWidget** reference = nullptr;       // cleared before the object is freed
        QObject** objectReference = nullptr; // for non-visual singletons
        std::function<QObject*()> create;
    };

    // Start-up: creates `firstSingletons` (the search dialogs), then the error form and the
    // data module, in that order. No database access, and nothing of the host's
    // application-wide state (its default locale included) is changed.
    static void startUp(std::vector<Singleton> firstSingletons);
    // Frees every singleton in creation order (never twice) and every screen still open.
    static void libExit();
    static bool started();

    // Installs the error form's Translate as the application-wide handler and hands the
    // host's session to the data module.
    static void DBSync(PGconn* handle);

    // Shows a freshly created list screen. Modal: refused with a warning when the server's
    // clock and the local one differ by more than 3 hours; the screen is freed afterwards.
    // Modeless: shown at once; closing hides it and it lives until unload.
    static void ExibeTela(ui::Form* screen, bool modal);

    // The local clock ExibeTela compares with the server's (tests replace it).
    static std::function<QDateTime()> localClock;

private:
    static std::vector<Singleton> singletons_;
    static std::vector<QPointer<QWidget>> screens_;
    static bool started_;
};

}  // namespace orbex::host
