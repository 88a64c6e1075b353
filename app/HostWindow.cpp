/*
 * Shows the session's facts and turns button clicks into calls of the plug-in's screen exports.
 * Both buttons and the host's start-up code go through openScreen(), which checks that the export
 * exists and shows its exceptions as a message box. The window keeps a reference to the
 * PluginLibrary, which must outlive it.
 */
#include "HostWindow.h"

#include "HostOptions.h"
#include "PluginLibrary.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {
// The order follows the language codes: code 2 reads index 1, "Español".
const char* const kLanguages[] = {"Português", "Español", "English"};
}

HostWindow::HostWindow(const HostOptions& options, PluginLibrary& plugin, const QString& userName,
                       const QString& companyName, QWidget* parent)
    : QMainWindow(parent), plugin_(plugin)
{
    // saveNewWindows() puts the object name into the picture's file name, giving for example
    // 01-HostWindow.png.
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Sistema de Gestão - Frigorífico (demonstração)"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* info = new QFormLayout;
    info->addRow(QStringLiteral("Usuário:"), new QLabel(userName));
    info->addRow(QStringLiteral("Empresa:"),
                 new QLabel(QStringLiteral("%1 - %2").arg(options.company).arg(companyName)));
    info->addRow(QStringLiteral("Idioma:"), new QLabel(QString::fromUtf8(kLanguages[options.language - 1])));
    // The load state is read once, here; a later load or unload does not change the label.
    info->addRow(QStringLiteral("Biblioteca:"),
                 new QLabel(plugin.loaded() ? QStringLiteral("carregada") : QStringLiteral("não carregada: ") + plugin.error()));
    layout->addLayout(info);

    // Created without a parent: adding the buttons and the check box to the layout makes central
    // their owner.
    auto* parametros = new QPushButton(QStringLiteral("Parâmetros de Compra de Gado"));
    parametros->setObjectName(QStringLiteral("B_ParametrosCompraGado"));
    auto* lotes = new QPushButton(QStringLiteral("Lotes Rastreados"));
    lotes->setObjectName(QStringLiteral("B_LotesRastreados"));
    modal_ = new QCheckBox(QStringLiteral("Abrir como janela modal"));
    modal_->setObjectName(QStringLiteral("chkModal"));
    layout->addWidget(parametros);
    layout->addWidget(lotes);
    layout->addWidget(modal_);
    layout->addStretch();
    setCentralWidget(central);
    resize(460, 260);

    // The check box is read at each click, so a change applies to the next screen opened.
    connect(parametros, &QPushButton::clicked, this, [this] { openScreen("parametros", modal_->isChecked()); });
    connect(lotes, &QPushButton::clicked, this, [this] { openScreen("lotes", modal_->isChecked()); });
}

void HostWindow::openScreen(const QString& screen, bool modal)
{
    // Any name other than "parametros" selects the lots screen; parseHostOptions() lets just the
    // two names through. The pointer is fetched on each call because unload() resets it to null.
    PluginLibrary::ScreenFn fn = screen == "parametros" ? plugin_.parametrosCompraGado : plugin_.lotesRastreados;
    // A loaded library may still lack a screen: load() insists on DBSync and LibExit alone, so the
    // pointer needs its own test.
    if (!plugin_.loaded() || !fn) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Tela não disponível ainda nesta versão da biblioteca."));
        return;
    }
    // Errors raised before a screen's own loop runs come back to the host, as from any export.
    try {
        fn(nullptr, modal ? 1u : 0u);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}
