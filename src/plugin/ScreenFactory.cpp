#include "ScreenFactory.h"

#include "framework/BaseForm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orbex::plugin {
namespace {

// The list screens of the modules that are not part of this build yet: a plain window
// that says so, with the screen's name and caption.
ui::Form* notYetAvailable(const QString& name, const QString& caption)
{
    auto* form = ui::createForm<framework::TF_Single_Form5>(nullptr);
    form->setObjectName(name);
    form->setWindowTitle(caption);
    auto* label = new QLabel(QStringLiteral("Tela ainda não disponível nesta versão da biblioteca."), form->body());
    label->setObjectName(QStringLiteral("Label_Indisponivel"));
    label->setAlignment(Qt::AlignCenter);
    form->bodyLayout()->addWidget(label);
    form->resize(480, 200);
    return form;
}

}  // namespace

ui::Form* createParametrosCompraGado()
{
    return notYetAvailable(QStringLiteral("F_ParametrosCompraGado"), QStringLiteral("Parâmetros de Compra de Gado"));
}

ui::Form* createLotesRastreadosD7()
{
    return notYetAvailable(QStringLiteral("F_LotesRastreadosD7"), QStringLiteral("Lotes Rastreados"));
}

std::vector<host::LibraryApplication::Singleton> searchDialogSingletons()
{
    return {};  // the search dialogs join with the framework's search screens
}

}  // namespace orbex::plugin
