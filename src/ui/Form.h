#pragma once
// The base of every window: created hidden with an owner, shown modelessly or modally,
// closed, hidden or released as the caller decides. Its events run through the gateway.
// Components are children whose object names are their member names.
#include <QDialog>

#include <functional>

class QMenu;

namespace orbex::ui {

// What closing does with the window (the caller's choice, which onClose may change).
enum class CloseAction { None, Hide, Free };

struct FormOptions {
    bool keyPreview = true;          // the form sees keys before the focused control
    bool enterMovesFocus = true;     // Enter moves to the next control
    bool enterInMemoNewLine = false; // ... except in multi-line texts, where it breaks the line
    bool escCloses = true;           // Esc runs the close command
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr, FormOptions options = {});
    ~Form() override;

    const FormOptions& options() const { return options_; }
    void setOptions(const FormOptions& options) { options_ = options; }

    // Events; each runs through the gateway.
    std::function<void()> onCreate, onShow, onActivate, onDestroy;
    std::function<bool()> onCloseQuery;              // false keeps the window open
    std::function<void(CloseAction&)> onClose;
    std::function<bool(QKeyEvent*)> onKeyPress;      // previewed keys; true swallows the key
    std::function<void()> onEscape;                  // the close command; close() if unset

    // Fires onCreate once; createForm() calls it after construction.
    void create();
    // Modal show; returns the modal result.
    int showModal();
    int modalResult() const { return result(); }
    // Closing with a result (runs the close query first, like every other close).
    void setModalResult(int result);
    void accept() override { setModalResult(Accepted); }
    void reject() override { setModalResult(Rejected); }

    CloseAction closeAction() const { return closeAction_; }
    void setCloseAction(CloseAction action) { closeAction_ = action; }
    // Fires onDestroy and deletes the form once control returns to the event loop.
    void release();

    // The component with this object name, looked up among all descendants: for tests and
    // tools. A screen resolves its own controls once, while it is built (ui::exige).
    template <typename T = QObject>
    T* component(const QString& name) const { return findChild<T*>(name); }

    // Shown on right click anywhere in the form.
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return popupMenu_; }

    // Handles a previewed key; true when it was consumed.
    bool previewKey(QWidget* focus, QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool canClose();
    void runEscape();
    FormOptions options_;
    CloseAction closeAction_ = CloseAction::Hide;
    int pendingResult_ = Rejected;
    bool created_ = false, released_ = false;
    QMenu* popupMenu_ = nullptr;
};

// Constructs a form hidden, then fires its create event.
template <typename F, typename... Args>
F* createForm(QWidget* owner, Args&&... args)
{
    auto* form = new F(owner, std::forward<Args>(args)...);
    form->create();
    return form;
}

}  // namespace orbex::ui
