/*
 * Tax type edits are checked from a fixed table of rows, each tying an edit to its code column,
 * its description column and its three refusal texts. SaiTipoImposto finds the row by the edit's
 * name, reads the tax type and stores its description only when no test refuses it. The TFSA
 * occurrence has its own check, which looks the code up with a condition and puts the record in
 * edit state itself.
 */
#include "ParametrosTiposImposto.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

namespace orbex::compra_gado {

namespace {

// Selects by code alone and returns ENTRADA as a column instead of filtering on it, so the caller
// can tell an unknown type from one that is not an entry tax.
const QString kTipoImposto = QStringLiteral(
    "select t.codigo_tipo_imposto, t.entrada, t.descricao from orbex_fis.tipo_imposto t "
    "where t.codigo_tipo_imposto = :codigo_tipo_imposto");

// Builds one row with its finished messages. The two names exist because the spelling can differ
// between messages, as with "GILRAT" and "Gilrat".
TipoImpostoEdit tipo(const char* edit, const char* coluna, const char* descricao, const char* nome,
                     const char* nomeEntrada, bool espacado, bool limpaCodigo = false)
{
    // With espacado false, "Fundepec" gives "Tipo Imposto Fundepec não cadastrado!"; with true the
    // text ends in " !".
    const QString fim = espacado ? QStringLiteral(" !") : QStringLiteral("!");
    return {QString::fromLatin1(edit),
            QString::fromLatin1(coluna),
            QString::fromLatin1(descricao),
            QStringLiteral("Tipo Imposto ") + QString::fromUtf8(nome) + QStringLiteral(" não cadastrado") + fim,
            QStringLiteral("Tipo Imposto ") + QString::fromUtf8(nomeEntrada) + QStringLiteral(" não é do tipo entrada") + fim,
            QStringLiteral("Tipo Imposto inválido") + fim,
            limpaCodigo};
}

}  // namespace

const QList<TipoImpostoEdit>& TiposImpostoContribuicoes()
{
    // Static, so the rows are built once and outlive the call: SaiTipoImposto keeps a pointer to
    // one of them. Only the Funrural row passes true for limpaCodigo.
    static const QList<TipoImpostoEdit> tipos{
        tipo("dbtTipoImpostoFunrural", "TIPO_IMPOSTO_FUNRURAL", "DESCRICAO_IMPOSTO_FUNRURAL", "Funrural/Descontos",
             "Funrural/Descontos", true, true),
        tipo("edtTipoImpostoPrevidencia", "TIPO_IMPOSTO_CONTRIBUICAO_PREV", "DESC_IMPOSTO_CONTRIBUICAO_PREV",
             "Contribuição Previdenciária", "Contribuição Previdenciária", true),
        tipo("edtTipoImpostoGilrat", "TIPO_IMPOSTO_GILRAT", "DESC_TIPO_IMPOSTO_GILRAT", "GILRAT", "Gilrat", true),
        tipo("edtTipoImpostoSENAR", "TIPO_IMPOSTO_SENAR", "DESC_TIPO_IMPOSTO_SENAR", "SENAR", "SENAR", true),
        tipo("edtTipoImpostoFundepec", "TIPO_IMPOSTO_FUNDEPEC", "DESCRICAO_IMPOSTO_FUNDEPEC", "Fundepec", "Fundepec", false),
        tipo("edtTipoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA", "DESCRICAO_IMPOSTO_FUNDEINFRA", "Fundeinfra",
             "Fundeinfra", false),
        tipo("DBEditFundesaTipoImposto", "FUNDESA_CODIGO_TIPO_IMPOSTO", "FUNDESA_DESCRICAO_TP_IMPOSTO", "informado",
             "informado", false),
    };
    return tipos;
}

bool SaiTipoImposto(db::Query& registro, const QString& edit)
{
    const TipoImpostoEdit* t = nullptr;
    for (const TipoImpostoEdit& candidato : TiposImpostoContribuicoes())
        if (candidato.edit == edit) t = &candidato;
    // An edit name without a row raises an error, so a renamed edit cannot pass unchecked.
    if (!t) throw db::Error(QStringLiteral("Campo de tipo de imposto desconhecido: ") + edit);

    db::Field& codigo = registro.fieldByName(t->coluna);
    db::Field& descricao = registro.fieldByName(t->descricao);
    // A code of blanks counts as empty; the code itself is left as it is.
    if (codigo.asString().trimmed().isEmpty()) {
        descricao.clear();
        return true;
    }
    db::Query q;
    q.setSql(kTipoImposto);
    q.paramByName(QStringLiteral("codigo_tipo_imposto")).setValue(codigo.asFloat());
    q.open();
    const double valor = codigo.asFloat();
    QString mensagem;
    // The order matters: ENTRADA may be read only once a row is known to exist, and the first
    // failing test picks the message. Code 3, if it is not an entry tax, is therefore reported as
    // such and not as invalid.
    if (q.isEmpty()) mensagem = t->naoCadastrado;
    else if (q.fieldByName(QStringLiteral("ENTRADA")).asFloat() == 0) mensagem = t->naoEntrada;
    else if (valor >= 1 && valor <= 4 && valor == int(valor)) {
        // Reached for exactly 1, 2, 3 and 4. A value of 2.5 is in range but differs from int(2.5)
        // = 2, so it does not count; the range is tested first, which keeps the conversion to int
        // within bounds.
        mensagem = t->invalido;
        // The code is cleared only for this refusal; an unknown or non-entry type stays in the
        // field even in the Funrural row.
        if (t->limpaCodigo) codigo.clear();
    }
    if (!mensagem.isEmpty()) {
        ui::showError(mensagem);
        descricao.clear();
        return false;
    }
    descricao.setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
    return true;
}

bool SaiOcorrenciaTfsa(db::Query& registro)
{
    // Every path below writes to the record, so it must be in edit state first.
    registro.edit();
    db::Field& codigo = registro.fieldByName(QStringLiteral("TFSA_CODIGO_OCORRENCIA"));
    db::Field& descricao = registro.fieldByName(QStringLiteral("Descrição Ocorrência"));
    if (codigo.asString().trimmed().isEmpty()) {
        // Blanks are turned into a real null, where SaiTipoImposto would leave them.
        codigo.clear();
        descricao.clear();
        return true;
    }
    // An occurrence that is not deducted from the settlement finds no row, just like an unknown
    // code, so both get the same warning.
    const db::Value achada = host::BuscaValor(QStringLiteral("Orbex_Pec.Ocorrencia"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_OCORRENCIA"), QStringLiteral("deduzir_acerto = 1"),
                                              codigo.asFloat());
    if (db::isNull(achada)) {
        ui::showWarning(QStringLiteral(
            "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"));
        codigo.clear();
        descricao.clear();
        return false;
    }
    descricao.setValue(achada);
    return true;
}

}  // namespace orbex::compra_gado
