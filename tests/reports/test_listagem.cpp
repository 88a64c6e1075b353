// Listings built from grids: portrait and landscape, columns left out, hidden columns,
// alignments by builder, the empty-dataset rule of each base, the logo and the print entry.
#include "reportstest.h"

#include "framework/ImprimeListagem.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QToolButton>

namespace orbex::test {
namespace {

using framework::GridKind;
using framework::TF_Listagem;
using framework::TF_Listagem5;

class ListagemTest : public ReportsTest {
protected:
    // The file stays in the fixture's temporary directory after the text is read, so a test can go
    // on to check its page size by the same name. A failed export is recorded but does not stop
    // the test.
    QString gravaPdf(framework::BandedReport& report, const QString& name)
    {
        const QString path = pdfPath(name);
        EXPECT_TRUE(report.exportPdf(path));
        return pdfText(path);
    }
};

TEST_F(ListagemTest, ColumnsThatFitPrintInPortrait)
{
    query.open();
    // A column is given as field, title and width, optionally followed by alignment and
    // visibility.
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome do item", 200}, {"VALOR", "Valor", 120}});
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);
    listagem.QRLabel1->text = QStringLiteral("Listagem de itens");

    EXPECT_EQ(listagem.orientation(), QPageLayout::Portrait);
    ASSERT_EQ(listagem.ColumnHeaderBand.items.size(), 3u);
    // Each column starts 10 units after the previous one, the first at 1, widths as shown.
    EXPECT_EQ(listagem.item("QRLabel_CODIGO")->rect.left(), 1);
    // 1 + 80 + 10 = 91 for the second column, and 91 + 200 + 10 = 301 for the third.
    EXPECT_EQ(listagem.item("QRLabel_NOME")->rect.left(), 91);
    EXPECT_EQ(listagem.item("QRLabel_NOME")->rect.width(), 200);
    EXPECT_EQ(listagem.item("QRDBText_VALOR")->rect.left(), 301);
    // In portrait this footer item keeps its place at 420; the landscape test expects it moved
    // from there.
    EXPECT_EQ(listagem.item("QRLabel5")->rect.left(), 420);

    const QString text = gravaPdf(listagem, "retrato.pdf");
    // A4 in points, upright; the landscape test expects the same two numbers swapped.
    EXPECT_EQ(pdfPageSize(pdfPath("retrato.pdf")), "595 x 842");
    // The amount is stored as 1234.5 and has to come out with a decimal comma and without a
    // trailing zero.
    for (const char* expected : {"Listagem de itens", "Código", "Nome do item", "Valor", "Boi gordo", "Novilha",
                                 "1234,5", "ORBEX - Sistemas Corporativos", "Emissão:", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ListagemTest, AColumnCrossingTheEdgeTurnsTheListingToLandscape)
{
    query.open();
    // The fourth column starts at 301 + 120 + 10 = 431 and ends at 731, which crosses the portrait
    // edge but still fits in landscape.
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome do item", 200}, {"VALOR", "Valor", 120},
                     {"OBSERVACAO", "Observação", 300}});
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&grid);

    EXPECT_EQ(listagem.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(listagem.ColumnHeaderBand.items.size(), 4u);
    // The footer's date and page number follow the new right edge.
    EXPECT_EQ(listagem.QRLabel5->rect.left(), 420 + 328);
    // Both items on the right move by the same 328 units, keeping their distance from each other,
    // while QRLabel4 stays at the left margin.
    EXPECT_EQ(listagem.QRSysData2->rect.left(), 668 + 328);
    EXPECT_EQ(listagem.QRLabel4->rect.left(), 0);

    const QString text = gravaPdf(listagem, "paisagem.pdf");
    EXPECT_EQ(pdfPageSize(pdfPath("paisagem.pdf")), "842 x 595");
    for (const char* expected : {"Observação", "Primeira nota", "Segunda nota", "Nome do item", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    ASSERT_EQ(listagem.pageCount(), 1);
    // The rendered page must follow the orientation too, not only the page size written to the
    // PDF.
    const QImage page = listagem.pageImage(0, 1);
    EXPECT_GT(page.width(), page.height());
}

TEST_F(ListagemTest, AColumnThatDoesNotFitEvenInLandscapeIsLeftOut)
{
    query.open();
    // After OBSERVACAO ends at 731, LARGO would run from 741 to 1141 and does not fit. EMISSAO,
    // only 200 wide, takes the same start and ends at 941, so one rejected column must not end the
    // search for others that fit.
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome do item", 200}, {"VALOR", "Valor", 120},
                     {"OBSERVACAO", "Observação", 300}, {"LARGO", "Coluna que não cabe", 400},
                     {"EMISSAO", "Emissão do item", 200}});
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);

    EXPECT_EQ(listagem.orientation(), QPageLayout::Landscape);
    // The title and the data text have to go together; one without the other would leave a heading
    // over nothing or values without a heading.
    EXPECT_EQ(listagem.item("QRLabel_LARGO"), nullptr);
    EXPECT_EQ(listagem.item("QRDBText_LARGO"), nullptr);
    // The next column takes the free place after the last one kept.
    ASSERT_NE(listagem.item("QRLabel_EMISSAO"), nullptr);
    // The right edge of OBSERVACAO is 431 + 300 = 731, so the expected start is 741, with no gap
    // left for the dropped column.
    EXPECT_EQ(listagem.item("QRLabel_EMISSAO")->rect.left(), listagem.item("QRLabel_OBSERVACAO")->rect.right() + 10);

    const QString text = gravaPdf(listagem, "sem-coluna.pdf");
    EXPECT_FALSE(text.contains(QStringLiteral("Coluna que não cabe")));
    // The stored values begin with "Coluna larga" and the title does not, so this checks the
    // detail rows apart from the heading.
    EXPECT_FALSE(text.contains(QStringLiteral("Coluna larga")));
    for (const char* expected : {"Observação", "Primeira nota", "Emissão do item", "01/03/2026", "Boi gordo"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ListagemTest, HiddenColumnsByBuilder)
{
    query.open();
    // The last two values are the default alignment and visible = false.
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome oculto", 200, {}, false}, {"VALOR", "Valor", 120}});
    // The grid kind is ignored because this builder takes only the grid; the parameter is there so
    // that both lambdas are called alike. The report is returned through the common base, so the
    // two classes fit in one table.
    const auto l2 = [&](GridKind) {
        auto r = std::make_unique<TF_Listagem>();
        r->CriaRelatorio(&grid);
        return std::unique_ptr<framework::RelatorioPadrao>(std::move(r));
    };
    const auto l5 = [&](GridKind kind) {
        auto r = std::make_unique<TF_Listagem5>();
        r->CriaRelatorio(&grid, kind);
        return std::unique_ptr<framework::RelatorioPadrao>(std::move(r));
    };
    // The table owns the reports, which keeps them alive after the loop for the export at the end.
    const struct {
        const char* builder;
        std::unique_ptr<framework::RelatorioPadrao> report;
        bool listsHidden;
    } cases[] = {{"TF_Listagem, data grid", l2(GridKind::DataGrid), false},
                 {"TF_Listagem5, data grid", l5(GridKind::DataGrid), true},
                 {"TF_Listagem5, table view", l5(GridKind::TableView), true},
                 {"TF_Listagem5, banded view", l5(GridKind::BandedTableView), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.report->item("QRLabel_NOME") != nullptr, c.listsHidden) << c.builder;
        EXPECT_EQ(c.report->item("QRDBText_NOME") != nullptr, c.listsHidden) << c.builder;
        // A visible column after the hidden one must be listed in every case, so hiding a column
        // drops that column alone.
        EXPECT_NE(c.report->item("QRLabel_VALOR"), nullptr) << c.builder;
    }
    // Index 2 is the table view, one of the two cases that list the hidden column; the text shows
    // it is really printed and not just created.
    const QString text = gravaPdf(*cases[2].report, "tabela.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Nome oculto")));
    EXPECT_TRUE(text.contains(QStringLiteral("Novilha")));
}

TEST_F(ListagemTest, AlignmentsByBuilderAndFieldType)
{
    query.open();
    // OBSERVACAO is the one column with an alignment of its own, which tells the builder that
    // follows the grid from the one that goes by field type.
    grid.setColumns({{"CODIGO", "Código", 60}, {"NOME", "Nome", 120}, {"EMISSAO", "Emissão", 120},
                     {"OBSERVACAO", "Obs", 120, Qt::AlignHCenter}});
    TF_Listagem l2;
    l2.CriaRelatorio(&grid);
    TF_Listagem5 dataGrid, tableView;
    // No kind is passed, and the expectations below are those of a data grid, so that is the
    // default.
    dataGrid.CriaRelatorio(&grid);
    tableView.CriaRelatorio(&grid, GridKind::TableView);

    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    // The report member is a reference, so the three reports have to outlive this table.
    const struct {
        const framework::BandedReport& report;
        const char* field;
        Qt::Alignment label, text;
    } cases[] = {
        // TF_Listagem: the title's alignment (the grid's header centres) and the column's.
        {l2, "CODIGO", C, R}, {l2, "NOME", C, L}, {l2, "OBSERVACAO", C, C},
        // TF_Listagem5, data grid: numbers right, the rest left.
        {dataGrid, "CODIGO", R, R}, {dataGrid, "NOME", L, L}, {dataGrid, "EMISSAO", L, L}, {dataGrid, "OBSERVACAO", L, L},
        // Table view: texts and date-times right too.
        {tableView, "CODIGO", R, R}, {tableView, "NOME", R, R}, {tableView, "EMISSAO", R, R},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // A missing item ends the test here, before the next lines would dereference a null
        // pointer.
        ASSERT_NE(c.report.item("QRLabel_" + field), nullptr) << c.field;
        EXPECT_EQ(c.report.item("QRLabel_" + field)->alignment, c.label) << c.field;
        EXPECT_EQ(c.report.item("QRDBText_" + field)->alignment, c.text) << c.field;
        EXPECT_TRUE(c.report.item("QRLabel_" + field)->bold);
    }
}

TEST_F(ListagemTest, EmptyDatasetPrintsOnlyWithTheFlavour5Base)
{
    // The false condition returns no rows but keeps the columns, so the builders still have fields
    // to lay out.
    query.setSql(QStringLiteral("SELECT CODIGO, NOME FROM ORBEX.TESTE_ITEM WHERE 1 = 0"));
    query.open();
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome do item", 200}});

    TF_Listagem l2;
    l2.CriaRelatorio(&grid);
    // No pages are prepared, and the export then returns false without leaving a file behind.
    EXPECT_EQ(l2.prepare(), 0);
    EXPECT_FALSE(l2.exportPdf(pdfPath("vazio2.pdf")));
    EXPECT_FALSE(QFile::exists(pdfPath("vazio2.pdf")));

    TF_Listagem5 l5;
    l5.CriaRelatorio(&grid);
    l5.QRLabel1->text = QStringLiteral("Listagem vazia");
    // The same grid gives one page here, holding the title, the column headings and the footer
    // without any detail line.
    EXPECT_EQ(l5.prepare(), 1);
    const QString text = gravaPdf(l5, "vazio5.pdf");
    for (const char* expected : {"Listagem vazia", "Código", "Nome do item", "Emissão:", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ListagemTest, FrameOfEachBase)
{
    // The product caption is the library's, whatever the host program is called.
    QCoreApplication::setApplicationName(QStringLiteral("programa_hospedeiro"));
    // The frames are built after the application name has changed, so a caption taken from that
    // name would show up in the checks below.
    framework::TF_Relatorio_Default r2;
    framework::TF_Relatorio_Default5 r5;
    EXPECT_EQ(r2.QRLabel4->text, "ORBEX - Sistemas Corporativos");
    // The caption of this base begins with a blank, which the comparison keeps.
    EXPECT_EQ(r5.QRLabel4->text, " ORBEX - Sistemas Corporativos");
    EXPECT_EQ(r2.QRLabel1->text, "Título do Relatório");
    EXPECT_EQ(r5.reportTitle, "Visualização");
    // These two flags hold the empty-dataset rule that the bases differ in.
    EXPECT_FALSE(r2.printIfEmpty);
    EXPECT_TRUE(r5.printIfEmpty);
    // Without a dataset there are no columns and no dataset.
    query.open();
    TF_Listagem semDados;
    // This grid has no data source. Although the fixture's query is open, the report must end up
    // without a dataset, since it takes one only from the grid it is given.
    ui::DBGrid vazio;
    semDados.CriaRelatorio(&vazio);
    EXPECT_EQ(semDados.dataSet(), nullptr);
    EXPECT_TRUE(semDados.ColumnHeaderBand.items.empty());
}

TEST_F(ListagemTest, LogoIsLoadedOnceAndAMissingOneIsLeftOut)
{
    query.open();
    grid.setColumns({{"CODIGO", "Código", 80}});
    TF_Listagem5 comLogo;
    comLogo.CriaRelatorio(&grid);
    // Building the columns does not touch the logo; it is loaded when the report is prepared.
    EXPECT_FALSE(comLogo.logotipoCarregado());
    comLogo.prepare();
    EXPECT_TRUE(comLogo.logotipoCarregado());
    EXPECT_EQ(comLogo.QRImage1->picture.size(), QSize(120, 60));
    // Loaded once in the report's life: a change of company later does not reload it.
    pg->exec("SELECT pkg_orbex.set_empresa(3)");
    // The second prepare runs under company 3, which has no logo, as semLogo shows below. The
    // picture keeping its 120 by 60 size proves that it was not fetched again.
    comLogo.prepare();
    EXPECT_EQ(comLogo.QRImage1->picture.size(), QSize(120, 60));

    TF_Listagem semLogo;
    semLogo.CriaRelatorio(&grid);
    EXPECT_EQ(semLogo.prepare(), 1);
    // The flag means that loading was attempted, not that a picture was found: it is true here
    // while the picture is null, and the page is still produced.
    EXPECT_TRUE(semLogo.logotipoCarregado());
    EXPECT_TRUE(semLogo.QRImage1->picture.isNull());

    TF_Listagem desligado;
    desligado.CriaRelatorio(&grid);
    desligado.QRImage1->enabled = false;
    // Going back to company 1, which has a logo, leaves the disabled image as the only reason for
    // the flag to stay false.
    pg->exec("SELECT pkg_orbex.set_empresa(1)");
    desligado.prepare();
    EXPECT_FALSE(desligado.logotipoCarregado());
}

// Each call blocks in a modal preview, so a timer set beforehand inspects it and closes it. The
// final call has no such timer: a preview opened there would hang the test.
TEST_F(ListagemTest, PrintEntryPicksTheGridAndShowsThePreview)
{
    query.open();
    grid.setColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome oculto", 200, {}, false}});
    // With flavour 2 the grid passed decides the class, a data grid giving TF_Listagem and a table
    // view TF_Listagem5. Both rows with flavour 5 give TF_Listagem5, and there the grid passed
    // decides whether hidden columns are listed.
    const struct {
        int flavour;
        bool asGrid, asTableView;
        const char* reportClass;
        bool hiddenListed;
    } cases[] = {{2, true, false, "orbex::framework::TF_Listagem", false},
                 {2, false, true, "orbex::framework::TF_Listagem5", true},
                 {5, true, false, "orbex::framework::TF_Listagem5", true},
                 {5, false, false, "orbex::framework::TF_Listagem5", false}};  // banded view
    for (const auto& c : cases) {
        QString shownClass, shownTitle;
        bool hiddenListed = false;
        // A value no report can have, so the check on one page fails if the timer never reached
        // the preview.
        int pages = -1;
        // The zero timer fires once the dialog runs its event loop. A failed ASSERT leaves only
        // this lambda, and the outer checks then see the initial values.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<framework::TF_Preview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            framework::BandedReport* report = preview->ppViewer1->report();
            shownClass = QString::fromLatin1(report->metaObject()->className());
            shownTitle = report->item("QRLabel1")->text;
            hiddenListed = report->item("QRLabel_NOME") != nullptr;
            // The pages are generated explicitly, so the count does not depend on whether the
            // viewer has painted yet.
            preview->ppViewer1->generate();
            pages = preview->ppViewer1->pageCount();
            // Closing the dialog comes last: it lets the blocked call return, and the report is
            // not used after it.
            preview->B_Sair->click();
        });
        // The banded grid is passed every time, yet it is used only when the other two are null,
        // as in the last case.
        framework::imprimeListagemDaLista(c.flavour, c.asGrid ? &grid : nullptr, c.asTableView ? &grid : nullptr,
                                          &grid, QStringLiteral("Listagem Itens"));
        EXPECT_EQ(shownClass, c.reportClass) << c.flavour;
        EXPECT_EQ(shownTitle, "Listagem Itens");
        EXPECT_EQ(hiddenListed, c.hiddenListed) << c.flavour << c.asGrid << c.asTableView;
        EXPECT_EQ(pages, 1);
    }
    // None of the three grids: nothing is shown.
    framework::imprimeListagemDaLista(5, nullptr, nullptr, nullptr, QStringLiteral("Nada"));
}

}  // namespace
}  // namespace orbex::test
