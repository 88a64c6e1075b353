/*
 * Lists the accounting inconsistencies in a read-only grid and prints them as a report. One query
 * feeds both: the grid through a data source, the report directly. The constructor builds the
 * widgets and the report layout, then chains its own steps after the base form's create and show
 * handlers. FormCreate fetches the company and period texts and opens the query; those texts reach
 * the report's header only when it is printed.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "host/Rotinas.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/BandedReport.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/LibraryLocale.h"

#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::host {
namespace {

using framework::ReportItem;
using framework::ReportItemKind;

// One entry yields both a heading and the detail item beneath it, which keeps the two aligned.
struct ReportColumn {
    // Holds UTF-8 because of the accents, so it is read with fromUtf8, unlike the plain field
    // name.
    const char* caption;
    const char* field;
    // The six widths add up to 710 and must stay within the printable width.
    double width;  // report units
};
// The printable width of A4 portrait with margins of 10 mm is about 718 units.
const ReportColumn kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 60}, {"Data", "DATA", 80},           {"Chave", "CHAVE", 70},
    {"Espécie", "ESPECIE", 70},        {"Documento", "DOCUMENTO", 100}, {"Descrição", "DESCRICAO_ERRO", 330},
};
// Taken off the right of each item, not added between columns: a column of 60 gives an item 58
// wide and the next one still starts at 60.
constexpr double kColumnGap = 2;

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(820, 420);

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The grid shows DESCRICAO, cut to 250 characters, while the report prints DESCRICAO_ERRO
    // whole. The order, by date and then by especie, holds for both.
    Q_Inconsistencia->setSql(QStringList{QStringLiteral("select i.*,"),
                                         QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                         QStringLiteral("  from orbex_fis.inconsistencia_contabilizacao i"),
                                         QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});
    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    ui::onClick(B_Imprime, [this] { B_ImprimeClick(); });

    cxGrid1 = new ui::DBGrid(body());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(DS_Inconsistencia);
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
                         {QStringLiteral("DATA"), QStringLiteral("Data"), 90},
                         {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 80},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 80},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360}});
    // Footer under the company column: the row count as "Total:,0".
    Footer_Total = new QLabel(body());
    Footer_Total->setObjectName(QStringLiteral("Footer_Total"));
    // Twelve rows read "Total:12"; with the query closed the label is blank, so no stale count
    // stays on view.
    auto updateTotal = [this] {
        Footer_Total->setText(Q_Inconsistencia->active()
                                  ? QStringLiteral("Total:") + ui::libraryLocale().toString(Q_Inconsistencia->recordCount())
                                  : QString());
    };
    // Footer_Total is the context of both connections, so they end when the label is destroyed and
    // the lambda cannot write to it afterwards.
    connect(DS_Inconsistencia, &db::DataSource::layoutChanged, Footer_Total, updateTotal);
    connect(DS_Inconsistencia, &db::DataSource::dataChanged, Footer_Total, updateTotal);
    bodyLayout()->addWidget(cxGrid1);
    bodyLayout()->addWidget(Footer_Total);
    // Needs Q_Inconsistencia to exist already, since the report takes it as its data set.
    criaRelatorio();

    // The base handler is copied before being replaced and is called first; assigning a new one
    // without it would drop the base form's own set-up.
    auto baseCreate = onCreate;
    onCreate = [this, baseCreate] {
        baseCreate();
        FormCreate();
    };
    auto baseShow = onShow;
    onShow = [this, baseShow] {
        baseShow();
        FormShow();
    };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// Runs through onCreate, after the constructor has built the query, grid and report. It asks the
// server for the date, not the local clock, and the period starts and ends on that same day.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    sPeriodoContabil = DataServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                       DataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Opening here fills the grid before the form is shown; TF_Erro closes and reopens the query
    // to decide whether to show it at all.
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {}

// Lays out the bands once, at construction. Positions are in report units, and the header and
// footer items are placed by hand within a width of 718, while the columns come from kColumns.
void TF_ProcessarContabilizacaoInconsistencia::criaRelatorio()
{
    Relatorio = new framework::BandedReport(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Relatorio->setDataSet(Q_Inconsistencia);
    Relatorio->reportTitle = QStringLiteral("Relação Inconsistências Contabilização");
    // Called back by the report, so the header texts are taken from the form at printing time.
    Relatorio->beforePrint = [this] { RelatorioBeforePrint(); };

    auto& header = Relatorio->PageHeaderBand;
    header.height = 76;
    header.add({.name = QStringLiteral("QRLabelTitulo"), .rect = QRectF(0, 0, 718, 24),
                .text = QStringLiteral("Relação Inconsistências Contabilização"), .alignment = Qt::AlignHCenter,
                .pointSize = 12, .bold = true});
    header.add({.name = QStringLiteral("QRLabel1"), .rect = QRectF(0, 30, 60, 18), .text = QStringLiteral("Empresa:")});
    // Added without text and kept in a member, because the company name is known only once
    // FormCreate has run; QRLabelPeriodo works the same way.
    QRLabelEmpresa = header.add({.name = QStringLiteral("QRLabelEmpresa"), .rect = QRectF(62, 30, 656, 18)});
    header.add({.name = QStringLiteral("QRLabel2"), .rect = QRectF(0, 50, 60, 18), .text = QStringLiteral("Período:")});
    QRLabelPeriodo = header.add({.name = QStringLiteral("QRLabelPeriodo"), .rect = QRectF(62, 50, 656, 18)});

    auto& headings = Relatorio->ColumnHeaderBand;
    auto& detail = Relatorio->DetailBand;
    headings.height = 20;
    detail.height = 16;
    headings.add({.name = QStringLiteral("QRShapeTitulos"), .kind = ReportItemKind::Rule, .rect = QRectF(0, 18, 0, 2)});
    // Left edge of the current column: 0, 60, 140, 210, 280 and 380 for the six entries, ending at
    // 710.
    double x = 0;
    for (const ReportColumn& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        headings.add({.name = QStringLiteral("QRLabel_") + field, .rect = QRectF(x, 0, c.width - kColumnGap, 18),
                      .text = QString::fromUtf8(c.caption), .bold = true});
        // The description is printed whole: its line grows to fit it.
        detail.add({.name = QStringLiteral("QRDBText_") + field, .kind = ReportItemKind::DataText,
                    .rect = QRectF(x, 1, c.width - kColumnGap, 14), .field = field,
                    .wordWrap = field == QLatin1String("DESCRICAO_ERRO"),
                    .autoStretch = field == QLatin1String("DESCRICAO_ERRO")});
        // Advances by the full width, gap included, so changing one width moves every later column
        // along with its heading.
        x += c.width;
    }

    auto& footer = Relatorio->PageFooterBand;
    footer.height = 30;
    footer.add({.name = QStringLiteral("QRShapeRodape"), .kind = ReportItemKind::Rule, .rect = QRectF(0, 0, 0, 2)});
    footer.add({.name = QStringLiteral("QRLabelProduto"), .rect = QRectF(0, 8, 300, 18),
                .text = framework::kLegendaProduto});
    footer.add({.name = QStringLiteral("QRLabel3"), .rect = QRectF(400, 8, 52, 18), .text = QStringLiteral("Emissão:")});
    footer.add({.name = QStringLiteral("QRSysData1"), .kind = ReportItemKind::PrintDate, .rect = QRectF(454, 8, 130, 18)});
    footer.add({.name = QStringLiteral("QRLabel4"), .rect = QRectF(620, 8, 40, 18), .text = QStringLiteral("Pag.:")});
    footer.add({.name = QStringLiteral("QRSysData2"), .kind = ReportItemKind::PageNumber,
                .rect = QRectF(660, 8, 58, 18), .alignment = Qt::AlignRight});
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);  // the default printer, no preview
    // Prepared anew for each print, before the pages are sent to the printer.
    Relatorio->prepare();
    Relatorio->print(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Replaces the empty header texts left by criaRelatorio with the values gathered in
    // FormCreate.
    QRLabelEmpresa->text = sEmpresaContabil;
    QRLabelPeriodo->text = sPeriodoContabil;
}

}  // namespace orbex::host
