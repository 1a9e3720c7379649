#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveProfileFacade.h"
#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfraBackupPlans.h"
#include "ui/TfraDiveProfile.h"
#include "ui/TfraMenuItem.h"
#include "ui/TfrmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTableView>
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

// The profile table of a trimix dive with its deco gas lost, and the backup plans page with the gas
// ticked.
TEST(Screenshot, ProfileTableAndBackupPlans)
{
    using namespace Halvex::Diving;
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    {
        Halvex::TestSupport::FakeMainThread mainThread;
        FathomixSettings settings(folder.file("FathomixSettings.xml"));
        DivePlanSerie serie("");
        DiveUnitManager units(settings);
        const std::shared_ptr<DivePlan> plan = serie.getCurrentPlan();
        plan->setMixture(0, PlannerMixture(PlannerMixture::PRIMARY, 18, 45,
                                           Cylinder("", Cylinder::BOTTOM, 0.012, 232000)));
        plan->setMixture(
            1, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.007, 200000)));
        plan->setSamples({PlanSample(1200, 45, &plan->getMixtures()[0])});
        DepthSampleContainer samples(settings, serie);
        DiveProfileFacade facade(samples, units, settings, serie);
        plan->setLostDecoMixtures({1});
        TdmResources resources;
        TfraDiveProfile table(nullptr, facade, folder.file("settings.ini").c_str());
        table.resize(640, 420);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        table.dxDiveProfile->setCurrentIndex(table.dxDiveProfile->model()->index(3, 0));
        EXPECT_TRUE(table.grab().save(screenshotPath(QStringLiteral("profile-table-EN.png"))));
    }
    Halvex::Os::FunctorMgr::instance().reset();
    {
        std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
        mixtures[1] =
            PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
        mixtures[2] =
            PlannerMixture(PlannerMixture::SECONDARY, 100, 0, Cylinder("", Cylinder::DECO, 0.007, 200000));
        ASSERT_TRUE(FileSaveManager::saveGases(folder.file("DefaultPlannerGases.xml"),
                                               std::make_shared<DivePlan>("Gases", mixtures, 0)));
        TdmAppManager appManager(folder.path());
        TfrmMain window;
        TdmResources resources;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.fraMenuBackup->select(false);
        window.findChild<TfraBackupPlans*>()->clbBackup->item(1)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(screenshotPath(QStringLiteral("backup-plans-EN.png"))));
    }
    Halvex::Os::FunctorMgr::instance().reset();
}

} // namespace
