// Pictures of a listing page and of the preview window, drawn offscreen. They are written to
// the build folder; with ORBEX_UPDATE_DOCS=1 they replace the ones under docs/.
#include "reportstest.h"

#include "framework/ReportViewer.h"
#include "framework/TF_Listagem.h"
#include "framework/TF_Preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace orbex::test {
namespace {

QString imageFolder()
{
    if (qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1)
        return qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs");
    return qEnvironmentVariable("ORBEX_BINARY_DIR");
}

// Whether an image has dark pixels (text or rules) inside `area`.
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

TEST_F(ReportsTest, ListingPageAndPreviewPictures)
{
    enchimento(40);
    query.open();
    grid.setColumns({{"CODIGO", "Código", 70}, {"NOME", "Nome do item", 200}, {"VALOR", "Valor", 110},
                     {"EMISSAO", "Emissão", 140}, {"OBSERVACAO", "Observação", 150}});
    framework::TF_Listagem5 listagem;
    listagem.CriaRelatorio(&grid);
    listagem.QRLabel1->text = QStringLiteral("Listagem Itens de teste");
    ASSERT_EQ(listagem.prepare(), 1);

    const QImage page = listagem.pageImage(0, 1.5);
    const QString folder = imageFolder();
    ASSERT_TRUE(page.save(folder + QStringLiteral("/listing-page.png")));
    // Ink where the logo, the header and the footer are; none beyond the printable area.
    const double m = 10 * framework::kUnitsPerMm * 1.5;
    EXPECT_TRUE(hasInk(page, QRect(int(m), int(m), 160, 70)));
    EXPECT_TRUE(hasInk(page, QRect(int(m), page.height() - int(m) - 40, page.width() - 2 * int(m), 40)));
    EXPECT_FALSE(hasInk(page, QRect(0, 0, page.width(), int(m) - 2)));

    framework::TF_Preview preview;
    preview.resize(1000, 760);
    preview.Attach(&listagem);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QApplication::processEvents();
    ASSERT_EQ(preview.ppViewer1->currentPage(), 1);
    const QImage window = preview.grab().toImage();
    ASSERT_TRUE(window.save(folder + QStringLiteral("/preview.png")));
    EXPECT_EQ(window.size(), QSize(1000, 760));
}

}  // namespace
}  // namespace orbex::test
