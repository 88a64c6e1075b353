#pragma once
// Acting inside a modal loop: `passos` runs once `janela()` returns a visible window, checked
// every `intervalo` ms (nested modal loops too). The timer belongs to the caller, who deletes
// it when the window may never have shown.
#include <QTimer>
#include <QWidget>

#include <functional>

namespace orbex::test {

inline QTimer* quandoMostrar(std::function<QWidget*()> janela, std::function<void(QWidget&)> passos, int intervalo = 10)
{
    auto* espera = new QTimer;
    espera->setInterval(intervalo);
    QObject::connect(espera, &QTimer::timeout, [espera, janela = std::move(janela), passos = std::move(passos)] {
        QWidget* w = janela();
        if (!w || !w->isVisible()) return;
        espera->stop();
        passos(*w);
    });
    espera->start();
    return espera;
}

}  // namespace orbex::test
