#pragma once
// Fixture of the item editor's tests: a group of the list opened in its editor and one item
// opened in the item editor (Adiciona or Modifica), the test's steps run there, and
// everything left unsaved.
#include "telagrupoicms.h"

#include "db/Query.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"

#include <QToolButton>

#include <functional>

namespace orbex::test {

class EditorItem : public test::TelaGrupoIcms {
protected:
    // Opens group `codigo` and runs `passos` in the item editor of `comando` (Adiciona or
    // Modifica on the item `item`), leaving everything unsaved.
    void noItem(int codigo, bool novo, int item, std::function<void(grupo_icms::TF_Grupo_Icms_Item&, db::Query&)> passos)
    {
        lista.reset(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
        lista->show();
        QApplication::processEvents();
        ASSERT_TRUE(lista->Q_Grupo_Icms->locate("CODIGO_GRUPO_ICMS", codigo));
        quandoAbrir([this] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
            auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
            quandoAbrir([] { return static_cast<QWidget*>(grupo_icms::F_Grupo_Icms_Item); }, [&](QWidget& i) {
                passos(static_cast<grupo_icms::TF_Grupo_Icms_Item&>(i), *g.Q_Item_Grupo_Icms);
                g.Q_Item_Grupo_Icms->cancel();
                static_cast<grupo_icms::TF_Grupo_Icms_Item&>(i).B_Sair->click();
            });
            if (!novo) g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", item);
            (novo ? g.b_adiciona : g.b_modifica)->click();
            g.B_Sair->click();
        });
        lista->B_Altera->click();
        EXPECT_GE(aberturas, 2);
    }
};

}  // namespace orbex::test
