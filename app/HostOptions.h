#pragma once
// Command-line options of the demo host.
#include <QString>
#include <QStringList>

struct HostOptions {
    QString user = QStringLiteral("compras");  // database user the host logs in as
    QString database = QStringLiteral("orbex");
    int company = 1;                            // current company of the session
    int language = 1;                           // 1 Portuguese, 2 Spanish, 3 English
    QString plugin;                             // plug-in path; default beside the host
    QString screenshotDir;                      // offscreen: where the window pictures go
    QStringList open;                           // screens to open at start: parametros, lotes
    bool modal = false;
};

// Parses the arguments; on a bad option prints the usage and exits with status 2.
HostOptions parseHostOptions(const QStringList& arguments);
