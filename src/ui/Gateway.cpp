/*
 * Runs event handlers so that their exceptions end here, and turns those exceptions into messages.
 * guarded catches what a handler throws, drops the silent abort and passes the rest to report,
 * which calls the installed error handler or, without one, shows the text from errorMessage in a
 * box. The installed handler is one value shared by the whole application.
 */
#include "Gateway.h"

#include "Dialogs.h"
#include "LanguageDispatcher.h"
#include "db/Errors.h"

namespace orbex::ui {
namespace {

ErrorHandler& installedHandler()
{
    // Created on first use, so a handler can be set at any point of start-up. An empty function
    // means the plain error box.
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
        // Last resort: the original error goes to the log, not the failure of the handler that
        // tried to report it.
        qWarning("orbex: the error handler failed while reporting: %s",
                 qUtf8Printable(errorMessage(error)));
    }
}

}  // namespace

bool guarded(const Handler& handler)
{
    // The abort has to be caught before the catch-all, or a quiet cancel would be reported as an
    // error. Both return false, so a caller cannot tell them apart. An empty handler throws
    // std::bad_function_call and is reported like any other error.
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
    // The result may be empty when the default was active; passing it back later restores that
    // default.
    return std::exchange(installedHandler(), std::move(handler));
}

QString errorMessage(const std::exception_ptr& error)
{
    const LanguageDispatcher& language = LanguageDispatcher::instance();
    // Rethrowing is how the type held by the pointer is found, so `error` must not be null. The
    // first matching catch wins, which is why the two cases with translated texts stand ahead of
    // the general db::Error. Each text list is in the order Portuguese, Spanish, English.
    try {
        std::rethrow_exception(error);
    } catch (const db::RecordChangedError&) {
        return language.inLanguage(
            {QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido. Nada foi "
                            "gravado; saia sem gravar e abra o registro novamente para refazer a alteração."),
             QStringLiteral("El registro fue modificado o borrado por otro usuario desde que fue leído. No se grabó "
                            "nada; salga sin grabar y abra el registro nuevamente para rehacer el cambio."),
             QStringLiteral("The record was changed or deleted by another user since it was read. Nothing was "
                            "saved; leave without saving and open the record again to redo the change.")});
    } catch (const db::ConnectionLostError& e) {
        // Once the commit was under way the outcome is unknown, so the user is told to check the
        // record. At any other moment the text can say that unsaved data was not saved.
        if (e.duringCommit())
            return language.inLanguage(
                {QStringLiteral("A conexão com o servidor de banco de dados foi perdida enquanto a gravação era "
                                "confirmada: não é possível saber se ela foi concluída. Entre novamente no sistema e "
                                "confira o registro."),
                 QStringLiteral("Se perdió la conexión con el servidor de base de datos mientras se confirmaba la "
                                "grabación: no es posible saber si se completó. Ingrese nuevamente al sistema y "
                                "verifique el registro."),
                 QStringLiteral("The connection to the database server was lost while the save was being committed: "
                                "it cannot be told whether it completed. Log in again and check the record.")});
        return language.inLanguage(
            {QStringLiteral("A conexão com o servidor de banco de dados foi perdida. O que ainda não estava gravado "
                            "não foi gravado; entre novamente no sistema para continuar."),
             QStringLiteral("Se perdió la conexión con el servidor de base de datos. Lo que aún no estaba grabado no "
                            "se grabó; ingrese nuevamente al sistema para continuar."),
             QStringLiteral("The connection to the database server was lost. What had not been saved yet was not "
                            "saved; log in again to continue.")});
    } catch (const db::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Reached by thrown objects that are not derived from std::exception and so carry no text
        // to show.
        return QStringLiteral("Erro desconhecido");
    }
}

QString technicalMessage(const std::exception_ptr& error)
{
    // db::Error is caught first here, so its own words are kept instead of a translated
    // explanation. Other errors get the same text as in errorMessage.
    try {
        std::rethrow_exception(error);
    } catch (const db::Error& e) {
        return e.message();
    } catch (...) {
        return errorMessage(error);
    }
}

}  // namespace orbex::ui
