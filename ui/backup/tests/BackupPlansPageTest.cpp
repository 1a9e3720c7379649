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

// The backup plans page over a folder whose default-gas file gives Dive 1 its gases, on the real
// composition root.
class BackupPlansPageTest : public ::testing::Test
{
protected:
    ~BackupPlansPageTest() override
    {
        page.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    void open(const std::vector<PlannerMixture>& gasesP)
    {
        std::vector<PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
        std::copy(gasesP.begin(), gasesP.end(), mixtures.begin());
        ASSERT_TRUE(FileSaveManager::saveGases(folder.file(AppManagerImp::DEFAULT_GASES_FILE),
                                               std::make_shared<DivePlan>("Gases", mixtures, 0)));
        appManager = std::make_unique<TdmAppManager>(folder.path());
        page = std::make_unique<TfraBackupPlans>();
        page->resize(240, 400);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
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
    TdmResources resources;
    std::unique_ptr<TfraBackupPlans> page;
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
    const QImage image = page->grab().toImage();
    const int header = page->labelHeader->mapTo(page.get(), QPoint(0, page->labelHeader->height())).y();
    int line = -1;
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

// The user's click on a box, not only a set check state, reaches the dive.
TEST_F(BackupPlansPageTest, AClickOnTheBoxTicksIt)
{
    open({gas(PlannerMixture::PRIMARY, 21, Cylinder::BOTTOM),
          gas(PlannerMixture::PRIMARY, 50, Cylinder::DECO)});
    QListWidget& list = *page->clbBackup;
    const QRect rect = list.visualItemRect(list.item(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(items(), QStringList({"[x] Mix 2 : 50"}));
    EXPECT_TRUE(profile().getLostDecoShown().getValue());
}

} // namespace
