#pragma once
// Deleting a row that other records still refer to: the database refuses it by its foreign
// keys, and the user is told in plain words instead of the server's constraint text.
#include <QString>

#include <functional>

namespace orbex::grupo_icms {

// Runs `exclui`. When the database refuses the delete because other records refer to the
// row, shows `mensagem` (error box) and ends the action quietly; any other error passes.
void ExcluiSeNaoEmUso(const std::function<void()>& exclui, const QString& mensagem);

}  // namespace orbex::grupo_icms
