/*
 * Runs the start-up steps in a fixed order inside one guard, which turns an escaping exception
 * into a message box and an exit code. The language module is loaded before the splash dialog
 * opens. Any result of that dialog but acceptance ends the run before the application's modules
 * are built. Those modules and the main window are locals of the guarded steps, so they live
 * exactly as long as the event loop needs them.
 */
#include "app/StartUp.h"

#include "app/TfrmMain.h"
#include "app/TfrmSplash.h"
#include "toolkit/ErrorFile.h"
#include "toolkit/ResourceLoader.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/UiText.h"
#include "ui/report/TdmPrint.h"
#include "ui/widgets/FieldFocus.h"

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

const char* const LOGBOOK_EXECUTABLE = "Brenlog.exe";

} // namespace

int guardedStartUp(const std::function<int()>& stepsP)
{
    // Stays empty for an exception not derived from std::exception; the box then shows the general
    // text alone.
    QString message;
    try {
        return stepsP();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    QMessageBox::critical(nullptr, QStringLiteral("Fathomix"),
                          uiText(TextId::COULD_NOT_START) + '\n' + message);
    return 1;
}

int runFathomix(const StartUpOptions& optionsP)
{
    // The log falls back to where the settings do when the working folder takes no file.
    Halvex::ErrorFile::instance().setFallbackFolder(optionsP.configFolder.toStdString());
    return guardedStartUp([&] {
        FieldFocus::install();
        const QString modules = LanguageModules::extract(optionsP.executable, optionsP.documentsFolder);
        // A language given in the options wins; the registry file is consulted only without one.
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
        if (splash->exec() != TfrmSplash::ACCEPT) {
            return 0;
        }
        QApplication::setApplicationName(QStringLiteral("Fathomix"));
        // Set back before the event loop starts, so that closing the main window ends it.
        QApplication::setQuitOnLastWindowClosed(true);

        Halvex::SwToolkit::ResourceLoader resourceLoader;
        // Has to exist before the main window, whose constructor throws without an application
        // manager. As locals are destroyed in reverse order, the manager also outlives the window.
        TdmAppManager appManager(optionsP.dataFolder.toStdString(), optionsP.configFolder.toStdString(),
                                 optionsP.logbookUser);
        TfrmMain mainWindow;
        TdmResources resources;
        TdmPrint print;
        mainWindow.show();
        const int result = QApplication::exec();
        // Destroys the splash dialog before the window and the modules; left to its scope, it
        // would go after them.
        splash.reset();
        return result;
    });
}
