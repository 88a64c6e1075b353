/*
 * Plays back a queue of expected dialogs without showing anything. The expect calls append to the
 * queue; each dialog request takes the front entry through next() and returns its scripted answer
 * at once. Differences are collected as text and do not stop the run, so problems() has to be read
 * at the end, when it also lists the entries still waiting.
 */
#include "ScriptedDialogs.h"

namespace orbex::ui {
namespace {

// The table follows the order of Request, which is private to the class and so arrives as an int.
QString requestName(int request)
{
    static const char* names[] = {"message box", "input box", "file dialog"};
    return QString::fromLatin1(names[request]);
}

// An unexpected box is refused the way a user closing it would.
Answer refusal(ButtonSet buttons)
{
    switch (buttons) {
    case ButtonSet::Ok: return Answer::Ok;
    case ButtonSet::YesNo: return Answer::No;
    case ButtonSet::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Ok;
}

}  // namespace

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Error: return QStringLiteral("error");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Confirmation: return QStringLiteral("confirmation");
    }
    return {};
}

// Nested instances must be destroyed in reverse order of creation, since each puts back the
// service it replaced.
ScriptedDialogs::ScriptedDialogs() : previous_(setDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() { setDialogService(previous_); }

ScriptedDialogs& ScriptedDialogs::expectMessage(MessageKind kind, const QString& text, Answer answer,
                                                std::optional<QString> title)
{
    script_.push_back({Request::Message, kind, text, std::move(title), answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(std::optional<QString> answer)
{
    script_.push_back({Request::Input, {}, {}, {}, Answer::Ok, std::move(answer)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& path)
{
    script_.push_back({Request::OpenFile, {}, {}, {}, Answer::Ok, path});
    return *this;
}

QStringList ScriptedDialogs::problems() const
{
    // Works on a copy, so entries still waiting are not recorded for good and may yet be met.
    QStringList all = problems_;
    for (const auto& e : script_)
        all << QStringLiteral("expected %1 did not appear: %2")
                   .arg(requestName(int(e.request)), e.request == Request::Message ? e.text : QString());
    return all;
}

// The clipboard text is kept and the object stays installed.
void ScriptedDialogs::reset()
{
    script_.clear();
    messages_.clear();
    problems_.clear();
    beeps_ = 0;
}

bool ScriptedDialogs::next(Request request, const QString& seen, Expected& expected)
{
    // On a mismatch the front entry stays queued: an input box that arrives while a message is
    // expected adds a problem, and the message can still match the next request.
    if (script_.empty() || script_.front().request != request) {
        problems_ << QStringLiteral("unexpected %1: %2").arg(requestName(int(request)), seen);
        return false;
    }
    expected = std::move(script_.front());
    script_.pop_front();
    return true;
}

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    messages_.push_back(request);
    const QString seen = QStringLiteral("%1 \"%2\" (title \"%3\")").arg(kindName(request.kind), request.text, request.title);
    Expected e;
    if (!next(Request::Message, seen, e)) return refusal(request.buttons);
    // A message box with other content uses up its entry and still gets the scripted answer; the
    // title counts only when the script gave one.
    if (e.kind != request.kind || e.text != request.text || (e.title && *e.title != request.title))
        problems_ << QStringLiteral("expected %1 \"%2\"%3, got %4")
                         .arg(kindName(e.kind), e.text,
                              e.title ? QStringLiteral(" (title \"%1\")").arg(*e.title) : QString(), seen);
    return e.answer;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    Expected e;
    return next(Request::Input, request.prompt, e) ? e.reply : std::nullopt;
}

QString ScriptedDialogs::openFile(const FileRequest& request)
{
    Expected e;
    // The title only describes an unexpected dialog; it is not compared.
    return next(Request::OpenFile, request.title, e) ? e.reply.value_or(QString()) : QString();
}

}  // namespace orbex::ui
