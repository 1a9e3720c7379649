/*
 * Takes the program from its options to the end of its event loop. The language modules are put in
 * place and loaded first, then the splash asks for acceptance, and only after that are the
 * application's manager, main window, resources and print objects built. All of this runs inside a
 * guard that turns an exception into a message box and exit code 1.
 */
#include "ui/StartUp.h"

#include "import/DiveImporter.h"
#include "toolkit/ResourceLoader.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmPrint.h"
#include "ui/TdmResources.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmSplash.h"
#include "ui/UiText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

const int COULD_NOT_START = 1045;
const char* const LOGBOOK_EXECUTABLE = "Brenlog.exe";

} // namespace

StartUpOptions StartUpOptions::forProgram(const QStringList& argumentsP)
{
    StartUpOptions options;
    options.executable = QCoreApplication::applicationFilePath();
    options.dataFolder = QCoreApplication::applicationDirPath();
    options.configFolder = userConfigFolder();
    options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.registryFile = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("Halvex/Registry.ini"));
    // The environment variable is only the starting value. Each "--language=" argument replaces
    // it, so the last one wins, and an empty one brings back the registered language.
    options.language = qEnvironmentVariable("FATHOMIX_LANGUAGE");
    const QString option = QStringLiteral("--language=");
    std::vector<std::string> rest;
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

int guardedStartUp(const std::function<int()>& stepsP)
{
    // Stays empty for an exception that is not a std::exception; the box then shows only the
    // general text. Unwinding has already destroyed whatever the steps had built when the box
    // opens.
    QString message;
    try {
        return stepsP();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    QMessageBox::critical(nullptr, QStringLiteral("Fathomix"), uiText(COULD_NOT_START) + '\n' + message);
    return 1;
}

int runFathomix(const StartUpOptions& optionsP)
{
    return guardedStartUp([&] {
        const QString modules = LanguageModules::extract(optionsP.executable, optionsP.documentsFolder);
        // A language asked for explicitly wins; only without one is the registered locale looked
        // up, with the logbook program expected in the executable's own folder.
        const QString locale =
            !optionsP.language.isEmpty()
                ? optionsP.language
                : LanguageModules::registeredLocale(
                      optionsP.registryFile,
                      QDir(QFileInfo(optionsP.executable).absolutePath()).filePath(LOGBOOK_EXECUTABLE));
        LanguageModules::load(modules, optionsP.executable, LanguageModules::moduleCode(locale));

        auto splash = std::make_unique<TfrmSplash>();
        // Only the main window's closing ends the program, not the disclaimer's.
        QApplication::setQuitOnLastWindowClosed(false);
        // Declining is a normal end with code 0, reached before the main window is built or the
        // event loop started.
        if (splash->exec() != TfrmSplash::ACCEPT) {
            return 0;
        }
        QApplication::setApplicationName(QStringLiteral("Fathomix"));
        QApplication::setQuitOnLastWindowClosed(true);

        Halvex::SwToolkit::ResourceLoader resourceLoader;
        TdmAppManager appManager(optionsP.dataFolder.toStdString(), optionsP.configFolder.toStdString(),
                                 optionsP.logbookUser);
        TfrmMain mainWindow;
        TdmResources resources;
        TdmPrint print;
        mainWindow.show();
        const int result = QApplication::exec();
        // As the first of these objects built, the splash would be destroyed last; the reset
        // removes it while the main window and the other objects still exist.
        splash.reset();
        return result;
    });
}
