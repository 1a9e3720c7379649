#include "app/TfrmMain.h"
#include "toolkit/ITextModel.h"
#include "ui/backup/tests/BackupGases.h"
#include "ui/profile/TfraDiveProfile.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Halvex::Diving;

namespace {

// The main window over a folder whose default-gas file gives Dive 1 a bottom gas and two deco gases:
// the backup plans page and the profile table in their places.
class BackupProfileTest : public BackupGases
{
protected:
    BackupProfileTest()
    {
        startRoot({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM),
                   gas(PlannerMixture::PRIMARY, 50, Cylinder::DECO),
                   gas(PlannerMixture::SECONDARY, 100, Cylinder::DECO)});
        window = std::make_unique<TfrmMain>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->findChild<TfraBackupPlans*>();
        table = window->findChild<TfraDiveProfile*>();
    }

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
