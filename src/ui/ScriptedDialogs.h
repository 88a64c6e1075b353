#pragma once
// A dialog service that answers from a script instead of a user: every box, input box and
// file dialog is recorded and checked against the next expected one, in order. Anything
// unexpected, different or missing is listed by problems(). Installed while it lives.
#include "Dialogs.h"

#include <deque>
#include <vector>

namespace orbex::ui {

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box must be of `kind` with exactly `text` (and `title` when given).
    ScriptedDialogs& expectMessage(MessageKind kind, const QString& text, Answer answer = Answer::Ok,
                                   std::optional<QString> title = std::nullopt);
    // The next request must be an input box; nullopt answers as Cancel.
    ScriptedDialogs& expectInput(std::optional<QString> answer);
    // The next request must be a file-open dialog; an empty path answers as Cancel.
    ScriptedDialogs& expectOpenFile(const QString& path);

    const std::vector<MessageRequest>& messages() const { return messages_; }
    int beeps() const { return beeps_; }
    // Unexpected or mismatching requests so far, plus the expectations still waiting.
    QStringList problems() const;
    // Forgets recorded requests, problems and waiting expectations.
    void reset();

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString clipboardText() override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    void beep() override { ++beeps_; }

private:
    enum class Request { Message, Input, OpenFile };
    struct Expected {
        Request request = Request::Message;
        MessageKind kind = MessageKind::Information;
        QString text;
        std::optional<QString> title;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
    };
    // Takes the next expectation when it is of `request`'s kind; records a problem if not.
    bool next(Request request, const QString& seen, Expected& expected);

    DialogService* previous_;
    std::deque<Expected> script_;
    std::vector<MessageRequest> messages_;
    QStringList problems_;
    QString clipboard_;
    int beeps_ = 0;
};

QString kindName(MessageKind kind);

}  // namespace orbex::ui
