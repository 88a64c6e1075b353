#pragma once
// Exit checks of coded edits on the billing and traceability pages that validate beyond the
// editor's shared description look-up: dead-animal destinations and qualities, the complement
// category, the default disqualification reason and the automated carcass classification.
// `registro` is the list's record; false means the user was told and the focus goes back.
namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

enum class MortosEm { Viagem, Sequestro };
// Destination: a typification that is not rendering ("graxaria = 0"); refused codes are emptied.
bool SaiDestinoMortos(db::Query& registro, MortosEm onde);
// Quality: a carcass quality; a refused code stays, only its description is emptied.
bool SaiQualidadeMortos(db::Query& registro, MortosEm onde);
// An active category for complement notes; a refused category is emptied.
bool SaiCategoriaComplemento(db::Query& registro);
// The settlement occurrence of returns: a debit occurrence (the save's own check); its
// description is filled when it passes.
bool SaiOcorrenciaAcerto(db::Query& registro);
// An active reason ("nvl(ativo,1) = 1"); a refused sigla is cleared; an empty one is left alone.
bool SaiMotivoDesclassificacao(db::Query& registro);
// The automated classification's integration and default quality (insert or edit state only).
bool SaiApiClassificacaoAutomatica(db::Query& registro);
bool SaiQualidadePadraoCarcaca(db::Query& registro);
// Slaughter label layout (`dbLayoutAbate`): an inactive layout is reported and its description
// is not refreshed; the value is not refused here (the save checks it again).
bool SaiLayoutEtiquetaAbate(db::Query& registro);
// Classification label layout (`DBEdit22`): the same, tested only while the billing cost object
// is filled (the save tests it in any case).
bool SaiLayoutEtiquetaClassificacao(db::Query& registro);
// Click on the automated classification choice: below "Versão 2.0" its integration and default
// quality are cleared. Returns whether their edits and buttons are enabled.
bool EscolheuClassificacaoAutomatica(db::Query& registro);

}  // namespace orbex::compra_gado
