#pragma once
// The demo host's main window: who is logged in, and a button per library screen.
#include <QMainWindow>

class PluginLibrary;
class QCheckBox;
struct HostOptions;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const HostOptions& options, PluginLibrary& plugin, const QString& userName,
               const QString& companyName, QWidget* parent = nullptr);

    // Calls the screen export; tells the user when the library does not offer it.
    void openScreen(const QString& screen, bool modal);

private:
    PluginLibrary& plugin_;
    QCheckBox* modal_ = nullptr;
};
