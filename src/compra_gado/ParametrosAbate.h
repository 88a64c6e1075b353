#pragma once
// Pages "Abate" / "Geral" and "Escala" of the purchase parameters editor: the carcass tares per
// species group, the users allowed to change slaughter weighings, the hump products, the fixed
// lists, and the label-printing rules. `registro` is always the list's record.
#include "ParametrosGrades.h"

#include <QString>

#include <optional>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

extern const QString SQL_TaraGrupoEspecie;
extern const QString SQL_UsuarioPermiteAltPesagem;
extern const QString SQL_PesquisaUsuarioPesagem;  // active employees not yet authorised anywhere
extern const QString SQL_ProdutoCupim;
extern const QString SQL_PesquisaProdutoCupim;    // products not yet marked
extern const QString SQL_QuandoImprimir;
extern const QString SQL_TipoLote;
extern const QString SQL_FormaEscala;

GradeDefinicao DefinicaoTaraGrupoEspecie();     // qryTaraGrupoEspecie: new rows with tara 0
GradeDefinicao DefinicaoUsuarioPermiteAltPesagem();  // qryUsuario
GradeDefinicao DefinicaoProdutoCupim();          // Q_Produto: every company's hump products

// Marks (1) or unmarks (0) a product as hump product, for every company.
void AtualizaProdutoCupim(int tipo, const QString& codigoProduto);

// "Quando Imprimir" is enabled exactly while DBCheckBox27 (ETQ_ABATE_SEM_RASTREABILIDADE) is ticked.
bool QuandoImprimirHabilitado(db::Query& registro);
// Click on "Utiliza Impressão de Etiquetas Simultâneas" or "Utiliza Apontamento Ocorrência
// Qualidade": outside insert or edit nothing happens (nullopt); otherwise, without simultaneous
// labels the six printer columns become 0; returns whether the six printer boxes are enabled.
std::optional<bool> AplicaEtiquetasSimultaneas(db::Query& registro);
// "Razão Social" chosen for the schedule's company identification: the free text is emptied.
void EscolheuRazaoSocialEscala(db::Query& registro);

}  // namespace orbex::compra_gado
