/*
 * Builds the frame shared by the plain screens: a toolbar strip, a sunken line and an empty body,
 * stacked without gaps, with the body taking the spare height. The base constructor sets up this
 * frame and the create and show hooks. The derived constructor runs after it, so its object name
 * and window flags replace the base ones, and it adds the exit button with its menu. The exit
 * button and Esc both end in B_SairClick, which closes the form.
 */
#include "BaseForm.h"

#include "ui/Commands.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::framework {

TF_Global_Form::TF_Global_Form(QWidget* owner, int flavour)
    : ui::Form(owner, ui::FormOptions{true, true, flavour == 5, true}), flavour_(flavour)
{
    setObjectName(flavour == 5 ? QStringLiteral("F_Global_Form5") : QStringLiteral("F_Global_Form"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto* toolbarLayout = new QVBoxLayout(Panel_ToolBar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto* topLayout = new QVBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    topLayout->addWidget(ToolBar1);
    if (flavour == 5) {
        // ToolBar1 is only the first parent: adding the line to topLayout moves it under
        // Panel_TopToolBar, so it sits below the toolbar and not among its buttons.
        Panel_Separator_1 = new QFrame(ToolBar1);
        Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
        Panel_Separator_1->setFrameShape(QFrame::HLine);
        topLayout->addWidget(Panel_Separator_1);
    }
    toolbarLayout->addWidget(Panel_TopToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    toolbarLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("Body"));
    bodyLayout_ = new QVBoxLayout(body_);
    layout->addWidget(body_, 1);

    // Fixed single border, centred on the screen.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    onCreate = [this] { FormCreate(); };
    onShow = [this] {
        // Computed when the hook runs, because derived screens still add controls after this
        // constructor. Subtracting the form's own centre gives its top left corner: an available
        // area of 1920 x 1040 at (0, 0) and a form of 800 x 600 give (959, 519) - (399, 299) =
        // (560, 220).
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    };
}

// The name B_Sair is what marks the exit button: until it is added, buttons go to the end;
// afterwards they are inserted before its action. B_Sair followed by two more buttons therefore
// shows as first, second, B_Sair.
QToolButton* TF_Global_Form::addToolButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setMinimumSize(70, 26);
    // Buttons of derived screens come before "&Sair", which stays last.
    QAction* action = exitAction_ ? ToolBar1->insertWidget(exitAction_, button) : ToolBar1->addWidget(button);
    if (name == QStringLiteral("B_Sair")) exitAction_ = action;
    return button;
}

void TF_Global_Form::setToolButtonVisible(QToolButton* button, bool visible)
{
    // A toolbar shows its widgets through their actions, so the action wrapping the button is
    // switched, not the button. A button that is not in ToolBar1 matches no action and nothing
    // changes.
    for (QAction* action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == button) action->setVisible(visible);
}

void TF_Global_Form::B_SairClick()
{
    close();
}

void TF_Global_Form::FormCreate()
{
    QApplication::processEvents();  // repaint what lies behind before the screen goes on
}

TF_Single_Form::TF_Single_Form(QWidget* owner, int flavour) : TF_Global_Form(owner, flavour)
{
    setObjectName(flavour == 5 ? QStringLiteral("F_Single_Form5") : QStringLiteral("F_Single_Form"));
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           flavour == 5 ? QStringLiteral("Fechar a tela") : QStringLiteral("Cerra la pantalla"));
    ui::onClick(B_Sair, [this] { B_SairClick(); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = ui::addMenuItem(PopupMenu3, QStringLiteral("Sair1"),
                            flavour == 5 ? QStringLiteral("&Sair") : QStringLiteral("&Salir"),
                            QKeySequence(Qt::Key_Escape), B_Sair);
    setPopupMenu(PopupMenu3);
    // Going through the button instead of calling close() means Esc does nothing while B_Sair is
    // disabled.
    onEscape = [this] { B_Sair->click(); };
    // Sizeable, with system menu and minimise button only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

}  // namespace orbex::framework
