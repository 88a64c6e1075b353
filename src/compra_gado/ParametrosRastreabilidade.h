#pragma once
// Page "Rastreabilidade" of the purchase parameters editor: the control points offered for the
// chronology disqualification and the pre-summary grid ("Importação D.I.A. (Sumário)") that maps
// section headings of an imported pre-summary to disqualification reasons.
#include "ParametrosGrades.h"

#include <QString>
#include <QVariant>

namespace orbex::compra_gado {

extern const QString SQL_PontoDesclassificacao;
extern const QString SQL_ParametrosSumario;
extern const QString SQL_MotivoSumarioRepetido;
extern const QString SQL_PesquisaSiglaMotivo;

// Q_ParametrosSumario: before a post the row takes an id and the company when it has none,
// then needs a tag, a description and a sigla, and a description no other row of the same
// company uses.
GradeDefinicao DefinicaoParametrosSumario();

// Puts the row in edit state and fills DESCRICAO_MOTIVO_VELTRANO from the sigla (empty sigla:
// empty description). Returns the error text, empty when the sigla is an active reason.
QString ValidarSiglaMotivo(GradeEmpresa& sumario, const QVariant& sigla);

}  // namespace orbex::compra_gado
