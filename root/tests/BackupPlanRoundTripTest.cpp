/*
 * Drives the assembled root through one document's lost-gas list: open, switch dives, save, clear,
 * reopen, then edit and save again. At the stages in between, the test compares the plan's stored
 * mixture indexes with what the backup view and the profile facade show for the current plan. The
 * facades are fetched once and follow the serie, so the order of the steps matters: the checks
 * refer to whichever plan is current at that moment.
 */
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/IBackupPlanFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "root/AppManagerImp.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::readFile;
using Halvex::TestSupport::TempDir;
using Entry = IBackupPlanFacade::BackupPlanData;
using Lost = std::vector<std::uint32_t>;

namespace {

// Through the composition root: a document with a backup plan opens with its marks, the backup view
// and the lost-gases text; looking at other dives and saving keep it, also the index of a gas the
// document does not have, which nothing shows and nothing drops.
TEST(BackupPlanRoundTrip, ASavedBackupPlanSurvivesOpeningSwitchingAndSaving)
{
    FakeMainThread mainThread;
    // Declared before the root so that it is destroyed after it: the root writes its settings and
    // default gases into this folder on the way down.
    const TempDir folder;
    AppManagerImp root(folder.path());
    IBackupPlanFacade& backup = root.getBackupPlanFacade();
    IDiveProfileFacade& profile = root.getDiveProfileFacade();
    DivePlanSerie& serie = root.getSerie();
    // Reads the view's current value on every call, so the same lambda serves after a plan switch
    // or a reopen.
    const auto marks = [&] {
        std::vector<bool> lost;
        for (const Entry& entry : *backup.getBackupPlans().getValue()) {
            lost.push_back(entry.lost);
        }
        return lost;
    };

    ASSERT_TRUE(root.getFileSaveManager().open(FATHOMIX_TEST_DATA "/backup-plan.hfx"));
    const std::shared_ptr<DivePlan> wreck = serie.getCurrentPlan();
    ASSERT_EQ(wreck->getName(), "Wreck");
    // Indexes count from zero: 2 is the gas shown as "Mix 3" and marks the second row, since the
    // first row stands for index 1. Index 9 has no row, so it can be seen in the plan's list
    // alone.
    EXPECT_EQ(wreck->getLostDecoMixtures(), (Lost{2, 9}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(profile.getLostDecoShown().getValue());
    EXPECT_TRUE(profile.getHasLostGases().getValue());
    EXPECT_EQ(ITextModel::getString(profile.getLostGasesText()), "Mix 3 : 100");

    serie.setCurrentPlan(serie.getPlans().at(1));
    EXPECT_EQ(marks(), (std::vector<bool>{false}));
    EXPECT_FALSE(profile.getLostDecoShown().getValue());
    EXPECT_FALSE(profile.getHasLostGases().getValue());
    EXPECT_EQ(ITextModel::getString(profile.getLostGasesText()), "");
    serie.setCurrentPlan(wreck);

    const std::string copy = folder.file("copy.hfx");
    ASSERT_TRUE(root.getFileSaveManager().save(copy));
    // Emptying the serie first makes the reopened marks come from the saved copy, not from the
    // plan still in memory.
    root.getFileSaveManager().clear();
    const std::vector<bool> fresh = marks();
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), true), 0);
    EXPECT_FALSE(profile.getLostDecoShown().getValue());
    ASSERT_TRUE(root.getFileSaveManager().open(copy));
    EXPECT_EQ(serie.getCurrentPlan()->getLostDecoMixtures(), (Lost{2, 9}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));

    // The user's own change is written, and saved.
    std::vector<Entry> entries = *backup.getBackupPlans().getValue();
    // This changes a local copy; the plan follows when setValue hands over the new vector. The
    // rows then replace the whole list, {2, 9} becoming {1}, so index 9 goes too.
    entries[0].lost = true;
    entries[1].lost = false;
    backup.getBackupPlans().setValue(Halvex::SwToolkit::makeSharedVector(entries));
    EXPECT_EQ(serie.getCurrentPlan()->getLostDecoMixtures(), Lost{1});
    EXPECT_EQ(ITextModel::getString(profile.getLostGasesText()), "Mix 2 : 50");
    ASSERT_TRUE(root.getFileSaveManager().save(copy));
    EXPECT_NE(readFile(copy).find("<LostDecoMixture mixture=\"1\""), std::string::npos) << readFile(copy);
}

} // namespace
