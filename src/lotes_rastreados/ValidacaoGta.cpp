/*
 * Checks a GTA row before it is saved, completing or clearing a few of its fields on the way. The
 * checks of totals and descriptions run only when a field other than the print mark has changed;
 * the receipt date, the expiry comparisons and the lot key are handled on every call that gets
 * that far. The first refusal ends the run by throwing db::Abort, so no later step happens, while
 * the fields set before it keep their new values in the row.
 */
#include "ValidacaoGta.h"

#include "LotesRastreadosSql.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Dialogs.h"
#include "ui/FieldText.h"

#include <QDateTime>

namespace orbex::lotes_rastreados {
namespace {

db::Field& campo(db::Query& q, const char* nome) { return q.fieldByName(QLatin1String(nome)); }

// Empty dates compare as the date zero.
QDate data(db::Query& q, const char* nome)
{
    const db::Field& f = campo(q, nome);
    // An empty expiry date is thus refused as soon as the issue date is a real one, while two
    // empty dates are equal and pass.
    return f.isNull() ? QDate(1899, 12, 30) : f.asDateTime().date();
}

// Throws after the message and the focus request, so callers need no return or else after it. An
// empty control name or an empty callback only skips the focus step.
[[noreturn]] void recusa(ui::MessageKind tipo, const QString& texto, const std::function<void(const QString&)>& foca,
                         const QString& controle = {})
{
    ui::showMessage(tipo, texto);
    if (!controle.isEmpty() && foca) foca(controle);
    throw db::Abort();
}

}  // namespace

const QStringList& ControlesFocadosPelaValidacaoGta()
{
    // Must hold each control name ValidaGta passes to recusa.
    static const QStringList nomes = {QStringLiteral("DBEditOUTRO_DESCRICAO"),
                                      QStringLiteral("DBEditVACINA_OUTRA_DESCRICAO"),
                                      QStringLiteral("cxDBDataValidade")};
    return nomes;
}

bool GtaAlterada(db::Query& gta)
{
    for (int i = 0; i < gta.fieldCount(); ++i) {
        db::Field& f = gta.field(i);
        // A row whose only change is FLAG counts as unchanged, so ValidaGta skips its checks of
        // totals and descriptions.
        if (f.fieldName().compare(QLatin1String("FLAG"), Qt::CaseInsensitive) == 0) continue;
        if (!ui::sameValue(f.value(), f.oldValue())) return true;
    }
    return false;
}

void ValidaGta(db::Query& gta, bool porLote, const std::function<void(const QString&)>& foca)
{
    using ui::MessageKind;
    if (GtaAlterada(gta)) {
        // 10 females and 5 males pass only with 15 received.
        if (campo(gta, "TOTAL_FEMEA").asFloat() + campo(gta, "TOTAL_MACHO").asFloat() !=
            campo(gta, "TOTAL_RECEBIDO").asFloat())
            recusa(MessageKind::Information,
                   QStringLiteral("A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! "),
                   foca);
        if (campo(gta, "OUTRO").asFloat() == 1 && campo(gta, "OUTRO_DESCRICAO").asString().isEmpty())
            recusa(MessageKind::Information, QStringLiteral("É necessário informar o atestado de exame! "), foca,
                   QStringLiteral("DBEditOUTRO_DESCRICAO"));
        // A description with the mark off is not refused: the mark is turned on to agree with the
        // text.
        if (campo(gta, "OUTRO").asFloat() == 0 && !campo(gta, "OUTRO_DESCRICAO").asString().isEmpty())
            campo(gta, "OUTRO").setAsInteger(1);
        if (campo(gta, "VACINA_OUTRA").asFloat() == 1 && campo(gta, "VACINA_OUTRA_DESCRICAO").asString().isEmpty())
            recusa(MessageKind::Information, QStringLiteral("É necessário informar qual a vacinação realizada! "), foca,
                   QStringLiteral("DBEditVACINA_OUTRA_DESCRICAO"));
        if (campo(gta, "VACINA_OUTRA").asFloat() == 0 && !campo(gta, "VACINA_OUTRA_DESCRICAO").asString().isEmpty())
            campo(gta, "VACINA_OUTRA").setAsInteger(1);
    }
    if (campo(gta, "DESCLASSIFICADO").asFloat() == 1)
        campo(gta, "JUSTIFICATIVA").setValue(campo(gta, "DESCRICAO_MOTIVO").value());

    // The date of this row's receipt (not of some receipt of its order).
    db::Query recebimento;
    recebimento.setSql(SQL_DataRecebimento);
    db::Value chave = campo(gta, "ID_RECEBIMENTO_GADO").value();
    // RECEBIMENTO stands in as the key when the row has no ID_RECEBIMENTO_GADO.
    if (db::isNull(chave)) chave = campo(gta, "RECEBIMENTO").value();
    recebimento.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setAsFloat(chave.toDouble());
    recebimento.open();
    // With no receipt found, the row keeps the DATA_RECEBIMENTO it had, and the comparison below
    // uses that one.
    if (!recebimento.isEmpty()) campo(gta, "DATA_RECEBIMENTO").setValue(recebimento.field(0).value());

    const QDate validade = data(gta, "DATA_VALIDADE");
    // Equal dates pass, here and in the two checks below.
    if (validade < data(gta, "DATA_EMISSAO"))
        recusa(MessageKind::Warning, QStringLiteral("Data de validade não pode ser menor que data de emissão !"), foca,
               QStringLiteral("cxDBDataValidade"));
    if (validade < data(gta, "DATA_RECEBIMENTO"))
        recusa(MessageKind::Warning,
               QStringLiteral("Data de validade não pode ser menor que data de recebimento! ") +
                   data(gta, "DATA_RECEBIMENTO").toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.'),
               foca, QStringLiteral("cxDBDataValidade"));
    // Applies to rows being inserted only, so an existing GTA whose expiry date precedes DATA can
    // still be edited.
    if (gta.state() == db::DataSetState::Insert && validade < data(gta, "DATA"))
        recusa(MessageKind::Warning, QStringLiteral("Atenção! GTA Vencida! Verifique o campo Data Validade"), foca,
               QStringLiteral("cxDBDataValidade"));
    if (!porLote) campo(gta, "ID_LOTE_ABATE").clear();
}

}  // namespace orbex::lotes_rastreados
