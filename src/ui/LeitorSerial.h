#pragma once
// The serial ear-tag reader: a serial port whose input is cut into text packets at a stop
// string (CR LF), delivered one at a time and in order, however the receiver handles them.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

class QSettings;

namespace orbex::ui {

// The reader's port and line settings, kept in the user's settings between sessions.
struct ConfiguracaoPorta {
    // A Linux device ("/dev/ttyUSB0") or a name of the "COMn" form, which dispositivo() maps.
    QString porta = QStringLiteral("COM1");
    qint32 velocidade = 9600;
    QSerialPort::DataBits bitsDados = QSerialPort::Data7;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    QSerialPort::StopBits bitsParada = QSerialPort::OneStop;
    QSerialPort::FlowControl controleFluxo = QSerialPort::NoFlowControl;
    bool dtr = false;
    bool rts = false;
    // The device "COM1" stands for; "COMn" for n > 1 is /dev/ttyS(n-1).
    QString dispositivoCom1 = QStringLiteral("/dev/ttyS0");

    QString dispositivo() const;

    static ConfiguracaoPorta ler(const QSettings& settings);
    void gravar(QSettings& settings) const;
    bool operator==(const ConfiguracaoPorta&) const = default;
};

// Where the reader's settings live: an ini file of the user's configuration folder.
QString arquivoConfiguracaoLeitor();

class LeitorSerial : public QObject {
    Q_OBJECT
public:
    explicit LeitorSerial(QObject* parent = nullptr);
    ~LeitorSerial() override;

    ConfiguracaoPorta configuracao;
    QByteArray fimPacote = QByteArrayLiteral("\r\n");
    // No tag packet is this long: input that grows past it without a stop string is dropped
    // up to the next stop string (a reader set to other line settings, or that never ends its
    // packets), so the buffer stays small and every read searches only the bytes it brought.
    qsizetype maximoPacote = 1024;

    // Opens the configured port, applies its settings and clears its buffers; false (with
    // erro()) when the port cannot be opened. Settings the device refuses are listed in avisos().
    bool abrir();
    void fechar();
    bool aberta() const { return porta_.isOpen(); }
    QString erro() const { return erro_; }
    QStringList avisos() const { return avisos_; }

signals:
    // One packet without its stop string. A packet that arrives while a receiver is still
    // handling the previous one (in a message box, say) waits until that receiver returns.
    void pacote(const QString& texto);
    void estadoMudou(bool aberta);
    // Input without a stop string was dropped (`bytes` so far since the last packet).
    void descartou(qsizetype bytes);

private:
    void lerDados();
    void entregar();
    void falhou(QSerialPort::SerialPortError erro);

    QSerialPort porta_;
    QByteArray recebido_;
    qsizetype descartados_ = 0;  // bytes dropped since the last stop string; > 0: dropping
    QStringList fila_;
    bool entregando_ = false;
    QString erro_;
    QStringList avisos_;
};

}  // namespace orbex::ui
