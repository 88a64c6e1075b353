/*
 * Moves the marked D.I.A. documents of one GTA to another GTA of the same purchase order. The
 * order, the source GTA, its receipt and its lot come from outside, as do the marked ids, read
 * from ORBEX.CLAUSULA_IN under key 1. The destination is picked in the search dialog or found from
 * a typed receipt number, and is kept in v_idGTA, where 0 means none. B_CONFIRMAClick counts the
 * documents and checks the destination inside a transaction, moves them, and has the editor reopen
 * its list.
 */
#include "TF_LotesRastreadosTransferir.h"

#include "ConcorrenciaDia.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaCampos.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orbex::lotes_rastreados {

namespace {

const QString kNaoLocalizado = QStringLiteral("ATENÇÃO! Recebimento não localizado. Por favor verifique.");
const QString kSemDestino = QStringLiteral("É necessário informar um Recebimento Válido!");
const QString kSemDocumentos = QStringLiteral("Não há D.I.A. selecionados para transferência!");

// GTAs of the purchase order other than the source, with their description.
const QString kDestinos = QStringLiteral(
    "SELECT G.ID_GTA, G.ID_RECEBIMENTO_GADO, 'GTA: '||G.NUMERO_GTA||' Seq.Lote: '||DECODE(G.ID_LOTE_ABATE, NULL, "
    "SUBSTR(ORBEX_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(G.ID_RECEBIMENTO_GADO), 1, 30), TO_CHAR(LA.SEQUENCIA)) "
    "DESCRICAO FROM ORBEX_PEC.GTA G, ORBEX_PEC.LOTE_ABATE LA, ORBEX_PEC.RECEBIMENTO_GADO R WHERE "
    "G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND G.ID_LOTE_ABATE = LA.ID_LOTE_ABATE(+) AND "
    "R.ID_ORDEM_COMPRA_GADO = :ORDEM AND G.ID_GTA <> :ORIGEM");
// Constants of one source file are initialised in the order they are defined, so kDestinos must
// stay above the queries built from it.
const QString SQL_GtaEscolhida = kDestinos + QStringLiteral(" AND G.ID_GTA = :ID_GTA");
// A GTA may have no lot, and comparing NULL with the source's lot would drop it. NVL turns it into
// -1, so with source lot 8 a GTA without a lot is still offered. The order by ID_GTA settles which
// row is read first.
const QString SQL_GtaDigitada = kDestinos + QStringLiteral(
    " AND G.ID_RECEBIMENTO_GADO = :RECEBIMENTO AND R.ID_RECEBIMENTO_GADO <> :RECEBIMENTO_ORIGEM AND "
    "NVL(G.ID_LOTE_ABATE, -1) <> :LOTE_ORIGEM ORDER BY G.ID_GTA");
// Filters by order and source like kDestinos, but without the receipt and lot exclusions of the
// typed search. The key column comes first; the quoted aliases name the result's columns.
const QString SQL_Pesquisa = QStringLiteral(
    "SELECT G.ID_GTA \"chave\", G.NUMERO_GTA \"GTA\", G.ID_RECEBIMENTO_GADO \"Recebimento\", DECODE(G.ID_LOTE_ABATE, "
    "NULL, SUBSTR(ORBEX_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(G.ID_RECEBIMENTO_GADO), 1, 30), TO_CHAR(LA.SEQUENCIA)) "
    "\"Seq. Lote\", R.DATA_EMISSAO \"Emissão\" FROM ORBEX_PEC.GTA G, ORBEX_PEC.LOTE_ABATE LA, "
    "ORBEX_PEC.RECEBIMENTO_GADO R WHERE G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND G.ID_LOTE_ABATE = "
    "LA.ID_LOTE_ABATE(+) AND R.ID_ORDEM_COMPRA_GADO = :ORDEM AND G.ID_GTA <> :ORIGEM");
// The destination's state, its declared animals and the documents it carries.
const QString SQL_Destino = QStringLiteral(
    "SELECT NVL(G.FECHADO, 0) FECHADO, NVL(G.DESCLASSIFICADO, 0) + (SELECT COUNT(1) FROM "
    "ORBEX_PEC.HISTORICO_ANOMALIA_GTA H WHERE H.ID_GTA = G.ID_GTA) DESCLASSIFICADO, NVL(G.FAIXA1_M, 0) + "
    "NVL(G.FAIXA2_M, 0) + NVL(G.FAIXA3_M, 0) + NVL(G.FAIXA4_M, 0) + NVL(G.FAIXA5_M, 0) + NVL(G.FAIXA1_F, 0) + "
    "NVL(G.FAIXA2_F, 0) + NVL(G.FAIXA3_F, 0) + NVL(G.FAIXA4_F, 0) + NVL(G.FAIXA5_F, 0) ANIMAIS, (SELECT COUNT(1) "
    "FROM ORBEX_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA) DOCUMENTOS FROM ORBEX_PEC.GTA G WHERE G.ID_GTA = :ID_GTA "
    "FOR UPDATE");
// The marked documents of the source GTA that are not registered at slaughter.
const QString kMarcadosDaOrigem = QStringLiteral(
    "FROM ORBEX_PEC.DIA D WHERE D.ID_GTA = :ORIGEM AND D.ID_DIA IN (SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE "
    "CHAVE = 1) AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA)");
// Built from the same fragment as the update, so the number checked against the destination's room
// is counted by the rule that selects the rows to move.
const QString SQL_ContaMarcados = QStringLiteral("SELECT COUNT(1) QTDE ") + kMarcadosDaOrigem;
// :ID_GTA is the destination and :ORIGEM, inside the shared fragment, the source. Because the
// fragment tests the source, a marked document that has already left that GTA is not moved again.
const QString SQL_Transfere = QStringLiteral(
    "UPDATE ORBEX_PEC.DIA SET ID_GTA = :ID_GTA WHERE ID_DIA IN (SELECT D.ID_DIA ") + kMarcadosDaOrigem +
    QStringLiteral(")");

}  // namespace

TF_LotesRastreadosTransferir::TF_LotesRastreadosTransferir(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LotesRastreadosTransferir"));
    setWindowTitle(QStringLiteral("Transferir D.I.A."));
    // Null when the owner is of another class; the transfer still works then, and B_CONFIRMAClick
    // skips the refresh.
    Editor = qobject_cast<TF_LotesRastreadosD7Detalhe*>(owner);
    B_CONFIRMA = addToolButton(QStringLiteral("B_CONFIRMA"), QStringLiteral("&Confirma"),
                               QStringLiteral("Confirma Transferência"));
    auto* corpo = new QWidget(body());
    auto* grade = new QGridLayout(corpo);
    const auto rotulo = [corpo](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, corpo);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    Label1 = rotulo("Label1", QStringLiteral("Ordem Compra:"));
    Label2 = rotulo("Label2", QString());
    Label3 = rotulo("Label3", QStringLiteral("GTA Destino"));
    edtRecebimento = new QLineEdit(corpo);
    edtRecebimento->setObjectName(QStringLiteral("edtRecebimento"));
    b_recebimento = new QToolButton(corpo);
    b_recebimento->setObjectName(QStringLiteral("b_recebimento"));
    b_recebimento->setText(QStringLiteral("..."));
    // Were the button to take the focus, a click would leave the edit and check a half-typed
    // receipt before the search opened.
    b_recebimento->setFocusPolicy(Qt::NoFocus);
    txtRecebimento = rotulo("txtRecebimento", QString());
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Label2, 0, 1);
    grade->addWidget(Label3, 1, 0);
    grade->addWidget(edtRecebimento, 1, 1);
    grade->addWidget(b_recebimento, 1, 2);
    grade->addWidget(txtRecebimento, 2, 1, 1, 2);
    grade->setColumnStretch(1, 1);
    bodyLayout()->addWidget(corpo);
    bodyLayout()->addStretch(1);

    ui::onClick(B_CONFIRMA, [this] { B_CONFIRMAClick(); });
    ui::onClick(b_recebimento, [this] { b_recebimentoClick(); });
    ui::ControlEvents::of(edtRecebimento).onExit = [this] { edtRecebimentoExit(); };
    // F3 opens the search and Enter checks the typed receipt without leaving the field; true
    // consumes the key. Keys with a modifier are passed on.
    ui::ControlEvents::of(edtRecebimento).onKey = [this](QKeyEvent* e) {
        if (e->modifiers() != Qt::NoModifier) return false;
        if (e->key() == Qt::Key_F3) {
            b_recebimento->click();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            edtRecebimentoExit();
            return true;
        }
        return false;
    };
    onShow = [this] { FormShow(); };
    resize(520, 180);
}

// Clears the destination, so one chosen in an earlier showing cannot be confirmed for other
// documents.
void TF_LotesRastreadosTransferir::FormShow()
{
    // Converted to a whole number for display: QString::number in its default format would print a
    // floating 1234567 as 1.23457e+06.
    Label2->setText(QString::number(qint64(v_OrdemCompra)));
    v_idGTA = 0;
    txtRecebimento->clear();
}

// Clears the key and the description together, so no description stays beside a destination that
// is not set. The typed text is left for correction.
void TF_LotesRastreadosTransferir::semDestino()
{
    ui::showWarning(kNaoLocalizado);
    v_idGTA = 0;
    txtRecebimento->clear();
}

// The search dialog is shared through a global pointer, so its query gets its SQL and parameters
// anew at each use, the parameters after the SQL that declares them.
void TF_LotesRastreadosTransferir::b_recebimentoClick()
{
    edtRecebimento->setFocus();
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    dialogo->Query->close();
    dialogo->Query->setSql(SQL_Pesquisa);
    dialogo->Query->paramByName(QStringLiteral("ORDEM")).setAsFloat(v_OrdemCompra);
    dialogo->Query->paramByName(QStringLiteral("ORIGEM")).setAsFloat(v_idGTAOrigem);
    const QVariant chave = dialogo->Open(SQL_Pesquisa, 1, 2, 1, framework::pgWordSearch);
    // A null key means nothing was chosen; the destination set before stays as it was.
    if (db::isNull(chave)) return;
    v_idGTA = chave.toDouble();
    const db::Value recebimento = host::BuscaValor(QStringLiteral("ORBEX_PEC.GTA"), QStringLiteral("ID_RECEBIMENTO_GADO"),
                                                   QStringLiteral("ID_GTA"), {}, v_idGTA);
    edtRecebimento->setText(db::isNull(recebimento) ? QString() : QString::number(recebimento.toLongLong()));
    verificaGta();
}

// Reads the chosen GTA again under the order and source conditions, to get its description. When
// no row comes back, semDestino warns and resets the key that the search had just set.
void TF_LotesRastreadosTransferir::verificaGta()
{
    db::Query q;
    q.setSql(SQL_GtaEscolhida);
    q.paramByName(QStringLiteral("ORDEM")).setAsFloat(v_OrdemCompra);
    q.paramByName(QStringLiteral("ORIGEM")).setAsFloat(v_idGTAOrigem);
    q.paramByName(QStringLiteral("ID_GTA")).setAsFloat(v_idGTA);
    q.open();
    if (q.isEmpty()) {
        semDestino();
        return;
    }
    txtRecebimento->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
}

// Typing offers GTAs of other receipts and lots than the source's only.
void TF_LotesRastreadosTransferir::edtRecebimentoExit()
{
    const QString texto = edtRecebimento->text().trimmed();
    // An empty field is a valid way to drop the destination, so it gives no warning.
    if (texto.isEmpty()) {
        txtRecebimento->clear();
        v_idGTA = 0;
        return;
    }
    bool numero = false;
    // The conversion fails on letters and also on a number too large for 64 bits; both are
    // reported as a receipt not found.
    const qint64 recebimento = texto.toLongLong(&numero);
    if (!numero) {
        semDestino();
        return;
    }
    db::Query q;
    q.setSql(SQL_GtaDigitada);
    q.paramByName(QStringLiteral("ORDEM")).setAsFloat(v_OrdemCompra);
    q.paramByName(QStringLiteral("ORIGEM")).setAsFloat(v_idGTAOrigem);
    q.paramByName(QStringLiteral("RECEBIMENTO")).setAsInteger(recebimento);
    q.paramByName(QStringLiteral("RECEBIMENTO_ORIGEM")).setAsFloat(v_Recebimento);
    q.paramByName(QStringLiteral("LOTE_ORIGEM")).setAsFloat(v_IdLoteAbate);
    q.open();
    if (q.isEmpty()) {
        semDestino();
        return;
    }
    // A receipt can have several GTAs, and the first row is taken: of GTAs 41 and 57, the typed
    // receipt selects 41.
    v_idGTA = q.fieldByName(QStringLiteral("ID_GTA")).asFloat();
    txtRecebimento->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
}

// Must run inside the caller's transaction: SQL_Destino selects FOR UPDATE, so the GTA's row stays
// locked until the commit or rollback and cannot be closed or changed between this check and the
// move. On refusal it has already told the reason, and the caller just rolls back.
bool TF_LotesRastreadosTransferir::destinoAceita(int documentos)
{
    db::Query q;
    q.setSql(SQL_Destino);
    q.paramByName(QStringLiteral("ID_GTA")).setAsFloat(v_idGTA);
    q.open();
    if (q.isEmpty()) {
        ui::showWarning(kNaoLocalizado);
        return false;
    }
    if (q.fieldByName(QStringLiteral("FECHADO")).asFloat() == 1) {
        ui::showWarning(QStringLiteral("ATENÇÃO! A GTA de destino está fechada. Por favor verifique."));
        return false;
    }
    // The query adds the flag to the number of anomaly history rows, so the sum is 0 when there is
    // neither. A GTA with flag 0 and two history rows gives 2 and is refused.
    if (q.fieldByName(QStringLiteral("DESCLASSIFICADO")).asFloat() != 0) {
        ui::showWarning(QStringLiteral("ATENÇÃO! A GTA de destino está desclassificada. Por favor verifique."));
        return false;
    }
    const qint64 animais = qint64(q.fieldByName(QStringLiteral("ANIMAIS")).asFloat());
    const qint64 jaTem = qint64(q.fieldByName(QStringLiteral("DOCUMENTOS")).asFloat());
    // The animals are the sum of the ten head-count columns, nulls as 0. With 20 animals and 17
    // documents, 3 more are accepted (20) and 4 are refused (21).
    if (jaTem + documentos > animais) {
        ui::showWarning(QStringLiteral("ATENÇÃO! A GTA de destino não comporta os D.I.A.(s) selecionados: tem %1 "
                                       "animais e %2 D.I.A.(s). Por favor verifique.")
                            .arg(animais)
                            .arg(jaTem));
        return false;
    }
    return true;
}

// Moves the marked, unregistered documents of the source GTA, in one transaction, after
// checking the destination there.
void TF_LotesRastreadosTransferir::B_CONFIRMAClick()
{
    if (v_idGTA == 0) {
        ui::showWarning(kSemDestino);
        edtRecebimento->setFocus();
        return;
    }
    db::Query q;
    // The transaction is started on the connection q uses, so the count and the update below run
    // inside it.
    db::Database& base = *q.database();
    base.startTransaction();
    try {
        // Transfers and imports of the order go one at a time; what is counted below is read
        // after the other one committed.
        TravaOrdemCompra(base, v_OrdemCompra);
        q.setSql(SQL_ContaMarcados);
        q.paramByName(QStringLiteral("ORIGEM")).setAsFloat(v_idGTAOrigem);
        q.open();
        const int documentos = int(q.fieldByName(QStringLiteral("QTDE")).asFloat());
        q.close();
        // Zero also when the marked documents are all registered at slaughter or no longer belong
        // to the source. The rollback comes before the message, so the transaction is not held
        // open while the user reads it.
        if (documentos == 0) {
            base.rollback();
            ui::showWarning(kSemDocumentos);
            return;
        }
        if (!destinoAceita(documentos)) {
            base.rollback();
            return;
        }
        q.setSql(SQL_Transfere);
        q.paramByName(QStringLiteral("ID_GTA")).setAsFloat(v_idGTA);
        q.paramByName(QStringLiteral("ORIGEM")).setAsFloat(v_idGTAOrigem);
        q.execSql();
        base.commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, for instance in the
        // commit, so its state is tested first. The error then goes on to the caller, and the
        // success message is not reached.
        if (base.inTransaction()) base.rollback();
        throw;
    }
    ui::showWarning(QStringLiteral("Transferência concluída!"));
    // Done after the commit, so the list is read without the moved documents. Reopening also drops
    // the marks, which would otherwise still name them.
    if (Editor) Editor->reabreDia();
}

}  // namespace orbex::lotes_rastreados
