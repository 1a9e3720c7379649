/*
 * Opens the program's real windows in several languages, saves pictures of them and measures
 * whether their texts fit. Each test loads a language first, then builds its objects in an inner
 * block over a temporary folder, shows a window, waits until it is exposed and only then grabs or
 * measures it. The language strings and the FunctorMgr instance are shared by the whole process,
 * so each test resets both after the block has destroyed the windows. The order inside a block
 * matters too, since locals are destroyed in reverse: windows go before the application manager
 * they were built after.
 */
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/AppManager.h"
#include "facades/DiveProfileFacade.h"
#include "facades/INextDiveFacade.h"
#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/ResourceStrings.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfraBackupPlans.h"
#include "ui/TfraDiveProfile.h"
#include "ui/TfraFathomixBase.h"
#include "ui/TfraMenuItem.h"
#include "ui/TfrmConfiguration.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmSplash.h"
#include "ui/tests/ConfigurationDialogCloser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Where the pictures of the windows go: beside the test program, in the build folder.
QString screenshotPath(const QString& nameP)
{
    QDir folder(QCoreApplication::applicationDirPath());
    // Saving an image does not create missing folders, so the folder is made here. mkpath also
    // succeeds when it already exists, and a picture of the same name from an earlier run is
    // overwritten.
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
    // Loaded before any widget exists, so that the windows are built with this language's texts.
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
    {
        // The block ends the disclaimer's life before the main window is built, so the two are
        // never open together.
        TfrmSplash splash;
        splash.show();
        // Waits for the window system to show the window and returns false on a timeout. The
        // assertion then leaves the test before a picture is taken.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        EXPECT_TRUE(splash.grab().save(screenshotPath("disclaimer-" + code + ".png")));
    }
    {
        // The manager works on the temporary folder, which is declared outside the block and
        // therefore outlives it.
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.grab().save(screenshotPath("main-window-" + code + ".png")));
    }
    // Runs after the block, when the window and the manager are already destroyed. The instance
    // lives on into the next test, and so would whatever this one left in it.
    Halvex::Os::FunctorMgr::instance().reset();
    // An empty set of strings takes the place of this language's, so the next test does not start
    // with them.
    Halvex::SwToolkit::setLanguageStrings({});
}

// The profile table of a trimix dive with its deco gas lost, and the backup plans page with the gas
// ticked, in a language.
TEST_P(Screenshot, ProfileTableAndBackupPlans)
{
    using namespace Halvex::Diving;
    const QString code = GetParam();
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
    {
        Halvex::TestSupport::FakeMainThread mainThread;
        FathomixSettings settings(folder.file("FathomixSettings.xml"));
        DivePlanSerie serie("");
        DiveUnitManager units(settings);
        // The plan is the series' own current one, held by shared pointer: what is set on it below
        // is set on the plan that the facade reaches through the series.
        const std::shared_ptr<DivePlan> plan = serie.getCurrentPlan();
        // Gas 0 is the bottom gas that the dive's only sample breathes; gas 1 below is the deco
        // gas.
        plan->setMixture(0, PlannerMixture(PlannerMixture::PRIMARY, 18, 45,
                                           Cylinder("", Cylinder::BOTTOM, 0.012, 232000)));
        plan->setMixture(
            1, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.007, 200000)));
        // The sample is given the address of gas 0, not a copy of it, so the gas is put in its
        // place first.
        plan->setSamples({PlanSample(1200, 45, &plan->getMixtures()[0])});
        DepthSampleContainer samples(settings, serie);
        DiveProfileFacade facade(samples, units, settings, serie);
        // The set holds indexes of mixtures: 1 is the deco gas set above.
        plan->setLostDecoMixtures({1});
        TdmResources resources;
        // The table gets no parent and so is a window of its own, which can be sized, shown and
        // waited for without the main window.
        TfraDiveProfile table(nullptr, facade, folder.file("settings.ini").c_str());
        table.resize(640, 420);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        // Rows count from 0, so this makes the first cell of the fourth row current, and the
        // picture shows how a current row looks.
        table.dxDiveProfile->setCurrentIndex(table.dxDiveProfile->model()->index(3, 0));
        EXPECT_TRUE(table.grab().save(screenshotPath("profile-table-" + code + ".png")));
    }
    // The first half's facade and table are gone by now. The second half builds a whole
    // application and starts from a reset instance as well.
    Halvex::Os::FunctorMgr::instance().reset();
    {
        // Every slot starts with the default mixture. Only slots 1 and 2 are replaced, and the
        // plan still gets its full number of mixtures.
        std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
        mixtures[1] =
            PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
        mixtures[2] =
            PlannerMixture(PlannerMixture::SECONDARY, 100, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
        // The file has to be in the folder before the application manager is built on that folder,
        // so that the window opens with these gases.
        ASSERT_TRUE(FileSaveManager::saveGases(folder.file("DefaultPlannerGases.xml"),
                                               std::make_shared<DivePlan>("Gases", mixtures, 0)));
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The page is brought up first, then its list is changed, as a user would do it.
        window.fraMenuBackup->select(false);
        window.findChild<TfraBackupPlans*>()->clbBackup->item(1)->setCheckState(Qt::Checked);
        // Handles the events still waiting after the tick, so that the picture shows their result.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(screenshotPath("backup-plans-" + code + ".png")));
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

// A series of three dives in the tabs and on the dive series page, and the configuration dialog, in a
// language.
TEST_P(Screenshot, DiveSeriesAndConfiguration)
{
    const QString code = GetParam();
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
    {
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        Halvex::Diving::INextDiveFacade& series = appManager.getAppManager().getNextDiveFacade();
        // getAppendCommand() returns the command and the second pair of parentheses runs it. The
        // series begins with one dive, so two runs make three.
        series.getAppendCommand()();
        series.getAppendCommand()();
        series.getSelectedDive().setValue(1);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.fraMenuNextDive->select(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(screenshotPath("dive-series-" + code + ".png")));

        // Declared before the dialog, so it is still in force while the dialog is shown and when
        // it is destroyed.
        const ConfigurationDialogCloser::Keep keep;
        TfrmConfiguration dialog(&window, &appManager.getAppManager().getConfigurationFacade());
        // show() returns at once, where exec() would hold the test in the dialog's own event loop
        // until somebody closed it.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // click() runs the connected slots before it returns, so the picture already shows the
        // dialog after the button's action.
        dialog.buttonAddNew->click();
        EXPECT_TRUE(dialog.grab().save(screenshotPath("configuration-" + code + ".png")));
        // Closes the dialog as cancelled.
        dialog.reject();
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

// Each language runs all three tests and each test saves two pictures: 3 x 2 x 3 = 18 files, kept
// apart by the language code in their names.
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
        // Guards the loop below, which would pass without checking anything if no caption were
        // found. A navigation item or panel added to the window changes this number.
        ASSERT_EQ(captions.size(), 10u);
        for (QLabel* caption : captions) {
            // Both sides are in pixels and an exact fit passes: a text 90 wide fits a label of 90,
            // one of 91 does not. The caption is printed on failure to show which one is too long.
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString();
        }
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

// In every language the configuration dialog's labels, boxes and buttons show their whole texts.
TEST_P(CaptionsFit, ConfigurationDialogTextsAreNotCut)
{
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    {
        TdmAppManager appManager(folder.path());
        // Has to exist before the dialog does, and outlives it.
        const ConfigurationDialogCloser::Keep keep;
        TfrmConfiguration dialog(nullptr, &appManager.getAppManager().getConfigurationFacade());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // The contents rectangle leaves out the label's frame and margins, where no text is
            // drawn. The text is measured as a single line.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // The size hint is the room the style wants for the text together with the icon, check
            // mark or frame, so one comparison serves push buttons, check boxes and radio buttons
            // alike.
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
    }
    Halvex::Os::FunctorMgr::instance().reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

// Measuring covers seven languages, more than the pictures do, because it needs nobody to look at
// the result.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"));

} // namespace
