#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationResult.h"
#include "facades/ChartFacade.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/Screenshots.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TSharedVector.h"
#include "ui/LanguageModules.h"
#include "ui/chart/ChartHitTest.h"
#include "ui/chart/ChartLine.h"
#include "ui/chart/TfraChart.h"
#include "ui/chart/tests/ChartTextsFit.h"

#include <QAction>
#include <QActionGroup>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsPathItem>
#include <QLineSeries>
#include <QMenu>
#include <QPainterPath>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using namespace Halvex::Diving;
using Halvex::SwToolkit::makeSharedVector;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;
using Sample = IChartFacade::Sample;

namespace {

struct Gas
{
    int oxygen;
    int helium;
    int type;
};

// The core as the root builds it, the chart facade over it and the chart frame in a window of its own.
// The test runs the posted simulation completions as the main thread would.
class ChartFrameTest : public ::testing::Test
{
protected:
    ~ChartFrameTest() override
    {
        frame.reset();
        facade.reset();
        container.reset();
    }

    void setGases(DivePlan& planP, const std::vector<Gas>& gasesP)
    {
        for (std::size_t i = 0; i < gasesP.size(); ++i) {
            const Gas& gas = gasesP[i];
            planP.setMixture(
                static_cast<std::uint32_t>(i),
                PlannerMixture(PlannerMixture::PRIMARY, gas.oxygen, gas.helium,
                               Cylinder("", gas.type, gas.type == Cylinder::DECO ? 0.011 : 0.024, 232000)));
        }
    }

    void build()
    {
        container = std::make_unique<DepthSampleContainer>(settings, serie);
        facade = std::make_unique<ChartFacade>(*container, serie, units, settings);
        frame = std::make_unique<TfraChart>(nullptr, *facade);
        frame->resize(800, 420);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    const PlannerMixture* gas(std::size_t indexP) const
    {
        return &serie.getCurrentPlan()->getMixtures()[indexP];
    }

    void edit(const std::vector<PlanSample>& samplesP)
    {
        container->getSamples().setValue(makeSharedVector(samplesP));
    }

    // Runs what the workers post, as the main thread would, until every run asked for has completed
    // (the cursor's moves post ascent times too). Not until the result changes: a document switch
    // commits a run that finished meanwhile at once, and its completion then brings nothing new.
    void complete()
    {
        while (container->isSimulating()) {
            ASSERT_TRUE(mainThread.waitForPosted(1));
            mainThread.runPending();
        }
        QCoreApplication::processEvents();
    }

    // 21/35 at the bottom, 50 % for the ascent.
    void setPlanAGases()
    {
        setGases(*serie.getCurrentPlan(), {{21, 35, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}});
    }

    QWidget* viewport() const { return frame->chart->viewport(); }
    QPoint at(double timeP, double chartValueP) const { return frame->toPixel(timeP, chartValueP); }
    std::vector<PlanSample> edited() const { return *container->getSamples().getValue(); }
    std::size_t undoSteps() const { return serie.getCurrentPlan()->getUndoStack().getCount(); }
    std::vector<Sample> points() const { return *facade->getPlanPoints().getValue(); }

    void grab(const char* screenP)
    {
        EXPECT_TRUE(Screenshots::save(*frame, QString::fromLatin1(screenP), QStringLiteral("EN")));
    }

    FakeMainThread mainThread;
    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    std::unique_ptr<DepthSampleContainer> container;
    std::unique_ptr<ChartFacade> facade;
    std::unique_ptr<TfraChart> frame;
};

// Pictures of the chart with many marks, beside the windows of the screenshot set: 100 m for 20 minutes
// on 10/70 with three deco gases, the 50 % lost in the backup plan.
TEST_F(ChartFrameTest, ScreenshotPlanB)
{
    setGases(*serie.getCurrentPlan(), {{10, 70, Cylinder::BOTTOM},
                                       {18, 45, Cylinder::DECO},
                                       {50, 0, Cylinder::DECO},
                                       {100, 0, Cylinder::DECO}});
    serie.getCurrentPlan()->setLostDecoMixtures({2});
    build();
    edit({PlanSample(1200, 100, gas(0))});
    complete();
    grab("chart-plan-B");
    container->getLostDecoShown().setValue(true);
    grab("chart-plan-B-lost-deco");
}

// A fresh chart shows 25 minutes and 20 m; the axes grow with the plan plus 100 (100 s, 1 m) and do
// not shrink by themselves, only when the diver moves a scroll bar.
TEST_F(ChartFrameTest, AxesGrowWithThePlanAndShrinkOnlyByTheScrollBars)
{
    setPlanAGases();
    build();
    EXPECT_EQ(frame->axisBottom->max(), 1500);
    EXPECT_EQ(frame->axisLeft->max(), 2000);
    EXPECT_EQ(frame->axisLabels(true).front(), "0");
    EXPECT_EQ(frame->axisLabels(false).back(), "25");

    edit({PlanSample(600, 45, gas(0)), PlanSample(3000, 45, gas(0))});
    complete();
    const double timeMax = frame->axisBottom->max();
    const double ascentEnd = facade->getAscent().getValue()->back().time;
    EXPECT_EQ(timeMax, ascentEnd + 100);
    EXPECT_EQ(frame->axisLeft->max(), 4600);
    EXPECT_EQ(frame->sbBottom->value(), timeMax);

    edit({PlanSample(600, 20, gas(0))});
    complete();
    EXPECT_EQ(frame->axisBottom->max(), timeMax);
    EXPECT_EQ(frame->axisLeft->max(), 4600);

    frame->sbLeft->setValue(3000);
    EXPECT_EQ(frame->axisLeft->max(), 3000);
    frame->sbBottom->setValue(1200);
    EXPECT_EQ(frame->axisBottom->max(), 1200);
    frame->sbBottom->setValue(100000);
    EXPECT_EQ(frame->axisBottom->max(), 36000);

    // The wheel neither zooms nor pans.
    QWheelEvent wheel(QPointF(at(600, 1000)), QPointF(viewport()->mapToGlobal(at(600, 1000))), QPoint(0, 120),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &wheel);
    EXPECT_EQ(frame->axisBottom->max(), 36000);
    EXPECT_EQ(frame->axisLeft->max(), 3000);
}

// The first picture after a change of the scales, taken as soon as the change is made and before
// anything else happens, is the one the chart keeps: the labels of the new ranges, at their places.
TEST_F(ChartFrameTest, TheFirstPictureAfterAChangeOfTheScalesShowsTheirLabels)
{
    setPlanAGases();
    build();
    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"an edit that grows both ranges",
         [this] {
             edit({PlanSample(600, 45, gas(0)), PlanSample(3000, 45, gas(0))});
             while (container->isSimulating()) {
                 ASSERT_TRUE(mainThread.waitForPosted(1));
                 mainThread.runPending();
             }
         }},
        {"the depth scroll bar", [this] { frame->sbLeft->setValue(9000); }},
        {"the time scroll bar", [this] { frame->sbBottom->setValue(4800); }},
    };
    for (const auto& c : cases) {
        c.make();
        const QImage first = frame->grab().toImage();
        QCoreApplication::processEvents();
        EXPECT_EQ(first, frame->grab().toImage()) << c.change;
    }
}

// A plan the model cannot follow to its end (120 m for 20 minutes on air leaves its range at about
// 16 minutes) has no ascent to reload; the depth axis still grows with the plan, or the whole plot
// would be the profile's fill, cut at 20 m.
TEST_F(ChartFrameTest, AxesGrowWithAPlanTheModelCannotFollow)
{
    setGases(*serie.getCurrentPlan(), {{21, 0, Cylinder::BOTTOM}});
    build();
    edit({PlanSample(1200, 120, gas(0))});
    complete();
    EXPECT_EQ(frame->axisLeft->max(), 12000);
    EXPECT_GE(frame->axisBottom->max(), 1300);
}

// Four minor ticks, 3 px long under the plot, divide each step between two time labels into five, up
// to the end of the axis, whatever step the labels take.
TEST_F(ChartFrameTest, TheTimeAxisHasFourMinorTicksInEachLabelledStep)
{
    setPlanAGases();
    build();
    const auto expectTicks = [this](const char* whenP) {
        const QStringList labels = frame->axisLabels(false);
        ASSERT_GE(labels.size(), 2) << whenP;
        const double step = (labels[1].toDouble() - labels[0].toDouble()) * 60;
        std::vector<double> expected;
        for (double time = step / 5; time < frame->axisBottom->max() + 1; time += step / 5) {
            if (std::fmod(time + 1, step) > 2) {
                expected.push_back(time);
            }
        }
        const QPainterPath ticks = frame->axisBottomMinorTicks->path();
        // Each on a whole pixel.
        const double pixel = frame->axisBottom->max() / frame->chartArea->plotArea().width();
        ASSERT_EQ(static_cast<std::size_t>(ticks.elementCount()), 2 * expected.size()) << whenP;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QPointF from = ticks.elementAt(static_cast<int>(2 * i));
            const QPointF to = ticks.elementAt(static_cast<int>(2 * i + 1));
            EXPECT_NEAR(frame->chartArea->mapToValue(from, frame->serProfilePoints).x(), expected[i], pixel)
                << whenP << " #" << i;
            EXPECT_DOUBLE_EQ(from.y(), frame->chartArea->plotArea().bottom()) << whenP;
            EXPECT_DOUBLE_EQ(to.y() - from.y(), 3) << whenP;
            EXPECT_DOUBLE_EQ(to.x(), from.x()) << whenP;
        }
    };
    expectTicks("fresh");
    EXPECT_EQ(frame->axisBottomMinorTicks->path().elementCount(), 40);

    edit({PlanSample(600, 45, gas(0)), PlanSample(4800, 45, gas(0))});
    complete();
    expectTicks("long dive");
    frame->resize(420, 420);
    QCoreApplication::processEvents();
    expectTicks("narrow");
}

// After Open or New the scales start from the new document's plan as on a fresh chart, not from the
// last document's, which would draw a short plan in a corner.
TEST_F(ChartFrameTest, OpenAndNewStartTheScalesFromTheNewDocument)
{
    setPlanAGases();
    FileSaveManager files(serie, settings);
    build();
    edit({PlanSample(900, 25, gas(0))});
    complete();
    ASSERT_TRUE(files.save(folder.file("short.hfx")));
    const double shortTime = frame->axisBottom->max();
    const double shortDepth = frame->axisLeft->max();
    EXPECT_EQ(shortDepth, 2600);

    edit({PlanSample(600, 70, gas(0)), PlanSample(3600, 70, gas(0))});
    complete();
    ASSERT_GT(frame->axisBottom->max(), shortTime + 3600);
    ASSERT_EQ(frame->axisLeft->max(), 7100);

    ASSERT_TRUE(files.open(folder.file("short.hfx")));
    complete();
    EXPECT_EQ(frame->axisBottom->max(), shortTime);
    EXPECT_EQ(frame->axisLeft->max(), shortDepth);
    EXPECT_EQ(frame->sbBottom->value(), shortTime);
    EXPECT_EQ(frame->sbLeft->value(), shortDepth);

    files.clear();
    complete();
    EXPECT_EQ(frame->axisBottom->max(), 1500);
    EXPECT_EQ(frame->axisLeft->max(), 2000);
}

// Labels in metres or feet; ticks at least 1 m or 5 ft apart.
TEST_F(ChartFrameTest, DepthLabelsInTheLengthUnit)
{
    build();
    EXPECT_EQ(frame->axisLeft->titleText(), "Depth (m)");
    QStringList metres = frame->axisLabels(true);
    ASSERT_GE(metres.size(), 3);
    EXPECT_EQ(metres.back(), "20");

    settings.getUnit().setValue(1);
    EXPECT_EQ(frame->axisLeft->titleText(), "Depth (ft)");
    const QStringList feet = frame->axisLabels(true);
    ASSERT_GE(feet.size(), 3);
    EXPECT_EQ(feet[0], "0");
    EXPECT_EQ(feet[1].toInt() % 5, 0);
    EXPECT_GE(feet[1].toInt(), 5);
    EXPECT_EQ(feet.back(), "65"); // 20 m in steps of 5 ft
}

// Drag and release: the point takes its place by time with its gas, the plan changes once (one undo
// step, one simulation); while dragging only the point moves, and the stale ascent and marks go.
TEST_F(ChartFrameTest, DraggingAPointMovesItOnceOnRelease)
{
    setPlanAGases();
    build();
    edit({PlanSample(600, 30, gas(1)), PlanSample(1500, 40, gas(0))});
    complete();
    ASSERT_FALSE(facade->getAscent().getValue()->empty());
    const std::size_t steps = undoSteps();

    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(600, 3000));
    QTest::mouseMove(viewport(), at(1000, 2600));
    QTest::mouseMove(viewport(), at(1800, 2500));
    EXPECT_TRUE(facade->getAscent().getValue()->empty());
    EXPECT_TRUE(facade->getMarks().getValue()->empty());
    EXPECT_EQ(frame->serAscent->upperSeries()->count(), 0);
    EXPECT_EQ(undoSteps(), steps);
    // No simulation while dragging; the ascent-time worker may still answer the cursor.
    EXPECT_FALSE(container->isSimulating());
    const QPointF dragged = frame->serProfilePoints->at(0);
    EXPECT_NEAR(dragged.x(), 1800, 10);
    EXPECT_NEAR(dragged.y(), 2500, 20);

    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(1800, 2500));
    ASSERT_EQ(edited().size(), 2u);
    EXPECT_EQ(edited()[0], PlanSample(1500, 40, gas(0)));
    EXPECT_NEAR(edited()[1].time, 1800, 10);
    EXPECT_NEAR(edited()[1].depth, 25, 0.2);
    EXPECT_EQ(edited()[1].mixture, gas(1));
    EXPECT_EQ(undoSteps(), steps + 1);
    complete();
    EXPECT_EQ(serie.getCurrentPlan()->getSamples(), edited());
    EXPECT_FALSE(facade->getAscent().getValue()->empty());
    EXPECT_EQ(frame->serProfilePoints->count(), 2);
    EXPECT_EQ(frame->serProfilePoints->at(0), QPointF(1500, 4000));
}

TEST_F(ChartFrameTest, ALeftClickOnAnEmptySpotAddsAPoint)
{
    setPlanAGases();
    build();
    edit({PlanSample(300, 20, gas(0)), PlanSample(1500, 20, gas(1))});
    complete();

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(720, 1000));
    ASSERT_EQ(edited().size(), 3u);
    EXPECT_NEAR(edited()[1].time, 720, 5);
    EXPECT_NEAR(edited()[1].depth, 10, 0.1);
    // The gas breathed at the point before it.
    EXPECT_EQ(edited()[1].mixture, gas(0));
    EXPECT_TRUE(facade->getMarks().getValue()->empty());
    complete();
    EXPECT_EQ(points().size(), 3u);

    // A click on a point, or beyond the axes, adds nothing.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(300, 2000));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(frame->axisBottom->max() + 30, 1000));
    EXPECT_EQ(edited().size(), 3u);
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

// The point menu lists the primary gases, checks the point's own, and sets it or deletes the point.
TEST_F(ChartFrameTest, ThePointMenuSetsTheGasOrDeletesThePoint)
{
    setPlanAGases();
    serie.getCurrentPlan()->setMixture(
        3, PlannerMixture(PlannerMixture::PRIMARY, 100, 0, Cylinder("", Cylinder::DECO, 0.011, 232000)));
    build();
    edit({PlanSample(300, 20, gas(0)), PlanSample(1500, 20, gas(0)), PlanSample(1700, 6, gas(3))});
    complete();
    const QList<QAction*> entries = frame->pmEditPoint->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), "Mix 1 - 21%/35%");
    EXPECT_EQ(entries[1]->text(), "Mix 2 - 50%");
    EXPECT_EQ(entries[2]->text(), "Mix 4 - 100%");
    EXPECT_EQ(entries[3], frame->Delete2);
    EXPECT_EQ(entries[3]->text(), "Delete");

    QTest::mouseClick(viewport(), Qt::RightButton, {}, at(1700, 600));
    EXPECT_TRUE(frame->pmEditPoint->isVisible());
    EXPECT_TRUE(entries[2]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());
    frame->pmEditPoint->hide();

    QTest::mouseClick(viewport(), Qt::RightButton, {}, at(1500, 2000));
    EXPECT_TRUE(entries[0]->isChecked());
    EXPECT_FALSE(entries[2]->isChecked());
    entries[1]->trigger();
    frame->pmEditPoint->hide();
    ASSERT_EQ(edited().size(), 3u);
    EXPECT_EQ(edited()[1], PlanSample(1500, 20, gas(1)));
    complete();
    EXPECT_EQ(points()[1].mixture, 1);

    QTest::mouseClick(viewport(), Qt::RightButton, {}, at(300, 2000));
    frame->Delete2->trigger();
    frame->pmEditPoint->hide();
    EXPECT_EQ(edited(), (std::vector<PlanSample>{{1500, 20, gas(1)}, {1700, 6, gas(3)}}));
    complete();
    EXPECT_EQ(frame->serProfilePoints->count(), 2);
}

// The cursor follows the mouse and the arrow keys; it writes the second the other views show, and
// follows a second chosen elsewhere.
TEST_F(ChartFrameTest, TheCursorSelectsTheSecond)
{
    setPlanAGases();
    build();
    edit({PlanSample(1500, 40, gas(0))});
    complete();

    QTest::mouseMove(viewport(), at(600, 1000));
    EXPECT_NEAR(facade->getSelectedSecond().getValue(), 600, 10);
    frame->chart->setFocus();
    QTest::mouseMove(viewport(), at(1200, 1000));
    const double cursor = frame->cursorTime();
    const unsigned int second = facade->getSelectedSecond().getValue();
    EXPECT_EQ(second, static_cast<unsigned int>(cursor));

    QTest::keyClick(frame->chart, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(frame->cursorTime(), cursor + 60);
    EXPECT_EQ(facade->getSelectedSecond().getValue(), second + 60);
    QTest::keyClick(frame->chart, Qt::Key_Left);
    QTest::keyClick(frame->chart, Qt::Key_Left);
    EXPECT_EQ(facade->getSelectedSecond().getValue(), second - 60);

    const double end = frame->axisBottom->max();
    facade->getSelectedSecond().setValue(static_cast<unsigned int>(end) - 30);
    EXPECT_DOUBLE_EQ(frame->cursorTime(), end - 30);
    QTest::keyClick(frame->chart, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(frame->cursorTime(), end);
    QTest::keyClick(frame->chart, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(frame->cursorTime(), end);
    EXPECT_EQ(facade->getSelectedSecond().getValue(), static_cast<unsigned int>(end));
}

TEST_F(ChartFrameTest, MarksShowTheirPicturesLabelsAndTips)
{
    setPlanAGases();
    build();
    edit({PlanSample(1500, 40, gas(0))});
    complete();
    EXPECT_EQ(frame->gasChangeLabels(), (std::vector<QString>{"Mix 2 - 50%"}));
    EXPECT_EQ(frame->serMarks[0]->count(), 1);

    const IChartFacade::Marks marks = facade->getMarks().getValue();
    const auto change = std::find_if(marks->begin(), marks->end(),
                                     [](const IChartFacade::Mark& markP) { return markP.kind == 1; });
    ASSERT_NE(change, marks->end());
    const int index = static_cast<int>(change - marks->begin());
    EXPECT_TRUE(frame->markTipText(index).startsWith("Mix 2 - 50%"));

    QTest::mouseMove(viewport(), at(change->time, change->depth));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
    EXPECT_TRUE(QToolTip::text().startsWith("Mix 2 - 50%"));
    QToolTip::hideText();

    // The ascent line follows the shown variant.
    EXPECT_FALSE(frame->serBackupLine->isVisible());
    container->getLostDecoShown().setValue(true);
    EXPECT_TRUE(frame->serBackupLine->isVisible());
    EXPECT_FALSE(frame->serAscentLine->isVisible());
}

TEST_F(ChartFrameTest, RepetitiveDiveWithALoggedProfile)
{
    setGases(*serie.getCurrentPlan(), {{32, 0, Cylinder::BOTTOM}});
    serie.getCurrentPlan()->setSamples({PlanSample(1500, 28, gas(0))});
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    std::vector<ProfileSample> logged;
    for (std::uint32_t t = 0; t <= 2700; t += 2) {
        double depth = 0.0;
        if (t < 150) {
            depth = 27.5 * t / 150.0;
        } else if (t < 1000) {
            depth = 27.5 - 1.5 * std::sin(t / 90.0) + 0.3 * std::sin(t * 1.7);
        } else if (t < 1100) {
            depth = 27.5 - 12.5 * (t - 1000) / 100.0;
        } else if (t < 2100) {
            depth = 15.0 + 0.8 * std::sin(t / 60.0) + 0.3 * std::sin(t * 2.3);
        } else if (t < 2250) {
            depth = 15.0 - 10.0 * (t - 2100) / 150.0;
        } else if (t < 2580) {
            depth = 5.0 + 0.2 * std::sin(t * 1.3);
        } else {
            depth = 5.0 * (2700 - t) / 120.0;
        }
        logged.emplace_back(t, std::max(depth, 0.0));
    }
    second->setProfileSamples(logged);
    second->setSamples(
        {PlanSample(150, 27.5, &second->getMixtures()[0]), PlanSample(1000, 27.5, &second->getMixtures()[0]),
         PlanSample(1100, 15, &second->getMixtures()[0]), PlanSample(2100, 15, &second->getMixtures()[0]),
         PlanSample(2250, 5, &second->getMixtures()[0])});
    build();
    container->simulate(true);
    complete();
    grab("chart-repetitive-logged.png");

    // The logged profile is drawn averaged: about one point per four pixels of its width.
    const double width = frame->toPixel(2700, 0).x() - frame->toPixel(0, 0).x();
    EXPECT_GT(frame->averagePeriod(), 1);
    EXPECT_NEAR(static_cast<double>(frame->averagedProfile().size()), width / 4, width / 16);
    EXPECT_EQ(frame->averagedProfile().front(), (ChartPoint{0, 0}));
    EXPECT_EQ(frame->averagedProfile().back(), (ChartPoint{2700, 0}));
}

// 70 m for 25 minutes on 18/45: the deco starts a few seconds after the END limit is passed on the way
// down, and their pictures would lie over each other. One stands off its event, clear of the other, is
// hovered where it stands, and shows the texts of both.
TEST_F(ChartFrameTest, MarksCloseTogetherStandClearAndAreHoveredWhereTheyStand)
{
    setGases(*serie.getCurrentPlan(),
             {{18, 45, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}, {99, 0, Cylinder::DECO}});
    build();
    edit({PlanSample(1500, 70, gas(0))});
    complete();
    grab("chart-marks-close-together");
    expectPicturesClear(*frame, "70 m");

    // Where a mark's picture is drawn: the point of its picture's series at its second.
    const auto drawn = [this](const IChartFacade::Mark& markP) {
        const auto series = static_cast<std::size_t>(markImage(markP.kind)) - 1;
        for (const QPointF& point : frame->serMarks.at(series)->points()) {
            if (point.x() == markP.time) {
                return point;
            }
        }
        return QPointF(-1, -1);
    };
    const IChartFacade::Marks marks = facade->getMarks().getValue();
    const auto deco = std::find_if(marks->begin(), marks->end(),
                                   [](const IChartFacade::Mark& markP) { return markP.kind == 3; });
    ASSERT_NE(deco, marks->end());
    const QPoint decoEvent = at(deco->time, deco->depth);
    const auto other = std::find_if(marks->begin(), marks->end(), [&](const IChartFacade::Mark& markP) {
        const QPoint event = at(markP.time, markP.depth);
        return &markP != &*deco && markImage(markP.kind) != MarkImage::NONE &&
               std::abs(event.x() - decoEvent.x()) < 16 && std::abs(event.y() - decoEvent.y()) < 16;
    });
    ASSERT_NE(other, marks->end()) << "no mark near the deco's at " << deco->time << " s";

    const IChartFacade::Mark& moved = drawn(*deco) != QPointF(deco->time, deco->depth) ? *deco : *other;
    const IChartFacade::Mark& kept = &moved == &*deco ? *other : *deco;
    EXPECT_EQ(drawn(kept), QPointF(kept.time, kept.depth));
    ASSERT_NE(drawn(moved), QPointF(moved.time, moved.depth));
    EXPECT_EQ(drawn(moved).x(), moved.time);

    QTest::mouseMove(viewport(), at(drawn(moved).x(), drawn(moved).y()));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0).toStdString(), moved.text);
    EXPECT_TRUE(lines.contains(QString::fromStdString(kept.text))) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

struct Level
{
    std::uint32_t time;
    double depth;
    std::size_t gas;
};

// Plans whose depth ranges and ascents give the axes many labels, in either unit system, and whose gas
// switches crowd their labels.
const struct ChartPlan
{
    const char* name;
    std::vector<Gas> gases;
    std::vector<Level> levels;
    int unitSystem;
    // Too many switches for the smallest chart to keep every label off the pictures.
    bool crowded = false;
} CHART_PLANS[] = {
    {"air60m", {{21, 35, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}}, {{1200, 60, 0}}, 0},
    {"air60mFeet", {{21, 35, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}}, {{1200, 60, 0}}, 1},
    {"trimix100m",
     {{10, 70, Cylinder::BOTTOM},
      {18, 45, Cylinder::DECO},
      {50, 0, Cylinder::DECO},
      {100, 0, Cylinder::DECO}},
     {{1200, 100, 0}},
     0},
    {"trimix110m",
     {{10, 70, Cylinder::BOTTOM},
      {18, 45, Cylinder::DECO},
      {35, 25, Cylinder::DECO},
      {50, 0, Cylinder::DECO},
      {80, 0, Cylinder::DECO},
      {99, 0, Cylinder::DECO}},
     {{1500, 110, 0}},
     0,
     true},
    {"levels33m", {{32, 0, Cylinder::BOTTOM}}, {{600, 33, 0}, {1500, 21, 0}, {2400, 12, 0}}, 0},
    // A warning at the very second the deco starts.
    {"trimix70m",
     {{18, 45, Cylinder::BOTTOM}, {50, 0, Cylinder::DECO}, {99, 0, Cylinder::DECO}},
     {{1500, 70, 0}},
     0},
};

// The chart's sizes in the window of a first start and in a large one.
const QSize CHART_SIZES[] = {{366, 342}, {800, 420}, {520, 600}};

// The axes of the chart show whole labels, no picture of a mark or point covers another, and the gas
// switches' labels stand clear of each other and of the pictures, for deep and shallow plans, in metres
// and feet, in every window size, whatever the language's texts.
class ChartLabelsTest : public ChartFrameTest,
                        public ::testing::WithParamInterface<std::tuple<std::size_t, const char*>>
{
protected:
    ChartLabelsTest() { EXPECT_TRUE(LanguageModules::load(QString(), QString(), language())); }
    ~ChartLabelsTest() override { Halvex::SwToolkit::setLanguageStrings({}); }

    const ChartPlan& plan() const { return CHART_PLANS[std::get<0>(GetParam())]; }
    QString language() const { return QString::fromLatin1(std::get<1>(GetParam())); }
};

TEST_P(ChartLabelsTest, LabelsShowWholeAndClear)
{
    setGases(*serie.getCurrentPlan(), plan().gases);
    settings.getUnit().setValue(plan().unitSystem);
    build();
    std::vector<PlanSample> samples;
    for (const Level& level : plan().levels) {
        samples.emplace_back(level.time, level.depth, gas(level.gas));
    }
    edit(samples);
    complete();
    for (const QSize& size : CHART_SIZES) {
        frame->resize(size);
        const QString screen = QStringLiteral("chart-labels-%1-%2x%3")
                                   .arg(QString::fromLatin1(plan().name))
                                   .arg(size.width())
                                   .arg(size.height());
        EXPECT_TRUE(Screenshots::save(*frame, screen, language()));
        const std::string where = (screen + QLatin1Char('-') + language()).toStdString();
        expectAxisLabelsWhole(*frame, where);
        expectPicturesClear(*frame, where);
        // A label with no place clear of the pictures covers one, never another label.
        expectGasLabelsClear(*frame, where, !(plan().crowded && size == CHART_SIZES[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(PlansAndLanguages, ChartLabelsTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(CHART_PLANS)),
                                            ::testing::Values("EN", "DE", "FR", "JP")),
                         [](const auto& infoP) {
                             return std::string(CHART_PLANS[std::get<0>(infoP.param)].name) + "_" +
                                    std::get<1>(infoP.param);
                         });

} // namespace
