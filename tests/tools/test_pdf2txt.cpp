// The pre-summary converter on PDFs written here with Qt's PDF writer.
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes each page's lines in a monospaced font, one text line under the other.
void writePdf(const QString& path, const QList<QStringList>& pages)
{
    QPdfWriter writer(path);
    // Page size and resolution are set before the painter begins, because the first page takes its
    // layout at that moment.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // If the named font is not installed, the hint steers Qt to another fixed-width one. With a
    // proportional font the runs of spaces would no longer line up as columns.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    painter.setFont(mono);
    // Measured through the painter, so the height is in the writer's 300 dpi units and matches the
    // coordinates used by drawText.
    const int lineHeight = painter.fontMetrics().height();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The painter already starts on a first page. A newPage() for it too would leave a blank
        // page and shift the page numbers the tests ask for.
        if (p > 0) writer.newPage();
        int y = 200;
        for (const QString& line : pages[p]) painter.drawText(150, y += lineHeight, line);
    }
}

struct Conversao {
    int exitCode;
    QString err;
};

Conversao convert(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PDF2TXT_PATH), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    // A crash becomes -1, which matches none of the exit codes the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

QStringList linesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty lines are dropped, so vertical spacing does not matter to the comparisons, while
    // spaces within a line are kept.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Both rows are 48 characters wide with the last column aligned right: five spaces before the 8
// letters of ABERDEEN, seven before the 6 of NELORE. A converter that squeezed spaces would fail
// the comparison.
const QString kDocumento1 = QStringLiteral("982000123456789  24    M   15/03/24     ABERDEEN");
const QString kDocumento2 = QStringLiteral("982000123456790  36    F   01/02/23       NELORE");

TEST(Pdf2Txt, KeepsTheColumnsOfEveryPageInTheRangeAsked)
{
    ASSERT_EQ(kDocumento1.size(), 48);
    ASSERT_EQ(kDocumento2.size(), 48);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sumario.pdf"), txt = dir.filePath("sumario.txt");
    writePdf(pdf, {{QStringLiteral("PRÉ-SUMÁRIO DE ABATE"), QStringLiteral("ANIMAIS ABATIDOS"), kDocumento1},
                   {QStringLiteral("ANIMAIS CONDENADOS"), kDocumento2},
                   {QStringLiteral("TERCEIRA PÁGINA")}});

    // The range 1 to 15 runs past the end of a three-page document, which is accepted and converts
    // all three pages.
    Conversao r = convert({pdf, txt, "S", "Animais", "1", "15"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList all = linesOf(txt);
    EXPECT_TRUE(all.contains(kDocumento1)) << all.join('|').toStdString();
    EXPECT_TRUE(all.contains(kDocumento2)) << all.join('|').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("PRÉ-SUMÁRIO DE ABATE")));
    EXPECT_TRUE(all.contains(QStringLiteral("TERCEIRA PÁGINA")));

    // Writes to the same text file again. The exact comparison shows that the old content was
    // replaced and that pages 1 and 3 were left out.
    r = convert({pdf, txt, "S", "Animais", "2", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(linesOf(txt), (QStringList{QStringLiteral("ANIMAIS CONDENADOS"), kDocumento2}));
}

TEST(Pdf2Txt, AFailureLeavesAnExistingTextFileAsItWas)
{
    QTemporaryDir dir;
    const QString notPdf = dir.filePath("quebrado.pdf"), txt = dir.filePath("quebrado.txt");
    for (const auto& [path, text] : {std::pair{notPdf, QByteArray("isto não é um PDF")},
                                     std::pair{txt, QByteArray("texto do usuário\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    struct Case {
        QStringList args;
        int exitCode;
    };
    // Exit code 2 stands for an input that is missing or is no PDF, 1 for bad arguments: no output
    // path, X in place of S, or a first page after the last. The last two also name the broken PDF
    // and still give 1, so the arguments are judged first.
    const Case cases[] = {
        {{notPdf, txt}, 2},
        {{dir.filePath("nao-existe.pdf"), txt}, 2},
        {{notPdf}, 1},
        {{notPdf, txt, "X", "Animais", "1", "15"}, 1},
        {{notPdf, txt, "S", "Animais", "3", "2"}, 1},
    };
    for (const Case& c : cases) {
        const Conversao r = convert(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // Checked after each case, so a run that truncated or removed the file is reported with
        // its own arguments.
        EXPECT_EQ(linesOf(txt), QStringList{QStringLiteral("texto do usuário")});
    }
}

}  // namespace
