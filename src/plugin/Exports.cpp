// The plug-in's four entry points, called by the host in this order: DBSync, the screen
// exports any number of times, LibExit. Arguments are read by position; the modal flag is
// tested on its lowest byte.
#include "export.h"

#include "Library.h"
#include "ScreenFactory.h"

#include <QApplication>

using orbex::host::LibraryApplication;

namespace {

void ensureStarted()
{
    if (!LibraryApplication::started()) LibraryApplication::startUp(orbex::plugin::searchDialogSingletons());
}

// Start-up runs when the host loads the library (its QApplication exists by then).
__attribute__((constructor)) void libraryLoaded()
{
    if (QApplication::instance()) ensureStarted();
}

}  // namespace

ORBEX_EXPORT void DBSync(void* /*unused*/, PGconn* handle, void* /*unused*/)
{
    ensureStarted();
    LibraryApplication::DBSync(handle);
}

ORBEX_EXPORT void Ex_F_ParametrosCompraGado(void* /*unused*/, unsigned int modal)
{
    ensureStarted();
    LibraryApplication::ExibeTela(orbex::plugin::createParametrosCompraGado(), (modal & 0xFFu) != 0);
}

ORBEX_EXPORT void Ex_F_LotesRastreadosD7(void* /*unused*/, unsigned int modal)
{
    ensureStarted();
    LibraryApplication::ExibeTela(orbex::plugin::createLotesRastreadosD7(), (modal & 0xFFu) != 0);
}

ORBEX_EXPORT void LibExit()
{
    LibraryApplication::libExit();
}
