#include "app/TfrmMain.h"
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "facades/IDiveProfileFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "root/AppManagerImp.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/backup/TfraBackupPlans.h"
#include "ui/profile/TfraDiveProfile.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::TempDir;

namespace {

// The main window over a folder whose default-gas file gives Dive 1 a bottom gas and two deco gases:
// the backup plans page and the profile table in their places, on the real composition root.
class BackupProfileTest : public ::testing::Test
{
protected:
    BackupProfileTest()
    {
        std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
        mixtures[0] = gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM);
        mixtures[1] = gas(PlannerMixture::PRIMARY, 50, Cylinder::DECO);
        mixtures[2] = gas(PlannerMixture::SECONDARY, 100, Cylinder::DECO);
        EXPECT_TRUE(FileSaveManager::saveGases(folder.file(AppManagerImp::DEFAULT_GASES_FILE),
                                               std::make_shared<DivePlan>("Gases", mixtures, 0)));
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->findChild<TfraBackupPlans*>();
        table = window->findChild<TfraDiveProfile*>();
    }
    ~BackupProfileTest() override
    {
        window.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    IDiveProfileFacade& profile() { return appManager->getAppManager().getDiveProfileFacade(); }

    QStringList items() const
    {
        QStringList result;
        for (int i = 0; i < page->clbBackup->count(); ++i) {
            const QListWidgetItem* item = page->clbBackup->item(i);
            result << (item->checkState() == Qt::Checked ? "[x] " : "[ ] ") + item->text();
        }
        return result;
    }

    static PlannerMixture gas(int stateP, int oxygenP, int typeP)
    {
        return PlannerMixture(stateP, oxygenP, 0, Cylinder("", typeP, 0.007, 200000));
    }

    const TempDir folder;
    const Halvex::TestSupport::ErrorLogCapture log;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
    TdmResources resources;
    TfraBackupPlans* page = nullptr;
    TfraDiveProfile* table = nullptr;
};

// A tick makes the gas lost in the current dive: the table offers and shows the backup profile with
// the lost gas in its hint; clearing the last tick turns everything back.
TEST_F(BackupProfileTest, TickingAGasMakesItLostAndShowsTheBackupProfile)
{
    ASSERT_NE(page, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(items(), QStringList({"[ ] Mix 2 : 50", "[ ] Mix 3 : 100"}));
    EXPECT_EQ(page->clbBackup->item(1)->data(Qt::UserRole).toUInt(), 2u);

    page->clbBackup->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(items(), QStringList({"[ ] Mix 2 : 50", "[x] Mix 3 : 100"}));
    EXPECT_TRUE(profile().getLostDecoShown().getValue());
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(profile().getLostGasesText()), "Mix 3 : 100");
    EXPECT_TRUE(table->getViewMode());
    EXPECT_TRUE(table->labelBackupProfile->font().bold());
    EXPECT_EQ(table->labelBackupProfile->toolTip(), "Mix 3 : 100");

    page->clbBackup->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(profile().getLostGasesText()),
              "Mix 2 : 50, Mix 3 : 100");

    page->clbBackup->item(0)->setCheckState(Qt::Unchecked);
    page->clbBackup->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(items(), QStringList({"[ ] Mix 2 : 50", "[ ] Mix 3 : 100"}));
    EXPECT_FALSE(profile().getLostDecoShown().getValue());
    EXPECT_FALSE(profile().getHasLostGases().getValue());
    EXPECT_FALSE(table->getViewMode());
    EXPECT_TRUE(table->labelDiveProfile->font().bold());
}

} // namespace
