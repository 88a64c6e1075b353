/*
 * Shows the rows of orbex_fis.inconsistencia_contabilizacao in a read-only grid with a row count
 * below it, and prints them as an A4 report. The constructor builds the query, data source, grid
 * and button, and chains FormCreate and FormShow behind the base form's own handlers. FormCreate
 * loads the header texts and opens the query; this has to come before printing, because the report
 * walks that same open query instead of running its own. Grid and report therefore share one
 * cursor, which renderRelatorio puts back when it is done.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "Rotinas.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::host {
namespace {

struct ReportColumn {
    const char* caption;
    const char* field;
    double width;  // share of the printable width
};
// The shares add up to 1.00 (0.09 + 0.12 + 0.10 + 0.10 + 0.14 + 0.45), so a new column has to take
// its width from the others. renderRelatorio measures row height with index 5, so the description
// must keep that place.
const ReportColumn kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 0.09}, {"Data", "DATA", 0.12},         {"Chave", "CHAVE", 0.10},
    {"Espécie", "ESPECIE", 0.10},        {"Documento", "DOCUMENTO", 0.14}, {"Descrição", "DESCRICAO_ERRO", 0.45},
};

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
    // i.* brings the full DESCRICAO_ERRO for the report, while the grid shows DESCRICAO, cut to
    // 250 characters: of a text of 400 characters the grid gets the first 250 and the report gets
    // all 400.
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
    auto updateTotal = [this] {
        Footer_Total->setText(Q_Inconsistencia->active()
                                  ? QStringLiteral("Total:") + QLocale().toString(Q_Inconsistencia->recordCount())
                                  : QString());
    };
    // Footer_Total is the context object, so both connections end with the label and the lambda
    // cannot run on a destroyed one. They exist before FormCreate opens the query, so the first
    // load can already update the count.
    connect(DS_Inconsistencia, &db::DataSource::layoutChanged, Footer_Total, updateTotal);
    connect(DS_Inconsistencia, &db::DataSource::dataChanged, Footer_Total, updateTotal);
    bodyLayout()->addWidget(cxGrid1);
    bodyLayout()->addWidget(Footer_Total);

    // The base handler is copied before onCreate is replaced; calling onCreate from inside the new
    // lambda would make it call itself without end. The base step runs first, then this form's.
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

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    sPeriodoContabil = DataServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                       DataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Nothing else in this class opens or refreshes the query, so printing uses the rows loaded
    // here.
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);  // the default printer, no preview
    printer.setPageSize(QPageSize(QPageSize::A4));
    renderRelatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Copied at the start of every rendering, so a change to the form's texts shows in the next
    // print.
    headerEmpresa_ = sEmpresaContabil;
    headerPeriodo_ = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::renderRelatorio(QPagedPaintDevice& device)
{
    RelatorioBeforePrint();
    // Size and margins are set before the painter starts, because the width and height read below
    // depend on them. A4 less 10 mm on each side leaves 190 x 277 mm.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter p(&device);
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const double dpi = device.logicalDpiY();
    // Device units per millimetre: at 1200 dpi, 1200 / 25.4 is about 47.2. All positions below are
    // multiples of it, so the layout is the same at any resolution.
    const double mm = dpi / 25.4;
    QFont normal(QStringLiteral("DejaVu Sans"), 8);
    QFont bold = normal;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(12);
    const QString emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    int pageNumber = 0;
    double y = 0;

    auto footerHeight = 8 * mm;
    // Draws the header and the footer of a page together and leaves y where the first row goes, 26
    // mm down (9 + 5 + 6 + 5 + 1). The first call finds pageNumber at 0 and asks for no new page,
    // as the painter already stands on one. It must end with the normal font set, because the row
    // heights are measured with the painter's current font.
    auto startPage = [&] {
        if (pageNumber++ > 0) device.newPage();
        y = 0;
        p.setFont(title);
        p.drawText(QRectF(0, y, page.width(), 8 * mm), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("Relação Inconsistências Contabilização"));
        y += 9 * mm;
        p.setFont(normal);
        p.drawText(QRectF(0, y, page.width(), 5 * mm), Qt::AlignLeft, QStringLiteral("Empresa: ") + headerEmpresa_);
        y += 5 * mm;
        p.drawText(QRectF(0, y, page.width(), 5 * mm), Qt::AlignLeft, QStringLiteral("Período: ") + headerPeriodo_);
        y += 6 * mm;
        p.setFont(bold);
        double x = 0;
        for (const ReportColumn& c : kColumns) {
            p.drawText(QRectF(x, y, c.width * page.width(), 5 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(c.caption));
            x += c.width * page.width();
        }
        y += 5 * mm;
        p.drawLine(QPointF(0, y), QPointF(page.width(), y));
        y += 1 * mm;
        p.setFont(normal);
        // Footer of this page.
        const double fy = page.height() - footerHeight;
        p.drawLine(QPointF(0, fy), QPointF(page.width(), fy));
        p.drawText(QRectF(0, fy + 1 * mm, page.width() / 3, 5 * mm), Qt::AlignLeft,
                   QCoreApplication::applicationName());
        p.drawText(QRectF(page.width() / 3, fy + 1 * mm, page.width() / 3, 5 * mm), Qt::AlignHCenter,
                   QStringLiteral("Emissão: ") + emissao);
        p.drawText(QRectF(2 * page.width() / 3, fy + 1 * mm, page.width() / 3, 5 * mm), Qt::AlignRight,
                   QStringLiteral("Pag.: ") + QString::number(pageNumber));
    };

    // Called before the loop, so an empty query still prints one page with header and footer.
    startPage();
    // The report moves the cursor the grid is attached to: the position is saved and the controls
    // are detached, so the grid does not follow every step.
    const qint64 current = Q_Inconsistencia->bookmark();
    Q_Inconsistencia->disableControls();
    for (Q_Inconsistencia->first(); !Q_Inconsistencia->eof(); Q_Inconsistencia->next()) {
        // The description line grows to fit its text.
        const double descWidth = kColumns[5].width * page.width();
        // The height of 1e6 is only a bound that no text reaches; the wrapped text decides the
        // height returned.
        const QRectF need = p.boundingRect(QRectF(0, 0, descWidth, 1e6), Qt::TextWordWrap,
                                           Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString());
        const double h = std::max(need.height(), 4.5 * mm);
        // A row that does not fit moves whole to the next page. With 277 mm of height, rows may
        // reach 268 mm; at the minimum height of 4.5 mm plus the 0.5 mm gap, 48 rows fit on a
        // page.
        if (y + h > page.height() - footerHeight - 1 * mm) startPage();
        double x = 0;
        for (const ReportColumn& c : kColumns) {
            const db::Field& f = Q_Inconsistencia->fieldByName(QString::fromLatin1(c.field));
            p.drawText(QRectF(x, y, c.width * page.width() - 1 * mm, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       f.displayText());
            x += c.width * page.width();
        }
        y += h + 0.5 * mm;
    }
    // The position is restored while the controls are still detached, so the grid comes back on
    // the row the user had selected.
    if (Q_Inconsistencia->bookmarkValid(current)) Q_Inconsistencia->gotoBookmark(current);
    Q_Inconsistencia->enableControls();
}

}  // namespace orbex::host
