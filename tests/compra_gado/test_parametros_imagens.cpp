// Pictures of the parameter list and of the editor's "Geral" page with the demo record,
// drawn offscreen. They are written to the build folder; with ORBEX_UPDATE_DOCS=1 they
// replace the ones under docs/.
#include "telaparametros.h"

#include "ui/DBText.h"

#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;

namespace {

TEST_F(TelaParametros, PicturesOfTheListAndOfTheGeneralPage)
{
    auto& l = abreLista();
    l.resize(560, 300);
    QApplication::processEvents();
    const QImage lista = l.grab().toImage();
    ASSERT_FALSE(lista.isNull());
    ASSERT_TRUE(lista.save(pastaImagens() + QStringLiteral("/parametros-lista.png")));

    QImage geral;
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet2);
                 EXPECT_FALSE(e.DBText1->text().isEmpty()) << "the demo company is shown";
                 e.resize(900, 760);
                 QApplication::processEvents();
                 geral = e.grab().toImage();
             });
    ASSERT_FALSE(geral.isNull());
    ASSERT_TRUE(geral.save(pastaImagens() + QStringLiteral("/parametros-geral.png")));
}

}  // namespace
