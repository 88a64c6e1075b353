/*
 * Drives a list form: company and date, or a document number, choose the rows of MainTable, and
 * the current row decides which of New, Alter and Delete are enabled. A search reopens
 * Q_Parametros before MainTable, because the hooks that fire on open and scroll read the per-lot
 * setting from it. Editing is handed to F_Detalhe, while the hooks here fill new records, recount
 * the received total and validate before a post. Print marks live in Marcas, apart from the data;
 * printing turns them into the report query's key list and shows the result in a preview.
 */
#include "TF_LotesRastreadosD7.h"

#include "LotesRastreadosSql.h"
#include "RelatorioDias.h"
#include "TF_LotesRastreadosD7Detalhe.h"
#include "ValidacaoGta.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/TF_Preview.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/RowMarks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::lotes_rastreados {

TF_LotesRastreadosD7* F_LotesRastreadosD7 = nullptr;

namespace {

const QString kGtaNaoEncontrada =
    QStringLiteral("GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. ");
const QString kEscalaFechada = QStringLiteral(
    "Atenção! Operação não permitida! Escala de Abate está Fechada! Reabra a escala para realizar esta operação!");
const QString kGtaFechada =
    QStringLiteral("Atenção! Operação não permitida! A GTA está fechada! Reabra a GTA para excluí-la!");
const QString kGtaComDia = QStringLiteral(
    "Atenção! Operação não permitida! A GTA possui D.I.A.(s) cadastrados! Exclua ou transfira os D.I.A.(s) antes "
    "de excluir a GTA!");
const QString kGtaDesclassificada = QStringLiteral(
    "Atenção! Operação não permitida! A GTA está desclassificada! Classifique o lote antes de excluir a GTA!");
const QString kGtaComAbate = QStringLiteral(
    "Atenção! Operação não permitida! Os animais desta GTA já começaram a ser registrados no abate!");

const QString kDataAbate = QStringLiteral("P_DATA_ABATE");
const QString kNumeroDia = QStringLiteral("P_NUMERO_DIA");

// Binds one key and tells whether the query gives a row. The key goes in as a double, so the
// caller rules out null first.
bool temLinha(const QString& sql, const QString& parametro, const db::Value& valor)
{
    db::Query q;
    q.setSql(sql);
    q.paramByName(parametro).setAsFloat(valor.toDouble());
    q.open();
    return !q.isEmpty();
}

}  // namespace

TF_LotesRastreadosD7::TF_LotesRastreadosD7(QWidget* owner) : TF_EntryGrid5(owner)
{
    F_LotesRastreadosD7 = this;
    setObjectName(QStringLiteral("F_LotesRastreadosD7"));
    setWindowTitle(QStringLiteral("Lotes Rastreados"));

    MainTable->setSql(SQL_MainTable);
    UPD_MainTable.insertSql = SQL_InsertGta;
    UPD_MainTable.modifySql = SQL_ModifyGta;
    UPD_MainTable.deleteSql = SQL_DeleteGta;
    MainTable->beforeInsert = [this](db::Query&) { MainTableBeforeInsert(); };
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    // Just the lot field starts a recount. The recount writes the two total fields, which re-enter
    // this hook and stop at the name test, so there is no recursion.
    MainTable->onFieldChange = [this](db::Field& f) {
        if (f.fieldName().compare(QLatin1String("ID_LOTE_ABATE"), Qt::CaseInsensitive) == 0) recalculaTotalRecebido();
    };
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    // The base class's handler is called by hand, then the buttons are worked out again because a
    // post can give the current row its GTA.
    MainTable->afterPost = [this](db::Query&) {
        TF_EntryGrid5::MainTableAfterPost();
        habilitaNaRolagem();
    };
    MainTable->afterScroll = [this](db::Query&) { MainTableAfterScroll(); };

    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(SQL_Empresa);
    Q_Parametros = new db::Query(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(SQL_Parametros);
    Q_Relatorio = new db::Query(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setSql(SQL_Relatorio);
    Marcas = new ui::RowMarks(QStringLiteral("ID_GTA"), this);
    Marcas->setObjectName(QStringLiteral("Marcas"));

    criaFiltros();
    criaGrade();

    F_Detalhe = ui::createForm<TF_LotesRastreadosD7Detalhe>(this);
    onShow = [this] { FormShow(); };
    resize(1100, 560);
}

// MainTable belongs to the base class and outlives this class's own members, so hooks that could
// still fire while it is torn down are dropped first; they would call into a half-destroyed form.
TF_LotesRastreadosD7::~TF_LotesRastreadosD7()
{
    if (F_LotesRastreadosD7 == this) F_LotesRastreadosD7 = nullptr;
    MainTable->afterOpen = nullptr;
    MainTable->afterScroll = nullptr;
    MainTable->afterPost = nullptr;
}

void TF_LotesRastreadosD7::criaFiltros()
{
    auto* linha = new QHBoxLayout;
    auto* rotuloEmpresa = new QLabel(QStringLiteral("Empresa"), body());
    DBLookupComboBox1 = new QComboBox(body());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    rotuloEmpresa->setBuddy(DBLookupComboBox1);
    auto* rotuloData = new QLabel(QStringLiteral("Data Abate"), body());
    edtDataAbateLote = new QDateEdit(body());
    edtDataAbateLote->setObjectName(QStringLiteral("edtDataAbateLote"));
    edtDataAbateLote->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbateLote->setCalendarPopup(true);
    rotuloData->setBuddy(edtDataAbateLote);
    cb_DIA = new QCheckBox(QStringLiteral("DIA"), body());
    cb_DIA->setObjectName(QStringLiteral("cb_DIA"));
    edtDIA = new QLineEdit(body());
    edtDIA->setObjectName(QStringLiteral("edtDIA"));
    edtDIA->setMaxLength(17);
    edtDIA->setVisible(false);
    linha->addWidget(rotuloEmpresa);
    linha->addWidget(DBLookupComboBox1);
    linha->addSpacing(12);
    linha->addWidget(rotuloData);
    linha->addWidget(edtDataAbateLote);
    linha->addSpacing(12);
    linha->addWidget(cb_DIA);
    linha->addWidget(edtDIA);
    linha->addStretch(1);
    const auto botao = [this, linha](const char* nome, const QString& texto) {
        auto* b = new QToolButton(body());
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(texto);
        linha->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    bodyLayout()->addLayout(linha);

    // activated is emitted for a choice made by the user, not for setCurrentIndex, so FormShow can
    // fill and preset the combo without starting a search.
    ui::connectGuarded(DBLookupComboBox1, &QComboBox::activated, this, [this] { B_Localiza->click(); });
    ui::ControlEvents::of(edtDataAbateLote).onExit = [this] { B_Localiza->click(); };
    // Leaving the number field blank starts no search, so the user can step through it or untick
    // the box.
    ui::ControlEvents::of(edtDIA).onExit = [this] {
        if (!edtDIA->text().trimmed().isEmpty()) B_Localiza->click();
    };
    ui::connectGuarded(cb_DIA, &QCheckBox::clicked, this, [this] { cb_DIAClick(); });
    ui::onClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); });
    ui::onClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); });
    ui::onClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(); });
}

void TF_LotesRastreadosD7::criaGrade()
{
    cxGrid3 = new ui::DBGrid(body());
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setDataSource(DS_MainTable);
    cxGrid3->setReadOnly(true);
    const Qt::Alignment direita = Qt::AlignRight;
    cxGrid3->setColumns({{QStringLiteral("FLAG"), QStringLiteral("Imprime"), 56, {}, true, true},
                         {QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("O.C."), 60},
                         {QStringLiteral("NUMERO_GTA"), QStringLiteral("GTA"), 80},
                         {QStringLiteral("RECEBIMENTO"), QStringLiteral("Número"), 70},
                         {QStringLiteral("SEQUENCIA"), QStringLiteral("Seq. Lote"), 70, direita},
                         {QStringLiteral("PECUARISTA_RECEBIMENTO"), QStringLiteral("Pecuarista"), 170},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 110},
                         {QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), QStringLiteral("Número"), 70},
                         {QStringLiteral("PECUARISTA"), QStringLiteral("Pecuarista"), 170},
                         {QStringLiteral("PROPRIEDADE_RURAL"), QStringLiteral("Propriedade"), 160},
                         {QStringLiteral("TOTAL_RECEBIDO"), QStringLiteral("Qtde."), 50},
                         {QStringLiteral("DESCRICAO_RASTREADO"), QStringLiteral("Rastreado"), 70}});
    // A band gives its first column and how many it spans: 0+3, 3+4, 7+3 and 10+2 cover the 12
    // columns, so adding or moving a column means shifting these. The bands also tell apart the
    // columns that share the titles Número and Pecuarista.
    cxGrid3->setBands({{QString(), 0, 3}, {QStringLiteral("Recebimento"), 3, 4},
                       {QStringLiteral("Nota Fiscal"), 7, 3}, {QString(), 10, 2}});
    cxGrid3->setColumnMarks(QStringLiteral("FLAG"), Marcas);
    cxGrid3->setColumnPickList(QStringLiteral("DESCRICAO_RASTREADO"),
                               {{QStringLiteral("R"), QStringLiteral("☑")}, {QStringLiteral("NR"), QString()}});
    cxGrid3->onDblClick = [this] {
        if (B_Altera->isEnabled()) B_AlteraClick();
    };
    bodyLayout()->addWidget(cxGrid3, 1);
}

db::Value TF_LotesRastreadosD7::empresa() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? db::Value() : DBLookupComboBox1->currentData();
}

QDate TF_LotesRastreadosD7::dataAbate() const { return edtDataAbateLote->date(); }

// Whether GTAs are registered per slaughter lot. Without an open parameter row the answer is
// false, so the per-receipt rules apply.
bool TF_LotesRastreadosD7::porLote() const
{
    if (!Q_Parametros->active() || Q_Parametros->isEmpty()) return false;
    return Q_Parametros->fieldByName(QStringLiteral("CADASTRAR_GTA_LOTE_ABATE")).asFloat() == 1;
}

void TF_LotesRastreadosD7::FormShow()
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (int row = 0; row < Q_Empresa->recordCount(); ++row)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(row, 1).toString(), Q_Empresa->valueAt(row, 0));
    const int atual = DBLookupComboBox1->findData(double(host::EmpresaAtual()));
    DBLookupComboBox1->setCurrentIndex(atual >= 0 ? atual : (DBLookupComboBox1->count() > 0 ? 0 : -1));
    // Starts on the day after the server's date: on 30 April the form opens with 1 May.
    edtDataAbateLote->setDate(host::DataServidor().date().addDays(1));
    B_LocalizaClick();
    TF_EntryGrid5::FormShow();
    habilitaNaRolagem();
    // Comes last because it overrides the scroll rule: with true it also decides Alter, which then
    // needs a GTA even in per-lot mode.
    habilitaAposPesquisa(true);
}

void TF_LotesRastreadosD7::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Reopened before MainTable, as opening that fires habilitaNaRolagem, which asks porLote();
    // the other way round the buttons would follow the previous company's setting.
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa().toDouble());
    Q_Parametros->open();

    MainTable->close();
    Marcas->clear();  // a new search starts without marks
    // Both fragments go off first, so the filter of the previous search cannot stay active beside
    // the new one.
    host::AtivaTrechoSQL(*MainTable, {kDataAbate, kNumeroDia}, false);
    if (cb_DIA->isChecked()) {
        host::AtivaTrechoSQL(*MainTable, {kNumeroDia}, true);
        MainTable->paramByName(QStringLiteral("EMPRESA")).setAsFloat(empresa().toDouble());
        // Typed as read from the tag (14 or 15 characters) or as stored (16).
        const QString numero = edtDIA->text().trimmed();
        // Lengths 14 to 16 are brought to canonical form; others are searched as typed, so 13
        // characters, or the 17 the field can hold, reach the query unchanged.
        MainTable->paramByName(QStringLiteral("NUMERO_DIA"))
            .setAsString(numero.size() >= 14 && numero.size() <= 16 ? TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(numero)
                                                                   : numero);
        MainTable->open();
        if (!MainTable->isEmpty()) {
            // A GTA whose receipt has no lot keeps the date the user had.
            const db::Field& data = MainTable->fieldByName(QStringLiteral("DATA"));
            // Moves the date filter to the found GTA's slaughter date, since escalaFechada and new
            // records read dataAbate() from it. Setting the date does not leave the field, so no
            // second search starts.
            if (!data.isNull()) edtDataAbateLote->setDate(data.asDateTime().date());
        } else {
            ui::showInformation(kGtaNaoEncontrada);
            edtDIA->setFocus();
        }
    } else {
        host::AtivaTrechoSQL(*MainTable, {kDataAbate}, true);
        MainTable->paramByName(QStringLiteral("EMPRESA")).setAsFloat(empresa().toDouble());
        MainTable->paramByName(QStringLiteral("DATA")).setAsDate(dataAbate());
        MainTable->open();
    }
    // With false, Alter and Delete keep what the scroll rule gave them on open, and New alone is
    // decided again.
    habilitaAposPesquisa(false);
}

void TF_LotesRastreadosD7::cb_DIAClick()
{
    MainTable->close();
    edtDIA->setVisible(cb_DIA->isChecked());
    if (cb_DIA->isChecked()) {
        edtDIA->clear();
        edtDIA->setFocus();
    }
}

// --- enabling of New, Alter and Delete ---

void TF_LotesRastreadosD7::sincronizaMenu()
{
    // The pop-up items copy the buttons, so this has to run after the buttons have been set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

// Rules after a search. In per-lot mode New is allowed on a row without a GTA or with QTDE_LOTE
// above 0; otherwise just on a row without a GTA. A row with a GTA and QTDE_LOTE 3 thus enables
// New in the first mode and not in the second. NO_Insert overrides both.
void TF_LotesRastreadosD7::habilitaAposPesquisa(bool abrindo)
{
    const bool linhas = MainTable->active() && !MainTable->isEmpty();
    const bool temGta = linhas && !MainTable->fieldByName(QStringLiteral("ID_GTA")).isNull();
    const bool loteLivre = linhas && MainTable->fieldByName(QStringLiteral("QTDE_LOTE")).asFloat() > 0;
    const bool novo = porLote() ? linhas && (!temGta || loteLivre) : linhas && !temGta;
    B_Novo->setEnabled(novo && !NO_Insert);
    if (abrindo) B_Altera->setEnabled(linhas && temGta);
    sincronizaMenu();
}

// Rules for the current row, run after open, scroll and post. Per lot, a lot without a GTA is
// enough for Alter and Delete, and New on a row that has a GTA needs both a lot and QTDE_LOTE
// above 0. Per receipt the GTA alone decides: without it New, with it Alter and Delete.
void TF_LotesRastreadosD7::habilitaNaRolagem()
{
    if (!MainTable->active()) return;
    const bool linhas = !MainTable->isEmpty();
    const bool temGta = linhas && !MainTable->fieldByName(QStringLiteral("ID_GTA")).isNull();
    const bool temLote = linhas && !MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE")).isNull();
    const bool loteLivre = linhas && MainTable->fieldByName(QStringLiteral("QTDE_LOTE")).asFloat() > 0;
    if (porLote()) {
        B_Novo->setEnabled(linhas && (!temGta || (temLote && loteLivre)) && !NO_Insert);
        B_Altera->setEnabled(temGta || temLote);
        B_Exclui->setEnabled((temGta || temLote) && !NO_Delete);
    } else {
        B_Novo->setEnabled(linhas && !temGta && !NO_Insert);
        B_Altera->setEnabled(temGta);
        B_Exclui->setEnabled(temGta && !NO_Delete);
    }
    sincronizaMenu();
}

void TF_LotesRastreadosD7::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    if (db::Field* valor = MainTable->findField(QStringLiteral("VALOR_GTA")))
        valor->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    habilitaNaRolagem();
}

void TF_LotesRastreadosD7::MainTableAfterScroll() { habilitaNaRolagem(); }

// --- New, Alter, Delete ---

bool TF_LotesRastreadosD7::escalaFechada()
{
    // Besides answering, this shows the warning itself, so callers just return. It tests the
    // company and date in the filters, not those of the current row.
    db::Query q;
    q.setSql(SQL_EscalaFechada);
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa().toDouble());
    q.paramByName(QStringLiteral("data_abate")).setAsDate(dataAbate());
    q.open();
    if (q.isEmpty()) return false;
    ui::showWarning(kEscalaFechada);
    return true;
}

void TF_LotesRastreadosD7::B_NovoClick()
{
    if (escalaFechada()) return;
    // An edit still pending is thrown away, not saved, before the detail form starts the new
    // record.
    if (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert)
        MainTable->cancel();
    F_Detalhe->NovoRegistro(MainTable);
}

void TF_LotesRastreadosD7::B_AlteraClick() { F_Detalhe->AlteraRegistro(MainTable); }

// A closed GTA, or one with documents or slaughter registrations, is not deleted.
bool TF_LotesRastreadosD7::recusaExclusao()
{
    // A row without a GTA, which per-lot mode lets the user delete, is not refused and needs none
    // of the queries below.
    const db::Value gta = MainTable->fieldByName(QStringLiteral("ID_GTA")).value();
    if (db::isNull(gta)) return false;
    QString motivo;
    if (MainTable->fieldByName(QStringLiteral("FECHADO")).asFloat() == 1)
        motivo = kGtaFechada;
    else if (temLinha(SQL_GtaTemDia, QStringLiteral("ID_GTA"), gta))
        motivo = kGtaComDia;
    else if (temLinha(SQL_GtaTemRegistroAbate, QStringLiteral("ID_GTA"), gta))
        motivo = kGtaComAbate;
    // Its lot-disqualification history would be left behind, naming a GTA that no longer is.
    else if (temLinha(SQL_GtaDesclassificada, QStringLiteral("ID_GTA"), gta))
        motivo = kGtaDesclassificada;
    // The first test that holds gives the message, so a closed GTA that also has documents is
    // reported as closed and no query runs for it.
    if (motivo.isEmpty()) return false;
    ui::showWarning(motivo);
    return true;
}

// Either check warns on its own, and || lets just the first refusal speak. The search afterwards
// rereads the list and also clears the print marks.
void TF_LotesRastreadosD7::B_ExcluiClick()
{
    if (escalaFechada() || recusaExclusao()) return;
    F_Detalhe->ExcluiRegistro(MainTable, true, 0);
    B_LocalizaClick();
}

// Runs while the current row is still the one the user stood on, whose values the blank record
// will need. The initialiser is positional, so its order must follow the members of lembrado_. An
// empty list leaves four nulls.
void TF_LotesRastreadosD7::MainTableBeforeInsert()
{
    const bool linhas = MainTable->active() && !MainTable->isEmpty();
    const auto valor = [&](const char* nome) {
        return linhas ? MainTable->fieldByName(QLatin1String(nome)).value() : db::Value();
    };
    lembrado_ = {valor("RECEBIMENTO"), valor("ID_ORDEM_COMPRA_GADO"), valor("TOTAL_RECEBIDO"), valor("DATA")};
}

// Fills the blank record from the remembered row. ID_GTA is drawn from the sequence at once, so
// the key exists before the post. ID_LOTE_ABATE is not set here, so no recount starts and the
// remembered totals stand.
void TF_LotesRastreadosD7::MainTableAfterInsert()
{
    const auto poe = [this](const char* nome, const db::Value& v) {
        MainTable->fieldByName(QLatin1String(nome)).setValue(v);
    };
    poe("ID_GTA", host::ProximoSequencial(QStringLiteral("ORBEX_PEC.SQ_GTA")));
    poe("ID_RECEBIMENTO_GADO", lembrado_.recebimento);
    poe("RECEBIMENTO", lembrado_.recebimento);
    poe("ID_ORDEM_COMPRA_GADO", lembrado_.ordem);
    poe("TOTAL_RECEBIDO", lembrado_.total);
    poe("TOTAL_GERAL_RECEBIDO", lembrado_.total);
    // The slaughter date the expiry is checked against.
    poe("DATA", db::isNull(lembrado_.data) ? db::Value(dataAbate().startOfDay()) : lembrado_.data);
    poe("CODIGO_EMPRESA", empresa());
    poe("CADASTRAR_GTA_LOTE_ABATE", porLote() ? 1 : 0);
    poe("MODELO", QStringLiteral("072006"));
    poe("ESPECIE_ANIMAL", QStringLiteral("B"));
    poe("VALOR_GTA", 0);
    for (const char* flag : {"BRUCELOSE", "TUBERCULOSE", "AIE", "OUTRO", "VACINA_FEBRE_AFTOSA", "VACINA_PESTE_SUINA",
                             "VACINA_MAREK", "VACINA_BRUCELOSE", "VACINA_OUTRA", "DESCLASSIFICADO", "FECHADO",
                             "TOTAL_MACHO", "TOTAL_FEMEA", "FLAG"})
        poe(flag, 0);
}

// Takes the lot's total in per-lot mode with a lot chosen, otherwise the whole receipt's; clearing
// the lot therefore brings the receipt's total back. It does nothing unless the record is being
// edited, since it writes fields.
void TF_LotesRastreadosD7::recalculaTotalRecebido()
{
    if (!MainTable->editing()) return;
    const db::Value lote = MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    const bool doLote = porLote() && !db::isNull(lote);
    db::Query q;
    q.setSql(doLote ? SQL_TotalRecebidoLote : SQL_TotalRecebidoRecebimento);
    q.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setValue(MainTable->fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).value());
    if (doLote) q.paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(lote);
    q.open();
    const db::Value total = q.fieldByName(QStringLiteral("TOTAL")).value();
    MainTable->fieldByName(QStringLiteral("TOTAL_RECEBIDO")).setValue(total);
    MainTable->fieldByName(QStringLiteral("TOTAL_GERAL_RECEBIDO")).setValue(total);
}

// The callback receives the name of a control, which lets the validation move the focus on the
// detail form without knowing that form.
void TF_LotesRastreadosD7::MainTableBeforePost()
{
    ValidaGta(*MainTable, porLote(), [this](const QString& controle) {
        if (F_Detalhe) F_Detalhe->foca(controle);
    });
}

// --- print marks and the D.I.A. report ---

// 1 marks, 0 clears, -1 inverts every row with a GTA; the data is never touched.
void TF_LotesRastreadosD7::marcaTodos(int modo)
{
    // Rows are read by index, so the cursor stays where it is and no scroll rule fires for the
    // rows passed.
    if (!MainTable->active()) return;
    const db::Field& gta = MainTable->fieldByName(QStringLiteral("ID_GTA"));
    const db::Field& numero = MainTable->fieldByName(QStringLiteral("NUMERO_GTA"));
    for (int row = 0; row < MainTable->recordCount(); ++row) {
        if (db::isNull(MainTable->valueAt(row, numero.index()))) continue;
        const db::Value chave = MainTable->valueAt(row, gta.index());
        // With -1 a marked row is cleared and a clear one marked; 1 gives true and 0 gives false
        // whatever the mark was.
        Marcas->setMarked(chave, modo < 0 ? !Marcas->isMarked(chave) : modo == 1);
    }
}

void TF_LotesRastreadosD7::b_SelecionarTodosClick() { marcaTodos(1); }
void TF_LotesRastreadosD7::b_DesmarcarTodosClick() { marcaTodos(0); }
void TF_LotesRastreadosD7::b_InverterSelecaoClick() { marcaTodos(-1); }

// A pending edit is posted first, through MainTableBeforePost, so that the report can read it from
// the database. Key list 0 is emptied before the marked GTAs go in, otherwise those of the last
// print would come out again, and it must be complete before Q_Relatorio opens.
void TF_LotesRastreadosD7::preparaRelatorio()
{
    if (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert)
        MainTable->post();
    host::LimpaClausulaIn(0);
    for (const db::Value& gta : Marcas->markedKeys(*MainTable)) host::InsereClausulaIn(0, gta);
    Q_Relatorio->close();
    Q_Relatorio->open();
}

// `imagem` points into the report, and the hook holding it is stored in that same report, so the
// two end together. The hook also uses this form, which must outlive the report.
std::unique_ptr<framework::BandedReport> TF_LotesRastreadosD7::criaRelatorio()
{
    std::unique_ptr<framework::BandedReport> relatorio = CriaRelatorioDias(Q_Relatorio);
    framework::ReportItem* imagem = relatorio->item(QStringLiteral("ppImage1"));
    relatorio->beforePrint = [this, imagem] {
        // The logo is read once in the life of the list; a failure leaves it empty.
        if (!imagem || !imagem->enabled) return;
        if (!logoCarregado_) {
            logoCarregado_ = true;
            logo_ = host::LogotipoEmpresa().value_or(QImage());
        }
        imagem->picture = logo_;
    };
    return relatorio;
}

// The preview is declared after the report and so destroyed before it; the pointer it was given
// stays valid until the end.
void TF_LotesRastreadosD7::mostraRelatorio()
{
    std::unique_ptr<framework::BandedReport> relatorio = criaRelatorio();
    std::unique_ptr<framework::TF_Preview> preview(ui::createForm<framework::TF_Preview>(this));
    preview->Execute(relatorio.get());
}

void TF_LotesRastreadosD7::B_PrintClick()
{
    preparaRelatorio();
    mostraRelatorio();
}

}  // namespace orbex::lotes_rastreados
