#pragma once

#include <QString>
#include <QStringList>

// Where start-up finds and puts things, and the language asked for.
struct StartUpOptions
{
    // The program file: the language modules go beside it, and the logbook program is looked for there.
    QString executable;
    // The folder of the settings and default-gas files.
    QString dataFolder;
    // Where the settings, the default gases and the profile table's layout go when dataFolder does not
    // take them (an installed program).
    QString configFolder;
    // Where the language modules go when the executable's folder does not take them.
    QString documentsFolder;
    // The stand-in of the registry, where the logbook program registers its language.
    QString registryFile;
    // A locale abbreviation or module code that overrides the registered language; empty: none.
    QString language;
    // The id of the logbook user whose dives the import offers.
    int logbookUser = 0;

    // The running program's places, with the language from the option "--language=XX" or else the
    // environment variable FATHOMIX_LANGUAGE, and the logbook user from the first argument that is no
    // option of the program's. The arguments are the application's, after Qt took its own options out.
    static StartUpOptions forProgram(const QStringList& argumentsP);

    // The user's configuration folder of the planner: "Fathomix" in the desktop's configuration folder.
    static QString userConfigFolder();
};
