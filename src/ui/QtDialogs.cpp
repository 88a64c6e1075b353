/*
 * Shows message, input and file requests as modal Qt dialogs over the active window and turns the
 * outcome into the service's own answer. For a message box, small mappings choose the icon, the
 * ordered answers and the button roles, and the clicked button is then matched back to its answer.
 * Clipboard and beep calls go straight to the application.
 */
#include "QtDialogs.h"

#include "WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orbex::ui {
namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The order carries meaning: message() makes the first answer the default button and the last one
// the Esc answer, and pairs captions by position.
std::vector<Answer> answersOf(ButtonSet buttons)
{
    switch (buttons) {
    case ButtonSet::Ok: return {Answer::Ok};
    case ButtonSet::YesNo: return {Answer::Yes, Answer::No};
    case ButtonSet::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {Answer::Ok};
}

// Roles only guide how the platform arranges the buttons; the answer comes from the clicked button
// itself.
QMessageBox::ButtonRole roleOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::AcceptRole;
    case Answer::Yes: return QMessageBox::YesRole;
    case Answer::No: return QMessageBox::NoRole;
    case Answer::Cancel: return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

}  // namespace

Answer QtDialogs::message(const MessageRequest& request)
{
    // A box must show the normal cursor even inside a long operation.
    WaitCursor::Suspend normalCursor;
    QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto answers = answersOf(request.buttons);
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    for (size_t i = 0; i < answers.size(); ++i) {
        // Caption i belongs to answer i; the bounds test allows for fewer captions than answers.
        const QString caption = i < size_t(request.buttonTexts.size()) ? request.buttonTexts[int(i)] : QString();
        buttons.emplace_back(box.addButton(caption, roleOf(answers[i])), answers[i]);
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front().first));
    // Esc gives the last button (Cancel, No or OK), as in the suite's boxes.
    box.setEscapeButton(buttons.back().first);
    box.exec();
    // Buttons added with a caption and a role have no standard code, so the pointer identifies the
    // answer.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button) return answer;
    // No recorded click counts as Esc.
    return answers.back();
}

std::optional<QString> QtDialogs::input(const InputRequest& request)
{
    WaitCursor::Suspend normalCursor;
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                         QLineEdit::Normal, request.initial, &ok);
    // Cancel becomes nullopt, which keeps it apart from an accepted empty text.
    if (!ok) return std::nullopt;
    return text;
}

QString QtDialogs::openFile(const FileRequest& request)
{
    WaitCursor::Suspend normalCursor;
    // Qt writes the filter the user picks into this local copy, which is not passed back to the
    // caller.
    QString selected = request.selectedFilter;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, request.directory,
                                        request.filter, selected.isEmpty() ? nullptr : &selected);
}

QString QtDialogs::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtDialogs::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtDialogs::beep() { QApplication::beep(); }

}  // namespace orbex::ui
