#pragma once
// Pictures of the application's windows, for runs without a display.
#include <QString>
#include <QStringList>

// Saves every visible top-level window not saved before as <dir>/<NN>-<name>.png and
// returns the files written.
QStringList saveNewWindows(const QString& dir);
