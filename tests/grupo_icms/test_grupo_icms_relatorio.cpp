// The printed check list of an ICMS group: every item read from the group row with outer
// joins, the aggregated taxes under their item (unknown types too), the observation that
// makes its line grow without being cut by a page break, the empty group, and the print
// button showing the report in the preview, exported to PDF; and the list's listing print.
#include "telagrupoicms.h"

#include "db/Query.h"
#include "framework/ReportOutput.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "grupo_icms/RelatorioGrupoIcms.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "host/Rotinas.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QToolButton>

using namespace orbex;

namespace {

// The text of a PDF file in the order it was drawn, every run of blanks and line breaks as
// one space (a wrapped observation reads as one sentence) and ligatures as their letters;
// pages stay apart at form feeds.
QString textoDoPdf(const QString& pdf)
{
    // Runs the external pdftotext program, which must be on the PATH. "-raw" keeps drawing order
    // instead of rebuilding the page layout, and the expected strings below rely on that order;
    // the last "-" sends the text to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // A program that does not start, runs over 30 seconds or ends with an error gives an empty
    // string. ADD_FAILURE still fails the test then, which matters where a caller only checks that
    // some text is absent.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    // NFKC splits ligatures such as "ﬁ" into "fi" and also turns no-break spaces into plain ones,
    // so it has to come before the blanks are joined.
    QString texto = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // The form feed is left out of the character set because the page break test splits the text
    // on it.
    return texto.replace(QRegularExpression(QStringLiteral("[ \\t\\n]+")), QStringLiteral(" "));
}

// Answers the PDF file name the preview asks for.
class SaidaPdf : public framework::ReportOutput {
public:
    // Installs itself as the report output and keeps what the call returned, which the destructor
    // hands back. Objects of this class must therefore be destroyed in the reverse order of their
    // creation.
    explicit SaidaPdf(QString arquivo) : arquivo_(std::move(arquivo)) { anterior_ = framework::setReportOutput(this); }
    ~SaidaPdf() override { framework::setReportOutput(anterior_); }
    bool setupPrinter(QPrinter&, QWidget*) override { return false; }
    QString pdfFileName(const QString&, QWidget*) override { return arquivo_; }

private:
    QString arquivo_;
    framework::ReportOutput* anterior_;
};

// Serves both as the window getter for quandoAbrir and as the check that no preview is left.
// Hidden previews are skipped, and the result is null when none is visible.
framework::TF_Preview* previewAberto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<framework::TF_Preview*>(w); p && p->isVisible()) return p;
    return nullptr;
}

// Long enough to wrap over several lines. Its last sentence marks where the first item ends in the
// order check below, so a change here must also be made there and in the stored observation.
const QString kObservacaoLonga = QStringLiteral(
    "Miúdos vendidos dentro do estado com ICMS integral. A base de cálculo é o valor da operação, "
    "incluídos o frete e o seguro cobrados do destinatário e as demais despesas acessórias; "
    "o destaque acompanha cada nota fiscal. Fim da observação.");

// Each test gets a new fixture, hence its own temporary folder, which is deleted with its PDFs
// when the test ends.
class RelatorioGrupo : public test::TelaGrupoIcms {
protected:
    // Prepares the report of group `sequencial` and returns its PDF text.
    QString exporta(grupo_icms::RelatorioGrupoIcms& r, qint64 sequencial)
    {
        // The query is opened before the export, and the report stays with the caller, who can
        // then check its rows and page count. A failed export is only recorded, because a function
        // returning a value cannot use ASSERT.
        r.Abre(sequencial);
        const QString pdf = pasta.filePath(QStringLiteral("grupo-%1.pdf").arg(sequencial));
        EXPECT_TRUE(r.exportPdf(pdf));
        return textoDoPdf(pdf);
    }
    QTemporaryDir pasta;
};

TEST_F(RelatorioGrupo, ListsEveryItemOfTheGroupWithOuterJoinsAndTheAggregatedTaxes)
{
    grupo_icms::RelatorioGrupoIcms r;
    const QString texto = exporta(r, 940);

    // Rows: the item without category and the one with an unregistered tax situation too.
    ASSERT_EQ(r.Q_Relatorio->recordCount(), 3);
    // locate moves the query's cursor, and the field checks that follow read the row it stops on;
    // with ASSERT a missing row ends the test instead of letting another row be checked.
    ASSERT_TRUE(r.Q_Relatorio->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 941));
    EXPECT_TRUE(r.Q_Relatorio->fieldByName("DESC_CATEGORIA").isNull());
    ASSERT_TRUE(r.Q_Relatorio->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 942));
    EXPECT_TRUE(r.Q_Relatorio->fieldByName("DESC_SITUACAO_TRIBUTARIA").isNull());
    EXPECT_EQ(r.Q_Relatorio->fieldByName("DESC_CATEGORIA").asString(), "2 - Venda exportação");
    EXPECT_EQ(r.pageCount(), 1);

    // Page frame, group and destination headers.
    for (const char* esperado :
         {"Grupo ICMS", "Grupo ICMS: 40 Revenda de miúdos", "Categoria", "CFOP", "S.Tribut.", "Alíquota", "Redução",
          "Comissão", "A Receber", "Estoque", "Observação", "Destino: DE", "Destino: FE",
          "Orbex - Sistemas Corporativos", "Página: 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The user name is known only at run time, so it is checked apart from the fixed texts.
    EXPECT_TRUE(texto.contains(QStringLiteral("Usuário: ") + host::UsuarioAtual())) << texto.toStdString();

    // Every item under its destination: category, CFOP, tax situation, rates in "0.00 %", a
    // tick per flag set (commission, receivable, stock), observation.
    for (const char* esperado : {"Destino: DE 1 - Venda mercado interno 5101 000 18,00 % 0,00 % ✓ ✓ Miúdos",
                                 "Fim da observação. 5405 060 0,00 % 0,00 % ✓ Sem categoria de pedido Destino: FE",
                                 "Destino: FE 2 - Venda exportação 6101 999 12,00 % 5,50 % ✓ ✓ ✓ Situação tributária "
                                 "não cadastrada Impostos Agregados"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The comparison works although the observation wraps on paper, because textoDoPdf has joined
    // its lines with single spaces.
    EXPECT_TRUE(texto.contains(kObservacaoLonga)) << "the observation is printed whole\n" << texto.toStdString();

    // The aggregated taxes, only under item 942: the unknown type with an empty name.
    EXPECT_EQ(texto.count(QStringLiteral("Impostos Agregados")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordem Tipo Imposto Nome Aliquota"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 30 FECP - Fundo de Combate à Pobreza 2,00 %"))) << texto.toStdString();
    // The empty name leaves only blanks between type 99 and its rate, and these collapse into one
    // space.
    EXPECT_TRUE(texto.contains(QStringLiteral("2 99 0,75 %"))) << texto.toStdString();
    // Two ticks for the first item, one for the second and three for the third make 6, so a flag
    // that is not set prints none.
    EXPECT_EQ(texto.count(QChar(0x2713)), 6) << texto.toStdString();
}

TEST_F(RelatorioGrupo, TheLongObservationGrowsItsLineAndTheLinesBelowMoveDown)
{
    grupo_icms::RelatorioGrupoIcms r;
    r.Abre(940);
    // Row heights and sub-report rows are read from the prepared report; no PDF is needed for this
    // test.
    r.prepare();
    ASSERT_TRUE(r.Q_Relatorio->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 940));
    // recNo counts from 1 while rowHeight and subReportRows take an index from 0. The index is
    // kept because the cursor moves on to other items below.
    const int linha = r.Q_Relatorio->recNo() - 1;
    // The exact height depends on how the text wraps, so only a lower bound is checked, whereas
    // the short observation below must keep exactly the band's height.
    EXPECT_GT(r.rowHeight(linha), 2.5 * r.DetailBand.height) << "several lines of observation";
    ASSERT_TRUE(r.Q_Relatorio->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 941));
    EXPECT_DOUBLE_EQ(r.rowHeight(r.Q_Relatorio->recNo() - 1), r.DetailBand.height) << "a short one keeps one line";
    ASSERT_TRUE(r.Q_Relatorio->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 942));
    EXPECT_EQ(r.subReportRows(*r.ppSubImpostosAgregados, r.Q_Relatorio->recNo() - 1), 2);
    // The index still points at item 940, which has no aggregated taxes, although the cursor is
    // now on item 942.
    EXPECT_EQ(r.subReportRows(*r.ppSubImpostosAgregados, linha), 0);
}

// Items 1 to 30 go to DE and 31 to 60 to FE. Each observation carries its number at both ends, so
// a cut item can be named. Tax keys are 5000 + 2n + k: item 3 gets 5006 and 5007, item 6 gets 5012
// and 5013, so none collide.
TEST_F(RelatorioGrupo, GrowingLinesAndAggregatedTaxesBreakPagesWithoutCuttingAnItem)
{
    // Sixty items with long observations, every third with two aggregated taxes.
    pg->exec("insert into orbex_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao)"
             " values (950, 50, 'Muitas regras');"
             "insert into orbex_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino,"
             " sequencial_categoria_pedido, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, reducao,"
             " observacao, gera_comissao, gera_contas_receber, gera_saida_estoque)"
             " select 5000 + n, 950, case when n <= 30 then 'DE' else 'FE' end, 1, 5101, lpad(n::text, 3, '0'), 17, 0,"
             " 'Início da regra ' || n || ': ' || rpad('texto da observação ', 160, 'longa ') || ' fim da regra ' || n"
             " || '.', 1, 1, 1 from generate_series(1, 60) n;"
             "insert into orbex_ven.item_grupo_icms_imposto (id_item_grupo_icms_imposto, sequencial_item_grupo_icms,"
             " codigo_tipo_imposto, aliquota, ordem)"
             " select 5000 + 2 * n + k, 5000 + n, 30, 1, k + 1 from generate_series(3, 60, 3) n, generate_series(0, 1) k");
    grupo_icms::RelatorioGrupoIcms r;
    const QString texto = exporta(r, 950);
    EXPECT_GE(r.pageCount(), 4);
    // pdftotext ends each page with a form feed, so the split leaves an empty last part; dropping
    // it lets the number of parts equal the page count.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), r.pageCount());
    int impostos = 0;
    for (int n = 1; n <= 60; ++n) {
        // The colon here and the full stop in the closing text keep item 1 from matching items 10
        // to 19.
        const QString inicio = QStringLiteral("Início da regra %1:").arg(n);
        const QString fim = QStringLiteral("fim da regra %1.").arg(n);
        int pagina = -1;
        for (int p = 0; p < paginas.size(); ++p)
            if (paginas[p].contains(inicio)) pagina = p;
        // Must stop the test on failure, since -1 would be used as a page index in the next check.
        ASSERT_GE(pagina, 0) << "item " << n << " missing";
        EXPECT_TRUE(paginas[pagina].contains(fim)) << "item " << n << " cut by a page break";
    }
    // Per page, the bare sub-report heading is counted against the heading followed by its columns
    // and first row. A heading left alone at the foot of a page would make the first count larger.
    for (const QString& p : paginas) {
        impostos += p.count(QStringLiteral("FECP - Fundo de Combate à Pobreza"));
        EXPECT_TRUE(p.contains(QStringLiteral("Página:"))) << "every page has its footer";
        // The sub-report's heading never ends a page without its first row.
        EXPECT_EQ(p.count(QStringLiteral("Impostos Agregados")),
                  p.count(QStringLiteral("Impostos Agregados Ordem Tipo Imposto Nome Aliquota 1 30 FECP")));
    }
    // Every third of 60 items is 20 items, with two taxes each: 40 rows over all pages, none lost
    // or printed twice.
    EXPECT_EQ(impostos, 40);
}

TEST_F(RelatorioGrupo, AGroupWithoutItemsPrintsAnEmptyReport)
{
    grupo_icms::RelatorioGrupoIcms r;
    const QString texto = exporta(r, 930);
    EXPECT_TRUE(r.Q_Relatorio->isEmpty());
    // Without rows one page is still produced, carrying the title and the footer.
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Grupo ICMS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Orbex - Sistemas Corporativos")));
    // The colon tells the group header from the page title "Grupo ICMS", which is expected above.
    EXPECT_FALSE(texto.contains(QStringLiteral("Grupo ICMS:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Destino:")));
}

// The print button of the group editor: the group row's key whatever item is current, the
// preview with the report, exported to PDF from there.
TEST_F(RelatorioGrupo, ThePrintButtonShowsTheGroupRowsReportInThePreview)
{
    struct Caso {
        qint64 grupo;
        int linhas;
        const char* presente;
        const char* ausente;
    };
    // The absent text shows that no other group's data was printed: "Revenda de miúdos" is the
    // description of group 40 and must not appear for 910. For the empty group it is the
    // destination header.
    for (const Caso& caso : {Caso{940, 3, "Sem categoria de pedido", "Venda interna de carne"},
                             Caso{910, 7, "Isenta, sem categoria de pedido", "Revenda de miúdos"},
                             Caso{930, 0, "Grupo ICMS", "Destino:"}}) {
        SCOPED_TRACE(caso.grupo);
        lista.reset(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
        lista->show();
        ASSERT_TRUE(lista->Q_Grupo_Icms->locate("SEQUENCIAL_GRUPO_ICMS", caso.grupo));
        const QString pdf = pasta.filePath(QStringLiteral("preview-%1.pdf").arg(caso.grupo));
        // Must be in place before the export button is clicked, and lasts until the end of this
        // pass, so every case writes its own file.
        SaidaPdf saida(pdf);
        // Values of -1 remain if the preview callback never runs, which the checks after the click
        // then report.
        int linhas = -1, paginas = -1;
        // Registered before B_Altera is clicked, because the editor is handled while that click is
        // still running. The preview callback is nested for the same reason: it is set just before
        // SpeedButton1 is clicked.
        quandoAbrir([&] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
            auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
            // Moves off the first item, so a report keyed by the current item instead of the group
            // row would show up.
            if (g.Q_Item_Grupo_Icms->recordCount() > 1) g.Q_Item_Grupo_Icms->last();
            quandoAbrir(previewAberto, [&](QWidget& p) {
                auto& preview = static_cast<framework::TF_Preview&>(p);
                auto* relatorio = qobject_cast<grupo_icms::RelatorioGrupoIcms*>(preview.ppViewer1->report());
                // ASSERT leaves only this lambda; linhas then stays -1 and the case also fails
                // below.
                ASSERT_NE(relatorio, nullptr);
                linhas = relatorio->Q_Relatorio->recordCount();
                preview.B_ExportaPDF->click();
                // Read after the export, which has laid out the pages by then.
                paginas = relatorio->pageCount();
                preview.B_Sair->click();
            });
            g.SpeedButton1->click();
            EXPECT_EQ(previewAberto(), nullptr) << "the preview is released";
            g.B_Sair->click();
        });
        // Runs the whole nested sequence and returns once the editor is closed, so the results and
        // the PDF can be read right after it.
        lista->B_Altera->click();
        EXPECT_EQ(linhas, caso.linhas);
        EXPECT_EQ(paginas, 1);
        const QString texto = textoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.presente))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(caso.ausente))) << texto.toStdString();
        lista.reset();
    }
    EXPECT_FALSE(ficouAberta);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A new group not saved yet has no key: its report is empty, and nothing is saved.
TEST_F(RelatorioGrupo, PrintingANewGroupNotSavedYetShowsAnEmptyReport)
{
    lista.reset(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
    lista->show();
    const QString antes = valor("select count(*) from orbex_ven.grupo_icms");
    int linhas = -1, paginas = -1;
    quandoAbrir([&] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
        auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
        // Typing a code changes the record, which is why closing the editor asks whether to save.
        test::digita(g.DBEdit1, QStringLiteral("77"));
        quandoAbrir(previewAberto, [&](QWidget& p) {
            auto& preview = static_cast<framework::TF_Preview&>(p);
            // Nothing is exported here, so the pages are generated explicitly before they are
            // counted.
            preview.ppViewer1->generate();
            linhas = preview.ppViewer1->report()->dataSet()->recordCount();
            paginas = preview.ppViewer1->pageCount();
            preview.B_Sair->click();
        });
        g.SpeedButton1->click();
        // The answer is queued before B_Sair is clicked, since the question appears during that
        // click. "No" discards the new group, and the row count is compared at the end.
        caixas.expectMessage(ui::MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                             ui::Answer::No);
        g.B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms"), antes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The list's print: the listing of its grid, the two columns in the grid's current order.
TEST_F(RelatorioGrupo, TheListPrintsAListingOfTheTwoGridColumnsInTheGridsOrder)
{
    lista.reset(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
    lista->show();
    struct Caso {
        bool trocaColunas;
        const char* cabecalho;
        const char* linha;
    };
    // The order matters: both passes use the same list, and the swap made in the second one is not
    // undone.
    for (const Caso& caso : {Caso{false, "Grupo Icms Descrição", "10 Venda de carne bovina 20 Combustíveis da frota"},
                             Caso{true, "Descrição Grupo Icms", "Venda de carne bovina 10 Combustíveis da frota 20"}}) {
        SCOPED_TRACE(caso.trocaColunas);
        // moveSection works on visual positions: the second column goes to the front while the
        // columns keep their logical indexes, so the listing has to follow what the user sees.
        if (caso.trocaColunas) lista->DBGrid1->horizontalHeader()->moveSection(1, 0);
        const QString pdf = pasta.filePath(QStringLiteral("listagem-%1.pdf").arg(caso.trocaColunas));
        SaidaPdf saida(pdf);
        quandoAbrir(previewAberto, [&](QWidget& p) {
            auto& preview = static_cast<framework::TF_Preview&>(p);
            preview.B_ExportaPDF->click();
            preview.B_Sair->click();
        });
        lista->B_Print->click();
        const QString texto = textoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("Listagem Grupo Icms"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.cabecalho))) << texto.toStdString();
        // Two neighbouring rows in one string check the column order and the row order together.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.linha))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Revenda de miúdos"))) << texto.toStdString();
    }
    EXPECT_EQ(aberturas, 2);
    EXPECT_FALSE(ficouAberta);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
