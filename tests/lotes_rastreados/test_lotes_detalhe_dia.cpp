// The D.I.A. detail: the ear-tag reader on a socat pseudo-terminal pair (a read number is
// saved and a new document started, a known one warned about), and typing without a reader.
#include "ptypair.h"
#include "telalotes.h"

#include "lotes_rastreados/TF_LotesRastreadosD7DetalheDia.h"
#include "ui/DBDateEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBSpinEdit.h"
#include "ui/LeitorSerial.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

using DetalheDia = lotes_rastreados::TF_LotesRastreadosD7DetalheDia;

bool temFoco(QWidget* w)
{
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == w || w->isAncestorOf(foco));
}

class DetalheDiaTest : public TelaLotes {
protected:
    // The reader's settings file lives in a configuration folder of this test's own, so
    // tests running side by side in other processes never read each other's port.
    void SetUp() override
    {
        TelaLotes::SetUp();
        configuracaoAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configuracao.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (configuracaoAnterior.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", configuracaoAnterior);
        TelaLotes::TearDown();
    }
    QTemporaryDir configuracao;
    QByteArray configuracaoAnterior;
    static void portaDoLeitor(const QString& porta)
    {
        QSettings s(ui::arquivoConfiguracaoLeitor(), QSettings::IniFormat);
        ui::ConfiguracaoPorta c;
        c.porta = porta;
        c.gravar(s);
    }
    // Opens the D.I.A. detail from GTA 501's D.I.A. page, in insert mode or altering document
    // `alterado`, and runs `passos` there.
    void noDetalhe(const std::function<void(DetalheDia&)>& passos, double alterado = 0)
    {
        auto& l = abreLista();
        vaiPara(501);
        bool rodou = false;
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            e.PageControlGTA->setCurrentWidget(e.TabSheet2);
            naJanela<DetalheDia>([&](DetalheDia& d) {
                rodou = true;
                d.activateWindow();
                (void)QTest::qWaitForWindowActive(&d);
                passos(d);
                if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            });
            if (alterado) {
                ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", alterado));
                e.B_AlteraDIA->click();
            } else {
                e.B_Adiciona->click();
            }
        });
        ASSERT_TRUE(rodou) << "the D.I.A. detail did not open";
    }
    int comNumero(const char* numero)
    {
        return valor(std::string("select count(*) from orbex_pec.dia where numero_dia = '") + numero + "'").toInt();
    }
    // Waits (with the event loop running) until `feito` or about five seconds.
    static void espera(const std::function<bool()>& feito)
    {
        for (int i = 0; i < 250 && !feito(); ++i) QTest::qWait(20);
    }
};

// A tag read while the completed document is being saved waits for the next document.
TEST_F(DetalheDiaTest, ATagReadWhileADocumentIsCompletedGoesToTheNextOne)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    portaDoLeitor(pty.leitor);
    noDetalhe([&](DetalheDia& d) {
        QTest::keyClicks(d.DBEdit3, "123456789012345");
        QTest::keyClick(d.DBEdit3, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_TRUE(temFoco(d.dbLkpRaca));
        // The tag reaches the port while the event loop is busy, just before Enter completes.
        pty.escrever("9820001234567893\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(comNumero("0123456789012345"), 1);
        espera([&] { return comNumero("9820001234567893") == 1; });
        EXPECT_EQ(comNumero("9820001234567893"), 1);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.MainTable->fieldByName("NUMERO_DIA").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A reader whose device vanishes is closed and the lamp says so; one that never ends its
// packets has the excess dropped up to its next stop string, and the lamp says that too.
TEST_F(DetalheDiaTest, AVanishedReaderIsClosedAndInputWithoutStopStringIsDropped)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    portaDoLeitor(pty.leitor);
    noDetalhe([&](DetalheDia& d) {
        pty.escrever(QByteArray(8192, 'X'));
        espera([&] { return d.ComLed1->toolTip().contains("descartados"); });
        EXPECT_TRUE(d.ComLed1->toolTip().startsWith("Leitor Ativado\nO leitor enviou "))
            << d.ComLed1->toolTip().toStdString();
        EXPECT_TRUE(d.ComPort->aberta());
        pty.escrever("XXXX\r\n9820001234567894\r\n");
        espera([&] { return comNumero("9820001234567894") == 1; });
        EXPECT_EQ(comNumero("9820001234567894"), 1);
        caixas.verify();  // nothing of the dropped input reached the document

        pty.desliga();
        espera([&] { return !d.ComPort->aberta(); });
        EXPECT_FALSE(d.ComPort->aberta());
        EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Desativado");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}



TEST_F(DetalheDiaTest, ReaderPacketSavesTheDocumentAndAKnownOneIsWarnedAbout)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    portaDoLeitor(pty.leitor);
    noDetalhe([&](DetalheDia& d) {
        EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Ativado");
        EXPECT_EQ(d.ComPort->configuracao.velocidade, 9600);
        EXPECT_EQ(d.ComPort->configuracao.bitsDados, QSerialPort::Data7);
        pty.escrever("9820001234567890\r\n");
        for (int i = 0; i < 250 && comNumero("9820001234567890") == 0; ++i) QTest::qWait(20);
        EXPECT_EQ(comNumero("9820001234567890"), 1);
        // A new document was started.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.MainTable->fieldByName("NUMERO_DIA").isNull());
        // The same tag again: the warning, nothing saved, the number emptied.
        caixas.expectMessage(MessageKind::Warning, "Já existe este Documento de Identificação Animal !");
        pty.escrever("9820001234567890\r\n");
        for (int i = 0; i < 250 && caixas.messages().empty(); ++i) QTest::qWait(20);
        caixas.verify();
        EXPECT_EQ(comNumero("9820001234567890"), 1);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.MainTable->fieldByName("NUMERO_DIA").isNull());
        d.MainTable->cancel();
        d.close();
        EXPECT_FALSE(d.ComPort->aberta());
        EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Desativado");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(DetalheDiaTest, WithoutAReaderTypingStillWorksAndA15CharacterNumberIsPadded)
{
    portaDoLeitor(QStringLiteral("/dev/nao-existe"));
    noDetalhe([&](DetalheDia& d) {
        EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Desativado");
        EXPECT_TRUE(d.DBEdit3->hasFocus());
        QTest::keyClicks(d.DBEdit3, "123456789012345");
        // Enter in an empty sex proposes "Macho" and moves on.
        QTest::keyClick(d.DBEdit3, Qt::Key_Return);
        EXPECT_EQ(d.MainTable->fieldByName("SEXO").asString(), "M");
        // F4 goes to the birth date; left empty, the age is 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        ASSERT_TRUE(temFoco(d.dbDataNascimento)) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(d.MainTable->fieldByName("IDADE_MESES").asFloat(), 0);
        ASSERT_TRUE(temFoco(d.dbLkpRaca));
        // Enter in the breed completes the document.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(comNumero("0123456789012345"), 1);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.DBEdit3->hasFocus());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select sexo || '/' || idade_meses from orbex_pec.dia where numero_dia = '0123456789012345'"),
              "M/0");
}

}  // namespace

namespace {

TEST_F(DetalheDiaTest, FunctionKeysMoveToTheirFields)
{
    portaDoLeitor(QStringLiteral("/dev/nao-existe"));
    noDetalhe([&](DetalheDia& d) {
        struct Caso {
            Qt::Key tecla;
            QWidget* destino;
        };
        // From the last field back to the first, each key from wherever the previous one went.
        const std::vector<Caso> casos = {{Qt::Key_F6, d.dbIdadeMeses}, {Qt::Key_F4, d.dbDataNascimento},
                                         {Qt::Key_F5, d.dbLkpRaca},    {Qt::Key_F2, d.DBEdit3},
                                         {Qt::Key_F4, d.dbDataNascimento}, {Qt::Key_F2, d.DBEdit3}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.destino->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), c.tecla);
            EXPECT_TRUE(temFoco(c.destino));
        }
        // F3 proposes "Macho" and moves past the sex choice.
        EXPECT_TRUE(d.MainTable->fieldByName("SEXO").isNull());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        EXPECT_EQ(d.MainTable->fieldByName("SEXO").asString(), "M");
        EXPECT_FALSE(temFoco(d.dbRgSexo));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

// A scripted box that, while it is "open", lets `enquantoAberta` run (in a nested event loop).
class CaixaDemorada : public DialogScript {
public:
    std::function<void()> enquantoAberta;
    Answer message(const ui::MessageRequest& request) override
    {
        if (enquantoAberta) std::exchange(enquantoAberta, {})();
        return DialogScript::message(request);
    }
};

TEST_F(DetalheDiaTest, PacketsArrivingWhileTheDuplicateWarningIsOpenAreHandledAfterwardsInOrder)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    portaDoLeitor(pty.leitor);
    noDetalhe([&](DetalheDia& d) {
        pty.escrever("9820001234567890\r\n");
        for (int i = 0; i < 250 && comNumero("9820001234567890") == 0; ++i) QTest::qWait(20);
        ASSERT_EQ(comNumero("9820001234567890"), 1);
        CaixaDemorada caixa;
        caixa.expectMessage(MessageKind::Warning, "Já existe este Documento de Identificação Animal !");
        caixa.enquantoAberta = [&] {
            pty.escrever("9820001234567891\r\n9820001234567892\r\n");
            QTest::qWait(400);
            // Nothing was handled while the box was open.
            EXPECT_EQ(comNumero("9820001234567891"), 0);
        };
        pty.escrever("9820001234567890\r\n");
        for (int i = 0; i < 250 && comNumero("9820001234567892") == 0; ++i) QTest::qWait(20);
        caixa.verify();
        EXPECT_EQ(comNumero("9820001234567891"), 1);
        EXPECT_EQ(comNumero("9820001234567892"), 1);
        EXPECT_EQ(valor("select string_agg(right(numero_dia, 1), '' order by id_dia) from orbex_pec.dia where "
                        "numero_dia like '982000123456789_'"),
                  "012");
        d.MainTable->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

// Moving through the breeds with the keys in the closed list only changes the breed; Enter, or
// closing the open list on a breed, completes the document.
TEST_F(DetalheDiaTest, BreedKeysOnlyChangeTheBreedAndEnterOrTheListCompletesTheDocument)
{
    portaDoLeitor(QStringLiteral("/dev/nao-existe"));
    noDetalhe([&](DetalheDia& d) {
        ASSERT_GE(d.dbLkpRaca->count(), 2);
        QTest::keyClicks(d.DBEdit3, "0760000000000077");
        d.dbLkpRaca->setFocus();
        QTest::keyClick(d.dbLkpRaca, Qt::Key_Down);
        QTest::keyClick(d.dbLkpRaca, Qt::Key_Down);
        QTest::keyClick(d.dbLkpRaca, Qt::Key_Up);
        EXPECT_EQ(comNumero("0760000000000077"), 0) << "the arrows saved the document";
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_DIA").asString(), "0760000000000077");
        const db::Value escolhida = d.dbLkpRaca->keyValue();
        EXPECT_EQ(d.MainTable->fieldByName("ID_RACA").value(), escolhida) << "the breed follows the keys";
        QTest::keyClick(d.dbLkpRaca, Qt::Key_Return);
        EXPECT_EQ(comNumero("0760000000000077"), 1);
        EXPECT_EQ(valor("select id_raca from orbex_pec.dia where numero_dia = '0760000000000077'"),
                  escolhida.toString());

        // The open list: a breed chosen there completes the next document.
        ASSERT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        QTest::keyClicks(d.DBEdit3, "0760000000000078");
        d.dbLkpRaca->setFocus();
        static_cast<QComboBox*>(d.dbLkpRaca)->showPopup();
        QTest::keyClick(d.dbLkpRaca->view(), Qt::Key_Down);
        QTest::keyClick(d.dbLkpRaca->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(comNumero("0760000000000078"), 1);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A tag passing the reader while a stored document is being corrected never replaces that
// document's number; the user is told why, and the correction goes on.
TEST_F(DetalheDiaTest, ATagReadWhileAStoredDocumentIsCorrectedChangesNothing)
{
    ParPty pty;
    ASSERT_TRUE(pty.pronto()) << "socat did not make the pseudo-terminal pair";
    portaDoLeitor(pty.leitor);
    pg->exec("update orbex_pec.parametros set permite_alterar_dia = 1 where codigo_empresa = 1");
    noDetalhe(
        [&](DetalheDia& d) {
        ASSERT_EQ(d.MainTable->fieldByName("NUMERO_DIA").asString(), "0760000000000004");
        EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Ativado");
        caixas.expectMessage(MessageKind::Warning,
                             "Leitura do brinco 9820009999999999 ignorada: o leitor só cadastra um D.I.A. novo e não "
                             "altera o número de um D.I.A. existente. Para cadastrar este animal, grave ou cancele a "
                             "alteração e use Novo.");
        pty.escrever("9820009999999999\r\n");
        for (int i = 0; i < 250 && caixas.messages().empty(); ++i) QTest::qWait(20);
        caixas.verify();
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_DIA").asString(), "0760000000000004");
        d.MainTable->fieldByName("SEXO").setAsString("F");
        // A birth date that agrees with the age, so the save asks nothing about it.
        d.MainTable->fieldByName("DATA_NASCIMENTO").setAsDateTime(QDateTime(QDate::currentDate().addMonths(-27), QTime()));
        d.MainTable->fieldByName("IDADE_MESES").setAsFloat(27);
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        },
        804);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select numero_dia || '/' || sexo from orbex_pec.dia where id_dia = 804"), "0760000000000004/F");
    EXPECT_EQ(comNumero("9820009999999999"), 0);
}

// Another session stored the same animal's number in another form (without its leading zero)
// after the detail was opened: completing the document reports the duplicate, compared in the
// canonical 16-character form, and stores nothing.
TEST_F(DetalheDiaTest, ADocumentAnotherSessionStoredIsReportedAndNotStoredTwice)
{
    portaDoLeitor(QStringLiteral("/dev/nao-existe"));
    noDetalhe([&](DetalheDia& d) {
        pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) values (899, '760000000000555', 501, 'M')");
        QTest::keyClicks(d.DBEdit3, "0760000000000555");
        d.dbLkpRaca->setFocus();
        caixas.expectMessage(MessageKind::Warning, "Já existe este Documento de Identificação Animal !");
        QTest::keyClick(d.dbLkpRaca, Qt::Key_Return);
        caixas.verify();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_TRUE(d.isVisible());
        d.MainTable->cancel();
    });
    EXPECT_EQ(valor("select count(*) from orbex_pec.dia where lpad(numero_dia, 16, '0') = '0760000000000555'"), "1");
}
