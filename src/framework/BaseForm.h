#pragma once
// The plain base windows: a toolbar strip on top, Esc closes, Enter moves to the next field.
// Flavour 1 (TF_Global_Form, TF_Single_Form) and flavour 5 (TF_Global_Form5,
// TF_Single_Form5) are one implementation; the flavour classes only fix the differences.
#include "ui/Form.h"

class QFrame;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace orbex::framework {

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr) : TF_Global_Form(owner, 1) {}

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;  // flavour 5 only

    int flavour() const { return flavour_; }
    // The area below the toolbar where derived screens put their controls.
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    // Adds a tool button (70 x 26) to ToolBar1.
    QToolButton* addToolButton(const QString& name, const QString& caption, const QString& hint);
    // Shows or hides a button of ToolBar1 (the toolbar decides its widgets' visibility).
    void setToolButtonVisible(QToolButton* button, bool visible);

    // Closes the form (bound to B_Sair where the form has one).
    void B_SairClick();

protected:
    TF_Global_Form(QWidget* owner, int flavour);
    // The base form's creation step: lets pending window messages be processed first.
    void FormCreate();

private:
    int flavour_;
    QAction* exitAction_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
};

class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr) : TF_Global_Form(owner, 5) {}

protected:
    TF_Global_Form5(QWidget* owner, int flavour) : TF_Global_Form(owner, flavour) {}
};

// A plain window with "&Sair" in its toolbar and Esc (Sair1) closing it.
class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr) : TF_Single_Form(owner, 1) {}

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    TF_Single_Form(QWidget* owner, int flavour);
};

class TF_Single_Form5 : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr) : TF_Single_Form(owner, 5) {}
};

}  // namespace orbex::framework
