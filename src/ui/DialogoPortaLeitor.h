#pragma once
// The reader port's setup dialog: device, speed, data bits, parity, stop bits, flow control,
// DTR and RTS.
#include "LeitorSerial.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace orbex::ui {

class DialogoPortaLeitor : public QDialog {
    Q_OBJECT
public:
    explicit DialogoPortaLeitor(const ConfiguracaoPorta& inicial, QWidget* parent = nullptr);
    ConfiguracaoPorta configuracao() const;

private:
    ConfiguracaoPorta base_;
    QComboBox* porta_;
    QComboBox* velocidade_;
    QComboBox* bitsDados_;
    QComboBox* paridade_;
    QComboBox* bitsParada_;
    QComboBox* controleFluxo_;
    QCheckBox* dtr_;
    QCheckBox* rts_;
};

}  // namespace orbex::ui
