#pragma once
// Modal boxes and other user-facing services (input box, file-open dialog, clipboard,
// beep) reached through one replaceable service, so tests can answer them.
#include <QString>
#include <QStringList>

#include <optional>

namespace orbex::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class ButtonSet { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    MessageKind kind;
    QString title;             // the given title, else the active dialog caption of the kind
    QString text;
    ButtonSet buttons;
    QStringList buttonTexts;   // captions in the active language, in button order
};

struct InputRequest {
    QString title;
    QString prompt;
    QString initial;
};

struct FileRequest {
    QString title;
    QString directory;
    QString filter;            // Qt filter text, e.g. "PDF (*.pdf);;Todos (*)"
    QString selectedFilter;    // the filter chosen when the dialog opens (empty: the first)
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // nullopt when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // Empty when the user cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void beep() = 0;
};

// The active service (Qt's own boxes unless replaced).
DialogService& dialogs();
// Installs `service` (nullptr: Qt's boxes again) and returns the previous one.
DialogService* setDialogService(DialogService* service);

// A box of `kind`; OK for the three message kinds, Yes/No for a confirmation unless given.
Answer showMessage(MessageKind kind, const QString& text, const QString& title = {},
                   std::optional<ButtonSet> buttons = std::nullopt);
inline void showWarning(const QString& text, const QString& title = {}) { showMessage(MessageKind::Warning, text, title); }
inline void showError(const QString& text, const QString& title = {}) { showMessage(MessageKind::Error, text, title); }
inline void showInformation(const QString& text, const QString& title = {}) { showMessage(MessageKind::Information, text, title); }
// Yes/No confirmation: true for Yes.
bool confirm(const QString& text, const QString& title = {});
// Yes/No/Cancel confirmation.
Answer confirmWithCancel(const QString& text, const QString& title = {});

std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& initial = {});
QString openFileName(const QString& title = {}, const QString& filter = {}, const QString& directory = {});
QString clipboardText();
void setClipboardText(const QString& text);
void beep();

}  // namespace orbex::ui
