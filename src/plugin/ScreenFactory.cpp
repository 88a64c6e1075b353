#include "ScreenFactory.h"

#include "compra_gado/TF_ParametrosCompraGado.h"
#include "framework/BaseForm.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal5Report.h"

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
    return ui::createForm<compra_gado::TF_ParametrosCompraGado>(nullptr);
}

ui::Form* createLotesRastreadosD7()
{
    return notYetAvailable(QStringLiteral("F_LotesRastreadosD7"), QStringLiteral("Lotes Rastreados"));
}

namespace {

// A search dialog created once at start-up under its global reference.
template <typename Dialog>
host::LibraryApplication::Singleton searchDialog(Dialog*& reference)
{
    return {reinterpret_cast<QWidget**>(&reference), nullptr, [&reference] {
                reference = ui::createForm<Dialog>(nullptr);
                return reference;
            }};
}

}  // namespace

std::vector<host::LibraryApplication::Singleton> searchDialogSingletons()
{
    return {searchDialog(framework::F_PesquisaGlobal), searchDialog(framework::F_PesquisaGlobal2),
            searchDialog(framework::F_PesquisaGlobal5), searchDialog(framework::F_PesquisaGlobal5Report)};
}

}  // namespace orbex::plugin
