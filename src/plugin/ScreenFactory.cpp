/*
 * Creates the ownerless list screens that the exports hand to ExibeTela, and describes the search
 * dialogs as singletons. The dialogs are not built here: each entry carries a function that
 * start-up calls later.
 */
#include "ScreenFactory.h"

#include "compra_gado/TF_ParametrosCompraGado.h"
#include "lotes_rastreados/TF_LotesRastreadosD7.h"
#include "framework/BaseForm.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal5Report.h"

namespace orbex::plugin {

ui::Form* createParametrosCompraGado()
{
    return ui::createForm<compra_gado::TF_ParametrosCompraGado>(nullptr);
}

ui::Form* createLotesRastreadosD7()
{
    return ui::createForm<lotes_rastreados::TF_LotesRastreadosD7>(nullptr);
}

namespace {

// A search dialog created once at start-up under its global reference.
template <typename Dialog>
host::LibraryApplication::Singleton searchDialog(Dialog*& reference)
{
    // The lambda keeps a reference to the pointer, not its value, so creation fills the same
    // global that libExit later clears.
    return {reinterpret_cast<QWidget**>(&reference), nullptr, [&reference] {
                reference = ui::createForm<Dialog>(nullptr);
                return reference;
            }};
}

}  // namespace

std::vector<host::LibraryApplication::Singleton> searchDialogSingletons()
{
    return {searchDialog(framework::F_PesquisaGlobal), searchDialog(framework::F_PesquisaGlobal2),
            searchDialog(framework::F_PesquisaGlobal5), searchDialog(framework::F_PesquisaGlobal5Report)};
}

}  // namespace orbex::plugin
