/*
 * Shows the backup page alone in a small window and checks what a user sees and does there: the
 * header, the list, the line drawn under the header and a click on a list box. Each test begins
 * with open(), because the gases must be set up before the page is built. The drawing is checked
 * on the pixels of a grabbed image, the click by the list entry and the value it leaves in the
 * dive profile.
 */
#include "ui/backup/tests/BackupGases.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Halvex::Diving;

namespace {

// The page alone.
class BackupPlansPageTest : public BackupGases
{
protected:
    void open(const std::vector<PlannerMixture>& gasesP)
    {
        startRoot(gasesP);
        auto alone = std::make_unique<TfraBackupPlans>();
        page = alone.get();
        // The plain pointer is taken before the move, since alone is empty afterwards; window owns
        // the page from here on.
        window = std::move(alone);
        window->resize(240, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST_F(BackupPlansPageTest, ADiveWithoutDecoGasesShowsTheHeaderAndAnEmptyList)
{
    // The 50 mixture is in a TRAVEL cylinder here, so it gives no entry; the click test has it in
    // a DECO cylinder and gets one.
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
    const int header = page->labelHeader->mapTo(page, QPoint(0, page->labelHeader->height())).y();
    int line = -1;
    // Searches the middle column over the eight rows from the header's bottom edge and keeps the
    // first silver one.
    for (int y = header; y < header + 8 && line < 0; ++y) {
        if (image.pixelColor(page->width() / 2, y) == QColor(0xC0, 0xC0, 0xC0)) {
            line = y;
        }
    }
    ASSERT_GE(line, 0) << "no silver line below the header";
    // Two pixels at each end are left out of the check.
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
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport; 8 pixels
    // in from the left edge hits the box.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(items(), QStringList({"[x] Mix 2 : 50"}));
    EXPECT_TRUE(profile().getLostDecoShown().getValue());
}

} // namespace
