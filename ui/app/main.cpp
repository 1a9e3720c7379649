/*
 * Creates the program's long-lived objects and runs the event loop. They are destroyed in reverse
 * order, so mainWindow outlives the resources but not the application manager.
 */
#include "toolkit/ResourceLoader.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmPrint.h"
#include "ui/TdmResources.h"
#include "ui/TfrmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fathomix"));
    Halvex::SwToolkit::ResourceLoader resourceLoader;
    TdmAppManager appManager;
    TfrmMain mainWindow;
    TdmResources resources;
    TdmPrint print;
    mainWindow.show();
    return application.exec();
}
