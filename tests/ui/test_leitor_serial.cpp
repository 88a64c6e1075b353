// The ear-tag reader on a real pseudo-terminal pair made by socat: one end is the reader's
// port, the test writes the tags into the other.
#include "ptypair.h"
#include "ui/DialogoPortaLeitor.h"
#include "ui/LeitorSerial.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace orbex::ui;
using orbex::test::ParPty;

namespace {

// Waits until `pacotes` holds n packets (or a few seconds have passed).
void esperar(const QStringList& pacotes, qsizetype n)
{
    for (int i = 0; i < 250 && pacotes.size() < n; ++i) QTest::qWait(20);
}

TEST(LeitorSerial, OpensWithTheReaderSettingsAndCutsPacketsAtCrLf)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    LeitorSerial leitor;
    QSignalSpy estados(&leitor, &LeitorSerial::estadoMudou);
    leitor.configuracao.porta = pty.leitor;
    ASSERT_TRUE(leitor.abrir()) << leitor.erro().toStdString();
    EXPECT_EQ(estados.size(), 1);
    EXPECT_TRUE(estados.at(0).at(0).toBool());
    // The line runs at the reader's speed; a pseudo-terminal has no 7-bit mode and no modem
    // lines, which the reader notes and reads on.
    termios linha{};
    const int fd = ::open(pty.leitor.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(tcgetattr(fd, &linha), 0);
    ::close(fd);
    EXPECT_EQ(cfgetispeed(&linha), speed_t(B9600));
    EXPECT_EQ(linha.c_cflag & (PARENB | CSTOPB), tcflag_t(0)) << "no parity, one stop bit";
    EXPECT_TRUE(leitor.avisos().join(' ').contains("bits de dados")) << leitor.avisos().join('|').toStdString();

    QStringList pacotes;
    QObject::connect(&leitor, &LeitorSerial::pacote, [&](const QString& p) { pacotes << p; });
    // A tag that arrives in pieces, then two tags in one write.
    pty.escrever("98200012");
    QTest::qWait(50);
    pty.escrever("34567890\r\n");
    pty.escrever("9820001234567891\r\n  9820001234567892 \r\nresto");
    esperar(pacotes, 3);
    EXPECT_EQ(pacotes, (QStringList{"9820001234567890", "9820001234567891", "  9820001234567892 "}));

    leitor.fechar();
    EXPECT_FALSE(leitor.aberta());
    ASSERT_EQ(estados.size(), 2);
    EXPECT_FALSE(estados.at(1).at(0).toBool());
    // What was left after the last stop string does not start the next opening's first packet.
    ASSERT_TRUE(leitor.abrir());
    pty.escrever("9820001234567893\r\n");
    esperar(pacotes, 4);
    EXPECT_EQ(pacotes.value(3), "9820001234567893");
}

TEST(LeitorSerial, PacketsArrivingWhileOneIsHandledWaitTheirTurnInOrder)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto());
    LeitorSerial leitor;
    leitor.configuracao.porta = pty.leitor;
    ASSERT_TRUE(leitor.abrir()) << leitor.erro().toStdString();

    // The first packet's receiver sits in a nested event loop, as a message box would, while
    // two more packets arrive.
    QStringList pacotes;
    int dentro = 0, maximo = 0;
    QObject::connect(&leitor, &LeitorSerial::pacote, [&](const QString& p) {
        maximo = std::max(maximo, ++dentro);
        pacotes << p;
        if (pacotes.size() == 1) {
            pty.escrever("B\r\n");
            pty.escrever("C\r\n");
            QEventLoop caixa;
            QTimer::singleShot(300, &caixa, &QEventLoop::quit);
            caixa.exec();
            EXPECT_EQ(pacotes.size(), 1) << "a packet was handed over while the first was still open";
        }
        --dentro;
    });
    pty.escrever("A\r\n");
    esperar(pacotes, 3);
    EXPECT_EQ(pacotes, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(maximo, 1);
}

TEST(LeitorSerial, AMissingPortIsReportedAndLeavesTheReaderClosed)
{
    LeitorSerial leitor;
    QSignalSpy estados(&leitor, &LeitorSerial::estadoMudou);
    leitor.configuracao.porta = QStringLiteral("/dev/nao-existe-leitor");
    EXPECT_FALSE(leitor.abrir());
    EXPECT_FALSE(leitor.aberta());
    EXPECT_FALSE(leitor.erro().isEmpty());
    EXPECT_EQ(estados.size(), 0);
}

TEST(ConfiguracaoPorta, DefaultsMapComNamesAndSurviveTheSettingsFile)
{
    const ConfiguracaoPorta padrao;
    EXPECT_EQ(padrao.velocidade, 9600);
    EXPECT_EQ(padrao.bitsDados, QSerialPort::Data7);
    EXPECT_EQ(padrao.paridade, QSerialPort::NoParity);
    EXPECT_EQ(padrao.bitsParada, QSerialPort::OneStop);
    EXPECT_EQ(padrao.controleFluxo, QSerialPort::NoFlowControl);
    EXPECT_FALSE(padrao.dtr);
    EXPECT_FALSE(padrao.rts);

    struct Caso {
        QString porta, dispositivo;
    };
    ConfiguracaoPorta c;
    c.dispositivoCom1 = QStringLiteral("/dev/ttyUSB0");
    for (const Caso& caso : {Caso{"COM1", "/dev/ttyUSB0"}, Caso{"com3", "/dev/ttyS2"},
                             Caso{" /dev/ttyACM0 ", "/dev/ttyACM0"}}) {
        c.porta = caso.porta;
        EXPECT_EQ(c.dispositivo(), caso.dispositivo) << caso.porta.toStdString();
    }

    QTemporaryDir dir;
    c.porta = QStringLiteral("/dev/ttyUSB1");
    c.velocidade = 19200;
    c.paridade = QSerialPort::EvenParity;
    c.dtr = true;
    {
        QSettings s(dir.filePath("leitor.ini"), QSettings::IniFormat);
        c.gravar(s);
    }
    QSettings s(dir.filePath("leitor.ini"), QSettings::IniFormat);
    EXPECT_EQ(ConfiguracaoPorta::ler(s), c);
}

TEST(ConfiguracaoPorta, TheSetupDialogShowsAndReturnsTheChoices)
{
    ConfiguracaoPorta c;
    c.porta = QStringLiteral("/dev/ttyUSB0");
    DialogoPortaLeitor dialogo(c);
    EXPECT_EQ(dialogo.configuracao(), c);
    dialogo.findChild<QComboBox*>("cbPorta")->setCurrentText(QStringLiteral("/dev/ttyS1"));
    auto* paridade = dialogo.findChild<QComboBox*>("cbParidade");
    paridade->setCurrentIndex(paridade->findText(QStringLiteral("Ímpar")));
    auto* velocidade = dialogo.findChild<QComboBox*>("cbVelocidade");
    velocidade->setCurrentIndex(velocidade->findText(QStringLiteral("4800")));
    const ConfiguracaoPorta escolhida = dialogo.configuracao();
    EXPECT_EQ(escolhida.porta, "/dev/ttyS1");
    EXPECT_EQ(escolhida.paridade, QSerialPort::OddParity);
    EXPECT_EQ(escolhida.velocidade, 4800);
    EXPECT_EQ(escolhida.bitsDados, QSerialPort::Data7);
}

}  // namespace
