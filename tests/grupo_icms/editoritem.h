#pragma once
// Fixture of the item editor's tests: a group of the list opened in its editor, and one item
// opened in the item editor (Adiciona or Modifica), the test's steps run there.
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
    // Opens group `codigo` of the list in its editor and runs `passos` there; the editor is
    // closed afterwards.
    void noGrupo(int codigo, std::function<void(grupo_icms::TF_Grupo_Icms_Detalhe&)> passos)
    {
        lista.reset(ui::createForm<grupo_icms::TF_Grupo_Icms>(nullptr));
        lista->show();
        QApplication::processEvents();
        ASSERT_TRUE(lista->Q_Grupo_Icms->locate("CODIGO_GRUPO_ICMS", codigo));
        quandoAbrir([this] { return static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe); }, [&](QWidget& w) {
            auto& g = static_cast<grupo_icms::TF_Grupo_Icms_Detalhe&>(w);
            passos(g);
            g.B_Sair->click();
        });
        lista->B_Altera->click();
    }
    // Runs `passos` in the item editor of a new item of group `codigo` (item 0) or of the
    // item with that key; `passos` decides how the item editor ends.
    void noEditorDoItem(int codigo, int item,
                        std::function<void(grupo_icms::TF_Grupo_Icms_Item&, grupo_icms::TF_Grupo_Icms_Detalhe&)> passos)
    {
        noGrupo(codigo, [&](grupo_icms::TF_Grupo_Icms_Detalhe& g) {
            quandoAbrir([] { return static_cast<QWidget*>(grupo_icms::F_Grupo_Icms_Item); },
                        [&](QWidget& i) { passos(static_cast<grupo_icms::TF_Grupo_Icms_Item&>(i), g); });
            if (item) {
                ASSERT_TRUE(g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", item));
                g.b_modifica->click();
            } else {
                g.b_adiciona->click();
            }
        });
    }
    // Opens group `codigo` and runs `passos` in the item editor of `comando` (Adiciona or
    // Modifica on the item `item`), leaving everything unsaved.
    void noItem(int codigo, bool novo, int item, std::function<void(grupo_icms::TF_Grupo_Icms_Item&, db::Query&)> passos)
    {
        noEditorDoItem(codigo, novo ? 0 : item, [&](grupo_icms::TF_Grupo_Icms_Item& i, grupo_icms::TF_Grupo_Icms_Detalhe& g) {
            passos(i, *g.Q_Item_Grupo_Icms);
            g.Q_Item_Grupo_Icms->cancel();
            i.B_Sair->click();
        });
        EXPECT_GE(aberturas, 2);
    }
};

}  // namespace orbex::test
