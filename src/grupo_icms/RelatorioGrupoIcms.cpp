/*
 * Lays out and previews the printed check list of one ICMS group. The constructor describes the
 * bands once: page header, a heading per group code, a heading per destination, the item line, a
 * sub-report with the item's aggregated taxes, and the page footer. Small helper functions build
 * the printed items from a name, a column and a rectangle in millimetres. Abre then has to be
 * called to load the group's rows and the user's name before the report goes to the preview; the
 * logo is fetched when printing starts.
 */
#include "RelatorioGrupoIcms.h"

#include "GrupoIcmsSql.h"
#include "db/Query.h"
#include "framework/TF_Preview.h"
#include "host/Rotinas.h"

#include <memory>

namespace orbex::grupo_icms {
namespace {

using framework::kUnitsPerMm;
using framework::mm;
using framework::ReportItem;
using framework::ReportItemKind;

const QString kPercentual = QStringLiteral("0.00 %");


ReportItem rotulo(const char* nome, const QString& texto, QRectF r, bool negrito = false, double tamanho = 8,
                  Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return framework::labelItem(nome, texto, r, negrito, tamanho, alinhamento);
}

// Starts from an empty label and turns it into a data text, so font and size come from one place.
// The other column helpers build on this one.
ReportItem dado(const char* nome, const char* campo, QRectF r, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    ReportItem i = rotulo(nome, {}, r, false, 8, alinhamento);
    i.kind = ReportItemKind::DataText;
    i.field = QLatin1String(campo);
    return i;
}

ReportItem percentual(const char* nome, const char* campo, QRectF r)
{
    ReportItem i = dado(nome, campo, r, Qt::AlignRight);
    i.displayFormat = kPercentual;
    return i;
}

ReportItem marca(const char* nome, const char* campo, QRectF r)
{
    ReportItem i = dado(nome, campo, r);
    i.kind = ReportItemKind::CheckBox;
    return i;
}

// Wraps the text and lets the item grow with it, for columns whose length is not known beforehand.
ReportItem memo(const char* nome, const char* campo, QRectF r)
{
    ReportItem i = dado(nome, campo, r);
    i.wordWrap = true;
    i.autoStretch = true;
    return i;
}

// Takes the item by value and returns it changed, so an item can be built and given its kind
// within a single expression.
ReportItem tipo(ReportItem i, ReportItemKind k)
{
    i.kind = k;
    return i;
}

// A rule across the 190 mm that the layout uses from edge to edge.
ReportItem linha(const char* nome, double y) { return tipo(rotulo(nome, {}, mm(0, y, 190, 0.5)), ReportItemKind::Rule); }

}  // namespace

// Positions are millimetres from the left edge and from the top of the band. The column headings
// sit in the group heading and the values in the detail band, so a column's left edge and width
// must be changed in both: the rate, for example, is at 68 with width 15 in each.
RelatorioGrupoIcms::RelatorioGrupoIcms(QObject* owner) : BandedReport(owner)
{
    setObjectName(QStringLiteral("ppReport1"));
    reportTitle = QStringLiteral("Grupo ICMS");
    // A group without items still gives a printed report instead of nothing.
    printIfEmpty = true;
    previewZoomToFit = false;  // a check list is read at page width

    Q_Relatorio = new db::Query(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setSql(SQL_Relatorio);
    Q_R_ImpostosAgregados = new db::Query(this);
    Q_R_ImpostosAgregados->setObjectName(QStringLiteral("Q_R_ImpostosAgregados"));
    Q_R_ImpostosAgregados->setSql(SQL_R_ImpostosAgregados);
    setDataSet(Q_Relatorio);

    // Band heights are stored in report units, hence the factor, while mm() takes plain
    // millimetres.
    PageHeaderBand.height = 22 * kUnitsPerMm;
    // The pointer is kept because the picture is still empty here; carregaLogotipo sets it later.
    ppImage1 = PageHeaderBand.add(tipo(rotulo("ppImage1", {}, mm(0, 1, 40, 18)), ReportItemKind::Image));
    PageHeaderBand.add(rotulo("ppTitulo", QStringLiteral("Grupo ICMS"), mm(60, 4, 130, 10), true, 16, Qt::AlignRight));
    PageHeaderBand.add(linha("ppLinhaCabecalho", 20));

    // One group per group code, its heading over the column headings.
    groupField = QStringLiteral("CODIGO_GRUPO_ICMS");
    GroupHeaderBand.height = 15 * kUnitsPerMm;
    GroupHeaderBand.add(rotulo("lblGrupo", QStringLiteral("Grupo ICMS:"), mm(0, 1, 22, 5), true, 9));
    GroupHeaderBand.add(dado("dbCodigoGrupo", "CODIGO_GRUPO_ICMS", mm(23, 1, 15, 5)));
    GroupHeaderBand.add(dado("dbDescricaoGrupo", "DESC_GRUPO_ICMS", mm(39, 1, 151, 5)));
    GroupHeaderBand.add(rotulo("lblCategoria", QStringLiteral("Categoria"), mm(0, 8, 42, 5), true));
    GroupHeaderBand.add(rotulo("lblCfop", QStringLiteral("CFOP"), mm(43, 8, 10, 5), true));
    GroupHeaderBand.add(rotulo("lblSituacao", QStringLiteral("S.Tribut."), mm(54, 8, 14, 5), true));
    GroupHeaderBand.add(rotulo("lblAliquota", QStringLiteral("Alíquota"), mm(68, 8, 15, 5), true, 8, Qt::AlignRight));
    GroupHeaderBand.add(rotulo("lblReducao", QStringLiteral("Redução"), mm(84, 8, 15, 5), true, 8, Qt::AlignRight));
    GroupHeaderBand.add(rotulo("lblComissao", QStringLiteral("Comissão"), mm(100, 8, 15, 5), true, 7, Qt::AlignHCenter));
    GroupHeaderBand.add(rotulo("lblReceber", QStringLiteral("A Receber"), mm(116, 8, 16, 5), true, 7, Qt::AlignHCenter));
    GroupHeaderBand.add(rotulo("lblEstoque", QStringLiteral("Estoque"), mm(133, 8, 13, 5), true, 7, Qt::AlignHCenter));
    GroupHeaderBand.add(rotulo("lblObservacao", QStringLiteral("Observação"), mm(147, 8, 43, 5), true));
    GroupHeaderBand.add(linha("ppLinhaGrupo", 14));

    // A second grouping level, added after the one by group code, with its own heading line.
    framework::ReportGroup& destino = addGroup(QStringLiteral("DESTINO"));
    destino.HeaderBand.height = 6 * kUnitsPerMm;
    destino.HeaderBand.add(rotulo("lblDestino", QStringLiteral("Destino:"), mm(0, 0.5, 15, 5), true));
    destino.HeaderBand.add(dado("dbDestino", "DESTINO", mm(16, 0.5, 30, 5)));

    // A long category or observation makes the item's line taller.
    DetailBand.height = 5 * kUnitsPerMm;
    DetailBand.add(memo("dbCategoria", "DESC_CATEGORIA", mm(0, 0.5, 42, 4.5)));
    DetailBand.add(dado("dbCfop", "CODIGO_NATUREZA_OPERACAO", mm(43, 0.5, 10, 4.5)));
    DetailBand.add(dado("dbSituacao", "CODIGO_SITUACAO_TRIBUTARIA", mm(54, 0.5, 14, 4.5)));
    DetailBand.add(percentual("dbAliquota", "ALIQUOTA", mm(68, 0.5, 15, 4.5)));
    DetailBand.add(percentual("dbReducao", "REDUCAO", mm(84, 0.5, 15, 4.5)));
    DetailBand.add(marca("ppDBCheckBox1", "GERA_COMISSAO", mm(100, 0.5, 15, 4.5)));
    DetailBand.add(marca("ppDBCheckBox2", "GERA_CONTAS_RECEBER", mm(116, 0.5, 16, 4.5)));
    DetailBand.add(marca("ppDBCheckBox3", "GERA_SAIDA_ESTOQUE", mm(133, 0.5, 13, 4.5)));
    DetailBand.add(memo("ppDBMemo1", "OBSERVACAO", mm(147, 0.5, 43, 4.5)));
    // Texts start at the top of the line, level with the first line of a grown memo.
    for (const auto& i : DetailBand.items)
        if (i->kind == ReportItemKind::DataText) i->wordWrap = true;

    // The item's aggregated taxes, printed only when it has some.
    framework::SubReport& impostos = addSubReport(QStringLiteral("ppSubReport1"));
    ppSubImpostosAgregados = &impostos;
    // The sub-report's query is tied to the item line: the value of masterField in the current row
    // goes into the parameter paramName. The column must therefore be selected by SQL_Relatorio,
    // and the parameter must exist in SQL_R_ImpostosAgregados.
    impostos.dataSet = Q_R_ImpostosAgregados;
    impostos.masterField = QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS");
    impostos.paramName = QStringLiteral("sequencial_item_grupo_icms");
    impostos.HeaderBand.height = 10 * kUnitsPerMm;
    impostos.HeaderBand.add(
        rotulo("lblImpostosAgregados", QStringLiteral("Impostos Agregados"), mm(46, 0.5, 60, 4.5), true));
    impostos.HeaderBand.add(rotulo("lblOrdem", QStringLiteral("Ordem"), mm(50, 5, 15, 4.5), true));
    impostos.HeaderBand.add(rotulo("lblTipoImposto", QStringLiteral("Tipo Imposto"), mm(66, 5, 22, 4.5), true));
    impostos.HeaderBand.add(rotulo("lblNome", QStringLiteral("Nome"), mm(89, 5, 70, 4.5), true));
    impostos.HeaderBand.add(
        rotulo("lblAliquotaImposto", QStringLiteral("Aliquota"), mm(160, 5, 25, 4.5), true, 8, Qt::AlignRight));
    // These columns repeat the left edges and widths of the sub-report's headings above, starting
    // at 50 to stand indented under the item.
    impostos.DetailBand.height = 4.5 * kUnitsPerMm;
    impostos.DetailBand.add(dado("dbOrdem", "ORDEM", mm(50, 0, 15, 4.5)));
    impostos.DetailBand.add(dado("dbTipoImposto", "CODIGO_TIPO_IMPOSTO", mm(66, 0, 22, 4.5)));
    impostos.DetailBand.add(dado("dbNomeImposto", "DESCRICAO_TIPO_IMPOSTO", mm(89, 0, 70, 4.5)));
    impostos.DetailBand.add(percentual("dbAliquotaImposto", "ALIQUOTA", mm(160, 0, 25, 4.5)));

    PageFooterBand.height = 8 * kUnitsPerMm;
    PageFooterBand.add(linha("ppLinhaRodape", 0.5));
    PageFooterBand.add(rotulo("lblSistema", QStringLiteral("Orbex - Sistemas Corporativos"), mm(0, 2, 50, 5), false, 7));
    // Kept as a member so that Abre can add the user's name; until then the prefix stands alone.
    ppUsuario = PageFooterBand.add(rotulo("ppUsuario", QStringLiteral("Usuário: "), mm(52, 2, 55, 5), false, 7));
    PageFooterBand.add(tipo(rotulo("ppDataEmissao", {}, mm(108, 2, 40, 5), false, 7), ReportItemKind::PrintDate));
    PageFooterBand.add(rotulo("lblPagina", QStringLiteral("Página:"), mm(160, 2, 14, 5), false, 7));
    PageFooterBand.add(
        tipo(rotulo("ppPagina", {}, mm(174, 2, 16, 5), false, 7, Qt::AlignRight), ReportItemKind::PageNumber));

    // Postponed to the start of printing, so building the report does not fetch the logo.
    beforePrint = [this] { carregaLogotipo(); };
}

void RelatorioGrupoIcms::carregaLogotipo()
{
    // A disabled image returns before the flag is set, so the logo can still be loaded if the
    // image is enabled later.
    if (!ppImage1->enabled || logotipoCarregado_) return;
    // Set before the fetch, so a company without a logo is not asked for it again at the next
    // print.
    logotipoCarregado_ = true;
    if (auto logo = host::LogotipoEmpresa()) ppImage1->picture = *logo;
}

// Can be called again for another group: the query is closed, given the new key and reopened. The
// tax query is not opened here, as its parameter depends on the item line.
void RelatorioGrupoIcms::Abre(qint64 sequencialGrupo)
{
    Q_Relatorio->close();
    Q_Relatorio->paramByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).setAsInteger(sequencialGrupo);
    Q_Relatorio->open();
    // The whole text is rebuilt, prefix included, so repeated calls do not append one name to
    // another.
    ppUsuario->text = QStringLiteral("Usuário: ") + host::UsuarioAtual();
}

// The report is a local object and the preview works on a pointer to it, so the report is valid
// only until this function returns. The preview is declared after it and is therefore destroyed
// first.
void MostraRelatorioGrupoIcms(QWidget* owner, qint64 sequencialGrupo)
{
    RelatorioGrupoIcms relatorio;
    relatorio.Abre(sequencialGrupo);
    auto preview = std::make_unique<framework::TF_Preview>(owner);
    preview->previewMaximized = relatorio.previewMaximized;
    // The constructor turns zoom-to-fit off, so the preview opens at page width.
    preview->zoomInicial =
        relatorio.previewZoomToFit ? framework::TF_Preview::PaginaInteira : framework::TF_Preview::LarguraDaPagina;
    preview->Execute(&relatorio);
}

}  // namespace orbex::grupo_icms
