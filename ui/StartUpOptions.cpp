/*
 * Collects the paths, language and logbook user that start-up works with, from the running
 * program, the desktop's standard folders, the environment and the command line. The application
 * object must exist first, since the executable's path and folder are asked of it.
 */
#include "ui/StartUpOptions.h"

#include "import/DiveImporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <string>
#include <vector>

StartUpOptions StartUpOptions::forProgram(const QStringList& argumentsP)
{
    StartUpOptions options;
    options.executable = QCoreApplication::applicationFilePath();
    options.dataFolder = QCoreApplication::applicationDirPath();
    options.configFolder = userConfigFolder();
    options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.registryFile = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("Halvex/Registry.ini"));
    options.language = qEnvironmentVariable("FATHOMIX_LANGUAGE");
    const QString option = QStringLiteral("--language=");
    std::vector<std::string> rest;
    // The first argument is the program's own name and is left out. Language options are taken out
    // here, so the user id is looked for only among the remaining arguments.
    for (const QString& argument : argumentsP.mid(1)) {
        if (argument.startsWith(option)) {
            options.language = argument.mid(option.size());
        } else {
            rest.push_back(argument.toStdString());
        }
    }
    options.logbookUser = Halvex::Diving::DiveImporter::userIdFromArguments(rest);
    return options;
}

QString StartUpOptions::userConfigFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Fathomix"));
}
