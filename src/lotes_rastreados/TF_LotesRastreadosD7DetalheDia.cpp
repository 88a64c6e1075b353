/*
 * Runs quick entry of a GTA's D.I.A. documents on the dataset owned by the GTA editor: the
 * controls bind to its ds_Dia, and its month count and number format are reused here. A line from
 * the serial reader goes through ComDataPacket1Packet to passoLeitura, which rejects a known
 * number or else saves and starts the next document. Keyboard entry ends in completaDocumento,
 * reached by Enter on the breed or by choosing from its list. The port opens when the form shows
 * and closes with the form, so it stays open from one document to the next.
 */
#include "TF_LotesRastreadosD7DetalheDia.h"

#include "ConcorrenciaDia.h"
#include "TF_LotesRastreadosD7Detalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/Exige.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBSpinEdit.h"
#include "ui/DBText.h"
#include "ui/DialogoPortaLeitor.h"
#include "ui/Dialogs.h"
#include "ui/FieldTable.h"
#include "ui/LeitorSerial.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

namespace orbex::lotes_rastreados {

namespace {

const QString kJaExiste = QStringLiteral("Já existe este Documento de Identificação Animal !");
const QString SQL_Raca = QStringLiteral("SELECT /*PRG# 7388*/ r.*  FROM orbex_pec.raca r");
// Numbers are compared in their stored 16-character form.
const QString SQL_DiaLido =
    QStringLiteral("SELECT /*PRG# 7388*/ 1 FROM ORBEX_PEC.DIA WHERE LPAD(NUMERO_DIA, 16, '0') = :DIA");
// Looks by key and not by number, because the number in the row may already have been retyped.
const QString SQL_DiaGuardado = QStringLiteral("SELECT /*PRG# 7388*/ 1 FROM ORBEX_PEC.DIA WHERE ID_DIA = :ID_DIA");
const QString kLeitorDesativado = QStringLiteral("Leitor Desativado");
const QString kLeitorAtivado = QStringLiteral("Leitor Ativado");
const QString kLeituraIgnorada = QStringLiteral(
    "Leitura do brinco %1 ignorada: o leitor só cadastra um D.I.A. novo e não altera o número de um D.I.A. "
    "existente. Para cadastrar este animal, grave ou cancele a alteração e use Novo.");
const QString kDescartados = QStringLiteral(
    "O leitor enviou %1 bytes sem fim de linha, descartados. Verifique a configuração da porta.");

// isVisible is also false while a parent is hidden. Qt would remember the focus request of a
// hidden widget and honour it when shown, so such a widget is skipped.
bool podeFocar(QWidget* w) { return w->isEnabled() && w->isVisible(); }

// The control or its inner editor has the focus.
bool temFoco(QWidget* w)
{
    // focusWidget is null when no widget of the application has the focus. isAncestorOf does not
    // count the widget itself, hence the separate comparison.
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == w || w->isAncestorOf(foco));
}

}  // namespace

// ds_Raca has to exist before criaControles, which hands it to the breed list, and the controls
// have to exist before their events are connected and the lamp is first painted.
TF_LotesRastreadosD7DetalheDia::TF_LotesRastreadosD7DetalheDia(QWidget* owner, TF_LotesRastreadosD7Detalhe* editor)
    : TF_DetailGrid5(owner), Editor(editor)
{
    setObjectName(QStringLiteral("F_LotesRastreadosD7DetalheDia"));
    setWindowTitle(QStringLiteral("Lotes Rastreados Detalhe - D.I.A."));
    Q_Raca = new db::Query(this);
    Q_Raca->setObjectName(QStringLiteral("Q_Raca"));
    Q_Raca->setSql(SQL_Raca);
    ds_Raca = new db::DataSource(this);
    ds_Raca->setObjectName(QStringLiteral("ds_Raca"));
    ds_Raca->setDataSet(Q_Raca);
    ComPort = new ui::LeitorSerial(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    criaControles();

    ui::onClick(b_porta, [this] { b_portaClick(); });
    connect(ComPort, &ui::LeitorSerial::estadoMudou, this, [this](bool aberta) { mostraLampada(aberta); });
    // Discarded bytes do not change the port's state: the lamp keeps its colour and its hint gains
    // the warning.
    connect(ComPort, &ui::LeitorSerial::descartou, this,
            [this](qsizetype bytes) { mostraLampada(ComPort->aberta(), kDescartados.arg(bytes)); });
    // Handling a tag can save a document and so throw, and Qt does not support exceptions leaving
    // a slot; guarded keeps them inside.
    connect(ComPort, &ui::LeitorSerial::pacote, this,
            [this](const QString& p) { ui::guarded([&] { ComDataPacket1Packet(p); }); });
    ui::ControlEvents::of(dbDataNascimento).onExit = [this] { dbDataNascimentoExit(); };
    // Closing the breed's list on a breed completes the document, as Enter does; moving
    // through the breeds with the keys only changes the breed.
    ui::connectGuarded(dbLkpRaca, &ui::ListComboBox::listChosen, this, [this] { completaDocumento(); });
    onKeyPress = [this](QKeyEvent* e) { return teclaPrevia(e); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction&) { fechaPorta(); };
    FirstTabField = DBEdit3;
    mostraLampada(false);
}

// Covers a form destroyed without being closed. The reader is a child object, deleted after this
// body has run, so it can still be used here.
TF_LotesRastreadosD7DetalheDia::~TF_LotesRastreadosD7DetalheDia() { ComPort->fechar(); }

// addFields builds the controls and gives them their object names; the exige calls then look them
// up by those names and types. A name or kind changed in one place must change in the other. The
// sex group stores "M" and "F" for its two captions, and propoeMacho relies on that "M".
void TF_LotesRastreadosD7DetalheDia::criaControles()
{
    using ui::FieldKind;
    ui::addFields(body(), Editor->ds_Dia,
                  {{QStringLiteral("DBText1"), QStringLiteral("GTA"), QStringLiteral("NUMERO_GTA"), FieldKind::Text},
                   {QStringLiteral("DBEdit3"), QStringLiteral("Documento de Identificação Animal (F2)"),
                    QStringLiteral("NUMERO_DIA")},
                   {QStringLiteral("dbRgSexo"), QStringLiteral("Sexo (F3)"), QStringLiteral("SEXO"),
                    FieldKind::RadioGroup, {QStringLiteral("Macho"), QStringLiteral("Fêmea")},
                    {QStringLiteral("M"), QStringLiteral("F")}},
                   {QStringLiteral("dbDataNascimento"), QStringLiteral("Data de Nascimento (F4)"),
                    QStringLiteral("DATA_NASCIMENTO"), FieldKind::DateEdit},
                   {QStringLiteral("dbLkpRaca"), QStringLiteral("Raça (F5)"), QStringLiteral("ID_RACA"),
                    FieldKind::LookupComboBox, {}, {}, {ds_Raca, QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO")}},
                   {QStringLiteral("dbIdadeMeses"), QStringLiteral("Idade Meses (F6)"), QStringLiteral("IDADE_MESES"),
                    FieldKind::SpinEdit}});
    DBText1 = ui::exige<ui::DBText>(this, QStringLiteral("DBText1"));
    DBEdit3 = ui::exige<ui::DBEdit>(this, QStringLiteral("DBEdit3"));
    dbRgSexo = ui::exige<ui::DBRadioGroup>(this, QStringLiteral("dbRgSexo"));
    dbDataNascimento = ui::exige<ui::DBDateEdit>(this, QStringLiteral("dbDataNascimento"));
    dbLkpRaca = ui::exige<ui::DBLookupComboBox>(this, QStringLiteral("dbLkpRaca"));
    dbIdadeMeses = ui::exige<ui::DBSpinEdit>(this, QStringLiteral("dbIdadeMeses"));

    auto* leitor = new QHBoxLayout;
    b_porta = new QToolButton(body());
    b_porta->setObjectName(QStringLiteral("b_porta"));
    b_porta->setText(QStringLiteral("&Configurar"));
    // Without a focus policy, a click on the button does not take the focus from the field being
    // typed.
    b_porta->setFocusPolicy(Qt::NoFocus);
    ComLed1 = new QLabel(body());
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    ComLed1->setFixedSize(16, 16);
    leitor->addWidget(b_porta);
    leitor->addWidget(ComLed1);
    leitor->addStretch(1);
    bodyLayout()->addLayout(leitor);
    bodyLayout()->addStretch(1);
}

// MainTable must be set before the call: the packet, birth date and completion handlers return
// early when it is null.
db::Field& TF_LotesRastreadosD7DetalheDia::campo(const char* nome) const
{
    return MainTable->fieldByName(QLatin1String(nome));
}

// --- showing and the reader's port ---

void TF_LotesRastreadosD7DetalheDia::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (podeFocar(DBEdit3)) DBEdit3->setFocus();
    // Showing again for the next document keeps an open port as it is: reopening clears its
    // buffers, and a tag read while the previous document was being saved would be lost.
    if (!ComPort->aberta()) abrePorta();
    // Closed and opened so that the breeds are read again at each showing, including those
    // registered since the last one.
    Q_Raca->close();
    Q_Raca->open();
}

// The configuration is read from the file at each opening, which is how a change saved by
// b_portaClick takes effect. A packet ends at CR LF; a reader that sends no line end leads to the
// discard warning instead of a tag.
void TF_LotesRastreadosD7DetalheDia::abrePorta()
{
    const QSettings ajustes(ui::arquivoConfiguracaoLeitor(), QSettings::IniFormat);
    ComPort->configuracao = ui::ConfiguracaoPorta::ler(ajustes);
    ComPort->fimPacote = QByteArrayLiteral("\r\n");
    // A reader that cannot be opened leaves entry to the keyboard; the lamp tells.
    mostraLampada(ComPort->abrir());
}

void TF_LotesRastreadosD7DetalheDia::fechaPorta()
{
    if (ComPort->aberta()) ComPort->fechar();
    mostraLampada(false);
}

// The warning goes on a second line of the hint, under the state. It lasts until the next call,
// since a call without one writes the state alone.
void TF_LotesRastreadosD7DetalheDia::mostraLampada(bool aberta, const QString& aviso)
{
    const QString estado = aberta ? kLeitorAtivado : kLeitorDesativado;
    ComLed1->setToolTip(aviso.isEmpty() ? estado : estado + QLatin1Char('\n') + aviso);
    ComLed1->setStyleSheet(aberta ? QStringLiteral("background: #2ecc40; border-radius: 8px;")
                                  : QStringLiteral("background: #555555; border-radius: 8px;"));
}

// The port is closed while the dialog is open, so no tag is handled meanwhile. It is opened again
// whether the dialog is accepted or cancelled, in the second case with the settings already in the
// file.
void TF_LotesRastreadosD7DetalheDia::b_portaClick()
{
    fechaPorta();
    ui::DialogoPortaLeitor dialogo(ComPort->configuracao, this);
    if (dialogo.exec() == QDialog::Accepted) {
        // The settings object ends with this block, and its destructor writes pending changes out
        // before abrePorta reads the same file.
        QSettings ajustes(ui::arquivoConfiguracaoLeitor(), QSettings::IniFormat);
        dialogo.configuracao().gravar(ajustes);
    }
    abrePorta();
}

void TF_LotesRastreadosD7DetalheDia::ComDataPacket1Packet(const QString& pacote)
{
    // A blank line from the reader becomes empty after trimming and is dropped without a message.
    const QString numero = pacote.trimmed();
    if (numero.isEmpty() || !MainTable) return;
    // A tag starts or completes a new document; the number of a stored document is that
    // animal's and a tag passing the reader while it is corrected must not replace it.
    if (documentoGuardado()) {
        ui::showWarning(kLeituraIgnorada.arg(numero));
        return;
    }
    campo("NUMERO_DIA").setAsString(numero);
    passoLeitura();
}

// The current row is a document already stored, not a new one (also not a new one whose save
// failed and that is being corrected).
bool TF_LotesRastreadosD7DetalheDia::documentoGuardado()
{
    // A row still being inserted needs no query. Otherwise the table decides: a null key matches
    // no row in SQL, so such a row also counts as new.
    if (MainTable->state() == db::DataSetState::Insert) return false;
    db::Query consulta;
    consulta.setSql(SQL_DiaGuardado);
    consulta.paramByName(QStringLiteral("ID_DIA")).setValue(campo("ID_DIA").value());
    consulta.open();
    return !consulta.isEmpty();
}

// Replaces just the duplicate-number error with a readable message; other database errors go on
// unchanged, with their type, through the bare throw.
void TF_LotesRastreadosD7DetalheDia::Grava()
{
    try {
        TF_DetailGrid5::Grava();
    } catch (const db::DatabaseError& e) {
        // Stored by another session since the save rules looked.
        if (DiaDuplicado(e)) throw db::Error(MensagemDiaDuplicado(e));
        throw;
    }
}

// The search covers the whole DIA table, not just this GTA. A number typed as 123 is looked for as
// 0000000000000123, the form in which the query compares stored numbers. When it is found, just
// the number is cleared and the other fields stay for the next reading. When Grava throws, Novo is
// not reached and the document stays for correction.
void TF_LotesRastreadosD7DetalheDia::passoLeitura()
{
    db::Query consulta;
    consulta.setSql(SQL_DiaLido);
    consulta.paramByName(QStringLiteral("DIA"))
        .setAsString(TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(campo("NUMERO_DIA").asString()));
    consulta.open();
    if (!consulta.isEmpty()) {
        ui::showWarning(kJaExiste);
        campo("NUMERO_DIA").setValue({});
        if (podeFocar(DBEdit3)) DBEdit3->setFocus();
        return;
    }
    Grava();
    // Novo needs an open dataset, so one found closed after the save is opened first.
    if (!MainTable->active()) MainTable->open();
    Novo();
}

// --- keys and fields ---

void TF_LotesRastreadosD7DetalheDia::propoeMacho()
{
    // A sex already chosen is kept; the proposal fills an empty field and nothing else.
    if (campo("SEXO").isNull() || campo("SEXO").asString().isEmpty()) campo("SEXO").setAsString(QStringLiteral("M"));
}

// Returning true consumes the key, false leaves it to the focused control. Enter on the numeric
// keypad carries KeypadModifier, so that modifier is let through; combinations such as Ctrl+F2 are
// not handled here.
bool TF_LotesRastreadosD7DetalheDia::teclaPrevia(QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return false;
    switch (e->key()) {
    case Qt::Key_F2:
        if (podeFocar(DBEdit3)) DBEdit3->setFocus();
        return true;
    case Qt::Key_F3:
        if (podeFocar(dbRgSexo)) {
            // The sex is proposed before the focus arrives, and focusNextChild then moves on from
            // the group widget to the next one in the tab order.
            propoeMacho();
            dbRgSexo->setFocus();
            focusNextChild();
        }
        return true;
    case Qt::Key_F4: dbDataNascimento->setFocus(); return true;
    case Qt::Key_F5: dbLkpRaca->setFocus(); return true;
    case Qt::Key_F6: dbIdadeMeses->setFocus(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the number proposes the sex and moves on without saving; the document is saved
        // from the breed field.
        if (temFoco(DBEdit3) && podeFocar(dbRgSexo)) {
            ui::guarded([this] {
                propoeMacho();
                focusNextChild();
            });
            return true;
        }
        if (temFoco(dbLkpRaca)) {
            ui::guarded([this] { completaDocumento(); });
            return true;
        }
        return false;
    default: return false;
    }
}

// Runs whenever the field is left and overwrites an age typed by hand. The age is counted to the
// server's date, so a wrong workstation clock does not matter: an animal born on 10 January gets 2
// on 25 March of the same year. An empty date gives 0.
void TF_LotesRastreadosD7DetalheDia::dbDataNascimentoExit()
{
    if (!MainTable) return;
    db::Field& nascimento = campo("DATA_NASCIMENTO");
    if (nascimento.isNull())
        campo("IDADE_MESES").setAsFloat(0);
    else
        campo("IDADE_MESES").setAsFloat(
            Editor->MesesEntreDatas(host::DataServidor().date(), nascimento.asDateTime().date()));
}

// A 15-character number gets one leading zero to reach the stored 16; other lengths pass
// unchanged. Unlike passoLeitura it makes no duplicate look-up of its own, and a number refused by
// the database is reported through Grava.
void TF_LotesRastreadosD7DetalheDia::completaDocumento()
{
    if (!MainTable) return;
    const QString numero = campo("NUMERO_DIA").asString();
    if (numero.size() == 15) campo("NUMERO_DIA").setAsString(QStringLiteral("0") + numero);
    B_NovoClick();
    if (podeFocar(DBEdit3)) DBEdit3->setFocus();
}

}  // namespace orbex::lotes_rastreados
