/*
 * Turns a PDF into text lines by running the external program pdf2txt, then hands its output file
 * to leArquivoSumario. The converter runs as a separate process with a time and a memory limit, so
 * a bad PDF cannot hang or exhaust the application. Each failure ends in a db::Error worded for
 * the user.
 */
#include "ConversorSumarioPdf.h"

#include "ImportacaoSumarioDia.h"

#include "db/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace orbex::lotes_rastreados {

namespace {

// Layout "S" keeps the columns; the word is the converter's calling convention. Every page is
// read: a pre-summary longer than the pages asked for would lose documents without a word.
const QStringList kOpcoes = {QStringLiteral("S"), QStringLiteral("Animais"), QStringLiteral("1"),
                             QStringLiteral("100000")};

// The converter's exit codes that the user is told in words.
constexpr int kCriptografado = 4;
constexpr int kSemMemoria = 5;

// Only the file name is shown, without its folder; the cause follows on a second line.
QString falhaLeitura(const QString& pdf, const QString& erro)
{
    return QStringLiteral("Falha na leitura do Arquivo (") + QFileInfo(pdf).fileName() + QStringLiteral(")\r\n") + erro;
}

}  // namespace

ConversorSumarioPdf::ConversorSumarioPdf(QString pasta)
    : pasta_(pasta.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(pasta))
{
}

QString ConversorSumarioPdf::caminho() const { return QDir(pasta_).filePath(QStringLiteral("pdf2txt")); }

bool ConversorSumarioPdf::existe() const
{
    const QFileInfo f(caminho());
    return f.isFile() && f.isExecutable();
}

QStringList ConversorSumarioPdf::converte(const QString& pdf) const
{
    // The folder and the text in it are deleted when this function ends, by return or by error, so
    // the text has to be read before then.
    QTemporaryDir pastaTemporaria;
    if (!pastaTemporaria.isValid())
        throw db::Error(falhaLeitura(pdf, QStringLiteral("Não foi possível criar uma pasta temporária: ") +
                                              pastaTemporaria.errorString()));
    const QString texto = pastaTemporaria.filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral(".txt"));
    QProcess processo;
    processo.setProgram(caminho());
    processo.setArguments(QStringList{pdf, texto} + kOpcoes);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    const rlim_t memoria = rlim_t(limiteMemoriaBytes);
    // Runs in the child before the converter starts, so the application's own memory is not
    // limited. The value is captured by copy.
    processo.setChildProcessModifier([memoria] {
        const rlimit limite{memoria, memoria};
        setrlimit(RLIMIT_AS, &limite);
    });
    processo.start(QIODevice::ReadOnly);
    if (!processo.waitForStarted())
        throw db::Error(falhaLeitura(pdf, processo.errorString()));
    if (!processo.waitForFinished(limiteMs)) {
        // Waiting again after the kill lets the process end before its QProcess and the temporary
        // folder are destroyed.
        processo.kill();
        processo.waitForFinished();
        throw db::Error(falhaLeitura(pdf, QStringLiteral("O conversor não terminou em %1 s.").arg(limiteMs / 1000.0)));
    }
    const QString mib = QString::number(limiteMemoriaBytes / (1024 * 1024));
    // An exit code means something only after a normal exit, so the status is tested with it. The
    // two known codes come before the general test for non-zero, which would otherwise swallow
    // them.
    if (processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == kCriptografado)
        throw db::Error(falhaLeitura(pdf, QStringLiteral("O PDF está criptografado (protegido por senha) e não pode ser lido.")));
    if (processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == kSemMemoria)
        throw db::Error(falhaLeitura(pdf, QStringLiteral("O conversor excedeu o limite de memória de %1 MiB.").arg(mib)));
    if (processo.exitStatus() != QProcess::NormalExit)
        throw db::Error(falhaLeitura(pdf, QStringLiteral("O conversor terminou de forma anormal (limite de memória de %1 MiB).").arg(mib)));
    if (processo.exitCode() != 0) {
        // The converter's last words say why; the PDF library's notes come before them.
        const QString erro = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed().split(u'\n').constLast();
        throw db::Error(falhaLeitura(
            pdf, erro.isEmpty() ? QStringLiteral("O conversor terminou com o código %1.").arg(processo.exitCode()) : erro));
    }
    // The text file lives in a temporary folder: the user is shown its name only.
    const QString nome = QFileInfo(texto).fileName();
    // QFileInfo gives size 0 for a missing file, so this covers both no file and an empty one
    // after exit code 0.
    if (QFileInfo(texto).size() <= 0)
        throw db::Error(caminho() + QStringLiteral("\r\n") + pdf + QStringLiteral("\r\n") + nome + QStringLiteral("\r\n") +
                        QStringLiteral("OPERAÇÃO CANCELADA! Falha na geração do Arquivo (") + nome +
                        QStringLiteral(") ou Arquivo inexistente."));
    return leArquivoSumario(texto);
}

}  // namespace orbex::lotes_rastreados
