#pragma once
// A named component a screen cannot work without: resolved once, while the screen is built,
// so that a missing or misspelled name fails there and not at a click.
#include <QObject>
#include <QString>

namespace orbex::ui {

[[noreturn]] void componenteAusente(const QObject* dono, const QString& nome);

template <typename T = QObject>
T* exige(const QObject* dono, const QString& nome)
{
    T* c = dono->findChild<T*>(nome);
    if (!c) componenteAusente(dono, nome);
    return c;
}

}  // namespace orbex::ui
