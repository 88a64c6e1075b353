#include "LeitorSerial.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace orbex::ui {

QString ConfiguracaoPorta::dispositivo() const
{
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(porta.trimmed());
    if (!m.hasMatch()) return porta.trimmed();
    const int numero = m.captured(1).toInt();
    if (numero <= 1) return dispositivoCom1;
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}

ConfiguracaoPorta ConfiguracaoPorta::ler(const QSettings& s)
{
    ConfiguracaoPorta c;
    c.porta = s.value(QStringLiteral("leitor/porta"), c.porta).toString();
    c.velocidade = s.value(QStringLiteral("leitor/velocidade"), c.velocidade).toInt();
    c.bitsDados = static_cast<QSerialPort::DataBits>(s.value(QStringLiteral("leitor/bitsDados"), c.bitsDados).toInt());
    c.paridade = static_cast<QSerialPort::Parity>(s.value(QStringLiteral("leitor/paridade"), c.paridade).toInt());
    c.bitsParada = static_cast<QSerialPort::StopBits>(s.value(QStringLiteral("leitor/bitsParada"), c.bitsParada).toInt());
    c.controleFluxo =
        static_cast<QSerialPort::FlowControl>(s.value(QStringLiteral("leitor/controleFluxo"), c.controleFluxo).toInt());
    c.dtr = s.value(QStringLiteral("leitor/dtr"), c.dtr).toBool();
    c.rts = s.value(QStringLiteral("leitor/rts"), c.rts).toBool();
    c.dispositivoCom1 = s.value(QStringLiteral("leitor/dispositivoCom1"), c.dispositivoCom1).toString();
    return c;
}

void ConfiguracaoPorta::gravar(QSettings& s) const
{
    s.setValue(QStringLiteral("leitor/porta"), porta);
    s.setValue(QStringLiteral("leitor/velocidade"), velocidade);
    s.setValue(QStringLiteral("leitor/bitsDados"), static_cast<int>(bitsDados));
    s.setValue(QStringLiteral("leitor/paridade"), static_cast<int>(paridade));
    s.setValue(QStringLiteral("leitor/bitsParada"), static_cast<int>(bitsParada));
    s.setValue(QStringLiteral("leitor/controleFluxo"), static_cast<int>(controleFluxo));
    s.setValue(QStringLiteral("leitor/dtr"), dtr);
    s.setValue(QStringLiteral("leitor/rts"), rts);
    s.setValue(QStringLiteral("leitor/dispositivoCom1"), dispositivoCom1);
}

QString arquivoConfiguracaoLeitor()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orbex/leitor_serial.ini"));
}

LeitorSerial::LeitorSerial(QObject* parent) : QObject(parent)
{
    connect(&porta_, &QSerialPort::readyRead, this, &LeitorSerial::lerDados);
    connect(&porta_, &QSerialPort::errorOccurred, this, &LeitorSerial::falhou);
}

LeitorSerial::~LeitorSerial()
{
    if (porta_.isOpen()) porta_.close();
}

bool LeitorSerial::abrir()
{
    fechar();
    recebido_.clear();
    descartados_ = 0;
    avisos_.clear();
    porta_.setPortName(configuracao.dispositivo());
    if (!porta_.open(QIODevice::ReadWrite)) {
        erro_ = porta_.errorString();
        return false;
    }
    // A device that refuses a line setting (a pseudo-terminal has no 7-bit mode nor modem
    // lines) still delivers what it receives: the refusal is noted, the reader stays on.
    const auto aplicar = [this](bool ok, const QString& ajuste) {
        if (!ok) avisos_ << ajuste + QStringLiteral(": ") + porta_.errorString();
        porta_.clearError();
    };
    aplicar(porta_.setBaudRate(configuracao.velocidade), QStringLiteral("velocidade"));
    aplicar(porta_.setDataBits(configuracao.bitsDados), QStringLiteral("bits de dados"));
    aplicar(porta_.setParity(configuracao.paridade), QStringLiteral("paridade"));
    aplicar(porta_.setStopBits(configuracao.bitsParada), QStringLiteral("bits de parada"));
    aplicar(porta_.setFlowControl(configuracao.controleFluxo), QStringLiteral("controle de fluxo"));
    // DTR and RTS are driven by hand only without hardware flow control.
    if (configuracao.controleFluxo != QSerialPort::HardwareControl) {
        aplicar(porta_.setDataTerminalReady(configuracao.dtr), QStringLiteral("DTR"));
        aplicar(porta_.setRequestToSend(configuracao.rts), QStringLiteral("RTS"));
    }
    porta_.clear();
    porta_.clearError();
    erro_.clear();
    emit estadoMudou(true);
    return true;
}

void LeitorSerial::fechar()
{
    if (!porta_.isOpen()) return;
    porta_.close();
    recebido_.clear();
    descartados_ = 0;
    emit estadoMudou(false);
}

// A device that vanished (unplugged, its driver gone) keeps signalling that it can be read
// and reads nothing: the port is closed, so the lamp tells and the event loop stops spinning.
// Closed from the event loop, not from inside the port's own notification.
void LeitorSerial::falhou(QSerialPort::SerialPortError erro)
{
    if (erro != QSerialPort::ResourceError && erro != QSerialPort::ReadError) return;
    erro_ = porta_.errorString();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (porta_.isOpen()) fechar();
            else emit estadoMudou(false);
        },
        Qt::QueuedConnection);
}

void LeitorSerial::lerDados()
{
    // Only the new bytes (and the tail of the old that may start a stop string) are searched.
    qsizetype busca = std::max<qsizetype>(0, recebido_.size() - (fimPacote.size() - 1));
    recebido_ += porta_.readAll();
    qsizetype inicio = 0;
    for (qsizetype fim; (fim = recebido_.indexOf(fimPacote, busca)) >= 0;) {
        // The first stop string after dropped input ends the dropped run, not a packet.
        if (descartados_ > 0) descartados_ = 0;
        else fila_ << QString::fromLatin1(recebido_.mid(inicio, fim - inicio));
        inicio = busca = fim + fimPacote.size();
    }
    recebido_.remove(0, inicio);
    if (recebido_.size() > maximoPacote) {
        // Keeps the bytes that may start the stop string.
        const qsizetype mantidos = fimPacote.size() - 1;
        descartados_ += recebido_.size() - mantidos;
        recebido_ = recebido_.right(mantidos);
        emit descartou(descartados_);
    }
    // Handed over from the event loop, not from inside readyRead: the port emits readyRead
    // again only once its handler has returned, so a receiver that waits in a message box
    // would otherwise hold back every packet that arrives meanwhile.
    if (!fila_.isEmpty()) QMetaObject::invokeMethod(this, &LeitorSerial::entregar, Qt::QueuedConnection);
}

void LeitorSerial::entregar()
{
    // A receiver that runs a nested event loop lets readyRead in again: the new packets wait
    // in the queue and this loop, still running below, hands them over once it returns.
    if (entregando_) return;
    entregando_ = true;
    const QPointer<LeitorSerial> vivo(this);
    while (!fila_.isEmpty()) {
        emit pacote(fila_.takeFirst());
        if (!vivo) return;
    }
    entregando_ = false;
}

}  // namespace orbex::ui
