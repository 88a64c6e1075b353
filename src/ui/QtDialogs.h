#pragma once
// The dialog service of a running program: Qt's message box, input dialog, file dialog,
// clipboard and beep.
#include "Dialogs.h"

namespace orbex::ui {

class QtDialogs : public DialogService {
public:
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void beep() override;
};

}  // namespace orbex::ui
