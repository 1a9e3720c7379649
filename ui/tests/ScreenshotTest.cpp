#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "toolkit/ResourceStrings.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfraFathomixBase.h"
#include "ui/TfraMenuItem.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmSplash.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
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

class Screenshot : public ::testing::TestWithParam<const char*>
{};

// Pictures of the disclaimer and the main window as they first open, in a language, to look at after a
// change to their layout or texts.
TEST_P(Screenshot, DisclaimerAndMainWindow)
{
    const QString code = GetParam();
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
    {
        TfrmSplash splash;
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        EXPECT_TRUE(splash.grab().save(screenshotPath("disclaimer-" + code + ".png")));
    }
    {
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.grab().save(screenshotPath("main-window-" + code + ".png")));
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, Screenshot, ::testing::Values("EN", "DE", "JP"));

class CaptionsFit : public ::testing::TestWithParam<const char*>
{};

// In every language the captions of the navigation items and the panels fit in their strips.
TEST_P(CaptionsFit, NavigationAndPanelCaptionsAreNotCut)
{
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    {
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::vector<QLabel*> captions;
        for (TfraMenuItem* item : window.findChildren<TfraMenuItem*>()) {
            captions.push_back(item->labelMenu);
        }
        for (TfraFathomixBase* panel : window.findChildren<TfraFathomixBase*>()) {
            captions.push_back(panel->labelHeader);
        }
        ASSERT_EQ(captions.size(), 10u);
        for (QLabel* caption : captions) {
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString();
        }
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"));

} // namespace
