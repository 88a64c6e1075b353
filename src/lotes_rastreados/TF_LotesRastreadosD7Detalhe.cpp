/*
 * Builds and drives the editor window for a single GTA, the row on which the list's MainTable
 * stands. The window keeps no copy of that row: the bound controls and the handlers reach it
 * through the list, so what is typed here lands in the list's own record. Construction runs from
 * queries to header to pages, and each showing then fits the window to the row by loading motives
 * and lots, picking the guide page of its model and locking the controls of a closed GTA. D.I.A.
 * rows live in a separate cached query whose row in progress is written before a save or on
 * leaving. Invoice and state are checked when the focus leaves their edits, and the search buttons
 * end in those same checks.
 */
#include "TF_LotesRastreadosD7Detalhe.h"

#include "LotesRastreadosSql.h"
#include "TF_LotesRastreadosD7.h"
#include "ValidacaoGta.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/PesquisaCampos.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBRadioGroup.h"
#include "ui/Dialogs.h"
#include "ui/Exige.h"
#include "ui/FieldTable.h"
#include "ui/RowMarks.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::lotes_rastreados {

// Points to the editor built last; the constructor sets it and the destructor clears it.
TF_LotesRastreadosD7Detalhe* F_LotesRastreadosD7Detalhe = nullptr;

namespace {

using ui::FieldKind;
using ui::FieldRow;

// The value stored in MODELO for the 1995 guide. The radio group writes it and mostraPaginas
// compares with it, so both must keep using this one constant; a row with another value gets the
// 2006 page.
const QString kModelo1995 = QStringLiteral("011995");
// Appended to the control names of the 1995 page. The constructor builds the name of a control's
// twin with it, so page builder and lookup must agree on the suffix.
const QString kSufixo1995 = QStringLiteral("_011995");
const QString kNotaInvalida = QStringLiteral("É necessário selecionar uma nota fiscal válida para esta GTA !");
const QString kEstadoInvalido = QStringLiteral("Estado Inválido ou não cadastrado no Sistema! ");

// The position gives the column: entry 0 is FAIXA1_M and FAIXA1_F, entry 3 is FAIXA4_M and
// FAIXA4_F. Reordering the captions would put a different meaning on counts already stored.
const QStringList kFaixas072006 = {QStringLiteral("Até 12 meses"), QStringLiteral("13 - 24 meses"),
                                   QStringLiteral("25 - 36 meses"), QStringLiteral("+ 36 meses")};
// Five bands on the same columns, so a count means a different age per model: FAIXA1 is up to 12
// months in the list above and up to 4 months here, and "+ 36 meses" moves from FAIXA4 to FAIXA5.
const QStringList kFaixas011995 = {QStringLiteral("Até 4 meses"), QStringLiteral("4 - 12 meses"),
                                   QStringLiteral("12 - 24 meses"), QStringLiteral("24 - 36 meses"),
                                   QStringLiteral("+ 36 meses")};

// The button takes no focus, so clicking it does not by itself pull the focus out of the edit
// beside it, which would run that edit's exit check before the search.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A search button in the caption grid, right of its edit.
void poeAoLado(QWidget* edit, QToolButton* botao)
{
    // The edit must already sit in a QGridLayout of its parent, which is why the callers run this
    // after addFields. An edit in column 1 gets its button in column 2 of the same row.
    auto* grid = qobject_cast<QGridLayout*>(edit->parentWidget()->layout());
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grid->getItemPosition(grid->indexOf(edit), &linha, &coluna, &linhas, &colunas);
    grid->addWidget(botao, linha, coluna + 1, Qt::AlignLeft);
}

// The modifiers must be empty too, so Shift+F3 or Ctrl+F3 is not taken as the search key and goes
// on to the edit.
bool teclaF3(QKeyEvent* e) { return e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier; }

}  // namespace

TF_LotesRastreadosD7Detalhe::TF_LotesRastreadosD7Detalhe(QWidget* owner) : TF_DetailGrid5(owner)
{
    F_LotesRastreadosD7Detalhe = this;
    setObjectName(QStringLiteral("F_LotesRastreadosD7Detalhe"));
    setWindowTitle(QStringLiteral("Lotes Rastreados Detalhes"));
    // An owner that is itself a list wins over the open list in the global. One of the two must
    // exist before anything is built, because the header and the guide pages bind to
    // Lista->DS_MainTable.
    Lista = qobject_cast<TF_LotesRastreadosD7*>(owner);
    if (!Lista) Lista = F_LotesRastreadosD7;
    if (!Lista) throw db::Error(QStringLiteral("O editor de lotes rastreados precisa da sua lista."));

    setToolButtonVisible(B_Novo, false);
    Novo1->setVisible(false);
    btnFechar = addToolButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fechar / Reabrir GTA"));
    b_Desclassifica = addToolButton(QStringLiteral("b_Desclassifica"), QStringLiteral("&Desclassificar Lote"),
                                    QStringLiteral("Desclassificar Lote"));
    B_ImportarPreSumario = addToolButton(QStringLiteral("B_ImportarPreSumario"), QStringLiteral("Importar Pré-Sumário"),
                                         QStringLiteral("Importar Pré-Sumário"));

    // The order matters: the header's lot combo needs DS_LoteAbate and the motives grid needs
    // DS_Motivos, both created by criaConsultas.
    criaConsultas();
    criaCabecalho();
    criaPaginasDetalhe();

    // Every save (the button, its key, the close question) posts the D.I.A. being typed first.
    GravaPendentes = [this] {
        // The true is reached when postaDia returns normally; an exception from posting or
        // applying the row passes through to the caller instead.
        postaDia();
        return true;
    };
    // A D.I.A. row still being typed is what counts as pending here, since postaDia applies a row
    // straight after posting it.
    TemPendentes = [this] { return Q_Dia->editing(); };
    ui::onClick(B_Sair, [this] { B_SairClick(); });
    ui::onClick(btnFechar, [this] { btnFecharClick(); });
    ui::onClick(b_Desclassifica, [this] { b_DesclassificaClick(); });
    ui::onClick(B_ImportarPreSumario, [this] { B_ImportarPreSumarioClick(); });
    // Connected once the pages exist, because QTabWidget already emits currentChanged while its
    // first tab is added and the handler should not run during construction.
    connect(PageControlGTA, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControlGTAChange(); }); });
    onShow = [this] { FormShow(); };
    // After the framework's close step the list shows the stored state again.
    onClose = [this](ui::CloseAction&) {
        if (Lista) Lista->B_LocalizaClick();
    };
    FirstTabField = DBEdit1;
    // Every control the save's checks may focus is found once here; one of the model pages
    // has its copy on the 1995 page.
    for (const QString& nome : ControlesFocadosPelaValidacaoGta()) {
        // A control of the header has one widget under its name. One found inside the 2006 page
        // gets a second entry, the same name with "_011995" added, and foca later picks whichever
        // of the two is on screen.
        QWidget* w = ui::exige<QWidget>(this, nome);
        focaveis_[nome] << w;
        if (TabGuia072006->isAncestorOf(w)) focaveis_[nome] << ui::exige<QWidget>(this, nome + kSufixo1995);
    }
    resize(980, 700);
}

TF_LotesRastreadosD7Detalhe::~TF_LotesRastreadosD7Detalhe()
{
    // A newer editor may have replaced the pointer in the meantime; the test keeps the older one
    // from clearing it.
    if (F_LotesRastreadosD7Detalhe == this) F_LotesRastreadosD7Detalhe = nullptr;
}

void TF_LotesRastreadosD7Detalhe::criaConsultas()
{
    // The queries get this window as their parent, so Qt deletes them with it and no code here has
    // to.
    const auto consulta = [this](const char* nome, const QStringList& sql) {
        auto* q = new db::Query(this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(sql);
        return q;
    };
    // Starts without SQL: it is a general lookup query, and its user sets the statement and
    // parameters each time, as DBEdit19Exit does.
    Q_Pesquisa = consulta("Q_Pesquisa", {});
    Q_LoteAbate = consulta("Q_LoteAbate", SQL_LoteAbate);
    Q_Motivos = consulta("Q_Motivos", SQL_Motivos);
    Q_Rastreabilidade = consulta("Q_Rastreabilidade", {SQL_Rastreabilidade});
    Q_Insere_Anomalia = consulta("Q_Insere_Anomalia", SQL_InsereAnomalia);
    Q_Apaga_Anomalia = consulta("Q_Apaga_Anomalia", SQL_ApagaAnomalia);
    Q_Dia = consulta("Q_Dia", SQL_Dia);
    // With cached updates a post keeps the row in memory; it reaches the table when postaDia calls
    // applyUpdates, which uses the statements of upd_Dia below.
    Q_Dia->setCachedUpdates(true);
    // DESCLASSIFICADO and MOTIVO_DESCLASSIFICACAO are not part of the insert, so a new row takes
    // the table's defaults for them; they are written by the update statement.
    upd_Dia.insertSql = {QStringLiteral(
        "INSERT INTO ORBEX_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, IDADE_MESES, ID_IDADE, ID_RACA) "
        "VALUES (:ID_DIA, :NUMERO_DIA, :ID_GTA, :SEXO, :DATA_NASCIMENTO, :IDADE_MESES, :ID_IDADE, :ID_RACA)")};
    // The row is found by OLD_ID_DIA, the key as it was read. Neither ID_DIA nor ID_GTA is in the
    // SET list, so an edit cannot renumber a D.I.A. or move it to another GTA.
    upd_Dia.modifySql = {QStringLiteral(
        "UPDATE ORBEX_PEC.DIA SET DESCLASSIFICADO = :DESCLASSIFICADO, NUMERO_DIA = :NUMERO_DIA, "
        "MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO, SEXO = :SEXO, DATA_NASCIMENTO = :DATA_NASCIMENTO, "
        "IDADE_MESES = :IDADE_MESES, ID_IDADE = :ID_IDADE, ID_RACA = :ID_RACA WHERE ID_DIA = :OLD_ID_DIA")};
    upd_Dia.deleteSql = {QStringLiteral("DELETE FROM ORBEX_PEC.DIA WHERE ID_DIA = :OLD_ID_DIA")};
    Q_Dia->setUpdateObject(&upd_Dia);
    Q_Dia->afterInsert = [this](db::Query&) { Q_DiaAfterInsert(); };
    Q_Dia->beforePost = [this](db::Query&) { Q_DiaBeforePost(); };
    Q_Dia->afterPost = [this](db::Query&) { Q_DiaAfterPost(); };
    const auto fonte = [this](const char* nome, db::Query* q) {
        auto* s = new db::DataSource(this);
        s->setObjectName(QLatin1String(nome));
        s->setDataSet(q);
        return s;
    };
    DS_LoteAbate = fonte("DS_LoteAbate", Q_LoteAbate);
    DS_Motivos = fonte("DS_Motivos", Q_Motivos);
    ds_Dia = fonte("ds_Dia", Q_Dia);
}

void TF_LotesRastreadosD7Detalhe::criaCabecalho()
{
    // The header binds to the list's data source, not to a query of this window, so the list and
    // the editor share one current row and one edit state.
    db::DataSource* fonte = Lista->DS_MainTable;
    Panel1 = new QFrame(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Four columns side by side: the two field blocks share the stretch equally, while the company
    // name and the disqualification warning added later take just the width they need.
    auto* colunas = new QHBoxLayout(Panel1);
    auto* esquerda = new QWidget(Panel1);
    auto* direita = new QWidget(Panel1);
    colunas->addWidget(esquerda, 1);
    colunas->addWidget(direita, 1);
    // The captions and values of the radio group pair by position: JAN/1995 stores 011995 and
    // JUL/2006 stores 072006. Receipt and purchase order are shown as text; the order also limits
    // which invoices are accepted for this GTA.
    ui::addFields(esquerda, fonte,
                  {{QStringLiteral("DBText1"), QStringLiteral("Recebimento"), QStringLiteral("ID_RECEBIMENTO_GADO"),
                    FieldKind::Text},
                   {QStringLiteral("DBText3"), QStringLiteral("Ordem Compra"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                    FieldKind::Text},
                   {QStringLiteral("DBEdit1"), QStringLiteral("Número GTA"), QStringLiteral("NUMERO_GTA")},
                   {QStringLiteral("DBEdit19"), QStringLiteral("NF. Produtor"),
                    QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), FieldKind::Edit, {}, {}, {}, 100},
                   {QStringLiteral("DBRadioGroup3"), QStringLiteral("Modelo Vigente a partir de"),
                    QStringLiteral("MODELO"), FieldKind::RadioGroup,
                    {QStringLiteral("JAN/1995"), QStringLiteral("JUL/2006")}, {kModelo1995, QStringLiteral("072006")}},
                   {QStringLiteral("DBEdit33"), QStringLiteral("Valor GTA"), QStringLiteral("VALOR_GTA")}});
    // The lot combo stores ID_LOTE_ABATE in the GTA but shows SEQUENCIA, both read from
    // Q_LoteAbate, which configuraSequenciaLote fills for each showing.
    ui::addFields(direita, fonte,
                  {{QStringLiteral("DBEdit34"), QStringLiteral("Série"), QStringLiteral("SERIE"), FieldKind::Edit, {},
                    {}, {}, 50},
                   {QStringLiteral("DBEdit35"), QStringLiteral("UF"), QStringLiteral("UF_GTA"), FieldKind::Edit, {}, {},
                    {}, 50},
                   {QStringLiteral("cxDBDataEmissao"), QStringLiteral("Data Emissão"), QStringLiteral("DATA_EMISSAO"),
                    FieldKind::DateEdit},
                   {QStringLiteral("cxDBDataValidade"), QStringLiteral("Data Validade"),
                    QStringLiteral("DATA_VALIDADE"), FieldKind::DateEdit},
                   {QStringLiteral("cmbSeqLote"), QStringLiteral("Seq. Lote"), QStringLiteral("ID_LOTE_ABATE"),
                    FieldKind::LookupComboBox, {}, {},
                    {DS_LoteAbate, QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("SEQUENCIA")}},
                   {QStringLiteral("edtCodEstabelecimento"), QStringLiteral("Cód. Estabelecimento"),
                    QStringLiteral("CODIGO_ESTAB_ORIGEM")}});
    // The pointers are found by object name, so a name changed in the tables above has to change
    // here as well.
    DBEdit1 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit19 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit19"));
    DBRadioGroup3 = ui::exige<ui::DBRadioGroup>(this, QStringLiteral("DBRadioGroup3"));
    DBEdit33 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit33"));
    DBEdit34 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit34"));
    DBEdit35 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit35"));
    cxDBDataEmissao = ui::exige<ui::DBEdit>(this, QStringLiteral("cxDBDataEmissao"));
    cxDBDataValidade = ui::exige<ui::DBEdit>(this, QStringLiteral("cxDBDataValidade"));
    cmbSeqLote = ui::exige<ui::DBLookupComboBox>(this, QStringLiteral("cmbSeqLote"));
    edtCodEstabelecimento = ui::exige<ui::DBEdit>(this, QStringLiteral("edtCodEstabelecimento"));
    // The field table names a caption "lbl" + its control's name.
    lblSeqLote = ui::exige<QLabel>(this, QStringLiteral("lblcmbSeqLote"));
    // After this rename the label can no longer be found as "lblcmbSeqLote", so the lookup has to
    // come first.
    lblSeqLote->setObjectName(QStringLiteral("lblSeqLote"));

    // Search buttons beside the invoice and the state.
    b_Nota = botaoPesquisa(esquerda, "b_Nota");
    // Has to follow addFields, which places the edit whose grid cell is looked up.
    poeAoLado(DBEdit19, b_Nota);
    SpeedButton1 = botaoPesquisa(direita, "SpeedButton1");
    poeAoLado(DBEdit35, SpeedButton1);
    DBText4 = new QLabel(Panel1);
    DBText4->setObjectName(QStringLiteral("DBText4"));
    colunas->addWidget(DBText4);
    // FormShow shows this warning when DESCLASSIFICADO is 1 and hides it otherwise.
    Panel4 = new QFrame(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* aviso = new QLabel(QStringLiteral("Lote Desclassificado"), Panel4);
    aviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    (new QVBoxLayout(Panel4))->addWidget(aviso);
    colunas->addWidget(Panel4);
    bodyLayout()->addWidget(Panel1);

    ui::onClick(b_Nota, [this] { b_NotaClick(); });
    ui::onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    ui::ControlEvents::of(DBEdit19).onExit = [this] { DBEdit19Exit(); };
    ui::ControlEvents::of(DBEdit19).onKey = [this](QKeyEvent* e) {
        // Returning false hands the key on to the edit, true swallows it. F3 goes through click(),
        // which Qt ignores on a disabled button, so the key stops working together with the button
        // when the GTA is closed.
        if (!teclaF3(e)) return false;
        b_Nota->click();
        return true;
    };
    ui::ControlEvents::of(DBEdit35).onExit = [this] { DBEdit35Exit(); };
    ui::ControlEvents::of(DBEdit35).onKey = [this](QKeyEvent* e) {
        if (!teclaF3(e)) return false;
        SpeedButton1->click();
        return true;
    };
    // The series takes letters only, in upper case.
    DBEdit34->setMaxLength(2);
    // Typed characters other than letters are dropped, backspace too; moving the focus is not typing.
    ui::ControlEvents::of(DBEdit34).onKey = [](QKeyEvent* e) {
        // Tab, Enter, Escape and keys that carry no text, such as the arrows, pass through. Of the
        // rest a single unaccented letter passes: "s" goes in, while "7" and "é" are swallowed.
        // Lower case is accepted here and raised on leaving the field.
        const int k = e->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter ||
            k == Qt::Key_Escape || e->text().isEmpty())
            return false;
        const QString t = e->text();
        return !(t.size() == 1 && ((t[0] >= u'A' && t[0] <= u'Z') || (t[0] >= u'a' && t[0] <= u'z')));
    };
    ui::ControlEvents::of(DBEdit34).onExit = [this] {
        // Writes when the text really changes, as from "ab" to "AB"; walking through a series
        // already in upper case leaves the row untouched.
        db::Field& serie = gta().fieldByName(QStringLiteral("SERIE"));
        if (serie.asString() != serie.asString().toUpper()) serie.setAsString(serie.asString().toUpper());
    };
    // A change of model has to swap the guide pages at once, since each model has its own age
    // bands.
    ui::ControlEvents::of(DBRadioGroup3).onChange = [this] { DBRadioGroup3Click(); };
}

// One model page: the same groups on the same columns; control names of the 1995 page end
// in "_011995".
void TF_LotesRastreadosD7Detalhe::criaPaginaModelo(QWidget* pagina, const QString& sufixo,
                                                    const QStringList& faixas)
{
    // Both guide pages bind to the same columns of the same row, so switching the model clears
    // nothing: what was typed on one page appears on the other.
    db::DataSource* fonte = Lista->DS_MainTable;
    // The suffix goes on control names, not on column names: DBEditOUTRO_DESCRICAO becomes
    // DBEditOUTRO_DESCRICAO_011995 on the 1995 page, and both edit OUTRO_DESCRICAO.
    const auto nome = [&](const QString& base) { return base + sufixo; };
    auto* colunas = new QHBoxLayout;
    // Relies on ui::addPage giving the page a QVBoxLayout; the static_cast does not check it.
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(colunas);
    auto* esquerda = new QWidget(pagina);
    auto* direita = new QWidget(pagina);
    new QVBoxLayout(esquerda);
    new QVBoxLayout(direita);
    colunas->addWidget(esquerda, 1);
    colunas->addWidget(direita, 1);

    QGroupBox* especie = ui::addGroup(esquerda, nome(QStringLiteral("grpEspecie")), QStringLiteral("Espécie Animal"));
    // Captions and stored letters pair by position, so a species added to one list needs its
    // letter at the same place in the other. Note that B is Bovina and Bubalina is stored as L.
    ui::addFields(especie, fonte,
                  {{nome(QStringLiteral("DBRadioGroupEspecie")), QString(), QStringLiteral("ESPECIE_ANIMAL"),
                    FieldKind::RadioGroup,
                    {QStringLiteral("Bovina"), QStringLiteral("Suína"), QStringLiteral("Ovina"), QStringLiteral("Equina"),
                     QStringLiteral("Bubalina")},
                    {QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("O"), QStringLiteral("E"),
                     QStringLiteral("L")}}});
    QGroupBox* marca = ui::addGroup(esquerda, nome(QStringLiteral("grpMarca")), QStringLiteral("Marca do Rebanho"));
    ui::addFields(marca, fonte, {{nome(QStringLiteral("DBEditMARCA_REBANHO")), QString(), QStringLiteral("MARCA_REBANHO")}});

    QGroupBox* faixa = ui::addGroup(esquerda, nome(QStringLiteral("grpFaixa")),
                                    QStringLiteral("Faixa Etária, Sexo e Quantidade"));
    std::vector<FieldRow> quantidades;
    for (int i = 0; i < faixas.size(); ++i) {
        // Bands count from 1 and the list from 0: i = 0 gives FAIXA1_M and FAIXA1_F, i = 4 on the
        // 1995 page gives FAIXA5_M and FAIXA5_F.
        const QString m = QStringLiteral("FAIXA%1_M").arg(i + 1), f = QStringLiteral("FAIXA%1_F").arg(i + 1);
        quantidades.emplace_back(nome(QStringLiteral("DBEdit") + m), faixas[i] + QStringLiteral(" - Machos"), m,
                                 FieldKind::Edit, QStringList{}, QStringList{}, ui::Lookup{}, 60);
        quantidades.emplace_back(nome(QStringLiteral("DBEdit") + f), QStringLiteral("Fêmeas"), f, FieldKind::Edit,
                                 QStringList{}, QStringList{}, ui::Lookup{}, 60);
    }
    // The totals are display fields. Males and females are summed by atualizaTotais when the focus
    // leaves a count, while TOTAL_RECEBIDO is not computed in this editor's total step and belongs
    // to the list.
    quantidades.emplace_back(nome(QStringLiteral("DBTextTOTAL_MACHO")), QStringLiteral("Total Machos"),
                             QStringLiteral("TOTAL_MACHO"), FieldKind::Text);
    quantidades.emplace_back(nome(QStringLiteral("DBTextTOTAL_FEMEA")), QStringLiteral("Total Fêmeas"),
                             QStringLiteral("TOTAL_FEMEA"), FieldKind::Text);
    quantidades.emplace_back(nome(QStringLiteral("DBTextTOTAL_RECEBIDO")), QStringLiteral("Total de Animais"),
                             QStringLiteral("TOTAL_RECEBIDO"), FieldKind::Text);
    ui::addFields(faixa, fonte, quantidades, 2);
    // Leaving any head count recomputes the totals the save checks against.
    for (const FieldRow& row : quantidades)
        if (row.field.startsWith(QLatin1String("FAIXA")))
            ui::ControlEvents::of(ui::exige<QWidget>(this, row.name)).onExit = [this] { atualizaTotais(); };

    QGroupBox* destino = ui::addGroup(esquerda, nome(QStringLiteral("grpDestino")),
                                      QStringLiteral("Destino - Guia de Recolhimento"));
    ui::addFields(destino, fonte,
                  {{nome(QStringLiteral("DBEditGUIA_RECOLHIMENTO")), QString(), QStringLiteral("GUIA_RECOLHIMENTO")}});

    QGroupBox* procedencia = ui::addGroup(direita, nome(QStringLiteral("grpProcedencia")), QStringLiteral("Procedência"));
    ui::addFields(procedencia, fonte,
                  {{nome(QStringLiteral("DBTextPECUARISTA")), QStringLiteral("Proprietário"), QStringLiteral("PECUARISTA"),
                    FieldKind::Text},
                   {nome(QStringLiteral("DBTextPROPRIEDADE_RURAL")), QStringLiteral("Propriedade Rural"),
                    QStringLiteral("PROPRIEDADE_RURAL"), FieldKind::Text},
                   {nome(QStringLiteral("DBTextCIDADE")), QStringLiteral("Município"), QStringLiteral("CIDADE"),
                    FieldKind::Text},
                   {nome(QStringLiteral("DBTextUF")), QStringLiteral("Estado"), QStringLiteral("UF"), FieldKind::Text}});

    QGroupBox* exame = ui::addGroup(direita, nome(QStringLiteral("grpExame")), QStringLiteral("Atestado de Exame"));
    // These are the exam columns: BRUCELOSE here is a separate column from VACINA_BRUCELOSE in the
    // vaccination group. The OUTRO box has no caption because the description edit after it names
    // the exam.
    ui::addFields(exame, fonte,
                  {{nome(QStringLiteral("chkBRUCELOSE")), QStringLiteral("Brucelose"), QStringLiteral("BRUCELOSE"),
                    FieldKind::CheckBox},
                   {nome(QStringLiteral("chkTUBERCULOSE")), QStringLiteral("Tuberculose"), QStringLiteral("TUBERCULOSE"),
                    FieldKind::CheckBox},
                   {nome(QStringLiteral("chkAIE")), QStringLiteral("AIE"), QStringLiteral("AIE"), FieldKind::CheckBox},
                   {nome(QStringLiteral("chkOUTRO")), QString(), QStringLiteral("OUTRO"), FieldKind::CheckBox},
                   {nome(QStringLiteral("DBEditOUTRO_DESCRICAO")), QString(), QStringLiteral("OUTRO_DESCRICAO")}},
                  2);

    QGroupBox* vacina = ui::addGroup(direita, nome(QStringLiteral("grpVacinacao")), QStringLiteral("Vacinação"));
    std::vector<FieldRow> vacinas;
    // Each entry needs two columns in the GTA, one for the tick and one for the date: MAREK stands
    // for VACINA_MAREK and DATA_MAREK.
    const std::vector<std::pair<QString, QString>> tipos = {
        {QStringLiteral("Febre Aftosa"), QStringLiteral("FEBRE_AFTOSA")},
        {QStringLiteral("Peste Suína Clássica"), QStringLiteral("PESTE_SUINA")},
        {QStringLiteral("Brucelose"), QStringLiteral("BRUCELOSE")},
        {QStringLiteral("Doença de Marek"), QStringLiteral("MAREK")}};
    for (const auto& [rotulo, coluna] : tipos) {
        vacinas.emplace_back(nome(QStringLiteral("chkVACINA_") + coluna), rotulo, QStringLiteral("VACINA_") + coluna,
                             FieldKind::CheckBox);
        vacinas.emplace_back(nome(QStringLiteral("DBDateDATA_") + coluna), QString(), QStringLiteral("DATA_") + coluna,
                             FieldKind::DateEdit);
    }
    vacinas.emplace_back(nome(QStringLiteral("chkVACINA_OUTRA")), QString(), QStringLiteral("VACINA_OUTRA"),
                         FieldKind::CheckBox);
    vacinas.emplace_back(nome(QStringLiteral("DBDateDATA_OUTRA")), QString(), QStringLiteral("DATA_OUTRA"),
                         FieldKind::DateEdit);
    vacinas.emplace_back(nome(QStringLiteral("DBEditVACINA_OUTRA_DESCRICAO")), QString(),
                         QStringLiteral("VACINA_OUTRA_DESCRICAO"));
    ui::addFields(vacina, fonte, vacinas, 2);

    // A description filled ticks its box, an empty one clears it.
    const auto marcaPelaDescricao = [this](const QString& descricao, const QString& marcaColuna) {
        // The column names are captured by value because the handler runs long after this function
        // and its parameters are gone.
        return [this, descricao, marcaColuna] {
            // The exit also fires when someone merely walks through a GTA that is not being
            // edited; the box is then left alone.
            if (!editando()) return;
            // Text in the description gives 1, none gives 0. The comparison on the next line
            // avoids a write when the box already agrees, so leaving the field twice changes the
            // row once at most.
            const int valor = gta().fieldByName(descricao).asString().isEmpty() ? 0 : 1;
            if (gta().fieldByName(marcaColuna).asFloat() != valor) gta().fieldByName(marcaColuna).setAsInteger(valor);
        };
    };
    ui::ControlEvents::of(ui::exige<QWidget>(this, nome(QStringLiteral("DBEditOUTRO_DESCRICAO")))).onExit =
        marcaPelaDescricao(QStringLiteral("OUTRO_DESCRICAO"), QStringLiteral("OUTRO"));
    ui::ControlEvents::of(ui::exige<QWidget>(this, nome(QStringLiteral("DBEditVACINA_OUTRA_DESCRICAO")))).onExit =
        marcaPelaDescricao(QStringLiteral("VACINA_OUTRA_DESCRICAO"), QStringLiteral("VACINA_OUTRA"));
    // The stretch takes up the spare height, which keeps the groups together at the top of each
    // column.
    static_cast<QVBoxLayout*>(esquerda->layout())->addStretch(1);
    static_cast<QVBoxLayout*>(direita->layout())->addStretch(1);
}

void TF_LotesRastreadosD7Detalhe::criaPaginasDetalhe()
{
    PageControlGTA = new QTabWidget(body());
    PageControlGTA->setObjectName(QStringLiteral("PageControlGTA"));
    bodyLayout()->addWidget(PageControlGTA, 1);
    // The two guide pages carry the same caption on purpose of display alone: mostraPaginas leaves
    // one of them visible, so the user sees a single guide tab.
    TabGuia072006 = ui::addPage(PageControlGTA, QStringLiteral("TabGuia072006"), QStringLiteral("Guia de Trânsito Animal"));
    TabGuia011995 = ui::addPage(PageControlGTA, QStringLiteral("TabGuia011995"), QStringLiteral("Guia de Trânsito Animal"));
    TabSheet2 = ui::addPage(PageControlGTA, QStringLiteral("TabSheet2"), QStringLiteral("D.I.A."));
    tabMotivos = ui::addPage(PageControlGTA, QStringLiteral("tabMotivos"), QStringLiteral("Motivos Desclassificação Lote"));
    // An empty suffix makes the 2006 names the base names, the ones the constructor looks up
    // before searching for their 1995 twins.
    criaPaginaModelo(TabGuia072006, QString(), kFaixas072006);
    criaPaginaModelo(TabGuia011995, kSufixo1995, kFaixas011995);

    criaPaginaDia();

    DBGridMotivos = new ui::DBGrid(tabMotivos);
    DBGridMotivos->setObjectName(QStringLiteral("DBGridMotivos"));
    DBGridMotivos->setDataSource(DS_Motivos);
    DBGridMotivos->setReadOnly(true);
    DBGridMotivos->setColumns({{QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QStringLiteral("Motivo"), 70},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Desclassificação"), 300},
                               {QStringLiteral("RESULTADO_CLASSIFICACAO"), QStringLiteral("Resultado Desclassificação"),
                                160}});
    tabMotivos->layout()->addWidget(DBGridMotivos);
}

// --- the row ---

db::Query& TF_LotesRastreadosD7Detalhe::gta() const { return *Lista->MainTable; }

// Insert counts as editing just like Edit. Exit handlers ask this before writing, because focus
// changes also happen while the row is only being viewed.
bool TF_LotesRastreadosD7Detalhe::editando() const
{
    const db::DataSetState s = gta().state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TF_LotesRastreadosD7Detalhe::fechada() const
{
    return gta().fieldByName(QStringLiteral("FECHADO")).asFloat() == 1;
}

void TF_LotesRastreadosD7Detalhe::foca(const QString& controle)
{
    const auto it = focaveis_.find(controle);
    // A name missing from the map means the validation wants a control that
    // ControlesFocadosPelaValidacaoGta does not list; the two have to be extended together.
    if (it == focaveis_.end()) throw db::Error(QStringLiteral("Controle %1 não previsto pela validação.").arg(controle));
    for (QWidget* w : it->second) {
        // A control on a hidden page is not visible, so of two twins the one on the current guide
        // page gets the focus. If none qualifies the focus stays where it is, and the pages are
        // not switched.
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}

void TF_LotesRastreadosD7Detalhe::atualizaTotais()
{
    // Without an open edit the totals are left as stored.
    if (!editando()) return;
    for (const char* sexo : {"M", "F"}) {
        double total = 0;
        // Adds the bands per sex: males of 10, 5, 0, 2 and 0 give a TOTAL_MACHO of 17. The upper
        // limit of 5 is the number of bands on the 1995 page and must grow with the columns.
        for (int faixa = 1; faixa <= 5; ++faixa)
            total += gta().fieldByName(QStringLiteral("FAIXA%1_%2").arg(faixa).arg(QLatin1String(sexo))).asFloat();
        gta().fieldByName(QLatin1String(sexo) == QLatin1String("M") ? QStringLiteral("TOTAL_MACHO")
                                                                      : QStringLiteral("TOTAL_FEMEA"))
            .setAsFloat(total);
    }
}

// --- showing ---

void TF_LotesRastreadosD7Detalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The list keeps one editor and shows it for one GTA after another, so what was held from the
    // previous D.I.A. is dropped first.
    registroDIA = {};
    configuraSequenciaLote();
    DBText4->setText(Lista->DBLookupComboBox1->currentText());
    setToolButtonVisible(B_Novo, false);
    // The D.I.A. page is offered when the GTA has animals: a TOTAL_RECEBIDO of 0 hides it, 1 or
    // more shows it, judged by the value at the time of showing.
    const bool comAnimais = gta().fieldByName(QStringLiteral("TOTAL_RECEBIDO")).asFloat() != 0;
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(TabSheet2), comAnimais);
    mostraPaginas();
    // The button text names the opposite of the present state: a disqualified lot offers to
    // classify it again.
    const bool desclassificado = gta().fieldByName(QStringLiteral("DESCLASSIFICADO")).asFloat() == 1;
    b_Desclassifica->setText(desclassificado ? QStringLiteral("&Classificar Lote") : QStringLiteral("&Desclassificar Lote"));
    Panel4->setVisible(desclassificado);
    aplicaEstado();
}

void TF_LotesRastreadosD7Detalhe::configuraSequenciaLote()
{
    // The GTA's disqualification motives and its slaughter lots are independent: they open
    // together.
    preparaMotivos();
    // Without one GTA per lot there is no lot to choose, so just the motives are opened and the
    // combo disappears with its label.
    if (!Lista->porLote()) {
        Q_Motivos->open();
        lblSeqLote->setVisible(false);
        cmbSeqLote->setVisible(false);
        return;
    }
    // Closed before the parameters change, so that the lots of the previously shown GTA are not
    // kept.
    Q_LoteAbate->close();
    Q_LoteAbate->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setAsFloat(gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).asFloat());
    Q_LoteAbate->paramByName(QStringLiteral("DATA_ABATE")).setAsDate(Lista->dataAbate());
    Q_LoteAbate->paramByName(QStringLiteral("ID_GTA")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
    db::Query::openTogether({Q_Motivos, Q_LoteAbate});
    db::Field& lote = gta().fieldByName(QStringLiteral("ID_LOTE_ABATE"));
    // Fills in the lot when there is no choice to make: with QTDE_LOTES at 1 that lot is taken,
    // with 2 the field stays empty for the user. A lot already chosen is kept, and a row that is
    // not being edited is not touched.
    if (lote.isNull() && editando() && !Q_LoteAbate->isEmpty() &&
        Q_LoteAbate->fieldByName(QStringLiteral("QTDE_LOTES")).asFloat() == 1)
        lote.setValue(Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value());
    cmbSeqLote->refresh();
    lblSeqLote->setVisible(true);
    cmbSeqLote->setVisible(true);
}

void TF_LotesRastreadosD7Detalhe::DBRadioGroup3Click() { mostraPaginas(); }

void TF_LotesRastreadosD7Detalhe::mostraPaginas()
{
    // One guide page is visible at a time. A MODELO other than 011995, such as 072006, falls to
    // the 2006 page.
    const bool modelo1995 = gta().fieldByName(QStringLiteral("MODELO")).asString() == kModelo1995;
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(TabGuia011995), modelo1995);
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(TabGuia072006), !modelo1995);
    // Comes after both visibility changes, because Qt moves to some other tab by itself when the
    // current one is hidden. It also means that changing the model on another tab brings the user
    // back to the guide.
    PageControlGTA->setCurrentWidget(modelo1995 ? TabGuia011995 : TabGuia072006);
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(tabMotivos),
                                  gta().fieldByName(QStringLiteral("DESCLASSIFICADO")).asFloat() == 1);
}

void TF_LotesRastreadosD7Detalhe::aplicaEstado()
{
    const bool aberta = !fechada();
    btnFechar->setText(aberta ? QStringLiteral("&Fechar") : QStringLiteral("&Reabrir"));
    // The motives page is left out of this list, as its grid is read-only in both states.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), TabGuia072006, TabGuia011995, TabSheet2})
        host::HabilitaControles(w, aberta);
    DTVDia->setReadOnly(!aberta);
    b_Nota->setEnabled(aberta);
    SpeedButton1->setEnabled(aberta);
    // Changing the classification needs both an open GTA and NO_Update unset.
    b_Desclassifica->setEnabled(aberta && !NO_Update);
    B_ImportarPreSumario->setEnabled(aberta);
    // Depends on NO_Update alone: if it also required an open GTA, a closed one could not be
    // reopened with this button.
    btnFechar->setEnabled(!NO_Update);
}

void TF_LotesRastreadosD7Detalhe::PageControlGTAChange()
{
    // Also reached when mostraPaginas changes the page from code; landing on a guide or on the
    // motives has no effect.
    if (PageControlGTA->currentWidget() == TabSheet2) entraPaginaDia();
}

void TF_LotesRastreadosD7Detalhe::preparaMotivos()
{
    // Leaves the query closed with the new GTA set, so the caller decides whether to open it
    // alone, as reabreMotivos does, or together with the lots.
    Q_Motivos->close();
    Q_Motivos->paramByName(QStringLiteral("id_gta")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
}

void TF_LotesRastreadosD7Detalhe::reabreMotivos()
{
    preparaMotivos();
    Q_Motivos->open();
}

void TF_LotesRastreadosD7Detalhe::preparaDia()
{
    Q_Dia->close();
    // The marks belong to the rows of the D.I.A. list being closed and must not carry over to the
    // rows of another GTA.
    MarcasDia->clear();
    Q_Dia->paramByName(QStringLiteral("GTA")).setAsFloat(gta().fieldByName(QStringLiteral("ID_GTA")).asFloat());
}

void TF_LotesRastreadosD7Detalhe::reabreDia()
{
    preparaDia();
    Q_Dia->open();
}

void TF_LotesRastreadosD7Detalhe::postaDia()
{
    // Does nothing unless a row is in edit or insert, so callers need not check first. The order
    // is fixed: post moves the typed values into the cache, applyUpdates sends them to the table
    // and commitUpdates then clears them from the cache. An exception in one step skips the later
    // ones.
    if (Q_Dia->state() == db::DataSetState::Edit || Q_Dia->state() == db::DataSetState::Insert) {
        Q_Dia->post();
        Q_Dia->applyUpdates();
        Q_Dia->commitUpdates();
    }
}

// --- saving and leaving ---

void TF_LotesRastreadosD7Detalhe::B_SairClick()
{
    // Runs before the base class leaves the window; if it throws, the base step is not reached and
    // the window stays with the row.
    postaDia();
    TF_DetailGrid5::B_SairClick();
}

// --- invoice and state ---

void TF_LotesRastreadosD7Detalhe::DBEdit19Exit()
{
    if (!editando()) return;
    const db::Field& numero = gta().fieldByName(QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"));
    // An empty number is allowed at this point: no search, no message, and the producer columns
    // stay as they are.
    if (numero.isNull()) return;
    Q_Pesquisa->close();
    Q_Pesquisa->setSql(SQL_NotaFiscal);
    // The search takes the invoice number together with the purchase order, so an invoice with the
    // same number under another order does not match.
    Q_Pesquisa->paramByName(QStringLiteral("NOTA")).setAsFloat(numero.asFloat());
    Q_Pesquisa->paramByName(QStringLiteral("ORDEM"))
        .setAsFloat(gta().fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).asFloat());
    Q_Pesquisa->open();
    const auto poe = [this](const char* coluna, const db::Value& v) {
        gta().fieldByName(QLatin1String(coluna)).setValue(v);
    };
    // Copies the invoice key and the producer data from the first row found into the GTA; the
    // origin group on the guide pages shows them from there.
    if (!Q_Pesquisa->isEmpty()) {
        poe("ID_NOTA_FISCAL_PRODUTOR", Q_Pesquisa->fieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).value());
        poe("PECUARISTA", Q_Pesquisa->fieldByName(QStringLiteral("NOME")).value());
        poe("PROPRIEDADE_RURAL", Q_Pesquisa->fieldByName(QStringLiteral("DESCRICAO")).value());
        poe("CIDADE", Q_Pesquisa->fieldByName(QStringLiteral("CIDADE")).value());
        poe("UF", Q_Pesquisa->fieldByName(QStringLiteral("UF")).value());
        return;
    }
    ui::showInformation(kNotaInvalida);
    // No invoice of this order: the key of an earlier one does not stay behind.
    for (const char* coluna : {"ID_NOTA_FISCAL_PRODUTOR", "PECUARISTA", "PROPRIEDADE_RURAL", "CIDADE", "UF"})
        poe(coluna, {});
    // The focus returns to the number, and the Abort stops whatever called this check, so the
    // caller's next steps do not run with a rejected invoice.
    DBEdit19->setFocus();
    throw db::Abort();
}

void TF_LotesRastreadosD7Detalhe::b_NotaClick()
{
    if (fechada()) return;
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    dialogo->Query->close();
    // The statement has to be set before its parameter can be addressed; the same SQL is then
    // passed to Open.
    dialogo->Query->setSql(SQL_PesquisaNotaFiscal);
    dialogo->Query->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .setAsFloat(gta().fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).asFloat());
    const QVariant nota = dialogo->Open(SQL_PesquisaNotaFiscal, 1, 1, 1, framework::pgWordSearch);
    // Nothing chosen: return before the row is put into edit, so a cancelled search leaves it
    // unchanged.
    if (db::isNull(nota)) return;
    // Needed before the write and also for DBEdit19Exit below, which returns at once when the row
    // is not being edited.
    if (!editando()) gta().edit();
    gta().fieldByName(QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR")).setValue(nota);
    // The chosen number goes through the same check as a typed one, and that check is what fills
    // in the invoice key and producer.
    DBEdit19Exit();
}

void TF_LotesRastreadosD7Detalhe::DBEdit35Exit()
{
    if (!editando()) return;
    const QString uf = gta().fieldByName(QStringLiteral("UF_GTA")).asString();
    if (uf.isEmpty()) return;
    // The upper case is stored before the lookup: "sp" becomes "SP" in the row and "SP" is what is
    // searched in the state table.
    if (uf != uf.toUpper()) gta().fieldByName(QStringLiteral("UF_GTA")).setAsString(uf.toUpper());
    if (!db::isNull(host::BuscaValor(QStringLiteral("orbex_mat.estado"), QStringLiteral("UF"), QStringLiteral("UF"), {},
                                     uf.toUpper())))
        return;
    // Unlike a rejected invoice number, whose dependent columns are emptied, an unknown state
    // stays in the field for the user to correct.
    ui::showInformation(kEstadoInvalido);
    DBEdit35->setFocus();
    throw db::Abort();
}

void TF_LotesRastreadosD7Detalhe::SpeedButton1Click()
{
    if (fechada()) return;
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    dialogo->Query->close();
    const QVariant uf = dialogo->Open(SQL_PesquisaEstado, 1, 1, 1, framework::pgWordSearch, QStringLiteral("Sigla"));
    if (db::isNull(uf)) return;
    // Entered after a state was picked, for the same two reasons as in b_NotaClick: the write
    // needs it and DBEdit35Exit would otherwise skip its check.
    if (!editando()) gta().edit();
    gta().fieldByName(QStringLiteral("UF_GTA")).setValue(uf);
    DBEdit35Exit();
}

}  // namespace orbex::lotes_rastreados
