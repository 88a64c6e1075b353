/*
 * Turns the command line into a HostOptions record that is either usable or never returned. The
 * parser handles help and unknown options by ending the program; the checks after it reject bad
 * numbers and screen names with status 2. Callers can therefore rely on a language from 1 to 3 and
 * on known screen names.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

HostOptions parseHostOptions(const QStringList& arguments)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Demo host: logs in, leaves the session parameters for the library, loads it and opens its screens."));
    p.addHelpOption();
    const QCommandLineOption user({"u", "user"}, "Database user to log in as.", "name", "compras");
    const QCommandLineOption database({"d", "database"}, "Database name.", "name", "orbex");
    const QCommandLineOption company({"c", "company"}, "Current company code.", "code", "1");
    const QCommandLineOption language({"l", "language"}, "Language: 1 Portuguese, 2 Spanish, 3 English.", "n", "1");
    const QCommandLineOption plugin("plugin", "Path of the plug-in library.", "file");
    const QCommandLineOption shots("screenshots", "Folder for window screenshots (offscreen runs).", "dir");
    const QCommandLineOption open("open", "Screen to open at start: parametros or lotes (repeatable).", "screen");
    const QCommandLineOption modal("modal", "Open the screens given with --open modally.");
    p.addOptions({user, database, company, language, plugin, shots, open, modal});
    // Exits by itself on --help or an option not added above, so the options must be registered
    // first.
    p.process(arguments);

    HostOptions o;
    o.user = p.value(user);
    o.database = p.value(database);
    bool ok = true;
    o.company = p.value(company).toInt(&ok);
    // Each conversion needs its own flag: toInt() overwrites it, so with a shared one "--company x
    // --language 2" would pass as company 0.
    bool okLanguage = true;
    o.language = p.value(language).toInt(&okLanguage);
    // HostWindow indexes its language names with language - 1, so this range must match that
    // array.
    if (!ok || !okLanguage || o.language < 1 || o.language > 3) {
        std::fprintf(stderr, "orbex_demo_host: --company must be a number and --language 1, 2 or 3\n");
        std::exit(2);
    }
    o.plugin = p.value(plugin);
    o.screenshotDir = p.value(shots);
    // Repeated --open values keep their order and duplicates; without the option the list is
    // empty.
    o.open = p.values(open);
    for (const QString& s : o.open) {
        if (s != "parametros" && s != "lotes") {
            std::fprintf(stderr, "orbex_demo_host: unknown screen '%s' (parametros or lotes)\n", qPrintable(s));
            std::exit(2);
        }
    }
    o.modal = p.isSet(modal);
    return o;
}
