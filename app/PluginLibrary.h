#pragma once
// The plug-in as the host sees it: a shared object with four C entry points.
#include <QString>

typedef struct pg_conn PGconn;

class PluginLibrary {
public:
    using DBSyncFn = void (*)(void*, PGconn*, void*);
    using ScreenFn = void (*)(void*, unsigned int modal);
    using ExitFn = void (*)();

    ~PluginLibrary();
    // dlopen; false with error() set when the file or an entry point is missing.
    bool load(const QString& path);
    void unload();  // calls LibExit first when it was loaded
    bool loaded() const { return handle_ != nullptr; }
    QString error() const { return error_; }

    DBSyncFn dbSync = nullptr;
    ScreenFn parametrosCompraGado = nullptr;
    ScreenFn lotesRastreados = nullptr;
    ExitFn libExit = nullptr;

private:
    void* handle_ = nullptr;
    QString error_;
};
