#pragma once
// The error form: every error no screen handles ends in Translate, which shows the server's
// translation of the message (keeping the raw text for support), or, for an error of the
// online accounting, lists the inconsistencies that caused it.
#include "ui/Form.h"

#include <QString>

#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace orbex::host {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The application-wide error handler.
    void Translate(const std::exception_ptr& error);
    void Translate(const QString& message);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QString sMensagemTecnica;  // the raw message of the last error shown

private:
    // Shows the server's translation of `message`; `technical` is kept for support.
    void showTranslated(const QString& message, const QString& technical);
    void showAccountingInconsistencies();
};

// The one instance, created at start-up.
extern TF_Erro* F_Erro;

}  // namespace orbex::host
