/*
 * Turns an error into something the user can read. Translate looks at the technical text: when it
 * contains the online accounting marker, the recorded inconsistencies are listed in a form of
 * their own; otherwise the server is asked for a translation, which this form shows modally. The
 * raw text stays in sMensagemTecnica, from where the context menu can copy it for support. The
 * accounting path leaves that text untouched and empties its table when it ends.
 */
#include "TF_Erro.h"

#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/Gateway.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::host {

TF_Erro* F_Erro = nullptr;

namespace {
// Looked for anywhere in the message and with exact case, so a text with "ctb_online" takes the
// ordinary path.
const QString kAccounting = QStringLiteral("CTB_ONLINE");

void runBlock(const QString& block)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(block);
    q.execSql();
}
}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner, ui::FormOptions{true, false, false, true})
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without a frame there is no title bar to close the form from; the OK button and the menu's
    // Fechar entry do it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(460, 220);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the text box's standard menu, so that the signal connected below can open
    // PopupMenu1 instead.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setMinimumSize(80, 26);
    ui::onClick(SpeedButton1, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"),
                                              QStringLiteral("Copiar informações técnicas"), QKeySequence(),
                                              [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                              QKeySequence(Qt::Key_Return), SpeedButton1);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Image2);
    top->addWidget(Memo1, 1);
    layout->addLayout(top, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    layout->addLayout(bottom);
    // Image1 is in no layout; lowering it keeps it behind the other widgets where they overlap.
    Image1->lower();
}

void TF_Erro::Translate(const std::exception_ptr& error)
{
    // The technical text decides the path and is what support gets, while errorMessage supplies
    // the text sent for translation.
    const QString technical = ui::technicalMessage(error);
    if (technical.contains(kAccounting, Qt::CaseSensitive)) showAccountingInconsistencies();
    else showTranslated(ui::errorMessage(error), technical);
}

void TF_Erro::Translate(const QString& message)
{
    // A plain message has no separate technical form, so it serves as both.
    if (!message.contains(kAccounting, Qt::CaseSensitive)) showTranslated(message, message);
    else showAccountingInconsistencies();
}

void TF_Erro::showTranslated(const QString& message, const QString& technical)
{
    // Stored before the query runs, so the raw text can be copied even when the translation fails.
    sMensagemTecnica = technical;
    QString shown;
    try {
        db::Query q;  // freed on every path
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.paramByName(QStringLiteral("1")).setAsString(message);
        q.open();
        shown = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception&) {
        // Without the server (a lost connection, say) the user still reads the raw message.
        shown = message;
    }
    Memo1->setPlainText(shown);
    showModal();
}

void TF_Erro::showAccountingInconsistencies()
{
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
             QStringLiteral("END;"));
    TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
    // Captures form by reference, so it sees the pointer assigned later; if creation failed it is
    // still null and delete does nothing. The form goes first, and with it the query reading the
    // table, before the rows are deleted.
    auto cleanUp = [&] {
        delete form;
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    };
    try {
        form = ui::createForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        // The form's FormCreate opens this query too; closing it first makes open read the rows
        // afresh.
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        // With no rows nothing is shown, but the clean-up below still runs.
        if (!form->Q_Inconsistencia->isEmpty()) form->showModal();
    } catch (...) {
        // The table must be emptied on failure as well, or the rows would remain for the next
        // error; the exception then goes on to the caller.
        cleanUp();
        throw;
    }
    cleanUp();
}

void TF_Erro::SpeedButton1Click()
{
    setModalResult(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Line ends in the memo become CR LF, so "a\nb" is copied as "a\r\nb"; the technical text is
    // copied as it was received.
    const QString crlf = QStringLiteral("\r\n");
    ui::setClipboardText(QStringLiteral("****** Mensagem Exibida ******") + crlf + Memo1->toPlainText().replace(QLatin1Char('\n'), crlf) + crlf + crlf +
                         QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf);
}

}  // namespace orbex::host
