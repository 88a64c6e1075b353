/*
 * Lays out a banded report over a query handed in by the caller. Small helpers make the items and
 * one function fills the bands from page header to page footer, with positions given in
 * millimetres. Nothing is fetched here: the list opens the query before the preview runs. Fields
 * are bound by name, so a column renamed in the query's SQL must be renamed here too.
 */
#include "RelatorioDias.h"

namespace orbex::lotes_rastreados {
namespace {

using framework::kUnitsPerMm;
using framework::mm;
using framework::ReportItem;
using framework::ReportItemKind;


ReportItem rotulo(const char* nome, const QString& texto, QRectF r, bool negrito = false, double tamanho = 9,
                  Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return framework::labelItem(nome, texto, r, negrito, tamanho, alinhamento);
}

// Starts as a label with empty text and becomes a DataText item bound to `campo`, so what prints
// comes from the query. Size and alignment stay at rotulo's defaults.
ReportItem dado(const char* nome, const char* campo, QRectF r, bool negrito = false)
{
    ReportItem i = rotulo(nome, {}, r, negrito);
    i.kind = ReportItemKind::DataText;
    i.field = QLatin1String(campo);
    return i;
}

// Takes the item by value and hands back the changed copy, so a label can become a rule, image or
// counter inside a single add().
ReportItem tipo(ReportItem i, ReportItemKind k)
{
    i.kind = k;
    return i;
}

}  // namespace

std::unique_ptr<framework::BandedReport> CriaRelatorioDias(db::Query* dados, QObject* dono)
{
    auto r = std::make_unique<framework::BandedReport>(dono);
    r->setObjectName(QStringLiteral("ppReport1"));
    r->reportTitle = QStringLiteral("Relação de DIA's");
    r->setDataSet(dados);
    r->printIfEmpty = true;
    r->groupField = QStringLiteral("ID_GTA");
    r->groupStartsNewPage = true;

    r->PageHeaderBand.height = 22 * kUnitsPerMm;
    // criaRelatorio looks this item up by the name ppImage1 to set the picture before printing.
    // Renamed here alone, it is no longer found and the header has no logo.
    r->PageHeaderBand.add(tipo(rotulo("ppImage1", {}, mm(0, 1, 40, 18)), ReportItemKind::Image));
    r->PageHeaderBand.add(rotulo("ppTitulo", QStringLiteral("Relação de DIA's"), mm(60, 4, 130, 10), true, 16,
                                 Qt::AlignRight));
    r->PageHeaderBand.add(tipo(rotulo("ppLinhaCabecalho", {}, mm(0, 20, 190, 1)), ReportItemKind::Rule));

    r->GroupHeaderBand.height = 30 * kUnitsPerMm;
    r->GroupHeaderBand.add(rotulo("lblNumeroGta", QStringLiteral("Número GTA:"), mm(0, 1, 35, 5), true));
    r->GroupHeaderBand.add(dado("dbNumeroGta", "NUMERO_GTA", mm(36, 1, 50, 5)));
    r->GroupHeaderBand.add(rotulo("lblOrdemCompra", QStringLiteral("Ordem Compra:"), mm(100, 1, 35, 5), true));
    r->GroupHeaderBand.add(dado("dbOrdemCompra", "ID_ORDEM_COMPRA_GADO", mm(136, 1, 50, 5)));
    r->GroupHeaderBand.add(rotulo("lblPecuarista", QStringLiteral("Pecuarista:"), mm(0, 7, 35, 5), true));
    r->GroupHeaderBand.add(dado("dbPecuarista", "PECUARISTA", mm(36, 7, 150, 5)));
    r->GroupHeaderBand.add(rotulo("lblPropriedade", QStringLiteral("Propriedade Rural:"), mm(0, 13, 35, 5), true));
    r->GroupHeaderBand.add(dado("dbPropriedade", "PROPRIEDADE", mm(36, 13, 150, 5)));
    r->GroupHeaderBand.add(tipo(rotulo("ppLinhaGrupo1", {}, mm(0, 19, 190, 1)), ReportItemKind::Rule));
    // These captions head the detail columns, so their left edge and width must match the
    // DetailBand items: 0/45, 47/20, 69/35 and 106/84, the last ending at 190 like the rules.
    r->GroupHeaderBand.add(rotulo("lblNumeroDia", QStringLiteral("Número DIA"), mm(0, 21, 45, 5), true));
    r->GroupHeaderBand.add(rotulo("lblSexo", QStringLiteral("Sexo"), mm(47, 21, 20, 5), true));
    r->GroupHeaderBand.add(rotulo("lblIdade", QStringLiteral("Idade"), mm(69, 21, 35, 5), true));
    r->GroupHeaderBand.add(
        rotulo("lblMotivo", QStringLiteral("Motivo de Desclassificação"), mm(106, 21, 84, 5), true));
    r->GroupHeaderBand.add(tipo(rotulo("ppLinhaGrupo2", {}, mm(0, 27, 190, 1)), ReportItemKind::Rule));

    r->DetailBand.height = 9 * kUnitsPerMm;
    r->DetailBand.add(dado("dbNumeroDia", "NUMERO_DIA", mm(0, 0.5, 45, 4.5)));
    r->DetailBand.add(dado("dbSexo", "SEXO", mm(47, 0.5, 20, 4.5)));
    r->DetailBand.add(dado("dbIdade", "IDADE", mm(69, 0.5, 35, 4.5)));
    // The reason may need more than one line: it wraps in a box that starts at 0.5 and is 8.5
    // high, which ends exactly at the band's 9 mm.
    ReportItem motivo = dado("dbMotivo", "MOTIVO_DESCLASSIFICACAO", mm(106, 0.5, 84, 8.5));
    motivo.wordWrap = true;
    r->DetailBand.add(motivo);

    r->GroupFooterBand.height = 9 * kUnitsPerMm;
    r->GroupFooterBand.add(tipo(rotulo("ppLinhaRodapeGrupo", {}, mm(0, 0.5, 190, 1)), ReportItemKind::Rule));
    r->GroupFooterBand.add(rotulo("lblTotalDias", QStringLiteral("Total de DIAs:"), mm(0, 2, 35, 5), true));
    r->GroupFooterBand.add(tipo(rotulo("ppTotalDias", {}, mm(36, 2, 30, 5), true), ReportItemKind::GroupCount));

    r->PageFooterBand.height = 8 * kUnitsPerMm;
    r->PageFooterBand.add(tipo(rotulo("ppLinhaRodape", {}, mm(0, 0.5, 190, 1)), ReportItemKind::Rule));
    r->PageFooterBand.add(rotulo("lblSistema", QStringLiteral("VELTRANO Software"), mm(0, 2, 40, 5), false, 7));
    r->PageFooterBand.add(dado("dbUsuario", "USUARIO", mm(42, 2, 35, 5)));
    r->PageFooterBand.add(rotulo("lblEmissao", QStringLiteral("Emissão"), mm(80, 2, 16, 5), false, 7));
    r->PageFooterBand.add(tipo(rotulo("ppDataEmissao", {}, mm(96, 2, 40, 5), false, 7), ReportItemKind::PrintDate));
    // Number, slash and page count read as one text: the number is right-aligned and ends at 175,
    // the slash stands at 176 and the count starts at 179.
    r->PageFooterBand.add(
        tipo(rotulo("ppPagina", {}, mm(150, 2, 25, 5), false, 7, Qt::AlignRight), ReportItemKind::PageNumber));
    r->PageFooterBand.add(rotulo("lblDe", QStringLiteral("/"), mm(176, 2, 3, 5), false, 7));
    r->PageFooterBand.add(tipo(rotulo("ppPaginas", {}, mm(179, 2, 11, 5), false, 7), ReportItemKind::PageCount));
    return r;
}

}  // namespace orbex::lotes_rastreados
