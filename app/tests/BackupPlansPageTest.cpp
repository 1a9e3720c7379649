/*
 * Checks that ticks in the backup page's gas list reach the dive, and that the profile table
 * follows. A case begins with open(), which writes the gas file, builds the manager on that
 * folder, then the window, and finds the page and the table in it. The case then acts on the list
 * and compares up to three views of the result: the rows through items(), the dive's state through
 * profile(), and the table's own labels. The page and table pointers are null until open() has
 * found them, and the window owns both widgets.
 */
#include "app/TfraMenuItem.h"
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

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::TempDir;

namespace {

// The main window over a folder whose default-gas file gives Dive 1 its gases: the backup plans page
// and the profile table in their places, on the real composition root.
class BackupPlansPageTest : public ::testing::Test
{
protected:
    // The members would be destroyed only after this body, so window and manager are reset by
    // hand: both must be gone before the dispatcher is reset. It also ends the window while
    // resources, declared after it, still exists.
    ~BackupPlansPageTest() override
    {
        window.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    void open(const std::vector<PlannerMixture>& gasesP)
    {
        // The list has NUMBER_OF_MIXTURES entries whatever a case passes: two gases replace
        // entries 0 and 1, and the rest keep the default mixture. The copy does not check its
        // length, so gasesP must not be longer than that.
        std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
        std::copy(gasesP.begin(), gasesP.end(), mixtures.begin());
        ASSERT_TRUE(FileSaveManager::saveGases(folder.file(AppManagerImp::DEFAULT_GASES_FILE),
                                               std::make_shared<DivePlan>("Gases", mixtures, 0)));
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->findChild<TfraBackupPlans*>();
        table = window->findChild<TfraDiveProfile*>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(table, nullptr);
    }

    IDiveProfileFacade& profile() { return appManager->getAppManager().getDiveProfileFacade(); }

    // Gives one string per row in list order, such as "[x] Mix 3 : 100", so a single comparison
    // covers count, order, text and tick.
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

    // Declared before the manager, so the folder outlives what is built on its path.
    const TempDir folder;
    const Halvex::TestSupport::ErrorLogCapture log;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
    TdmResources resources;
    TfraBackupPlans* page = nullptr;
    TfraDiveProfile* table = nullptr;
};

TEST_F(BackupPlansPageTest, ADiveWithoutDecoGasesShowsTheHeaderAndAnEmptyList)
{
    open({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM),
          gas(PlannerMixture::PRIMARY, 50, Cylinder::TRAVEL)});
    EXPECT_EQ(page->labelHeader->text(), "Select lost deco gas:");
    EXPECT_EQ(page->clbBackup->count(), 0);
}

// Under the header a silver line runs across the page.
TEST_F(BackupPlansPageTest, ASilverLineUnderTheHeader)
{
    open({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM)});
    window->fraMenuBackup->select(false);
    QCoreApplication::processEvents();
    const QImage image = page->grab().toImage();
    // The label's bottom edge in the page's coordinates, which the grabbed image uses too.
    const int header = page->labelHeader->mapTo(page, QPoint(0, page->labelHeader->height())).y();
    int line = -1;
    // Tries eight rows in the middle column and stops at the first silver pixel; line stays -1 if
    // there is none.
    for (int y = header; y < header + 8 && line < 0; ++y) {
        if (image.pixelColor(page->width() / 2, y) == QColor(0xC0, 0xC0, 0xC0)) {
            line = y;
        }
    }
    ASSERT_GE(line, 0) << "no silver line below the header";
    for (int x = 2; x < page->width() - 2; ++x) {
        EXPECT_EQ(image.pixelColor(x, line), QColor(0xC0, 0xC0, 0xC0)) << x;
    }
}

// A tick makes the gas lost in the current dive: the table offers and shows the backup profile with
// the lost gas in its hint; clearing the last tick turns everything back.
TEST_F(BackupPlansPageTest, TickingAGasMakesItLostAndShowsTheBackupProfile)
{
    open({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM),
          gas(PlannerMixture::PRIMARY, 50, Cylinder::DECO),
          gas(PlannerMixture::SECONDARY, 100, Cylinder::DECO)});
    EXPECT_EQ(items(), QStringList({"[ ] Mix 2 : 50", "[ ] Mix 3 : 100"}));
    // The item carries the zero-based gas index, not its row: the bottom gas is not listed, so row
    // 1 is gas 2, shown as "Mix 3".
    EXPECT_EQ(page->clbBackup->item(1)->data(Qt::UserRole).toUInt(), 2u);

    page->clbBackup->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(items(), QStringList({"[ ] Mix 2 : 50", "[x] Mix 3 : 100"}));
    EXPECT_TRUE(profile().getLostDecoShown().getValue());
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(profile().getLostGasesText()), "Mix 3 : 100");
    EXPECT_TRUE(table->getViewMode());
    EXPECT_TRUE(table->labelBackupProfile->font().bold());
    EXPECT_EQ(table->labelBackupProfile->toolTip(), "Mix 3 : 100");

    // Ticked second but named first: the text follows the mixture order, not the order of the
    // ticks.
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

// The user's click on a box, not only a set check state, reaches the dive.
TEST_F(BackupPlansPageTest, AClickOnTheBoxTicksIt)
{
    open({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM),
          gas(PlannerMixture::PRIMARY, 50, Cylinder::DECO)});
    window->fraMenuBackup->select(false);
    QCoreApplication::processEvents();
    QListWidget& list = *page->clbBackup;
    const QRect rect = list.visualItemRect(list.item(0));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport. Eight pixels
    // in from the row's left edge hits the box; a click on the text would only select the row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(items(), QStringList({"[x] Mix 2 : 50"}));
    EXPECT_TRUE(profile().getLostDecoShown().getValue());
}

} // namespace
