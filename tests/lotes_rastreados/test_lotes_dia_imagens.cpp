// Pictures of the D.I.A. page with its documents and of the D.I.A. detail, for docs/.
#include "telalotes.h"

#include "lotes_rastreados/TF_LotesRastreadosD7DetalheDia.h"
#include "ui/RowMarks.h"

#include <QTabWidget>
#include <QTemporaryDir>

using namespace orbex;
using namespace orbex::test;

namespace {

class ImagensDia : public TelaLotes {
protected:
    // No reader port of the machine is read: the detail's settings live in a folder of its own.
    void SetUp() override
    {
        TelaLotes::SetUp();
        // A null value means the variable was not set at all, which is why `TearDown` then removes
        // it instead of setting it to empty.
        anterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configuracao.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (anterior.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", anterior);
        TelaLotes::TearDown();
    }
    // Destroyed with the fixture, after `TearDown` has restored the variable, so the folder exists
    // for as long as the settings point to it.
    QTemporaryDir configuracao;
    QByteArray anterior;
};

TEST_F(ImagensDia, DiaPageAndDetail)
{
    auto& l = abreLista();
    vaiPara(501);
    QImage pagina, detalhe;
    noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
        e.resize(1000, 600);
        e.PageControlGTA->setCurrentWidget(e.TabSheet2);
        e.MarcasDia->setMarked(803, true);
        e.MarcasDia->setMarked(804, true);
        ASSERT_TRUE(e.Q_Dia->locate("ID_DIA", 803));
        // Lets the marks and the new current row be painted before the page is grabbed.
        QApplication::processEvents();
        pagina = e.grab().toImage();
        // The steps for the detail must be in place before the click on `B_AlteraDIA` that opens
        // it.
        naJanela<lotes_rastreados::TF_LotesRastreadosD7DetalheDia>([&](lotes_rastreados::TF_LotesRastreadosD7DetalheDia& d) {
            QApplication::processEvents();
            detalhe = d.grab().toImage();
            // Drops the alteration of 803, so taking the picture changes no document.
            d.MainTable->cancel();
        });
        e.B_AlteraDIA->click();
    });
    // A null image means its window was never grabbed.
    ASSERT_FALSE(pagina.isNull());
    ASSERT_FALSE(detalhe.isNull());
    EXPECT_TRUE(pagina.save(pastaImagensLotes() + "/lotes-dia.png"));
    EXPECT_TRUE(detalhe.save(pastaImagensLotes() + "/lotes-dia-detalhe.png"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
