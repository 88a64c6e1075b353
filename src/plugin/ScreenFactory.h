#pragma once
// What the exports create: the list screens and the search dialogs of the framework.
#include "Library.h"

#include <vector>

namespace orbex::ui {
class Form;
}

namespace orbex::plugin {

ui::Form* createParametrosCompraGado();
ui::Form* createLotesRastreadosD7();
// The search dialogs, created first at start-up.
std::vector<host::LibraryApplication::Singleton> searchDialogSingletons();

}  // namespace orbex::plugin
