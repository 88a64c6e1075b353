// Pictures of one page of each group of the editor's later pages (contributions, billing,
// slaughter, traceability) with the demo record, drawn offscreen. They are written to the
// build folder; with ORBEX_UPDATE_DOCS=1 they replace the ones under docs/.
#include "telaparametros.h"

#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;

namespace {

TEST_F(TelaParametros, PicturesOfOnePageOfEachLaterGroup)
{
    struct Quadro {
        const char *arquivo, *pagina;
    };
    const Quadro quadros[] = {{"parametros-funrural.png", "TabSFunruralGeral"},
                              {"parametros-faturamento.png", "TabS_Ressarcimento"},
                              {"parametros-abate.png", "Geral"},
                              {"parametros-rastreabilidade.png", "TabSheet18"}};
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 e.resize(980, 820);
                 for (const Quadro& q : quadros) {
                     SCOPED_TRACE(q.arquivo);
                     auto* pagina = e.component<QWidget>(q.pagina);
                     ASSERT_NE(pagina, nullptr);
                     // Bring the page to the front, outer pages first: showing a page shows its first inner page.
                     QList<QPair<QTabWidget*, QWidget*>> caminho;
                     for (QWidget* w = pagina; w && w->parentWidget(); w = w->parentWidget())
                         if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                             if (abas->indexOf(w) >= 0) caminho.prepend({abas, w});
                     for (const auto& [abas, w] : caminho) abas->setCurrentWidget(w);
                     QApplication::processEvents();
                     ASSERT_TRUE(pagina->isVisible());
                     const QImage imagem = e.grab().toImage();
                     ASSERT_FALSE(imagem.isNull());
                     EXPECT_TRUE(imagem.save(pastaImagens() + QLatin1Char('/') + QString::fromLatin1(q.arquivo)));
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
