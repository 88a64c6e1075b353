#include "Gateway.h"

#include "Dialogs.h"
#include "db/Errors.h"

namespace orbex::ui {
namespace {

ErrorHandler& installedHandler()
{
    static ErrorHandler handler;
    return handler;
}

void showPlainError(const std::exception_ptr& error)
{
    showMessage(MessageKind::Error, errorMessage(error));
}

// The error handler itself may fail (a broken box, an error while translating): the
// failure must still not reach the event loop.
void report(const std::exception_ptr& error)
{
    try {
        if (installedHandler())
            installedHandler()(error);
        else
            showPlainError(error);
    } catch (...) {
        qWarning("orbex: the error handler failed while reporting: %s",
                 qUtf8Printable(errorMessage(error)));
    }
}

}  // namespace

bool guarded(const Handler& handler)
{
    try {
        handler();
        return true;
    } catch (const db::Abort&) {
        return false;
    } catch (...) {
        report(std::current_exception());
        return false;
    }
}

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

QString errorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

}  // namespace orbex::ui
