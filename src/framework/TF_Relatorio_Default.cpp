/*
 * Lays out the header and footer shared by the listings and opens their preview. The constructor
 * places the items for a portrait page and leaves the logo to the print events, so building a
 * report reads no picture. Turning to landscape later shifts items already placed.
 */
#include "TF_Relatorio_Default.h"

#include "TF_Preview.h"
#include "host/Rotinas.h"

namespace orbex::framework {

namespace {
// How far the footer's right-hand items move when the page turns to landscape.
constexpr double kDeslocamentoPaisagem = 328;
}  // namespace

// The pointers add() returns are kept because carregaLogotipo() and viraPaisagem() change those
// items later. The title ends at 120 + 598 = 718, as does the page number at 668 + 50.
RelatorioPadrao::RelatorioPadrao(QObject* owner, int flavour) : BandedReport(owner), flavour_(flavour)
{
    printIfEmpty = flavour == 5;
    if (flavour == 5) reportTitle = QStringLiteral("Visualização");

    PageHeaderBand.height = 62;
    QRImage1 = PageHeaderBand.add({.name = QStringLiteral("QRImage1"), .kind = ReportItemKind::Image,
                                   .rect = QRectF(0, 2, 110, 50)});
    QRLabel1 = PageHeaderBand.add({.name = QStringLiteral("QRLabel1"), .rect = QRectF(120, 14, 598, 28),
                                   .text = QStringLiteral("Título do Relatório"), .pointSize = 14});
    PageHeaderBand.add({.name = QStringLiteral("QRShape1"), .kind = ReportItemKind::Rule, .rect = QRectF(0, 56, 0, 2)});

    ColumnHeaderBand.height = 20;
    DetailBand.height = 16;

    PageFooterBand.height = 30;
    PageFooterBand.add({.name = QStringLiteral("QRShape2"), .kind = ReportItemKind::Rule, .rect = QRectF(0, 0, 0, 2)});
    QRLabel4 = PageFooterBand.add({.name = QStringLiteral("QRLabel4"), .rect = QRectF(0, 8, 360, 18),
                                   .text = flavour == 5 ? QLatin1Char(' ') + kLegendaProduto : kLegendaProduto});
    QRLabel5 = PageFooterBand.add({.name = QStringLiteral("QRLabel5"), .rect = QRectF(420, 8, 52, 18),
                                   .text = QStringLiteral("Emissão:")});
    QRSysData1 = PageFooterBand.add({.name = QStringLiteral("QRSysData1"), .kind = ReportItemKind::PrintDate,
                                     .rect = QRectF(474, 8, 120, 18)});
    QRLabel6 = PageFooterBand.add({.name = QStringLiteral("QRLabel6"), .rect = QRectF(620, 8, 48, 18),
                                   .text = QStringLiteral("Página:")});
    QRSysData2 = PageFooterBand.add({.name = QStringLiteral("QRSysData2"), .kind = ReportItemKind::PageNumber,
                                     .rect = QRectF(668, 8, 50, 18), .alignment = Qt::AlignRight});

    beforePrint = [this] { carregaLogotipo(); };
    if (flavour == 5) beforePageHeader = [this] { carregaLogotipo(); };
}

void RelatorioPadrao::carregaLogotipo()
{
    if (!QRImage1->enabled || logotipoCarregado_) return;
    // Set before the logo is fetched, so a missing logo is not looked up again at the next event.
    // A call while the image is disabled returns earlier and does not use up the single load.
    logotipoCarregado_ = true;
    if (auto logo = host::LogotipoEmpresa()) QRImage1->picture = *logo;
}

void RelatorioPadrao::viraPaisagem()
{
    // Without this test a second call would shift the footer twice.
    if (orientation() != QPageLayout::Portrait) return;
    setOrientation(QPageLayout::Landscape);
    // The page number's right edge goes from 718 to 718 + 328 = 1046; the caption QRLabel4 stays
    // at the left.
    for (ReportItem* i : {QRLabel5, QRSysData1, QRLabel6, QRSysData2}) i->rect.translate(kDeslocamentoPaisagem, 0);
}

void RelatorioPadrao::Preview(QWidget* owner)
{
    auto* preview = new TF_Preview(owner);
    preview->previewMaximized = previewMaximized;
    preview->zoomInicial = previewZoomToFit ? TF_Preview::PaginaInteira : TF_Preview::LarguraDaPagina;
    // The window is modal, so it is done with when this returns and can be deleted.
    preview->Execute(this);
    delete preview;
}

}  // namespace orbex::framework
