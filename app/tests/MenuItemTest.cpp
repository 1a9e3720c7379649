#include "app/TfraMenuItem.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/QStringPrinter.h"
#include "ui/TdmResources.h"

#include <QEnterEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Three items over three pages, the first selected as the main window does at start.
class MenuItemTest : public ::testing::Test
{
protected:
    MenuItemTest()
    {
        auto* layout = new QVBoxLayout(&column);
        for (int i = 0; i < 3; ++i) {
            pages[i] = new QWidget;
            pageControl.addWidget(pages[i]);
            items[i] = new TfraMenuItem(&column);
            items[i]->setup(&pageControl, pages[i]);
            items[i]->labelMenu->setText(QStringLiteral("Page %1").arg(i + 1));
            layout->addWidget(items[i]);
        }
        items[0]->select(false);
        column.show();
    }

    static void hover(TfraMenuItem* itemP, bool enterP)
    {
        if (enterP) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(itemP, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(itemP, &leave);
        }
    }

    // The keys need an active window.
    void activate()
    {
        QApplication::setActiveWindow(&column);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&column));
    }

    static bool captionWhite(TfraMenuItem* itemP)
    {
        return itemP->labelMenu->palette().color(QPalette::WindowText) == Qt::white;
    }

    TdmResources resources;
    QStackedWidget pageControl;
    QWidget column;
    QWidget* pages[3];
    TfraMenuItem* items[3];
};

TEST_F(MenuItemTest, HoverShowsTheLookOfTheItemsState)
{
    hover(items[0], true);
    EXPECT_EQ(items[0]->imageIndex(), TfraMenuItem::SELECTED_HOVER);
    hover(items[0], false);
    EXPECT_EQ(items[0]->imageIndex(), TfraMenuItem::SELECTED);
    hover(items[1], true);
    EXPECT_EQ(items[1]->imageIndex(), TfraMenuItem::NORMAL_HOVER);
    hover(items[1], false);
    EXPECT_EQ(items[1]->imageIndex(), TfraMenuItem::NORMAL);
    EXPECT_TRUE(captionWhite(items[0]));
    EXPECT_FALSE(captionWhite(items[1]));
}

// Pressing another item moves the selection and shows its page; pressing the current one changes
// nothing; either way a click is reported.
TEST_F(MenuItemTest, PressingAnItemSelectsItAndShowsItsPage)
{
    int clicks = 0;
    QObject::connect(items[2], &TfraMenuItem::clicked, [&] { ++clicks; });

    QTest::mouseClick(items[2], Qt::LeftButton);
    EXPECT_EQ(TfraMenuItem::currentMenuItem, items[2]);
    EXPECT_EQ(pageControl.currentWidget(), pages[2]);
    EXPECT_EQ(items[2]->imageIndex(), TfraMenuItem::SELECTED_HOVER);
    EXPECT_TRUE(captionWhite(items[2]));
    EXPECT_EQ(items[0]->imageIndex(), TfraMenuItem::NORMAL);
    EXPECT_FALSE(captionWhite(items[0]));

    hover(items[2], false);
    QTest::mouseClick(items[2], Qt::RightButton);
    EXPECT_EQ(items[2]->imageIndex(), TfraMenuItem::SELECTED);
    EXPECT_EQ(pageControl.currentWidget(), pages[2]);
    EXPECT_EQ(clicks, 2);
}

// From the keyboard, Enter and Space on the focused item do what a click does: Enter on another item
// selects it and shows its page, Space on the current one changes nothing, and both are reported as
// clicks. The mouse is not over the item, so it shows the plain selected look.
TEST_F(MenuItemTest, KeysPressTheFocusedItemAsAClickDoes)
{
    activate();
    int clicks = 0;
    QObject::connect(items[2], &TfraMenuItem::clicked, [&] { ++clicks; });
    items[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(items[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), items[2]);

    QTest::keyClick(items[2], Qt::Key_Return);
    EXPECT_EQ(TfraMenuItem::currentMenuItem, items[2]);
    EXPECT_EQ(pageControl.currentWidget(), pages[2]);
    EXPECT_EQ(items[2]->imageIndex(), TfraMenuItem::SELECTED);
    EXPECT_TRUE(captionWhite(items[2]));
    EXPECT_EQ(items[0]->imageIndex(), TfraMenuItem::NORMAL);

    QTest::keyClick(items[2], Qt::Key_Space);
    EXPECT_EQ(items[2]->imageIndex(), TfraMenuItem::SELECTED);
    EXPECT_EQ(pageControl.currentWidget(), pages[2]);
    EXPECT_EQ(clicks, 2);
}

// The focus frame is drawn in the caption's colour: white on the dark selected item, black on the
// others, so that it shows on both.
TEST_F(MenuItemTest, TheFocusFrameShowsOnEveryLook)
{
    activate();
    for (TfraMenuItem* item : {items[0], items[1]}) {
        const QColor caption = item->labelMenu->palette().color(QPalette::WindowText);
        const auto frameDots = [&] {
            const QImage image = item->grab().toImage();
            int dots = 0;
            for (int x = 0; x < image.width(); ++x) {
                dots += image.pixelColor(x, 1) == caption ? 1 : 0;
            }
            return dots;
        };
        items[2]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(frameDots(), 0) << item->labelMenu->text().toStdString();
        item->setFocus(Qt::TabFocusReason);
        EXPECT_GT(frameDots(), item->width() / 4) << item->labelMenu->text().toStdString();
    }
}

// An item that was never set up says so and keeps its look and the selection.
TEST_F(MenuItemTest, ItemWithoutPageSaysSoAndChangesNothing)
{
    TfraMenuItem lonely;
    MessageBoxAnswer answer("OK");
    lonely.select(false);
    EXPECT_EQ(answer.text(), "Setup not done...");
    EXPECT_EQ(lonely.imageIndex(), TfraMenuItem::NORMAL);
    EXPECT_EQ(TfraMenuItem::currentMenuItem, items[0]);
}

// The selection goes with the item: a new column starts with none.
TEST_F(MenuItemTest, CurrentItemIsForgottenWhenItGoes)
{
    delete items[0];
    EXPECT_EQ(TfraMenuItem::currentMenuItem, nullptr);
}

} // namespace
