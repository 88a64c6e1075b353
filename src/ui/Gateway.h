#pragma once
// The one gateway every event handler runs through. A handler may throw: the silent abort
// (db::Abort) ends the action quietly, any other error goes to the application-wide error
// handler. Nothing escapes into Qt's event loop.
#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace orbex::ui {

using Handler = std::function<void()>;
// Receives every error a handler raised (never the silent abort).
using ErrorHandler = std::function<void(const std::exception_ptr&)>;

// Runs `handler`; true when it finished without raising anything (an abort gives false).
bool guarded(const Handler& handler);

// Replaces the application-wide error handler; an empty function restores the default,
// which shows the error's message in an error box. Returns the previous handler.
ErrorHandler setErrorHandler(ErrorHandler handler);

// The message of an error as users read it (UTF-8 of what(), or a generic text). A row
// another session changed and a lost server session are told in the active language,
// saying what became of the data.
QString errorMessage(const std::exception_ptr& error);
// The error's own text, for support: the server's or the client library's words.
QString technicalMessage(const std::exception_ptr& error);

// Connects a signal to a handler that runs through the gateway; the signal's arguments
// are passed to `handler` when it takes them.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Fn handler)
{
    // The constraint lets Qt find how many of the signal's arguments the handler takes.
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)](auto&&... args)
                                requires std::is_invocable_v<const Fn&, decltype(args)...>
                            { guarded([&] { handler(std::forward<decltype(args)>(args)...); }); });
}

}  // namespace orbex::ui
