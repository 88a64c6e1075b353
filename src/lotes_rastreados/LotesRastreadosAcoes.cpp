// The traced lot editor's actions on the server: closing and reopening a GTA, and the
// disqualification of its lot with the anomaly history.
#include "LotesRastreadosSql.h"
#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7Detalhe.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/TF_PesquisaMultiplaSelecao.h"
#include "host/Rotinas.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/Dialogs.h"
#include "ui/FieldText.h"

#include <QFrame>
#include <QScopeGuard>
#include <QToolButton>

#include <memory>

namespace orbex::lotes_rastreados {
namespace {

// The caption doubles as the state: btnFecharClick closes when the button shows exactly this text,
// ampersand included, and reopens on anything else.
const QString kFechar = QStringLiteral("&Fechar");
// b_DesclassificaClick compares the button's text with this caption to choose between
// disqualifying and cancelling, and swaps the two captions after the commit. A caption set
// elsewhere must match character for character, or the click takes the cancelling path.
const QString kDesclassificar = QStringLiteral("&Desclassificar Lote");
const QString kClassificar = QStringLiteral("&Classificar Lote");
const QString kSemPermissao =
    QStringLiteral("Atenção! Operação não permitida! O usuário não tem permissão para alterar registros!");
const QString kInformeSequencia = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é necessário informar a Sequência do Lote. Por favor "
    "verifique!");
const QString kDiaDesclassificado = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta Guia de Trânsito. Por favor verifique!");

// Gives the connection behind a query, and throws when there is none, so callers can use the
// reference without a check.
db::Database& conexao(db::Query& q)
{
    db::Database* d = q.database();
    if (!d) throw db::Error(QStringLiteral("Conexão %1 não encontrada.").arg(q.databaseName()));
    return *d;
}

bool perguntaAviso(const QString& texto)
{
    return ui::showMessage(ui::MessageKind::Warning, texto, {}, ui::ButtonSet::YesNo) == ui::Answer::Yes;
}

}  // namespace

// Ends the action by exception rather than by return value, so a click handler that calls it first
// needs no test of its own.
void TF_LotesRastreadosD7Detalhe::recusaSemPermissao()
{
    if (!NO_Update) return;
    ui::showWarning(kSemPermissao);
    throw db::Abort();
}

// Second half of a server action: the caller has started the transaction and run its routine, and
// this writes the matching row and commits both. On any failure it rolls back, which undoes the
// caller's routine too, puts the row back as it was on entry and rethrows, so the caller's code
// after it runs only when the commit succeeded.
void TF_LotesRastreadosD7Detalhe::gravaNaTransacao(const std::function<void()>& altera)
{
    db::Query& linha = gta();
    std::vector<db::Value> antes;
    // Copied before `altera` touches the row, because the rollback undoes the server's side only
    // and not the values in the field buffers.
    for (int i = 0; i < linha.fieldCount(); ++i) antes.push_back(linha.field(i).value());
    try {
        if (!editando()) linha.edit();
        altera();
        Grava();  // posts, applies and commits the transaction the caller started
    } catch (...) {
        db::Database& d = conexao(linha);
        if (d.inTransaction()) d.rollback();
        // The screen keeps showing what the server holds.
        if (!editando()) linha.edit();
        // Only the fields that differ are written back, so untouched ones are not set again for
        // nothing.
        for (int i = 0; i < linha.fieldCount(); ++i)
            if (!ui::sameValue(linha.field(i).value(), antes[size_t(i)])) linha.field(i).setValue(antes[size_t(i)]);
        throw;
    }
    Altera();
}

// Closes or reopens the GTA: the server routine and the row that records it commit together.
void TF_LotesRastreadosD7Detalhe::btnFecharClick()
{
    recusaSemPermissao();
    const bool fechar = btnFechar->text() == kFechar;
    // Pending edits are saved before the question is asked, so answering no leaves them saved and
    // the GTA open.
    if (fechar && editando()) {
        DBEdit1->setFocus();
        GravaComPendentes();
        Altera();
    }
    if (!ui::confirm(fechar ? QStringLiteral("Deseja Fechar a GTA?") : QStringLiteral("Deseja Reabrir a GTA?"))) return;

    db::Database& d = conexao(gta());
    // The routine, the read-back and the row's save share this transaction; Grava in
    // gravaNaTransacao commits it.
    if (!d.inTransaction()) d.startTransaction();
    // The row records the closing as the routine stored it (its own clock and user), so that
    // the row's save finds the values it writes already there.
    db::Query fechamento;
    // A failure in here happens before gravaNaTransacao takes over the rollback, so it has to be
    // undone on the spot.
    try {
        db::Query bloco;
        bloco.setSql(fechar ? SQL_FecharGta : SQL_ReabrirGta);
        bloco.paramByName(QStringLiteral("id_gta")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
        bloco.execSql();
        // Read on the same connection before the commit, so it sees what the routine has just
        // stored. Reopening needs no read, as both columns are simply cleared.
        if (fechar) {
            fechamento.setSql(QStringLiteral(
                "select data_fechamento, usuario_fechamento from orbex_pec.gta where id_gta = :id_gta"));
            fechamento.paramByName(QStringLiteral("id_gta")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
            fechamento.open();
        }
    } catch (...) {
        if (d.inTransaction()) d.rollback();
        throw;
    }
    gravaNaTransacao([&] {
        gta().fieldByName(QStringLiteral("FECHADO")).setAsInteger(fechar ? 1 : 0);
        if (fechar) {
            gta().fieldByName(QStringLiteral("DATA_FECHAMENTO")).setValue(fechamento.fieldByName(QStringLiteral("DATA_FECHAMENTO")).value());
            gta().fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).setValue(fechamento.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).value());
        } else {
            gta().fieldByName(QStringLiteral("DATA_FECHAMENTO")).clear();
            gta().fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).clear();
        }
    });
    aplicaEstado();
    if (Q_Dia->active()) reabreDia();
}

// Refuses only when GTAs are kept per lot and this one has no lot yet; otherwise a missing lot is
// accepted. The focus moves to the lot box only if it can take it.
bool TF_LotesRastreadosD7Detalhe::loteConhecido()
{
    if (!Lista->porLote() || !gta().fieldByName(QStringLiteral("ID_LOTE_ABATE")).isNull()) return true;
    ui::showError(kInformeSequencia);
    if (cmbSeqLote->isVisible() && cmbSeqLote->isEnabled()) cmbSeqLote->setFocus();
    return false;
}

// Any anomaly history on a document of this GTA blocks the action. The test comes before the
// caption is looked at, so it holds for disqualifying and for cancelling alike.
bool TF_LotesRastreadosD7Detalhe::semDiaDesclassificado()
{
    db::Query q;
    q.setSql(SQL_DiaDesclassificado);
    q.paramByName(QStringLiteral("id_gta")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
    q.open();
    if (q.isEmpty()) return true;
    ui::showError(kDiaDesclassificado);
    return false;
}

void TF_LotesRastreadosD7Detalhe::b_DesclassificaClick()
{
    recusaSemPermissao();
    postaDia();
    if (!loteConhecido() || !semDiaDesclassificado()) return;
    // Set up once the checks have passed, so that each way out from here, whether a refused
    // question, an exception or success, reloads the motives and the pages.
    const auto fim = qScopeGuard([this] {
        reabreMotivos();
        mostraPaginas();
    });
    // The insert block reads its motives from the list under key 10, so leftovers of an earlier
    // run would be recorded as well.
    host::LimpaClausulaIn(10);
    const double idGta = gta().fieldByName(QStringLiteral("ID_GTA")).asFloat();
    const double recebimento = gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).asFloat();
    const auto executa = [&](db::Query& bloco) {
        bloco.paramByName(QStringLiteral("ID_GTA")).setAsFloat(idGta);
        bloco.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setAsFloat(recebimento);
        bloco.execSql();
    };

    // Slaughtered animals change only the wording of the question; the steps that follow are the
    // same.
    if (b_Desclassifica->text() == kDesclassificar) {
        Q_Rastreabilidade->close();
        Q_Rastreabilidade->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setAsFloat(recebimento);
        Q_Rastreabilidade->open();
        const bool abatidos = !Q_Rastreabilidade->isEmpty();
        if (!perguntaAviso(abatidos ? QStringLiteral("Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?")
                                    : QStringLiteral("Deseja realmente Desclassificar o lote?")))
            return;
        std::unique_ptr<framework::TF_PesquisaMultiplaSelecao> pesquisa(
            ui::createForm<framework::TF_PesquisaMultiplaSelecao>(this));
        // The GTA's key travels as a parameter the dialog's statement keeps.
        pesquisa->QueryConsulta->setSql(SQL_PesquisaMotivosLote);
        pesquisa->QueryConsulta->paramByName(QStringLiteral("ID_GTA")).setAsFloat(idGta);
        const std::optional<QStringList> motivos = pesquisa->Open(SQL_PesquisaMotivosLote, 1, 2, 3);
        pesquisa.reset();
        // No value means the dialog was left without an answer and ends quietly; an empty list
        // means it was accepted with nothing chosen and gets the warning.
        if (!motivos) return;
        for (const QString& motivo : *motivos) host::InsereClausulaIn(10, motivo);
        if (motivos->isEmpty()) {
            ui::showWarning(QStringLiteral("É Necessário selecionar um motivo!"));
            return;
        }
        // Commits the pending edits first, so the transaction started below holds just the
        // disqualification and a rollback cannot take those edits with it.
        Grava();
        Altera();
        db::Database& d = conexao(gta());
        if (!d.inTransaction()) d.startTransaction();
        try {
            executa(*Q_Insere_Anomalia);
        } catch (...) {
            if (d.inTransaction()) d.rollback();
            throw;
        }
        gravaNaTransacao([&] {
            gta().fieldByName(QStringLiteral("DESCLASSIFICADO")).setAsInteger(1);
            gta().fieldByName(QStringLiteral("DATA_DESCLASSIFICACAO")).setAsDateTime(host::DataServidor());
            gta().fieldByName(QStringLiteral("USUARIO_DESCLASSIFICACAO")).setAsString(host::UsuarioAtual());
        });
        Panel4->setVisible(true);
        b_Desclassifica->setText(kClassificar);
        return;
    }

    if (!perguntaAviso(QStringLiteral("Deseja realmente cancelar a desclassificação que foi feita no lote?"))) return;
    Grava();
    Altera();
    db::Database& d = conexao(gta());
    if (!d.inTransaction()) d.startTransaction();
    try {
        executa(*Q_Apaga_Anomalia);
    } catch (...) {
        if (d.inTransaction()) d.rollback();
        throw;
    }
    gravaNaTransacao([&] {
        // The row's own motive has to go too: SQL_Motivos falls back to it once the history is
        // empty and would go on listing it.
        for (const char* coluna : {"MOTIVO_DESCLASSIFICACAO", "JUSTIFICATIVA", "DATA_DESCLASSIFICACAO",
                                   "USUARIO_DESCLASSIFICACAO"})
            gta().fieldByName(QLatin1String(coluna)).clear();
        gta().fieldByName(QStringLiteral("DESCLASSIFICADO")).setAsInteger(0);
    });
    Panel4->setVisible(false);
    b_Desclassifica->setText(kDesclassificar);
}

}  // namespace orbex::lotes_rastreados
