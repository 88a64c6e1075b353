#include "Library.h"

#include "host/DataModuleLibrary.h"
#include "host/Rotinas.h"
#include "TF_Erro.h"
#include "ui/ControlEvents.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Gateway.h"

#include <memory>

namespace orbex::host {

std::function<QDateTime()> LibraryApplication::localClock = [] { return QDateTime::currentDateTime(); };
std::vector<LibraryApplication::Singleton> LibraryApplication::singletons_;
std::vector<QPointer<QWidget>> LibraryApplication::screens_;
bool LibraryApplication::started_ = false;

namespace {
const qint64 kMaxClockDifferenceMs = qint64(3) * 3600 * 1000;  // 0.125 day
}

void LibraryApplication::startUp(std::vector<Singleton> firstSingletons)
{
    singletons_ = std::move(firstSingletons);
    singletons_.push_back({reinterpret_cast<QWidget**>(&F_Erro), nullptr, [] {
                               F_Erro = ui::createForm<TF_Erro>(nullptr);
                               return F_Erro;
                           }});
    singletons_.push_back({nullptr, reinterpret_cast<QObject**>(&DataModule_Library), [] {
                               DataModule_Library = new TDataModule_Library();
                               return DataModule_Library;
                           }});
    // Dates travel as "dd/mm/yyyy" throughout the library: its windows and conversions take
    // ui::libraryLocale(), and the host's own default locale stays the host's.
    for (Singleton& s : singletons_) s.create();
    started_ = true;
}

bool LibraryApplication::started() { return started_; }

void LibraryApplication::libExit()
{
    for (QPointer<QWidget>& screen : screens_) delete screen.data();
    screens_.clear();
    for (Singleton& s : singletons_) {
        if (s.reference) {
            QWidget* w = *s.reference;
            *s.reference = nullptr;
            delete w;
        } else if (s.objectReference) {
            QObject* o = *s.objectReference;
            *s.objectReference = nullptr;
            delete o;
        }
    }
    singletons_.clear();
    ui::setErrorHandler({});
    // The key and focus filter lives on the host's application object but its code is ours:
    // it must go before the library is unloaded.
    ui::removeInputDispatch();
    started_ = false;
}

void LibraryApplication::DBSync(PGconn* handle)
{
    ui::setErrorHandler([](const std::exception_ptr& e) {
        if (F_Erro) F_Erro->Translate(e);
    });
    DataModule_Library->DBSync(handle);
}

void LibraryApplication::ExibeTela(ui::Form* screen, bool modal)
{
    // A modal screen is freed on every path; a modeless one belongs to the library until unload.
    std::unique_ptr<ui::Form> modalScreen(modal ? screen : nullptr);
    if (!modal) {
        screens_.emplace_back(screen);
        screen->setCloseAction(ui::CloseAction::Hide);
    }
    const QDateTime server = DataServidor();
    const QDateTime local = localClock();
    if (!modal) {
        screen->show();
        return;
    }
    if (std::abs(local.msecsTo(server)) > kMaxClockDifferenceMs)
        ui::showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        screen->showModal();
}

}  // namespace orbex::host
