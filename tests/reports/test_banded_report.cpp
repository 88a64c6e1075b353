// The banded report's own layout rules on the server: group levels nested in the report's
// group, a sub-report fed by a per-row query under each detail line, check boxes and
// number masks, and a detail line kept on the page of its sub-report's heading and first row.
#include "reportstest.h"

#include "framework/BandedReport.h"

#include <QRegularExpression>

namespace orbex::test {
namespace {

using framework::BandedReport;
using framework::kUnitsPerMm;
using framework::ReportItem;
using framework::ReportItemKind;

// The item takes the name of its field, which is how item("TEXTO") finds it later. It starts at
// the top of its band and is 16 units high, so a band needs a height of at least 16 to hold it.
ReportItem texto(const char* campo, double x, double largura)
{
    return {.name = QLatin1String(campo), .kind = ReportItemKind::DataText, .rect = QRectF(x, 0, largura, 16),
            .field = QLatin1String(campo)};
}

// No kind is given, so the item keeps the default kind and prints its fixed text. The rectangle is
// 150 wide whatever the text, and in the group headers it overlaps the value placed at x 60, so
// captions must stay short.
ReportItem rotulo(const char* nome, const QString& t, double x)
{
    return {.name = QLatin1String(nome), .rect = QRectF(x, 0, 150, 16), .text = t};
}

class BandedReportTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        pg->exec("CREATE TABLE orbex.teste_filho (codigo numeric, linha numeric, texto varchar2(40));"
                 "INSERT INTO orbex.teste_filho VALUES (1, 2, 'Filho 1.2'), (1, 1, 'Filho 1.1'), (3, 1, 'Filho 3.1')");
        // With ULTIMO = 5 the rows fall into A/X (1, 2), A/Y (3), B/X (4) and B/Y (5). Ordering by
        // g keeps the rows of a group together, and X comes back under B to show that the inner
        // level restarts with the outer one.
        linhas.setSql(QStringLiteral(
            "SELECT g CODIGO, 'Linha ' || g NOME, CASE WHEN g <= 3 THEN 'A' ELSE 'B' END CLASSE,"
            " CASE WHEN g IN (1, 2, 4) THEN 'X' ELSE 'Y' END SUBCLASSE, mod(g, 2) MARCADO, g * 1.5 VALOR"
            " FROM generate_series(1, :ULTIMO) g ORDER BY g"));
        // CODIGO is filled from the current detail line. ORDER BY LINHA is what puts 'Filho 1.1'
        // before 'Filho 1.2', as they were inserted the other way round.
        filhos.setSql(QStringLiteral("SELECT LINHA, TEXTO FROM ORBEX.TESTE_FILHO WHERE CODIGO = :CODIGO ORDER BY LINHA"));
    }
    // Both queries are closed before the base destroys the database object they ran on.
    void TearDown() override
    {
        linhas.close();
        filhos.close();
        ReportsTest::TearDown();
    }
    void abre(int ultimo)
    {
        // The parameter bounds generate_series, so it has to be set before the query opens.
        linhas.paramByName(QStringLiteral("ULTIMO")).setAsInteger(ultimo);
        linhas.open();
    }
    // Adds the sub-report of the child rows (heading "Filhos") under each line.
    void comFilhos(BandedReport& r)
    {
        framework::SubReport& sub = r.addSubReport(QStringLiteral("Filhos"));
        // The report only points at the fixture's query, which outlives the reports that are local
        // to each test.
        sub.dataSet = &filhos;
        // For each detail line the value of masterField in the main query goes into paramName of
        // the child query, which then yields that line's rows.
        sub.masterField = QStringLiteral("CODIGO");
        sub.paramName = QStringLiteral("CODIGO");
        sub.HeaderBand.height = 16;
        sub.HeaderBand.add(rotulo("lblFilhos", QStringLiteral("Filhos"), 40));
        sub.DetailBand.height = 16;
        sub.DetailBand.add(texto("TEXTO", 60, 200));
    }
    // The PDF text in drawing order, blanks collapsed; pages apart at form feeds.
    QString pdfDe(BandedReport& r)
    {
        // The counter gives each export its own file, so a second export in a test does not
        // overwrite the first.
        const QString path = pdfPath(QStringLiteral("r%1.pdf").arg(++pdfs_));
        EXPECT_TRUE(r.exportPdf(path));
        QProcess p;
        // Raw mode keeps the order in which the text was drawn, so a run of bands can be compared
        // as one string; the base's pdfText keeps the page layout instead.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        // Form feeds are not in the pattern, which lets the tests still split the text into pages.
        return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("[ \\n]+")),
                                                                    QStringLiteral(" "));
    }
    db::Query linhas, filhos;
    int pdfs_ = 0;
};

TEST_F(BandedReportTest, NestedGroupsSubReportsCheckBoxesAndMasks)
{
    abre(5);
    BandedReport r;
    r.setDataSet(&linhas);
    r.groupField = QStringLiteral("CLASSE");
    r.GroupHeaderBand.height = 16;
    r.GroupHeaderBand.add(rotulo("lblClasse", QStringLiteral("Classe"), 0));
    r.GroupHeaderBand.add(texto("CLASSE", 60, 40));
    framework::ReportGroup& sub = r.addGroup(QStringLiteral("SUBCLASSE"));
    sub.HeaderBand.height = 16;
    sub.HeaderBand.add(rotulo("lblSub", QStringLiteral("Sub"), 20));
    sub.HeaderBand.add(texto("SUBCLASSE", 60, 40));
    sub.FooterBand.height = 16;
    // The count covers the lines of the inner group: 2 for A/X, then 1 for each of the other
    // three.
    sub.FooterBand.add({.name = QStringLiteral("ppConta"), .kind = ReportItemKind::GroupCount,
                        .rect = QRectF(20, 0, 100, 16)});
    r.DetailBand.height = 16;
    r.DetailBand.add(texto("NOME", 0, 120));
    ReportItem marca = texto("MARCADO", 130, 16);
    marca.kind = ReportItemKind::CheckBox;
    r.DetailBand.add(marca);
    ReportItem valor = texto("VALOR", 160, 100);
    valor.displayFormat = QStringLiteral("0.00 %");
    r.DetailBand.add(valor);
    comFilhos(r);

    const QString t = pdfDe(r);
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Classe A Sub X Linha 1 ✓ 1,50 % Filhos Filho 1.1 Filho 1.2 Linha 2 3,00 % 2 "
                                             "Sub Y Linha 3 ✓ 4,50 % Filhos Filho 3.1 1 Classe B Sub X Linha 4 6,00 % 1 "
                                             "Sub Y Linha 5 ✓ 7,50 % 1")))
        << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Filhos")), 2) << "no heading for lines without child rows";
    EXPECT_EQ(r.subReportRows(*r.subReports.front(), 0), 2);
    EXPECT_EQ(r.subReportRows(*r.subReports.front(), 1), 0);
    // The lookup by name also reaches the bands of sub-reports and returns the very item the band
    // owns.
    EXPECT_EQ(r.item(QStringLiteral("TEXTO")), r.subReports.front()->DetailBand.items.front().get());
}

TEST_F(BandedReportTest, ALineGoesToTheNextPageWithItsSubReportsHeadingAndFirstRow)
{
    abre(10);
    BandedReport r;
    r.setDataSet(&linhas);
    // Ten lines fill the page exactly; every child row belongs to line 10, so its heading and
    // rows would start the next page without their line.
    pg->exec("UPDATE orbex.teste_filho SET codigo = 10, linha = linha * 10 + codigo");
    // The printable height comes in millimetres and is converted to report units, so the test does
    // not depend on a fixed paper size.
    const double corpo = r.pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm;
    // The 0.01 taken off each line leaves 0.1 unit over ten lines, so rounding cannot push the
    // tenth one out. The 16-unit heading has no room after it.
    r.DetailBand.height = corpo / 10 - 0.01;
    r.DetailBand.add(texto("NOME", 0, 120));
    comFilhos(r);
    const QStringList paginas = pdfDe(r).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(r.pageCount(), 2);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Linha 9"))) << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Linha 10"))) << paginas[0].toStdString();
    // The UPDATE computes linha from the old codigo, giving 11, 13 and 21, hence the order 1.1,
    // 3.1, 1.2.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Linha 10 Filhos Filho 1.1 Filho 3.1 Filho 1.2")))
        << paginas[1].toStdString();
}

TEST_F(BandedReportTest, AGroupHeaderGoesToTheNextPageWhenItsInnerHeaderAndFirstLineDoNotFit)
{
    abre(4);
    BandedReport r;
    r.setDataSet(&linhas);
    r.groupField = QStringLiteral("CLASSE");
    r.GroupHeaderBand.height = 16;
    r.GroupHeaderBand.add(rotulo("lblClasse", QStringLiteral("Classe"), 0));
    r.GroupHeaderBand.add(texto("CLASSE", 60, 40));
    framework::ReportGroup& sub = r.addGroup(QStringLiteral("SUBCLASSE"));
    sub.HeaderBand.height = 40;
    sub.HeaderBand.add(rotulo("lblSub", QStringLiteral("Sub"), 20));
    sub.HeaderBand.add(texto("SUBCLASSE", 60, 40));
    r.DetailBand.height = 16;
    r.DetailBand.add(texto("NOME", 0, 120));
    // Class A takes 144 units; 36 are left: class B's header (16) fits, its first sub-class
    // header (40) and line (16) do not.
    const double corpo = r.pageLayout().paintRect(QPageLayout::Millimeter).height() * kUnitsPerMm;
    // The tall page header leaves 180 units per page. Class A uses 16 + 40 + 2 * 16 + 40 + 16 =
    // 144, while class B needs 16 + 40 + 16 = 72 to start, more than the 36 left.
    r.PageHeaderBand.height = corpo - 180;
    const QStringList paginas = pdfDe(r).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(r.pageCount(), 2);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Sub Y Linha 3"))) << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Classe B"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Classe B Sub X Linha 4"))) << paginas[1].toStdString();
}

}  // namespace
}  // namespace orbex::test
