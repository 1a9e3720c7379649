#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfrmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Where the pictures of the windows go: beside the test program, in the build folder.
QString screenshotPath(const QString& nameP)
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    return folder.filePath(QStringLiteral("screenshots/") + nameP);
}

// Pictures of the main window as it first opens, to look at after a change to its layout.
TEST(Screenshot, MainWindow)
{
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    {
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.grab().save(screenshotPath(QStringLiteral("main-window-EN.png"))));
    }
    Halvex::Os::FunctorMgr::instance().reset();
}

} // namespace
