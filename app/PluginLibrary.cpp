/*
 * Loads the shared object, resolves its entry points by name and releases it again. The function
 * pointers are usable only between a successful load() and unload().
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

PluginLibrary::~PluginLibrary() { unload(); }

bool PluginLibrary::load(const QString& path)
{
    // RTLD_NOW makes unresolved symbols fail here instead of at a first call later.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = QString::fromLocal8Bit(dlerror());
        return false;
    }
    dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle_, "DBSync"));
    parametrosCompraGado = reinterpret_cast<ScreenFn>(dlsym(handle_, "Ex_F_ParametrosCompraGado"));
    lotesRastreados = reinterpret_cast<ScreenFn>(dlsym(handle_, "Ex_F_LotesRastreadosD7"));
    libExit = reinterpret_cast<ExitFn>(dlsym(handle_, "LibExit"));
    // The screen exports are optional and may stay null, so callers test them.
    if (!dbSync || !libExit) {
        error_ = QStringLiteral("the library does not export DBSync and LibExit");
        libExit = nullptr;  // never call into a library that is not usable
        unload();
        return false;
    }
    return true;
}

void PluginLibrary::unload()
{
    // Makes a repeat harmless, as when the destructor follows an explicit unload().
    if (!handle_) return;
    // Has to run before dlclose, which may unmap its code.
    if (libExit) libExit();
    dlclose(handle_);
    handle_ = nullptr;
    dbSync = nullptr;
    parametrosCompraGado = lotesRastreados = nullptr;
    libExit = nullptr;
}
