/*
 * Drives the numeric editors of the program's pages with simulated key strokes and checks what
 * value ends up in the facade behind each page. Two parameterized suites share one fixture base,
 * which holds the application root over a temporary folder and the page a case opens. Tables
 * describe each editor or grid as a set of functions (open it, read the committed value, and for
 * grids first put a value in the cell), and the suites cross those tables with keys or user
 * actions. The first suite types texts and expects them held to the editor's range. The second
 * starts from a cell whose value lies beyond that range and checks that only a deliberate entry
 * replaces it. A case opens its page first, then types, then reads from the model and not from the
 * widget.
 */
#include "core/plan/Cylinder.h"
#include "core/settings/IFathomixSettings.h"
#include "facades/IAdjusterFacade.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/QStringPrinter.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/depthplan/TfraDepthPlan.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/gases/TfraMix.h"
#include "ui/report/TdmPrint.h"
#include "ui/series/TfraNextDive.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/TSpinEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace Halvex::Diving;

namespace {

// These values are written to the unit setting as they stand, and Held::unitSystem carries them
// too.
const int METRIC = 0;
const int IMPERIAL = 1;

// Reads a selection model through the text of its selected entry. std::stod takes the leading
// number, so a unit after it does no harm, but it throws when the text does not begin with a
// number.
double selected(const Halvex::ModelToolkit::ISelectionModel& modelP)
{
    return std::stod(Halvex::ModelToolkit::getString(modelP, modelP.getSelection()));
}

// The program's root over a folder of its own, the test standing in for the main window's queue, and
// whichever page a case opens, alone in a shown and active window.
class Program
{
public:
    AppManager& root() { return appManager.getAppManager(); }

    // Shows the page and hands back the editor of that cell, open and focused.
    QWidget* show(QWidget& pageP)
    {
        pageP.show();
        pageP.activateWindow();
        // Keyboard focus needs an active window: without it QApplication::focusWidget(), by which
        // the depth plan cases find their editor, could be null. What comes back is the page
        // itself, so the openers pick their editor afterwards.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pageP));
        return &pageP;
    }
    static QWidget* editCell(CellGrid& gridP, int rowP, int columnP)
    {
        // The cell is made current first and then put into edit mode, since these grids are asked
        // for their editor explicitly. The tests check the returned pointer against null before
        // typing.
        gridP.setCurrentCell(rowP, columnP);
        gridP.editItem(gridP.item(rowP, columnP));
        return gridP.cellEditor();
    }

    // Typed over what the editor shows, as the user does, and committed with that key.
    static void type(QWidget* editorP, const QString& textP, Qt::Key keyP)
    {
        editorP->setFocus();
        // Ctrl+A selects the old text so that the first key replaces it. Without it the keys could
        // land beside the old digits, and "32" would become part of a longer number.
        QTest::keyClick(editorP, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editorP, textP);
        QTest::keyClick(editorP, keyP);
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    Halvex::TestSupport::FakeMainThread mainThread;
    // Stands before appManager, whose initializer takes the path, and is therefore also destroyed
    // after it.
    const Halvex::TestSupport::TempDir folder;
    TdmAppManager appManager{folder.path()};
    TdmResources resources;
    TdmPrint print;
    ConfigurationDialogCloser::Keep keep;
    // The pages are null until a case opens one. They come after the application root, so they are
    // destroyed before it and never outlive the facades they work on.
    std::unique_ptr<TfraGasPlan> gasPlan;
    std::unique_ptr<TfraDepthPlan> depthPlan;
    std::unique_ptr<TfraNextDive> diveSeries;
    std::unique_ptr<TfrmConfiguration> configuration;
    std::unique_ptr<TfraGasMix> gasMixing;
};

// One numeric editor of the program: how a case opens it, and where its committed value is read.
struct Editor
{
    const char* name;
    // Builds and shows the page, then returns the widget to type into. It must run before
    // committed, and it is given a fresh Program for each case.
    std::function<QWidget*(Program&)> open;
    std::function<double(Program&)> committed;
};

// Index 0 is the mix named Mix 1. The result is read from the adjuster facade, so an editor that
// only displayed 99 after "100" without committing it would fail the case.
const Editor GAS_PLAN_OXYGEN{"gas plan, O2 of Mix 1",
                             [](Program& p) {
                                 p.gasPlan = std::make_unique<TfraGasPlan>();
                                 p.show(*p.gasPlan);
                                 return static_cast<QWidget*>(p.gasPlan->mix(0)->spinO2);
                             },
                             [](Program& p) { return selected(p.root().getAdjusterFacade().getOxygen(0)); }};

const Editor GAS_PLAN_PRESSURE{
    "gas plan, pressure of Mix 1",
    [](Program& p) {
        p.gasPlan = std::make_unique<TfraGasPlan>();
        p.show(*p.gasPlan);
        return static_cast<QWidget*>(p.gasPlan->mix(0)->spinPressure);
    },
    [](Program& p) { return selected(p.root().getAdjusterFacade().getCylinderPressure(0)); }};

double firstLevelDepth(Program& p)
{
    const IDepthPlanFacade::Rows rows = p.root().getDepthPlanFacade().getRows().getValue();
    // An empty plan gives -1, which no table row expects, so a depth that was never committed
    // shows up as a plain mismatch and not as access to a missing row.
    return rows->empty() ? -1.0 : static_cast<double>(rows->front().depth);
}

// The first level's depth, its bottom time already there; typed in the unit system given.
Editor depthOfTheFirstLevel(const char* nameP, int unitSystemP)
{
    return {nameP,
            [unitSystemP](Program& p) {
                // The unit system is set before the page is built, so the page starts out in the
                // unit in which the depth will be typed.
                p.root().getSettings().getUnit().setValue(unitSystemP);
                p.depthPlan = std::make_unique<TfraDepthPlan>();
                p.show(*p.depthPlan);
                // No call to editCell here: making the cell current is expected to put the focus
                // into its editor, which is then fetched as the focus widget. The time of 20 is
                // committed with Tab before the depth cell is opened.
                p.depthPlan->dxPlan->setCurrentCell(0, TfraDepthPlan::columnBottomTime);
                Program::type(QApplication::focusWidget(), QStringLiteral("20"), Qt::Key_Tab);
                p.depthPlan->dxPlan->setCurrentCell(0, TfraDepthPlan::columnMaxDepth);
                return QApplication::focusWidget();
            },
            firstLevelDepth};
}
const Editor DEPTH_PLAN_METRES = depthOfTheFirstLevel("depth plan, depth in metres", METRIC);
const Editor DEPTH_PLAN_FEET = depthOfTheFirstLevel("depth plan, depth in feet", IMPERIAL);

const Editor DEPTH_PLAN_TIME{
    "depth plan, bottom time",
    [](Program& p) {
        p.depthPlan = std::make_unique<TfraDepthPlan>();
        p.show(*p.depthPlan);
        // The mirror image of the depth cases: a depth of 30 is committed first, and then the
        // focus widget is taken as the editor of the time.
        p.depthPlan->dxPlan->setCurrentCell(0, TfraDepthPlan::columnMaxDepth);
        Program::type(QApplication::focusWidget(), QStringLiteral("30"), Qt::Key_Tab);
        return QApplication::focusWidget();
    },
    [](Program& p) {
        const IDepthPlanFacade::Rows rows = p.root().getDepthPlanFacade().getRows().getValue();
        return rows->empty() ? -1.0 : static_cast<double>(rows->front().time);
    }};

double secondDiveInterval(Program& p, int columnP)
{
    const INextDiveFacade::DiveSeriesData& dive =
        p.root().getNextDiveFacade().getDiveSeries().getValue()->at(1);
    // Index 1 is the second dive, and at() throws if the series has only one. Any column other
    // than IntervalHours is read as minutes.
    return static_cast<double>(columnP == TfraNextDive::IntervalHours ? dive.hours : dive.minutes);
}

// The second dive's surface interval.
Editor intervalOfTheSecondDive(const char* nameP, int columnP)
{
    return {nameP,
            [columnP](Program& p) {
                INextDiveFacade& series = p.root().getNextDiveFacade();
                // Row 1 has to exist before its cell can be edited, so the dive is appended before
                // the page is built over the series.
                series.getAppendCommand()();
                p.diveSeries = std::make_unique<TfraNextDive>(nullptr, &series);
                p.show(*p.diveSeries);
                return Program::editCell(*p.diveSeries->divePlans, 1, columnP);
            },
            [columnP](Program& p) { return secondDiveInterval(p, columnP); }};
}
const Editor SERIES_HOURS = intervalOfTheSecondDive("dive series, hours", TfraNextDive::IntervalHours);
const Editor SERIES_MINUTES = intervalOfTheSecondDive("dive series, minutes", TfraNextDive::IntervalMinutes);

// Shows the dialog over whatever cylinders the facade holds. The CYLINDERS grid uses this one
// directly, because openConfiguration would overwrite the oversized cylinder it has just put
// there.
QWidget* showConfiguration(Program& p)
{
    p.configuration = std::make_unique<TfrmConfiguration>(nullptr, &p.root().getConfigurationFacade());
    return p.show(*p.configuration);
}

QWidget* openConfiguration(Program& p)
{
    // One known cylinder gives row 0 for the pressure case. The facade takes the figures as
    // displayed, 12 and 232, unlike the settings, where CYLINDERS writes 0.060 and 300000.
    p.root().getConfigurationFacade().getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 12, 232}}));
    return showConfiguration(p);
}

const Editor CONFIGURATION_SAC{
    "configuration, bottom SAC",
    [](Program& p) {
        openConfiguration(p);
        return static_cast<QWidget*>(p.configuration->spinBottomSAC);
    },
    [](Program& p) { return selected(p.root().getConfigurationFacade().getBottomSac()); }};

const Editor CONFIGURATION_MAX_END{
    "configuration, max END",
    [](Program& p) {
        openConfiguration(p);
        return static_cast<QWidget*>(p.configuration->spinMaxEnd);
    },
    [](Program& p) { return selected(p.root().getConfigurationFacade().getMaxEnd()); }};

const Editor CONFIGURATION_PPO2{
    "configuration, max pO2 at the bottom",
    [](Program& p) {
        openConfiguration(p);
        return static_cast<QWidget*>(p.configuration->spinPPO2Bottom);
    },
    [](Program& p) { return selected(p.root().getConfigurationFacade().getMaxPpo2Bottom()); }};

const Editor CYLINDER_PRESSURE{
    "configuration, pressure of a cylinder",
    [](Program& p) {
        openConfiguration(p);
        return Program::editCell(*p.configuration->dxCylinders, 0, TfrmConfiguration::columnPressure);
    },
    [](Program& p) {
        return static_cast<double>(
            p.root().getConfigurationFacade().getCylinders().getValue()->at(0).pressure);
    }};

const Editor LEFTOVER_PRESSURE{
    "gas mixing, leftover pressure",
    [](Program& p) {
        p.gasMixing = std::make_unique<TfraGasMix>();
        p.gasMixing->resize(460, 560);
        p.show(*p.gasMixing);
        return static_cast<QWidget*>(p.gasMixing->fraGasMixPartial->spinLeftoverPressure);
    },
    [](Program& p) { return selected(p.root().getGasMixFacade().getLeftoverPressure()); }};

const Editor LEFTOVER_OXYGEN{"gas mixing, leftover O2",
                             [](Program& p) {
                                 p.gasMixing = std::make_unique<TfraGasMix>();
                                 p.gasMixing->resize(460, 560);
                                 p.show(*p.gasMixing);
                                 return static_cast<QWidget*>(p.gasMixing->fraGasMixPartial->spinLeftoverO2);
                             },
                             [](Program& p) { return selected(p.root().getGasMixFacade().getLeftoverO2()); }};

struct Case
{
    // Points into the constants above, which live as long as the program, so cases can be copied
    // freely.
    const Editor* editor;
    const char* typed;
    double committed;
    Qt::Key key;
};

// googletest finds this operator and uses it to print the parameter, so a failing case names its
// editor, text and key.
std::ostream& operator<<(std::ostream& streamP, const Case& caseP)
{
    return streamP << caseP.editor->name << ": \"" << caseP.typed << "\" and "
                   << (caseP.key == Qt::Key_Tab ? "Tab" : "Enter");
}

// What each editor commits of a typed text: a number beyond the range is held to the nearest limit
// (never cut to its first digits), a number in range is taken, a letter is refused as it is typed.
const struct
{
    // Limits are in the unit shown: 999 typed in feet gives 394, which is the 120 m limit times
    // 3.28, or 393.7, rounded. Of "4x5" only the x is refused, so 45 is committed.
    const Editor* editor;
    const char* typed;
    double committed;
} TYPED[] = {
    {&GAS_PLAN_OXYGEN, "100", 99},      {&GAS_PLAN_OXYGEN, "5", 8},         {&GAS_PLAN_OXYGEN, "32", 32},
    {&GAS_PLAN_PRESSURE, "9999", 360},  {&DEPTH_PLAN_METRES, "999", 120},   {&DEPTH_PLAN_METRES, "0", 1},
    {&DEPTH_PLAN_METRES, "4x5", 45},    {&DEPTH_PLAN_FEET, "999", 394},     {&DEPTH_PLAN_TIME, "999", 500},
    {&SERIES_HOURS, "150", 99},         {&SERIES_MINUTES, "75", 59},        {&CONFIGURATION_SAC, "150", 100},
    {&CONFIGURATION_MAX_END, "99", 50}, {&CONFIGURATION_MAX_END, "5", 15},  {&CONFIGURATION_PPO2, "2.5", 1.6},
    {&CYLINDER_PRESSURE, "999", 360},   {&LEFTOVER_PRESSURE, "99999", 360}, {&LEFTOVER_OXYGEN, "100", 100},
    {&LEFTOVER_OXYGEN, "1a8", 18},
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& typed : TYPED) {
        // Each row runs once with Return and once with Tab, because an editor may be committed by
        // either; the 19 rows make 38 cases.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            all.push_back({typed.editor, typed.typed, typed.committed, key});
        }
    }
    return all;
}

// Program is a base of the fixture, and googletest makes a new fixture for each case, so no
// settings, pages or plans carry over from one case to the next.
class TypedValues : public ::testing::TestWithParam<Case>, protected Program
{};

TEST_P(TypedValues, CommitWithinTheEditorsRange)
{
    const Case& c = GetParam();
    QWidget* editor = c.editor->open(*this);
    ASSERT_NE(editor, nullptr);
    type(editor, QString::fromLatin1(c.typed), c.key);
    // Exact comparison works for a fraction too: the model's text "1.6" is parsed to the same
    // double as the literal 1.6 in the table.
    EXPECT_EQ(c.editor->committed(*this), c.committed);
}

INSTANTIATE_TEST_SUITE_P(Editors, TypedValues, ::testing::ValuesIn(cases()));

// A grid whose cell can hold a value beyond what its editor takes: how a case puts such a value there,
// opens the cell's editor (on the nearest limit) and reads the value committed.
struct Grid
{
    const char* name;
    // Runs before open and puts the value into the model without passing through the editor, whose
    // range would not let it in.
    std::function<void(Program&)> hold;
    std::function<QWidget*(Program&)> open;
    std::function<double(Program&)> committed;
};

// The second dive of a plan file: one level at 130 m, deeper than the table takes. The page is built
// first, as the window builds it at its start.
const Grid DEPTH_PLAN{"depth plan, depth",
                      [](Program& p) {
                          p.depthPlan = std::make_unique<TfraDepthPlan>();
                          p.root().getFileSaveFacade().open(FATHOMIX_TEST_DATA "/odd-values.hfx");
                          // The selection counts from 0, so 1 is the second dive. It is chosen
                          // after the file is opened, since the dive comes from that file.
                          p.root().getNextDiveFacade().getSelectedDive().setValue(1);
                      },
                      [](Program& p) {
                          p.show(*p.depthPlan);
                          p.depthPlan->dxPlan->setCurrentCell(0, TfraDepthPlan::columnMaxDepth);
                          return QApplication::focusWidget();
                      },
                      firstLevelDepth};

// A second dive after 130 hours.
const Grid DIVE_SERIES{
    "dive series, hours",
    [](Program& p) {
        INextDiveFacade& series = p.root().getNextDiveFacade();
        series.getAppendCommand()();
        // The series is copied, changed and set as a new vector, so the change goes through the
        // property's setValue and the shared vector is not altered in place.
        std::vector<INextDiveFacade::DiveSeriesData> dives = *series.getDiveSeries().getValue();
        dives.at(1).hours = 130;
        series.getDiveSeries().setValue(Halvex::SwToolkit::makeSharedVector(std::move(dives)));
    },
    [](Program& p) {
        p.diveSeries = std::make_unique<TfraNextDive>(nullptr, &p.root().getNextDiveFacade());
        p.show(*p.diveSeries);
        return Program::editCell(*p.diveSeries->divePlans, 1, TfraNextDive::IntervalHours);
    },
    [](Program& p) { return secondDiveInterval(p, TfraNextDive::IntervalHours); }};

// A cylinder of 60 l at 300 bar, larger than the table takes in either unit system.
const Grid CYLINDERS{
    "configuration, size of a cylinder",
    [](Program& p) {
        p.root().getSettings().getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(
            std::vector<Cylinder>{{"Big 60", Cylinder::BOTTOM, 0.060, 300000}}));
        // Comes after the settings are changed: the case needs the facade to hold the new
        // cylinder, since both the dialog and committed read it there.
        p.root().getConfigurationFacade().getCancelCommand()();
    },
    [](Program& p) {
        showConfiguration(p);
        return Program::editCell(*p.configuration->dxCylinders, 0, TfrmConfiguration::columnSize);
    },
    [](Program& p) { return p.root().getConfigurationFacade().getCylinders().getValue()->at(0).size; }};

// What the user does in the editor before Enter.
enum class Given
{
    // The text is the same before and after typing, so comparing texts cannot tell this case from
    // an untouched editor.
    TYPED_LIMIT,
    // The value leaves the limit and returns to it, which still counts as an entry by the user.
    STEPPED_AWAY_AND_BACK,
    TYPED_THEN_UNDONE,
    NOTHING
};

// What a grid's cell holds in a unit system, and its editor's limit.
struct Held
{
    const Grid* grid;
    int unitSystem;
    // What committed must return before the user acts, in the given unit system; it lies above
    // limit in every row.
    double value;
    double limit;
};

// The imperial figures are conversions: 130 m is 426.5 ft, held as 427, and 60 l at 300 bar is
// 18000 l of gas, about 636 cubic feet. Hours are the same in both systems.
const Held HELD_BEYOND[] = {
    {&DEPTH_PLAN, METRIC, 130, 120},   {&DEPTH_PLAN, IMPERIAL, 427, 394}, {&DIVE_SERIES, METRIC, 130, 99},
    {&DIVE_SERIES, IMPERIAL, 130, 99}, {&CYLINDERS, METRIC, 60, 50},      {&CYLINDERS, IMPERIAL, 636, 400},
};

struct Beyond
{
    const Held* held;
    Given given;
};

std::ostream& operator<<(std::ostream& streamP, const Beyond& caseP)
{
    // Indexed by the value of Given, so the order here must follow the order of the enumerators.
    const char* const givens[] = {"the limit typed", "stepped down and up", "typed, then undone", "nothing"};
    return streamP << caseP.held->grid->name
                   << (caseP.held->unitSystem == METRIC ? " in metric" : " in imperial") << ", "
                   << givens[static_cast<int>(caseP.given)];
}

std::vector<Beyond> beyondCases()
{
    std::vector<Beyond> all;
    // Taken by reference on purpose: the case stores the address, which must be that of the table
    // entry and not of a loop copy. Six entries with four actions each make 24 cases.
    for (const Held& held : HELD_BEYOND) {
        for (const Given given :
             {Given::TYPED_LIMIT, Given::STEPPED_AWAY_AND_BACK, Given::TYPED_THEN_UNDONE, Given::NOTHING}) {
            all.push_back({&held, given});
        }
    }
    return all;
}

class CellBeyondTheRange : public ::testing::TestWithParam<Beyond>, protected Program
{};

// The editor opens on its limit. The limit given by the user is written, although the editor showed it
// already; an editor left untouched, or typed into and undone back to its limit, writes nothing, and the
// cell keeps its value.
TEST_P(CellBeyondTheRange, TakesTheLimitOnlyFromTheUser)
{
    const Held& held = *GetParam().held;
    // The unit comes before hold and open, because the value held, the limit and the text shown
    // are all expected in that unit.
    root().getSettings().getUnit().setValue(held.unitSystem);
    root().getConfigurationFacade().getCancelCommand()();
    held.grid->hold(*this);
    auto* spin = qobject_cast<QAbstractSpinBox*>(held.grid->open(*this));
    ASSERT_NE(spin, nullptr);
    // Checked with the editor already open: opening it must not write, so the cell still holds 130
    // while the editor shows 120.
    ASSERT_EQ(held.grid->committed(*this), held.value);
    ASSERT_EQ(spin->text(), QString::number(held.limit));

    const Given given = GetParam().given;
    switch (given) {
    case Given::TYPED_LIMIT:
        type(spin, QString::number(held.limit), Qt::Key_Return);
        break;
    case Given::STEPPED_AWAY_AND_BACK:
        spin->setFocus();
        // Down comes first because the editor stands on its upper limit, where Up would have
        // nowhere to go.
        QTest::keyClick(spin, Qt::Key_Down);
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    case Given::TYPED_THEN_UNDONE:
        spin->setFocus();
        // Typed without selecting anything first. The check that follows requires the text to be
        // just "5", so the editor must have opened with its content selected; otherwise 120 would
        // have gained a digit.
        QTest::keyClicks(spin, "5");
        ASSERT_EQ(spin->text(), "5");
        QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(spin->text(), QString::number(held.limit));
        // Left with Tab, while the case without any input ends with Return, so both ways of
        // committing are tried on an editor that must write nothing.
        QTest::keyClick(spin, Qt::Key_Tab);
        break;
    case Given::NOTHING:
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    }
    // For the depth in metres this means 130 stays after nothing or an undo, and 120 is expected
    // after typing the limit or stepping back to it.
    const bool untouched = given == Given::NOTHING || given == Given::TYPED_THEN_UNDONE;
    EXPECT_EQ(held.grid->committed(*this), untouched ? held.value : held.limit);
}

INSTANTIATE_TEST_SUITE_P(Grids, CellBeyondTheRange, ::testing::ValuesIn(beyondCases()));

} // namespace
