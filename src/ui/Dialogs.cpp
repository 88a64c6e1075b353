/*
 * Sends user-facing requests to one active service, either an installed replacement or a shared Qt
 * one. For message boxes the helpers first fill in what the caller left out, such as title,
 * buttons and their captions in the active language, so a service receives a finished request and
 * needs no defaults of its own.
 */
#include "Dialogs.h"

#include "LanguageDispatcher.h"
#include "QtDialogs.h"

namespace orbex::ui {
namespace {

// Returning a reference to the static lets setDialogService replace the same pointer that
// dialogs() reads.
DialogService*& installed()
{
    static DialogService* service = nullptr;
    return service;
}

DialogText titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return DialogText::Warning;
    case MessageKind::Error: return DialogText::Error;
    case MessageKind::Information: return DialogText::Information;
    case MessageKind::Confirmation: return DialogText::Confirm;
    }
    return DialogText::Information;
}

QStringList buttonTexts(ButtonSet buttons)
{
    const auto& lang = LanguageDispatcher::instance();
    switch (buttons) {
    case ButtonSet::Ok: return {lang.dialogText(DialogText::Ok)};
    case ButtonSet::YesNo: return {lang.dialogText(DialogText::Yes), lang.dialogText(DialogText::No)};
    case ButtonSet::YesNoCancel:
        return {lang.dialogText(DialogText::Yes), lang.dialogText(DialogText::No),
                lang.dialogText(DialogText::Cancel)};
    }
    return {};
}

}  // namespace

DialogService& dialogs()
{
    static QtDialogs qtDialogs;
    return installed() ? *installed() : qtDialogs;
}

DialogService* setDialogService(DialogService* service)
{
    // Hands back the old pointer so the caller can restore it; nothing here deletes a service, so
    // it must stay alive while installed.
    return std::exchange(installed(), service);
}

Answer showMessage(MessageKind kind, const QString& text, const QString& title, std::optional<ButtonSet> buttons)
{
    MessageRequest request;
    request.kind = kind;
    request.text = text;
    request.title = title.isEmpty() ? LanguageDispatcher::instance().dialogText(titleOf(kind)) : title;
    request.buttons = buttons.value_or(kind == MessageKind::Confirmation ? ButtonSet::YesNo : ButtonSet::Ok);
    request.buttonTexts = buttonTexts(request.buttons);
    return dialogs().message(request);
}

bool confirm(const QString& text, const QString& title)
{
    // Only an explicit Yes counts, so any other answer is false.
    return showMessage(MessageKind::Confirmation, text, title, ButtonSet::YesNo) == Answer::Yes;
}

Answer confirmWithCancel(const QString& text, const QString& title)
{
    return showMessage(MessageKind::Confirmation, text, title, ButtonSet::YesNoCancel);
}

std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& initial)
{
    return dialogs().input({title, prompt, initial});
}

QString openFileName(const QString& title, const QString& filter, const QString& directory)
{
    // Order matters: FileRequest wants the directory before the filter, the reverse of this
    // function's parameters.
    return dialogs().openFile({title, directory, filter, {}});
}

QString clipboardText() { return dialogs().clipboardText(); }
void setClipboardText(const QString& text) { dialogs().setClipboardText(text); }
void beep() { dialogs().beep(); }

}  // namespace orbex::ui
