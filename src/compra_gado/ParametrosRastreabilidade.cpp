/*
 * Defines the company grid of summary motives: its queries, the checks on a row and the lookup
 * that describes its sigla. DefinicaoParametrosSumario bundles the statements with two handlers
 * and returns them to whoever builds the grid. As a sigla is written, ValidarSiglaMotivo looks it
 * up and fills the description beside it; before the post, verificaSumario completes the keys and
 * checks the whole row. Both handlers refuse by throwing, so a rejected value or row goes no
 * further.
 */
#include "ParametrosRastreabilidade.h"
#include "ParametrosDataset.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

namespace orbex::compra_gado {

// Only these three control points are offered, and they are listed by ORDEM, not in the order
// written here.
const QString SQL_PontoDesclassificacao = QStringLiteral(
    "SELECT V.PONTO_CONTROLE , V.DESCRICAO FROM ORBEX_PEC.V_DESCRICAO_PONTO_CONTROLE V "
    "WHERE V.PONTO_CONTROLE IN ('CAL' , 'CRO', 'FIN') ORDER BY V.ORDEM");

// The left join keeps rows whose sigla is empty or unknown, with a null description. It does not
// test ATIVO, so a motive deactivated later still shows its description on existing rows.
const QString SQL_ParametrosSumario = QStringLiteral(
    "SELECT ps.id_parametros_sumario, ps.codigo_empresa, ps.motivo_sumario_tag, ps.motivo_sumario_descricao, "
    "ps.motivo_sigla_veltrano, md.descricao AS descricao_motivo_veltrano FROM orbex_pec.parametros_sumario ps "
    "LEFT JOIN orbex_pec.motivo_desclassificacao md ON ps.motivo_sigla_veltrano = md.sigla "
    "WHERE ps.codigo_empresa = :codigo_empresa");

// Another row of the same company with the same description.
const QString SQL_MotivoSumarioRepetido = QStringLiteral(
    "select 1 reg from orbex_pec.parametros_sumario ps where ps.codigo_empresa = :codigo_empresa "
    "and ps.motivo_sumario_descricao = :motivo_sumario_descricao and ps.id_parametros_sumario <> :id_parametros_sumario");

// The condition on ativo has to match the one in ValidarSiglaMotivo; otherwise a sigla picked here
// could be refused as it is written.
const QString SQL_PesquisaSiglaMotivo = QStringLiteral(
    "SELECT md.sigla AS \"Sigla\", md.descricao AS \"Descrição\" FROM orbex_pec.motivo_desclassificacao md "
    "WHERE md.ativo = 1 ORDER BY md.sigla ASC");

namespace {

// Never returns: the throw ends the post, so callers need no return after it. The user has already
// seen the reason by then.
void recusa(const char* mensagem)
{
    ui::showWarning(QString::fromUtf8(mensagem));
    throw db::Abort();
}

// The order matters: the keys are filled first because the duplicate query needs them. An id once
// given is above zero, so a second attempt on the same row draws no new sequence number.
void verificaSumario(GradeEmpresa& grade)
{
    db::Query& linha = grade.query();
    if (!(campo(linha, "ID_PARAMETROS_SUMARIO").asFloat() > 0))
        campo(linha, "ID_PARAMETROS_SUMARIO").setValue(host::ProximoSequencial(QStringLiteral("ORBEX_PEC.SQ_PARAMETROS_SUMARIO")));
    if (!(campo(linha, "CODIGO_EMPRESA").asFloat() > 0)) campo(linha, "CODIGO_EMPRESA").setValue(grade.empresa());
    if (campo(linha, "MOTIVO_SUMARIO_TAG").asString().isEmpty())
        recusa("Atenção! É obrigatório preencher a Tag. Por favor verifique.");
    const QString descricao = campo(linha, "MOTIVO_SUMARIO_DESCRICAO").asString();
    if (descricao.isEmpty()) recusa("Atenção! É obrigatório preencher a Descrição. Por favor verifique.");
    if (campo(linha, "MOTIVO_SIGLA_VELTRANO").asString().isEmpty())
        recusa("Atenção! É obrigatório preencher a Sigla. Por favor verifique.");

    // The row's own id is excluded, so saving row 7 again with its description finds nothing,
    // while a new row 9 with the same text and company finds row 7. With a null id the <>
    // comparison would match no row at all.
    db::Query repetido;
    repetido.setSql(SQL_MotivoSumarioRepetido);
    repetido.paramByName(QStringLiteral("codigo_empresa")).setValue(campo(linha, "CODIGO_EMPRESA").value());
    repetido.paramByName(QStringLiteral("motivo_sumario_descricao")).setValue(descricao);
    repetido.paramByName(QStringLiteral("id_parametros_sumario")).setValue(campo(linha, "ID_PARAMETROS_SUMARIO").value());
    repetido.open();
    if (!repetido.isEmpty()) {
        ui::showWarning(QStringLiteral("Atenção! Motivo ") + descricao +
                        QStringLiteral(" já está parametrizado para esta empresa."));
        throw db::Abort();
    }
}

}  // namespace

GradeDefinicao DefinicaoParametrosSumario()
{
    GradeDefinicao d;
    d.nome = QStringLiteral("Q_ParametrosSumario");
    d.select = SQL_ParametrosSumario;
    d.insertSql = {QStringLiteral(
        "insert into orbex_pec.parametros_sumario (id_parametros_sumario, codigo_empresa, motivo_sumario_tag, "
        "motivo_sumario_descricao, motivo_sigla_veltrano) values (:id_parametros_sumario, :codigo_empresa, "
        ":motivo_sumario_tag, :motivo_sumario_descricao, :motivo_sigla_veltrano)")};
    // The company is not among the updated columns, so an edit cannot move a row to another
    // company.
    d.modifySql = {QStringLiteral(
        "update orbex_pec.parametros_sumario set motivo_sumario_tag = :motivo_sumario_tag, "
        "motivo_sumario_descricao = :motivo_sumario_descricao, motivo_sigla_veltrano = :motivo_sigla_veltrano "
        "where id_parametros_sumario = :old_id_parametros_sumario")};
    d.deleteSql = {QStringLiteral(
        "delete from orbex_pec.parametros_sumario where id_parametros_sumario = :old_id_parametros_sumario")};
    d.campoEmpresa.clear();  // id and company are given just before the post
    // The description comes from the join and is absent from the insert and update;
    // ValidarSiglaMotivo fills it, not the user.
    d.camposSomenteLeitura = {QStringLiteral("DESCRICAO_MOTIVO_VELTRANO")};
    d.verificaLinha = verificaSumario;
    // A sigla, typed, picked or emptied, is checked as it is written; an error refuses it.
    d.validaCampo = [](GradeEmpresa& grade, db::Field& f) {
        // The handler receives other fields too and lets them pass. Case is ignored because the
        // SQL spells the names in lower case.
        if (f.fieldName().compare(QLatin1String("MOTIVO_SIGLA_VELTRANO"), Qt::CaseInsensitive) != 0) return;
        const QString erro = ValidarSiglaMotivo(grade, f.value());
        if (!erro.isEmpty()) throw db::Error(erro);
    };
    return d;
}

// An empty result means accepted; otherwise it is the message to show. The row is put into edit
// and its description changed, but the sigla itself is left to the caller.
QString ValidarSiglaMotivo(GradeEmpresa& sumario, const QVariant& sigla)
{
    db::Query& linha = sumario.query();
    if (!sumario.emEdicao()) linha.edit();
    db::Field& descricao = campo(linha, "DESCRICAO_MOTIVO_VELTRANO");
    const QString texto = sigla.isNull() ? QString() : sigla.toString();
    // An emptied sigla is accepted here and only loses its description; verificaSumario demands it
    // at the post.
    if (texto.isEmpty()) {
        descricao.clear();
        return {};
    }
    auto achado = host::BuscaRegistro(QStringLiteral("ORBEX_PEC.MOTIVO_DESCLASSIFICACAO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("SIGLA"), QStringLiteral("ATIVO = 1"), texto);
    // On a failed lookup the earlier description stays, matching the refused change.
    if (!achado) return QStringLiteral("Sigla Motivo não localizado. Por favor verifique");
    descricao.setValue(achado->valueOf(QStringLiteral("DESCRICAO")));
    return {};
}

}  // namespace orbex::compra_gado
