// The item's dependent lists as the item editor drives them: their commands wired so that a
// pop-up item or a double click acts only while the command's button is enabled, and an Add
// saves a new item first.
#include "TF_Grupo_Icms_Detalhe.h"
#include "TF_Grupo_Icms_Item.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"

#include <QAbstractButton>
#include <QAction>

namespace orbex::grupo_icms {

void TF_Grupo_Icms_Item::ligaComandoSubLista(QAbstractButton* botao, std::initializer_list<QAction*> atalhos,
                                             ui::DBGrid* grade, AntesDoComando antes, std::function<void()> comando)
{
    ui::onClick(botao, [this, antes, comando = std::move(comando)] {
        // A dependent row refers to the item's key: a new item is stored first.
        if (antes != AntesDoComando::Nada && item().state() == db::DataSetState::Insert) {
            Grava();  // a refused save throws: the command does not run
            if (antes == AntesDoComando::GravaItemNovoEAltera && item().state() == db::DataSetState::Browse) Altera();
        }
        comando();
    });
    const auto clicaSeHabilitado = [botao] {
        if (botao->isEnabled()) botao->click();
    };
    for (QAction* atalho : atalhos) connect(atalho, &QAction::triggered, botao, clicaSeHabilitado);
    if (grade) grade->onDblClick = clicaSeHabilitado;
}

}  // namespace orbex::grupo_icms
