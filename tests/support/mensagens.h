#pragma once
// What users read when a save meets another session's work or a lost server session, in
// Portuguese, as the screens' tests expect it.
#include <QString>

namespace orbex::test {

inline const QString kAlteradoPorOutro =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido. Nada foi gravado; saia "
                   "sem gravar e abra o registro novamente para refazer a alteração.");
inline const QString kConexaoPerdida =
    QStringLiteral("A conexão com o servidor de banco de dados foi perdida. O que ainda não estava gravado não foi "
                   "gravado; entre novamente no sistema para continuar.");

}  // namespace orbex::test
