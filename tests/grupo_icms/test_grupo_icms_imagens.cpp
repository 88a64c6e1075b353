// Pictures of the ICMS group screens for the docs, drawn offscreen with the demo groups:
// the list, the group editor with its items, the item editor's general tab and the group's
// report in the preview.
#include "telagrupoicms.h"

#include "db/Query.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "grupo_icms/RelatorioGrupoIcms.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe_Copiar.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "ui/DBGrid.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;

namespace {

// docs/ with ORBEX_UPDATE_DOCS=1, the build folder otherwise.
QString pastaImagens()
{
    // An unset or non-numeric variable reads as 0, so only the value 1 sends the pictures into the
    // source tree; an ordinary test run leaves the documentation alone.
    if (qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1)
        return qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs");
    return qEnvironmentVariable("ORBEX_BINARY_DIR");
}

// The suffix of nome chooses the image format. The ASSERT macros return from this helper only: a
// picture that fails marks the test as failed, and the calling test still goes on to its next
// step.
void salva(QWidget& w, const QString& nome)
{
    // show and resize leave layout work in the event queue. Without this pass the grab could catch
    // the children at their old sizes.
    QApplication::processEvents();
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    ASSERT_TRUE(imagem.save(pastaImagens() + QLatin1Char('/') + nome)) << nome.toStdString();
}

using test::TelaGrupoIcms;

TEST_F(TelaGrupoIcms, PicturesOfTheListTheGroupEditorAndTheItemGeneralTab)
{
    std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
    lista->show();
    lista->resize(560, 300);
    salva(*lista, QStringLiteral("grupo-icms-lista.png"));
    ASSERT_TRUE(lista->Q_Grupo_Icms->locate("CODIGO_GRUPO_ICMS", 10));
    // The wait is set up before B_Altera is clicked, because the editor is handled within that
    // click. The first lambda reads the form's pointer each time it is called, so the editor need
    // not exist yet.
    quandoAbrir([&] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
        auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
        g.resize(820, 420);
        salva(g, QStringLiteral("grupo-icms-detalhe.png"));
        ASSERT_TRUE(g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 911));
        // The inner wait follows the same order one level down: it is set up here, and b_modifica
        // opens the item editor on the record 911 located just above.
        quandoAbrir([] { return static_cast<QWidget*>(grupo_icms::F_Grupo_Icms_Item); }, [&](QWidget& i) {
            auto& item = static_cast<grupo_icms::TF_Grupo_Icms_Item&>(i);
            EXPECT_EQ(item.PageControl1->currentWidget(), item.TabGeral);
            item.resize(820, 760);
            salva(item, QStringLiteral("grupo-icms-item-geral.png"));
            item.B_Sair->click();
        });
        g.b_modifica->click();
        g.B_Sair->click();
    });
    lista->B_Altera->click();
    // One opening for the group editor and one for the item editor. A callback that never ran
    // would skip its checks silently, and this count reveals it.
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaGrupoIcms, PictureOfTheCopyDialog)
{
    std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
    lista->show();
    ASSERT_TRUE(lista->Q_Grupo_Icms->locate("CODIGO_GRUPO_ICMS", 10));
    quandoAbrir([&] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
        auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
        ASSERT_TRUE(g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 911));
        // The command under test works from the grid's selection, so locating the record is not
        // left to stand for it. recNo counts from 1 and model rows from 0: record 3 is row 2.
        g.DBGrid1->selectionModel()->select(g.DBGrid1->model()->index(g.Q_Item_Grupo_Icms->recNo() - 1, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        quandoAbrir([&g] { return static_cast<QWidget*>(g.findChild<grupo_icms::TF_Grupo_Icms_Detalhe_Copiar*>()); },
                    [&](QWidget& c) {
                        auto& copia = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe_Copiar&>(c);
                        test::digita(copia.Edit1, "sp");
                        copia.resize(740, 440);
                        salva(copia, QStringLiteral("grupo-icms-copiar.png"));
                        copia.B_Sair->click();
                    });
        g.SpeedButton2->click();
        g.B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

// The preview of the check list of the group with the odd rows (no category, unknown tax
// situation, aggregated taxes, long observation).
TEST_F(TelaGrupoIcms, PictureOfTheGroupReportPreview)
{
    // The preview is given the report's address, so the report is declared first; locals are
    // destroyed in reverse order and the preview goes before it.
    grupo_icms::RelatorioGrupoIcms relatorio;
    relatorio.Abre(940);
    framework::TF_Preview preview;
    preview.Attach(&relatorio);
    preview.show();
    preview.resize(900, 800);
    // The pages are generated explicitly before they are counted and drawn.
    preview.ppViewer1->generate();
    EXPECT_EQ(preview.ppViewer1->pageCount(), 1);
    salva(preview, QStringLiteral("grupo-icms-relatorio.png"));
}
