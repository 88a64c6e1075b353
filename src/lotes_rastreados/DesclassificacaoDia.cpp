// The D.I.A. disqualification of the lot editor's D.I.A. page: the "Desclassificado" box of
// a document and the motive choice (button of the "Código" column, F3), for one document or
// for every marked one. The motives go to the anomaly history in the same transaction as
// the document's row.
#include "TF_LotesRastreadosD7Detalhe.h"

#include "AnomaliasDia.h"
#include "TF_LotesRastreadosD7.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/TF_PesquisaMultiplaSelecao.h"
#include "ui/ControlEvents.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/RowMarks.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include <memory>

namespace orbex::lotes_rastreados {

namespace {

const QString kGtaDesclassificada = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!");
const QString SQL_GtaDesclassificada =
    QStringLiteral(" select 1    from orbex_pec.historico_anomalia_gta h   where h.id_gta = :id_gta ");
// Motives the document does not have yet.
const QString SQL_PesquisaMotivosDia = QStringLiteral(
    "select m.sigla \"Motivo\", m.descricao \"Descrição\" from orbex_pec.motivo_desclassificacao m where "
    "m.visib_curral = 1 and nvl(m.ativo,1) = 1 and not exists (select 1 from orbex_pec.historico_anomalia_dia h "
    "where h.id_dia = :ID_DIA and h.motivo_desclassificacao = m.sigla)");

}  // namespace

void TF_LotesRastreadosD7Detalhe::ligaDesclassificacaoDia()
{
    // A stored document's box changed by the user (the page's own changes are guarded).
    Q_Dia->onFieldChange = [this](db::Field& f) {
        if (!emDesclassificacaoDia && Q_Dia->state() == db::DataSetState::Edit && f.fieldName().compare(QLatin1String("DESCLASSIFICADO"), Qt::CaseInsensitive) == 0)
            DTVDiaDesclassificadoChange();
    };
    DTVDia->setColumnButton(QStringLiteral("CODIGO"), [this] { DTVDiaCodigoButtonClick(); });
    // The "Código" column is hidden: F3 anywhere in the grid opens its choice.
    ui::ControlEvents::of(DTVDia).onKey = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        ui::guarded([this] { DTVDiaCodigoButtonClick(); });
        return true;
    };
}

bool TF_LotesRastreadosD7Detalhe::gtaSemDesclassificacao()
{
    db::Query q;
    q.setSql(SQL_GtaDesclassificada);
    q.paramByName(QStringLiteral("id_gta")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
    q.open();
    if (q.isEmpty()) return true;
    ui::showError(kGtaDesclassificada);
    return false;
}

// The box of the current document changed (the grid has put the row in edit and posts it
// once this returns). A refusal puts the document back as it was.
void TF_LotesRastreadosD7Detalhe::DTVDiaDesclassificadoChange()
{
    emDesclassificacaoDia = true;
    const auto fim = qScopeGuard([this] { emDesclassificacaoDia = false; });
    if (!loteConhecido() || !gtaSemDesclassificacao()) {
        Q_Dia->cancel();
        return;
    }
    if (Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO")).asFloat() == 1) {
        escolheMotivosDia();
        return;
    }
    // Unticked: the document's motives go, with its carcass rows.
    for (const char* coluna : {"CODIGO", "DESCRICAO", "MOTIVO_DESCLASSIFICACAO", "MOTIVOS_DESCLAS"})
        Q_Dia->fieldByName(QLatin1String(coluna)).clear();
    const db::Value idDia = Q_Dia->fieldByName(QStringLiteral("ID_DIA")).value();
    gravaDocumentosDia({idDia}, [idDia](db::Database& base) { ApagaAnomaliasDia(base, idDia); }, {});
    DTVDia->dataModel()->setColumnReadOnly(QStringLiteral("CODIGO"), true);
}

void TF_LotesRastreadosD7Detalhe::DTVDiaCodigoButtonClick()
{
    if (!Q_Dia->active() || Q_Dia->isEmpty()) return;
    if (emDesclassificacaoDia) return;
    emDesclassificacaoDia = true;
    const auto fim = qScopeGuard([this] { emDesclassificacaoDia = false; });
    escolheMotivosDia();
}

// The motive choice for the current document. Cancelling it, choosing nothing or answering
// No to the question for the marked documents leaves every document as it was.
void TF_LotesRastreadosD7Detalhe::escolheMotivosDia()
{
    if (diaBloqueado) {
        Q_Dia->cancel();
        return;
    }
    QString texto = Q_Dia->fieldByName(QStringLiteral("MOTIVOS_DESCLAS")).asString();
    const db::Value idDia = Q_Dia->fieldByName(QStringLiteral("ID_DIA")).value();
    std::unique_ptr<framework::TF_PesquisaMultiplaSelecao> pesquisa(
        ui::createForm<framework::TF_PesquisaMultiplaSelecao>(this));
    pesquisa->QueryConsulta->setSql(SQL_PesquisaMotivosDia);
    pesquisa->QueryConsulta->paramByName(QStringLiteral("ID_DIA")).setValue(idDia);
    const std::optional<QStringList> motivos = pesquisa->Open(SQL_PesquisaMotivosDia, 1, 2, 3);
    pesquisa.reset();
    if (!motivos || motivos->isEmpty()) {
        Q_Dia->cancel();
        return;
    }
    for (const QString& motivo : *motivos) texto += (texto.isEmpty() ? QString() : QStringLiteral(", ")) + motivo;

    QList<db::Value> documentos{idDia};
    const QList<db::Value> marcados = MarcasDia->markedKeys(*Q_Dia);
    if (marcados.size() > 1) {
        if (!ui::confirm(QStringLiteral("Deseja Inserir os motivos (") + texto +
                         QStringLiteral("), para todos registros selecionados?"))) {
            Q_Dia->cancel();
            return;
        }
        // The document being changed first (it is in edit), then the other marked ones.
        for (const db::Value& id : marcados)
            if (MarcasDia->isMarked(id) && id.toString() != idDia.toString()) documentos << id;
    }
    const db::Value recebimento = gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).value();
    gravaDocumentosDia(
        documentos,
        [&](db::Database& base) {
            GravaAnomaliasDia(base, recebimento, Q_Dia->fieldByName(QStringLiteral("ID_DIA")).value(), *motivos);
        },
        [&] {
            Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO")).setAsInteger(1);
            Q_Dia->fieldByName(QStringLiteral("MOTIVOS_DESCLAS")).setAsString(texto);
        });
    Q_Dia->locate(QStringLiteral("ID_DIA"), idDia);
}

// For each document, in one transaction: its anomaly work, then `altera` on its row and the
// post. Any failure rolls back and gives every row its stored values again.
void TF_LotesRastreadosD7Detalhe::gravaDocumentosDia(const QList<db::Value>& documentos,
                                                     const std::function<void(db::Database&)>& anomalias,
                                                     const std::function<void()>& altera)
{
    db::Database& base = *Q_Dia->database();
    // Only the disqualification columns change: the document's save rules are not asked again.
    vDesabilitaScroll = true;
    const auto fim = qScopeGuard([this] { vDesabilitaScroll = false; });
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        for (const db::Value& id : documentos) {
            if (Q_Dia->fieldByName(QStringLiteral("ID_DIA")).value().toString() != id.toString()) {
                Q_Dia->post();
                if (!Q_Dia->locate(QStringLiteral("ID_DIA"), id)) continue;
            }
            if (Q_Dia->state() == db::DataSetState::Browse) Q_Dia->edit();
            anomalias(base);
            if (altera) altera();
            Q_Dia->post();  // inside this transaction the post leaves the writing here
        }
        Q_Dia->applyUpdates();
        if (propria) base.commit();
    } catch (...) {
        if (propria && base.inTransaction()) base.rollback();
        Q_Dia->cancel();
        Q_Dia->cancelUpdates();
        throw;
    }
    Q_Dia->commitUpdates();
}

}  // namespace orbex::lotes_rastreados
