#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/NextDiveFacade.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/PopupLog.h"
#include "testsupport/ui/CutTexts.h"
#include "testsupport/ui/QStringPrinter.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "ui/ColorConversion.h"
#include "ui/LanguageModules.h"
#include "ui/ListImage.h"
#include "ui/TdmResources.h"
#include "ui/series/TfraContainerTab.h"
#include "ui/series/TfraNextDive.h"
#include "ui/series/TfraTab.h"
#include "ui/widgets/BandHeader.h"
#include "ui/widgets/CellGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Halvex::Diving::DivePlan;
using Halvex::Diving::DivePlanSerie;
using Halvex::Diving::NextDiveFacade;

namespace {

// A series of dives and its facade; the test stands in for the main window's queue, so a posted
// removal waits until the test runs it.
class DiveSeriesViewsTest : public ::testing::Test
{
protected:
    explicit DiveSeriesViewsTest(std::size_t divesP = 3)
    {
        while (serie.getPlans().size() < divesP) {
            facade.getAppendCommand()();
        }
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& plan : serie.getPlans()) {
            result.push_back(plan->getName());
        }
        return result;
    }
    int current() const
    {
        const auto& plans = serie.getPlans();
        return static_cast<int>(std::find(plans.begin(), plans.end(), serie.getCurrentPlan()) -
                                plans.begin());
    }

    Halvex::TestSupport::FakeMainThread mainThread;
    TdmResources resources;
    DivePlanSerie serie{""};
    NextDiveFacade facade{serie};
};

class DiveTabsTest : public DiveSeriesViewsTest
{
protected:
    DiveTabsTest() : strip(nullptr, &facade)
    {
        strip.resize(600, 31);
        strip.show();
    }

    // The captions from left to right as the strip shows them.
    std::vector<QString> captionsLeftToRight() const
    {
        std::vector<TfraTab*> tabs;
        for (int i = 0; strip.tab(i); ++i) {
            tabs.push_back(strip.tab(i));
        }
        std::sort(tabs.begin(), tabs.end(), [](TfraTab* a, TfraTab* b) { return a->x() < b->x(); });
        std::vector<QString> captions;
        for (TfraTab* tab : tabs) {
            captions.push_back(tab->labelTabName->toolTip());
        }
        return captions;
    }

    // What the window system sends after the first click of a double click: a double click, a release.
    static void secondHalfOfADoubleClick(QWidget* widgetP)
    {
        const QPointF at(widgetP->rect().center());
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, at, widgetP->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(widgetP, &event);
        }
    }

    TfraContainerTab strip;
};

TEST_F(DiveTabsTest, OneTabPerDiveInSeriesOrderTheCurrentOneActive)
{
    EXPECT_EQ(captionsLeftToRight(), (std::vector<QString>{"Dive 1", "Dive 2", "Dive 3"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.tab(i)->isActiveLook(), i == 2) << i;
        EXPECT_EQ(strip.tab(i)->objectName(), QStringLiteral("Tab%1").arg(i));
    }
    EXPECT_EQ(strip.tab(2)->imageButton->toolTip(), "Delete dive");
    EXPECT_TRUE(strip.tab(0)->imageButton->toolTip().isEmpty());

    // A new name reaches the tab in place.
    TfraTab* second = strip.tab(1);
    serie.getPlans()[1]->setImportName("Blue Hole");
    EXPECT_EQ(strip.tab(1), second);
    EXPECT_EQ(second->labelTabName->toolTip(), "Dive 2 - Blue Hole");
}

// An imported dive's long name shows whole while the strip has room for its tab; a strip narrower than
// the name gets a tab as wide as it, whose name ends in an ellipsis and whose close button stays in view.
TEST_F(DiveTabsTest, ALongNameShowsWholeWhileTheStripHasRoom)
{
    const QString name = QStringLiteral("Dive 2 - Cave of the Blue Lagoon");
    const struct
    {
        int stripWidth;
        bool whole;
    } cases[] = {{600, true}, {240, false}};
    serie.getPlans()[1]->setImportName("Cave of the Blue Lagoon");
    facade.getSelectedDive().setValue(1);
    for (const auto& c : cases) {
        strip.resize(c.stripWidth, 31);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
        QCoreApplication::processEvents();
        // The arrows that showed as the tabs grew wider than the strip take their places.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return strip.buttonScrollRight->isHidden() ||
                       strip.rect().contains(strip.buttonScrollRight->geometry());
            },
            5000));
        TfraTab& tab = *strip.tab(1);
        EXPECT_EQ(tab.labelTabName->text(), name) << c.stripWidth;
        EXPECT_GT(tab.width(), 150) << c.stripWidth;
        EXPECT_LE(tab.width(), strip.pageScroller->width()) << c.stripWidth;
        EXPECT_TRUE(tab.rect().contains(tab.imageButton->geometry())) << c.stripWidth;
        EXPECT_LT(tab.labelTabName->geometry().right(), tab.imageButton->x()) << c.stripWidth;
        // The other tabs keep their design width.
        EXPECT_EQ(strip.tab(0)->width(), 150) << c.stripWidth;
        const std::vector<std::string> faults = CutTexts::find(strip);
        if (c.whole) {
            for (const std::string& fault : faults) {
                ADD_FAILURE() << fault;
            }
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.stripWidth;
            EXPECT_NE(faults.front().find("labelTabName"), std::string::npos) << faults.front();
        }
    }
}

// Pressing an inactive tab, or its close button, only selects its dive.
TEST_F(DiveTabsTest, PressingATabOrAnInactiveCloseButtonSelectsItsDive)
{
    QTest::mousePress(strip.tab(0)->labelTabName, Qt::LeftButton);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(strip.tab(0)->isActiveLook());
    EXPECT_FALSE(strip.tab(2)->isActiveLook());

    QTest::mouseClick(strip.tab(1)->imageButton, Qt::LeftButton);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(mainThread.pendingCount(), 0u);
    EXPECT_EQ(serie.getPlans().size(), 3u);
}

// The removal waits until the click has been handled, and a double click removes one dive, whether its
// second half arrives before the removal ran or after it, on the tab that took the removed one's place.
// So does a second click that comes before the removal ran.
TEST_F(DiveTabsTest, CloseButtonOfTheActiveTabRemovesItsDiveOnce)
{
    enum Then
    {
        DOUBLE_CLICK,
        QUEUE_THEN_DOUBLE_CLICK,
        CLICK_AGAIN
    };
    for (const Then then : {DOUBLE_CLICK, QUEUE_THEN_DOUBLE_CLICK, CLICK_AGAIN}) {
        while (serie.getPlans().size() < 3) {
            facade.getAppendCommand()();
        }
        facade.getSelectedDive().setValue(1);
        const std::shared_ptr<DivePlan> removed = serie.getCurrentPlan();

        QTest::mouseClick(strip.tab(1)->imageButton, Qt::LeftButton);
        EXPECT_EQ(serie.getPlans().size(), 3u);
        EXPECT_TRUE(strip.isRemovePending());
        if (then == QUEUE_THEN_DOUBLE_CLICK) {
            mainThread.runPending();
        }
        if (then == CLICK_AGAIN) {
            QTest::mouseClick(strip.tab(1)->imageButton, Qt::LeftButton);
        } else {
            secondHalfOfADoubleClick(strip.tab(1)->imageButton);
        }
        mainThread.runPending();

        EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2"})) << then;
        EXPECT_EQ(std::count(serie.getPlans().begin(), serie.getPlans().end(), removed), 0);
        EXPECT_EQ(captionsLeftToRight(), (std::vector<QString>{"Dive 1", "Dive 2"}));
        EXPECT_TRUE(strip.tab(1)->isActiveLook());
        EXPECT_FALSE(strip.isRemovePending());
    }

    // A later click is a removal of its own, also of the only dive, which a fresh one replaces: the
    // strip's list of dives does not change then, and the button must work all the same.
    QTest::mouseClick(strip.tab(1)->imageButton, Qt::LeftButton);
    mainThread.runPending();
    ASSERT_EQ(serie.getPlans().size(), 1u);
    for (int click = 0; click < 2; ++click) {
        const std::shared_ptr<DivePlan> only = serie.getCurrentPlan();
        QTest::mouseClick(strip.tab(0)->imageButton, Qt::LeftButton);
        mainThread.runPending();
        EXPECT_NE(serie.getCurrentPlan(), only) << click;
    }
    EXPECT_EQ(captionsLeftToRight(), (std::vector<QString>{"Dive 1"}));
    EXPECT_FALSE(strip.isRemovePending());
}

// Ten dives do not fit: the arrows scroll the tabs both ways, never lie over a tab's name, and bring
// the first and the last tab's name whole into view.
TEST_F(DiveTabsTest, ArrowsScrollTenTabsWithoutHidingTheirNames)
{
    while (serie.getPlans().size() < 10) {
        facade.getAppendCommand()();
    }
    strip.resize(500, 31);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    // The new dive is current: its tab, the last, is scrolled into view.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return strip.buttonScrollLeft->isVisible() && strip.buttonScrollLeft->isEnabled(); }, 5000));
    for (QToolButton* arrow : {strip.buttonScrollLeft, strip.buttonScrollRight}) {
        for (int click = 0; click < 10; ++click) {
            for (const std::string& fault : CutTexts::find(strip)) {
                ADD_FAILURE() << arrow->objectName().toStdString() << " " << click << ": " << fault;
            }
            QTest::mouseClick(arrow, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        QLabel* end = strip.tab(arrow == strip.buttonScrollLeft ? 0 : 9)->labelTabName;
        const QRect shown(end->mapTo(&strip, QPoint(0, 0)), end->size());
        EXPECT_TRUE(strip.pageScroller->geometry().contains(shown)) << arrow->objectName().toStdString();
        EXPECT_FALSE(arrow->geometry().intersects(shown)) << arrow->objectName().toStdString();
    }
}

class DiveSeriesPageTest : public DiveSeriesViewsTest
{
protected:
    DiveSeriesPageTest() : page(nullptr, &facade)
    {
        page.resize(260, 300);
        page.show();
    }

    QString text(int rowP, int columnP) const
    {
        const QTableWidgetItem* item = page.divePlans->item(rowP, columnP);
        return item ? item->text() : QString();
    }
    std::vector<QString> row(int rowP) const
    {
        return {text(rowP, TfraNextDive::colDive), text(rowP, TfraNextDive::IntervalHours),
                text(rowP, TfraNextDive::IntervalMinutes)};
    }

    // Types into the cell's editor key by key, as a user does, and ends the edit with that key.
    void typeKeys(int rowP, int columnP, const QString& textP, Qt::Key keyP)
    {
        page.divePlans->setCurrentCell(rowP, columnP);
        page.divePlans->editItem(page.divePlans->item(rowP, columnP));
        QWidget* editor = page.divePlans->cellEditor();
        ASSERT_NE(editor, nullptr) << "no editor on " << rowP << "," << columnP;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, textP);
        QTest::keyClick(editor, keyP);
    }

    TfraNextDive page;
};

TEST_F(DiveSeriesPageTest, RowPerDiveThenTheBlankRow)
{
    serie.getPlans()[2]->setSurfaceInterval(5400 + 30);
    ASSERT_EQ(page.divePlans->rowCount(), 4);
    EXPECT_EQ(row(0), (std::vector<QString>{"Dive 1", "100", "0"}));
    EXPECT_EQ(row(1), (std::vector<QString>{"Dive 2", "3", "0"}));
    EXPECT_EQ(row(2), (std::vector<QString>{"Dive 3", "1", "30"}));
    EXPECT_EQ(row(3), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(page.divePlans->item(3, 1)->background().color(), Halvex::Adapters::toQColor(0xA0A0FF));
    EXPECT_EQ(page.divePlans->currentRow(), 2);
    EXPECT_EQ(page.header->bandText(0), "Dive");
    EXPECT_EQ(page.header->bandText(2), "Surface Interval");

    page.divePlans->setCurrentCell(0, 0);
    EXPECT_EQ(current(), 0);
    serie.setCurrentPlan(serie.getPlans()[1]);
    EXPECT_EQ(page.divePlans->currentRow(), 1);
}

TEST_F(DiveSeriesPageTest, FocusingTheBlankRowAppendsADive)
{
    QTest::mouseClick(page.divePlans->viewport(), Qt::LeftButton, {},
                      page.divePlans->visualRect(page.divePlans->model()->index(3, 1)).center());
    ASSERT_EQ(serie.getPlans().size(), 4u);
    EXPECT_EQ(row(3), (std::vector<QString>{"Dive 4", "3", "0"}));
    EXPECT_EQ(serie.getPlans()[3]->getSurfaceInterval(), 10800u);
    EXPECT_EQ(page.divePlans->currentRow(), 3);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(row(4), (std::vector<QString>{"", "", ""}));
}

// Enter in the last dive's row commits its interval and stays in that row; Tab commits it and leaves
// the table for the next control. The blank row below adds nothing on the way.
TEST_F(DiveSeriesPageTest, EnterInTheLastDiveStaysThereAndTabLeavesTheTable)
{
    // A control after the table in the Tab order.
    QLineEdit next(&page);
    next.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        typeKeys(2, TfraNextDive::IntervalMinutes, QStringLiteral("20"), key);
        EXPECT_EQ(serie.getPlans().size(), 3u);
        EXPECT_EQ(serie.getPlans()[2]->getSurfaceInterval(), 3 * 3600u + 20 * 60u);
        EXPECT_EQ(current(), 2);
        EXPECT_EQ(page.divePlans->currentRow(), 2);
        EXPECT_EQ(row(3), (std::vector<QString>{"", "", ""}));
        EXPECT_EQ(QApplication::focusWidget(),
                  key == Qt::Key_Tab ? static_cast<QWidget*>(&next) : page.divePlans)
            << key;
        serie.getPlans()[2]->setSurfaceInterval(3 * 3600);
    }
}

// The keyboard may reach the blank row without adding a dive; a value typed into it adds one with that
// part of its interval.
TEST_F(DiveSeriesPageTest, AValueTypedIntoTheBlankRowAddsADiveWithIt)
{
    page.divePlans->setCurrentCell(2, TfraNextDive::IntervalHours);
    QTest::keyClick(page.divePlans, Qt::Key_Down);
    EXPECT_EQ(page.divePlans->currentRow(), 3);
    EXPECT_EQ(serie.getPlans().size(), 3u);
    // Nor does an editor opened there and left without a number.
    page.divePlans->editItem(page.divePlans->item(3, TfraNextDive::IntervalHours));
    ASSERT_NE(page.divePlans->cellEditor(), nullptr);
    QTest::keyClick(page.divePlans->cellEditor(), Qt::Key_Return);
    EXPECT_EQ(serie.getPlans().size(), 3u);
    EXPECT_EQ(row(3), (std::vector<QString>{"", "", ""}));

    typeKeys(3, TfraNextDive::IntervalHours, QStringLiteral("1"), Qt::Key_Return);
    ASSERT_EQ(serie.getPlans().size(), 4u);
    EXPECT_EQ(row(3), (std::vector<QString>{"Dive 4", "1", "0"}));
    EXPECT_EQ(serie.getPlans()[3]->getSurfaceInterval(), 3600u);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(row(4), (std::vector<QString>{"", "", ""}));

    typeKeys(4, TfraNextDive::IntervalMinutes, QStringLiteral("2"), Qt::Key_Tab);
    ASSERT_EQ(serie.getPlans().size(), 5u);
    EXPECT_EQ(row(4), (std::vector<QString>{"Dive 5", "3", "2"}));
    EXPECT_EQ(serie.getPlans()[4]->getSurfaceInterval(), 3 * 3600u + 2 * 60u);
}

// While a new number is typed, the cell's editor shows only it: whatever the cell held before does not
// show through under its arrows, in either column.
TEST_F(DiveSeriesPageTest, AnEditorHidesTheValueItReplaces)
{
    const auto typing = [this](int columnP, std::uint32_t oldIntervalP) {
        serie.getPlans()[1]->setSurfaceInterval(oldIntervalP);
        page.divePlans->setCurrentCell(1, columnP);
        page.divePlans->editItem(page.divePlans->item(1, columnP));
        QWidget* editor = page.divePlans->cellEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor) {
            return QImage();
        }
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("7"));
        const QImage picture = page.divePlans->viewport()->grab(editor->geometry()).toImage();
        QTest::keyClick(editor, Qt::Key_Escape);
        return picture;
    };
    const struct
    {
        int column;
        std::uint32_t oldInterval;
    } cases[] = {{TfraNextDive::IntervalMinutes, 3 * 3600 + 58 * 60},
                 {TfraNextDive::IntervalHours, 88 * 3600}};
    for (const auto& c : cases) {
        // Against a cell that held the shortest number the column shows.
        const QImage overShort = typing(c.column, 3 * 3600 + 5 * 60);
        const QImage overLong = typing(c.column, c.oldInterval);
        EXPECT_FALSE(overLong.isNull()) << c.column;
        EXPECT_EQ(overLong, overShort) << c.column;
    }
}

// An interval typed in is at least 5 minutes; every edit also makes the first dive's interval 0.
TEST_F(DiveSeriesPageTest, EditedIntervalsReachTheDivesInWholeMinutesAtLeastFive)
{
    serie.getPlans()[0]->setSurfaceInterval(600);
    serie.getPlans()[2]->setSurfaceInterval(3600 + 45);

    typeKeys(1, TfraNextDive::IntervalHours, QStringLiteral("0"), Qt::Key_Return);
    typeKeys(1, TfraNextDive::IntervalMinutes, QStringLiteral("3"), Qt::Key_Return);

    EXPECT_EQ(row(1), (std::vector<QString>{"Dive 2", "0", "5"}));
    std::vector<std::uint32_t> intervals;
    for (const auto& plan : serie.getPlans()) {
        intervals.push_back(plan->getSurfaceInterval());
    }
    EXPECT_EQ(intervals, (std::vector<std::uint32_t>{0, 300, 3600}));

    // The first dive's interval is not the user's to edit.
    for (int column : {TfraNextDive::colDive, TfraNextDive::IntervalHours, TfraNextDive::IntervalMinutes}) {
        EXPECT_FALSE(page.divePlans->item(0, column)->flags() & Qt::ItemIsEditable) << column;
    }
    EXPECT_FALSE(page.divePlans->item(2, TfraNextDive::colDive)->flags() & Qt::ItemIsEditable);
}

TEST_F(DiveSeriesPageTest, PopupInsertsAtTheFocusedRowAndDeletesIt)
{
    page.divePlans->setCurrentCell(1, 0);
    page.Insert1->trigger();
    EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2", "Dive 3", "Dive 4"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(page.divePlans->currentRow(), 1);
    EXPECT_EQ(row(1), (std::vector<QString>{"Dive 2", "3", "0"}));

    const std::shared_ptr<DivePlan> former = serie.getPlans()[2];
    page.Delete1->trigger();
    EXPECT_EQ(serie.getPlans()[1], former);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dive 1", "Dive 2", "Dive 3"}));
    EXPECT_EQ(page.divePlans->rowCount(), 4);
}

enum class RemoveBy
{
    TAB_CLOSE_BUTTON,
    PAGE_DELETE
};

struct RemoveAskCase
{
    const char* name;
    RemoveBy by;
    std::int32_t answer;
};

// Both views over one facade, as in the window.
class RemoveAskTest : public DiveSeriesViewsTest, public ::testing::WithParamInterface<RemoveAskCase>
{
protected:
    RemoveAskTest() : strip(nullptr, &facade), page(nullptr, &facade)
    {
        strip.resize(600, 31);
        strip.show();
        page.resize(260, 300);
        page.show();
    }

    TfraContainerTab strip;
    TfraNextDive page;
};

// The tab's close button and the page's Delete remove a dive the same way: one that holds levels only
// after the question, answered OK; Cancel keeps it with its levels, current, in both views.
TEST_P(RemoveAskTest, ADiveWithLevelsGoesOnlyAfterTheQuestion)
{
    const RemoveAskCase& c = GetParam();
    facade.getSelectedDive().setValue(1);
    const std::shared_ptr<DivePlan> withLevels = serie.getCurrentPlan();
    withLevels->setSamples({{0, 30.0, nullptr}, {1200, 30.0, nullptr}});
    Halvex::Diving::PopupLog popups;
    popups.answer = c.answer;

    if (c.by == RemoveBy::TAB_CLOSE_BUTTON) {
        QTest::mouseClick(strip.tab(1)->imageButton, Qt::LeftButton);
        EXPECT_TRUE(popups.shown.empty()) << "asked inside the click";
        mainThread.runPending();
    } else {
        page.divePlans->setCurrentCell(1, 0);
        page.Delete1->trigger();
    }

    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown.front().text, "Delete Dive 2 and its plan? This cannot be undone.");
    const bool removed = c.answer == Halvex::Diving::Popup::ANSWER_OK;
    EXPECT_EQ(std::count(serie.getPlans().begin(), serie.getPlans().end(), withLevels), removed ? 0 : 1);
    const std::size_t dives = removed ? 2 : 3;
    EXPECT_EQ(serie.getPlans().size(), dives);
    EXPECT_EQ(page.divePlans->rowCount(), static_cast<int>(dives) + 1);
    ASSERT_NE(strip.tab(static_cast<int>(dives) - 1), nullptr);
    EXPECT_EQ(strip.tab(static_cast<int>(dives)), nullptr);
    EXPECT_TRUE(strip.tab(1)->isActiveLook());
    if (!removed) {
        EXPECT_EQ(serie.getCurrentPlan(), withLevels);
        EXPECT_EQ(withLevels->getSamples().size(), 2u);
        EXPECT_EQ(page.divePlans->currentRow(), 1);
    }
    EXPECT_FALSE(strip.isRemovePending());
}

INSTANTIATE_TEST_SUITE_P(
    DiveSeriesViews, RemoveAskTest,
    ::testing::Values(
        RemoveAskCase{"CloseButtonOk", RemoveBy::TAB_CLOSE_BUTTON, Halvex::Diving::Popup::ANSWER_OK},
        RemoveAskCase{"CloseButtonCancel", RemoveBy::TAB_CLOSE_BUTTON, Halvex::Diving::Popup::ANSWER_CANCEL},
        RemoveAskCase{"PageDeleteOk", RemoveBy::PAGE_DELETE, Halvex::Diving::Popup::ANSWER_OK},
        RemoveAskCase{"PageDeleteCancel", RemoveBy::PAGE_DELETE, Halvex::Diving::Popup::ANSWER_CANCEL}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

class DiveSeriesPageLanguages : public DiveSeriesViewsTest, public ::testing::WithParamInterface<QString>
{
public:
    DiveSeriesPageLanguages() : DiveSeriesViewsTest(10) {}
};

// In every language the page at the navigation column's width shows the names of ten dives, the
// captions and the band over the intervals whole.
TEST_P(DiveSeriesPageLanguages, NamesAndCaptionsAreWholeInTheColumn)
{
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    for (std::size_t i = 0; i < serie.getPlans().size(); ++i) {
        serie.getPlans()[i]->setName(Halvex::SwToolkit::loadString(Halvex::TextId::DIVE) + " " +
                                     std::to_string(i + 1));
    }
    {
        TfraNextDive page(nullptr, &facade);
        page.resize(240, 400);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        for (const std::string& fault : CutTexts::find(page)) {
            ADD_FAILURE() << fault;
        }
        const QString band = page.header->bandText(TfraNextDive::IntervalHours);
        const QRect room = page.header->bandRect(TfraNextDive::IntervalHours).adjusted(3, 1, -3, -1);
        const QRect needed =
            page.header->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, band);
        EXPECT_LE(needed.width(), room.width()) << band.toStdString();
        EXPECT_LE(needed.height(), room.height()) << band.toStdString();
    }
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, DiveSeriesPageLanguages, ::testing::ValuesIn(LanguageModules::codes()),
                         [](const auto& infoP) { return infoP.param.toStdString(); });

} // namespace
