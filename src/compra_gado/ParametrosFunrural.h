#pragma once
// Pages "Funrural", "Fundepec", "Fundeinfra", "Fundesa" and "TFSA" of the purchase parameters
// editor: their grids, the composition totals, the contribution switches, the Fundesa index
// quotation and the Danfe substitution fields. `registro` is always the list's record.
#include "ParametrosGrades.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

extern const QString SQL_FundeinfraCategoria;
extern const QString SQL_FundeinfraFornecedor;
extern const QString SQL_Fundesa;
extern const QString SQL_TFSA;
extern const QString SQL_TfsaEspecieRepetida;
extern const QString SQL_IndiceFundesa;
extern const QString SQL_PesquisaTipoTfsa;

GradeDefinicao DefinicaoFundeinfraCategoria();
GradeDefinicao DefinicaoFundeinfraFornecedor();
// VALOR_CABECA of a posted row follows the record's FUNDESA_COTACAO_INDICE.
GradeDefinicao DefinicaoFundesa(db::Query& registro);
// New rows are TIPO 'A'; a second row for the same species of the company is refused.
GradeDefinicao DefinicaoTfsa();

// Search texts of the exemption buttons: rows not yet exempt for the company (:CODIGO_EMPRESA).
extern const QString SQL_PesquisaCategoriaFundeinfra;
extern const QString SQL_PesquisaFornecedorFundeinfra;

// FUNRURAL_PF_TOTAL or FUNRURAL_PJ_TOTAL as the sum of its three parts (empty counts as 0),
// only while the record is being inserted or edited.
enum class PessoaFunrural { Fisica, Juridica };
void TotalizaFunrural(db::Query& registro, PessoaFunrural pessoa);

// Click on "Descontar Fundepec": fills an empty description and rate when ticked.
void MarcouFundepec(db::Query& registro);
// Click on "Descontar Fundeinfra": refused (box cleared again, user warned, false) while
// Fundepec is ticked; otherwise fills an empty description when ticked.
bool MarcouFundeinfra(db::Query& registro);

// Exit of the Fundesa index edit. nullopt: the code is 0 or below and nothing changed;
// otherwise the caption the grid column "Valor Índice" takes.
std::optional<QString> SaiIndiceFundesa(db::Query& registro);

// The Danfe memos' substitution fields ("Campo", "Significado") for the search dialog.
struct CampoSubstituicao {
    QString campo, significado;
};
const QList<CampoSubstituicao>& CamposSubstituicaoDanfe();
// `campo` inserted into `texto` at the caret; the caret ends after it.
struct TextoComCursor {
    QString texto;
    int cursor = 0;
};
TextoComCursor InsereCampoSubstituicao(const QString& texto, int cursor, const QString& campo);

}  // namespace orbex::compra_gado
