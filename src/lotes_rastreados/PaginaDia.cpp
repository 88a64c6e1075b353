// The D.I.A. page of the GTA editor: the documents' grid with its marks, the delete of
// marked documents and the save rules of a document.
#include "TF_LotesRastreadosD7Detalhe.h"

#include "ConcorrenciaDia.h"
#include "TF_LotesRastreadosD7DetalheDia.h"
#include "TF_LotesRastreadosTransferir.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/RowMarks.h"

#include <QBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace orbex::lotes_rastreados {

namespace {

const QString kSemMarca =
    QStringLiteral("ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.");
const QString kSemPermissaoExcluir =
    QStringLiteral("Atenção! Operação não permitida! O usuário não tem permissão para excluir registros!");
const QString kJaExiste = QStringLiteral("Já existe este Documento de Identificação Animal !");
const QString kTamanho = QStringLiteral("O D.I.A. deve ter um tamanho de 14, 15 ou 16 caracteres ! ");
const QString kRacaNaoCadastrada = QStringLiteral("Atenção! Raça não Cadastrada!");

// An aggregate without GROUP BY returns one row even when nothing matches, and LISTAGG over no
// rows is null, so "no tag registered" arrives as an empty DIA_ABATE rather than an empty result.
// The ids come from key 1 of CLAUSULA_IN, which coletaMarcas fills beforehand.
const QString SQL_DiaAbatidos = QStringLiteral(
    " select LISTAGG(r.numero_brinco, ',') WITHIN GROUP(ORDER BY r.numero_brinco) DIA_ABATE "
    " from orbex_pec.registro_abate r "
    "       ,orbex.clausula_in c "
    "  where c.numero = r.id_dia "
    "    and c.chave = 1 ");
// The marked documents' anomaly rows and then the documents, of this GTA only.
const QString SQL_ApagaAnomaliasMarcados = QStringLiteral(
    "DELETE FROM ORBEX_PEC.HISTORICO_ANOMALIA_DIA H WHERE H.ID_DIA IN (SELECT D.ID_DIA FROM ORBEX_PEC.DIA D "
    "WHERE D.ID_GTA = :ID_GTA AND D.ID_DIA IN (SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1))");
const QStringList SQL_ExcluiMarcados = {
    QStringLiteral("DELETE FROM ORBEX_PEC.DIA D"), QStringLiteral("  WHERE ID_GTA = :ID_GTA"),
    QStringLiteral("  AND ID_DIA IN (SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1)")};
// Duplicates are compared in the stored (canonical) form, whatever form older rows have.
const QString SQL_DiaExistente = QStringLiteral(
    "SELECT /*PRG# 7387*/ 1 FROM ORBEX_PEC.DIA WHERE LPAD(NUMERO_DIA, 16, '0') = :DIA AND ID_DIA <> :ID_DIA");
const QString SQL_DescricaoRaca =
    QStringLiteral(" select r.descricao    from orbex_pec.raca r   where r.id_raca = :id_raca");
// MONTHS_BETWEEN gives a fraction and TRUNC drops it, so only completed months count: from 20
// January 2023 to 15 March 2024 it gives about 13.8, which becomes 13.
const QString SQL_Meses =
    QStringLiteral("SELECT TRUNC(months_between(:DATABASE, :DATA_NASCIMENTO)) MESES FROM DUAL");

// The button is a child of pai, which owns and destroys it; the layout only positions it. The
// object name is set to nome, so the button can be found by that name among the children.
QToolButton* botao(QWidget* pai, QLayout* barra, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(texto);
    barra->addWidget(b);
    return b;
}

}  // namespace

// Pads with zeros on the left up to 16 characters after trimming: a 14-character number gains two
// zeros, a 16-character one stays as it is. A longer text is returned uncut, so the length has to
// be checked separately, as Q_DiaBeforePost does. The result must agree with the LPAD in
// SQL_DiaExistente, or duplicates would not match.
QString TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(const QString& numero)
{
    return numero.trimmed().rightJustified(16, QLatin1Char('0'));
}

// Builds the page in dependency order: the marks exist before the grid column that shows them, and
// the buttons before their commands are connected. The marks are keyed by ID_DIA, so they belong
// to a document and not to a row position.
void TF_LotesRastreadosD7Detalhe::criaPaginaDia()
{
    MarcasDia = new ui::RowMarks(QStringLiteral("ID_DIA"), this);
    MarcasDia->setObjectName(QStringLiteral("MarcasDia"));
    F_DetalheDia = ui::createForm<TF_LotesRastreadosD7DetalheDia>(this, this);
    auto* barra = new QHBoxLayout;
    B_Adiciona = botao(TabSheet2, barra, "B_Adiciona", QStringLiteral("Adiciona D.I.A."));
    B_AlteraDIA = botao(TabSheet2, barra, "B_AlteraDIA", QStringLiteral("Altera D.I.A."));
    B_Exclui = botao(TabSheet2, barra, "B_Exclui", QStringLiteral("Exclui D.I.A."));
    b_tranferir = botao(TabSheet2, barra, "b_tranferir", QStringLiteral("Transferir D.I.A."));
    b_SelecionarTodos = botao(TabSheet2, barra, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(TabSheet2, barra, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(TabSheet2, barra, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    barra->addStretch(1);
    // The cast is unchecked, so TabSheet2 must already have a layout derived from QBoxLayout when
    // this runs. The bar is added before the grid and therefore comes first in that layout.
    static_cast<QBoxLayout*>(TabSheet2->layout())->addLayout(barra);

    DTVDia = new ui::DBGrid(TabSheet2);
    DTVDia->setObjectName(QStringLiteral("DTVDia"));
    DTVDia->setDataSource(ds_Dia);
    DTVDia->setColumns({{QStringLiteral("TRANSFERIR"), QStringLiteral(".."), 30, {}, true, true},
                        {QStringLiteral("NUMERO_DIA"), QStringLiteral("Documento de Identificação Animal"), 200},
                        {QStringLiteral("DESCLASSIFICADO"), QStringLiteral("Desclassificado"), 90, {}, true, true},
                        {QStringLiteral("CODIGO"), QStringLiteral("Código"), 60, {}, false},
                        {QStringLiteral("MOTIVOS_DESCLAS"), QStringLiteral("Motivo"), 220},
                        {QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("Data Nascimento"), 100},
                        {QStringLiteral("IDADE_MESES"), QStringLiteral("Idade (Meses)"), 80},
                        {QStringLiteral("DESCRICAO_SEXO"), QStringLiteral("Sexo"), 60},
                        {QStringLiteral("DESCRICAO_RACA"), QStringLiteral("Raça"), 120},
                        {QStringLiteral("RESULTADO_CLASSIFICACAO"), QStringLiteral("Curral"), 60},
                        {QStringLiteral("ID_DIA"), QString(), 0, {}, false},
                        {QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("Seq. Abate"), 70}});
    // The column shows the marks held in MarcasDia. Delete and transfer read their selection from
    // that object through coletaMarcas, not from the TRANSFERIR field.
    DTVDia->setColumnMarks(QStringLiteral("TRANSFERIR"), MarcasDia);
    TabSheet2->layout()->addWidget(DTVDia);

    ligaComandosDia();
    ui::onClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); });
    ui::onClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); });
    ui::onClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(); });
    ligaDesclassificacaoDia();
}

// --- add and alter ---

void TF_LotesRastreadosD7Detalhe::gravaGtaEmEdicao()
{
    // Does nothing unless the GTA is being edited. Otherwise the GTA is saved and put back into
    // editing, so the user can go on after the document work. A save that throws skips both Altera
    // and whatever the caller meant to do next.
    if (!editando()) return;
    GravaComPendentes();  // as "&Grava" saves
    Altera();
}

void TF_LotesRastreadosD7Detalhe::B_AdicionaClick()
{
    // The GTA is saved before the document is opened, since the new row takes its ID_GTA and
    // NUMERO_GTA from it.
    gravaGtaEmEdicao();
    F_DetalheDia->NovoRegistro(Q_Dia);
}

void TF_LotesRastreadosD7Detalhe::B_AlteraDIAClick()
{
    // The button's state is tested here too, so a call that does not come from a click obeys the
    // same restriction. Without a current document there is nothing to alter and the GTA is not
    // saved.
    if (!B_AlteraDIA->isEnabled() || Q_Dia->isEmpty()) return;
    gravaGtaEmEdicao();
    F_DetalheDia->AlteraRegistro(Q_Dia);
}

// --- marks ---

void TF_LotesRastreadosD7Detalhe::marcaTodos(const std::function<bool(bool)>& marca)
{
    // The callback receives a row's present mark and returns the new one, which lets select, clear
    // and invert share this loop. Rows are addressed by index and the ID_DIA column is looked up
    // once, before the loop.
    if (!Q_Dia->active()) return;
    const int chave = Q_Dia->fieldByName(QStringLiteral("ID_DIA")).index();
    for (int linha = 0; linha < Q_Dia->recordCount(); ++linha) {
        const db::Value id = Q_Dia->valueAt(linha, chave);
        MarcasDia->setMarked(id, marca(MarcasDia->isMarked(id)));
    }
}

void TF_LotesRastreadosD7Detalhe::b_SelecionarTodosClick() { marcaTodos([](bool) { return true; }); }
void TF_LotesRastreadosD7Detalhe::b_DesmarcarTodosClick() { marcaTodos([](bool) { return false; }); }
void TF_LotesRastreadosD7Detalhe::b_InverterSelecaoClick() { marcaTodos([](bool marcado) { return !marcado; }); }

// Copies the marked ids to key 1 of CLAUSULA_IN, where diasAbatidos and the delete statements look
// for them, so it must run before either. Clearing the key first keeps ids of an earlier selection
// out of this one. Returns false when nothing is marked.
bool TF_LotesRastreadosD7Detalhe::coletaMarcas()
{
    host::LimpaClausulaIn(1);
    const QList<db::Value> marcados = MarcasDia->markedKeys(*Q_Dia);
    for (const db::Value& id : marcados) host::InsereClausulaIn(1, id);
    return !marcados.isEmpty();
}

// --- delete ---

// Deletes the marked documents of this GTA with their anomaly rows, in one transaction;
// documents already registered at slaughter are refused by ear tag.
void TF_LotesRastreadosD7Detalhe::B_ExcluiClick()
{
    if (NO_Delete) {
        ui::showWarning(kSemPermissaoExcluir);
        return;
    }
    // The question is asked before the transaction starts, so none is held open by this method
    // while the user decides.
    if (!ui::confirm(QStringLiteral("Deseja Excluir os Registros selecionados?"))) return;
    db::Database& d = *Q_Dia->database();
    // A transaction that is already running is joined instead of nested; the commit or rollback
    // below then ends that one.
    if (!d.inTransaction()) d.startTransaction();
    try {
        if (!coletaMarcas()) {
            // The rollback comes before the warning, here and in the slaughter refusal below, so
            // the transaction is not kept open while a message waits for the user.
            d.rollback();
            ui::showWarning(kSemMarca);
            return;
        }
        const QString abatidos = diasAbatidos();
        if (!abatidos.isEmpty()) {
            d.rollback();
            ui::showWarning(QStringLiteral("Atenção, Operação não permitida! D.I.A.(s) ( ") + abatidos +
                            QStringLiteral(" ) já registrado(s) no Ponto de Controle #1"));
            return;
        }
        const db::Value idGta = gta().fieldByName(QStringLiteral("ID_GTA")).value();
        // The order matters: the anomaly rows are found through their documents, so once the
        // documents were gone the first statement would match nothing. Both statements take the
        // same ID_GTA, which keeps ids belonging to another GTA out of the delete.
        for (const QStringList& sql : {QStringList{SQL_ApagaAnomaliasMarcados}, SQL_ExcluiMarcados}) {
            Q_Pesquisa->setSql(sql);
            Q_Pesquisa->paramByName(QStringLiteral("ID_GTA")).setValue(idGta);
            Q_Pesquisa->execSql();
        }
        d.commit();
    } catch (...) {
        // Either both deletes are kept or neither is. The exception goes on to the caller, and the
        // grid is not reopened.
        if (d.inTransaction()) d.rollback();
        throw;
    }
    reabreDia();
}

// Returns the ear tags of the documents in key 1 that already have a slaughter record, joined by
// commas such as "101,102", or an empty string when there are none. Call coletaMarcas first,
// otherwise the answer concerns an older selection. Q_Pesquisa is shared with the other checks, so
// it is closed before and after use.
QString TF_LotesRastreadosD7Detalhe::diasAbatidos()
{
    Q_Pesquisa->close();
    Q_Pesquisa->setSql(SQL_DiaAbatidos);
    Q_Pesquisa->open();
    const QString abatidos = Q_Pesquisa->fieldByName(QStringLiteral("DIA_ABATE")).asString().trimmed();
    Q_Pesquisa->close();
    return abatidos;
}

// --- transfer ---

void TF_LotesRastreadosD7Detalhe::b_tranferirClick()
{
    // The same two checks as the delete, in the same order, because the slaughter check reads what
    // coletaMarcas has just written.
    if (!coletaMarcas()) {
        ui::showWarning(QStringLiteral("Não há D.I.A. selecionados para transferência!"));
        return;
    }
    const QString abatidos = diasAbatidos();
    if (!abatidos.isEmpty()) {
        ui::showWarning(QStringLiteral("Atenção, Operação não permitida! D.I.A.(s) ( ") + abatidos +
                        QStringLiteral(" ) já registrado(s) no Ponto de Controle #1"));
        return;
    }
    std::unique_ptr<TF_LotesRastreadosTransferir> dialogo(ui::createForm<TF_LotesRastreadosTransferir>(this));
    const auto numero = [this](const char* coluna) { return gta().fieldByName(QLatin1String(coluna)).asFloat(); };
    dialogo->v_OrdemCompra = numero("ID_ORDEM_COMPRA_GADO");
    dialogo->v_Recebimento = numero("ID_RECEBIMENTO_GADO");
    dialogo->v_idGTAOrigem = numero("ID_GTA");
    // A negative lot id is passed on as 0, while 57 stays 57.
    dialogo->v_IdLoteAbate = std::max(0.0, numero("ID_LOTE_ABATE"));
    dialogo->showModal();
}

// --- a document ---

void TF_LotesRastreadosD7Detalhe::Q_DiaAfterInsert()
{
    // Sex, birth date, age and breed start from the last document that passed Q_DiaBeforePost,
    // which saves typing when similar animals are entered in a row. The number is not carried
    // over. ID_DIA is assigned at once, so the duplicate check has an id to exclude even for a row
    // not yet stored.
    const auto poe = [this](const char* coluna, const db::Value& v) { Q_Dia->fieldByName(QLatin1String(coluna)).setValue(v); };
    poe("ID_DIA", host::ProximoSequencial(QStringLiteral("ORBEX_PEC.SQ_DIA")));
    poe("ID_GTA", gta().fieldByName(QStringLiteral("ID_GTA")).value());
    poe("NUMERO_GTA", gta().fieldByName(QStringLiteral("NUMERO_GTA")).value());
    poe("DESCLASSIFICADO", 0);
    poe("DATA_NASCIMENTO", registroDIA.dataNascimento);
    poe("IDADE_MESES", registroDIA.idadeMeses);
    poe("SEXO", registroDIA.sexo);
    poe("ID_RACA", registroDIA.idRaca);
    poe("TRANSFERIR", 0);
}

void TF_LotesRastreadosD7Detalhe::Q_DiaAfterPost()
{
    if (vDesabilitaScroll) return;  // the bulk change writes its rows itself
    db::Database& d = *Q_Dia->database();
    if (d.inTransaction()) return;  // the running save applies and commits it
    d.startTransaction();
    try {
        Q_Dia->applyUpdates();
        d.commit();
    } catch (const db::DatabaseError& e) {
        if (d.inTransaction()) d.rollback();
        // The check in Q_DiaBeforePost cannot see a number another session has not committed yet,
        // so a duplicate may still surface here as a database error. It is turned into a readable
        // message; other errors pass unchanged.
        if (DiaDuplicado(e)) throw db::Error(MensagemDiaDuplicado(e));
        throw;
    } catch (...) {
        if (d.inTransaction()) d.rollback();
        throw;
    }
    // Reached only after a successful commit, so the pending changes are not dropped from the
    // dataset while the database lacks them.
    Q_Dia->commitUpdates();
}

// Counts completed months in the database through SQL_Meses. A failure yields 0 instead of an
// exception, so in Q_DiaBeforePost it leads to the age question when the typed age is not 0, and
// does not stop the save by itself.
int TF_LotesRastreadosD7Detalhe::MesesEntreDatas(const QDate& referencia, const QDate& nascimento)
{
    try {
        Q_Pesquisa->close();
        Q_Pesquisa->setSql(SQL_Meses);
        Q_Pesquisa->paramByName(QStringLiteral("DATABASE")).setAsDate(referencia);
        Q_Pesquisa->paramByName(QStringLiteral("DATA_NASCIMENTO")).setAsDate(nascimento);
        Q_Pesquisa->open();
        const int meses = int(Q_Pesquisa->fieldByName(QStringLiteral("MESES")).asFloat());
        Q_Pesquisa->close();
        return meses;
    } catch (...) {
        return 0;
    }
}

// The save rules of a document, in order; a refusal abandons the post.
void TF_LotesRastreadosD7Detalhe::Q_DiaBeforePost()
{
    if (vDesabilitaScroll) return;
    const auto campo = [this](const char* nome) -> db::Field& { return Q_Dia->fieldByName(QLatin1String(nome)); };
    campo("DESCRICAO_SEXO").setAsString(campo("SEXO").asString() == QLatin1String("F") ? QStringLiteral("Fêmea")
                                                                                       : QStringLiteral("Macho"));
    // An unknown breed brings a warning but does not stop the post; DESCRICAO_RACA then keeps its
    // previous content.
    if (!campo("ID_RACA").isNull()) {
        Q_Pesquisa->close();
        Q_Pesquisa->setSql(SQL_DescricaoRaca);
        Q_Pesquisa->paramByName(QStringLiteral("id_raca")).setValue(campo("ID_RACA").value());
        Q_Pesquisa->open();
        if (Q_Pesquisa->isEmpty())
            ui::showWarning(kRacaNaoCadastrada);
        else
            campo("DESCRICAO_RACA").setValue(Q_Pesquisa->fieldByName(QStringLiteral("DESCRICAO")).value());
        Q_Pesquisa->close();
    }
    // One animal, one number: every number is stored in its 16-character form.
    const QString numero = campo("NUMERO_DIA").asString().trimmed();
    // The length is tested before padding, because padding would stretch a 10-character number to
    // 16 and hide the mistake.
    if (numero.size() < 14 || numero.size() > 16) {
        ui::showWarning(kTamanho);
        throw db::Abort();
    }
    const QString canonico = NumeroDiaCanonico(numero);
    // The query is skipped when an existing document keeps its number. Excluding the row's own
    // ID_DIA matters when only the form changes: "12345678901234" retyped as "0012345678901234"
    // differs as text, yet both pad to the same value and the row would collide with itself.
    if (Q_Dia->state() == db::DataSetState::Insert || campo("NUMERO_DIA").value() != campo("NUMERO_DIA").oldValue()) {
        Q_Pesquisa->close();
        Q_Pesquisa->setSql(SQL_DiaExistente);
        Q_Pesquisa->paramByName(QStringLiteral("DIA")).setAsString(canonico);
        Q_Pesquisa->paramByName(QStringLiteral("ID_DIA")).setValue(campo("ID_DIA").value());
        Q_Pesquisa->open();
        const bool existe = !Q_Pesquisa->isEmpty();
        Q_Pesquisa->close();
        if (existe) {
            ui::showWarning(kJaExiste);
            throw db::Abort();
        }
    }
    // Written after the comparison with oldValue, otherwise an older row stored in a shorter form
    // would look renumbered on any edit.
    if (campo("NUMERO_DIA").asString() != canonico) campo("NUMERO_DIA").setAsString(canonico);
    if (!campo("DATA_NASCIMENTO").isNull()) {
        const int meses = MesesEntreDatas(host::DataServidor().date(), campo("DATA_NASCIMENTO").asDateTime().date());
        // A mismatch is a question, not a refusal: with 13 completed months and 14 typed, the user
        // may keep 14. Declining abandons the post.
        if (campo("IDADE_MESES").asFloat() != meses) {
            const QString pergunta = QStringLiteral("A \"Idade Meses\" informada(") + campo("IDADE_MESES").asString() +
                                     QStringLiteral(") é diferente da quantidade de meses entre a data de nascimento e hoje(") +
                                     QString::number(meses) + QStringLiteral(").\rDeseja continuar?");
            if (!ui::confirm(pergunta, QStringLiteral(".:: Advertência ::."))) throw db::Abort();
        }
    }
    // Set only once the rules above have passed, so a refused document does not change the
    // defaults of the next insert. The values are positional and must follow the member order of
    // registroDIA's type.
    registroDIA = {campo("SEXO").value(),  campo("DATA_NASCIMENTO").value(), campo("IDADE_MESES").value(),
                   campo("ID_RACA").value(), campo("ID_DIA").value(),       campo("TRANSFERIR").value()};
}

}  // namespace orbex::lotes_rastreados
