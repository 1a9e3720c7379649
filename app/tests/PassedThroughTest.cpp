/*
 * Drives Qt editors of the diving program one at a time and checks that entering an editor and
 * leaving it untouched alters nothing. A table describes the editors as sets of callbacks, and
 * crossing it with four ways of leaving gives the test cases. In a case the page is built before
 * the plan is opened, a dialog is opened after it, the state is written out as text, the editor is
 * entered and left, and the state is written out again and compared. That order matters: whatever
 * the preparing steps change has to be in the first text, or it would be blamed on the editor. The
 * callbacks share one Program object, which holds the application root and the widgets.
 */
#include "core/plan/Cylinder.h"
#include "core/settings/IFathomixSettings.h"
#include "facades/IAdjusterFacade.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IUndoFacade.h"
#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixContinious.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "gasblending/ui/TfraGasmixingItem.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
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

#include <QApplication>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ISelectionModel;

namespace {

// Both constants are written as they stand into the settings' unit value, so they have to agree
// with the numbers that setting uses.
const int METRIC = 0;
const int IMPERIAL = 1;

// A double as its bits read: two values that print alike are one value.
std::string exact(double valueP)
{
    // The %a form is hexadecimal and loses no digits, whereas a stream's default six digits would
    // print 4.5 and 4.5000001 alike. The longest finite double takes about 24 characters, so the
    // buffer has ample room.
    char text[64];
    std::snprintf(text, sizeof text, "%a", valueP);
    return text;
}

// Gives both the index and the text of a selection, for example "3 (32)", so that a change shows
// when the index moves and also when the same index comes to stand for another text.
std::string picked(const ISelectionModel& modelP)
{
    return std::to_string(modelP.getSelection()) + " (" +
           Halvex::ModelToolkit::getString(modelP, modelP.getSelection()) + ")";
}

// The root over a folder of its own with the test standing in for the main window's queue (the
// simulations' completions wait there and never run), the settings at values that the other unit
// system shows rounded, and the page a case opens in a window beside a line that takes a click.
class Program
{
public:
    AppManager& root() { return appManager.getAppManager(); }
    IFileSaveFacade& document() { return root().getFileSaveFacade(); }

    // The window's pages are built at its start, before any plan.
    template <class Page, class... Args>
    Page& host(std::unique_ptr<Page>& pageP, Args... argsP)
    {
        // Builds a page inside a fresh top-level window with a line edit below it, and stores the
        // page in the caller's pointer. It has to run before start(), which shows the window if
        // there is one.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        pageP = std::make_unique<Page>(argsP...);
        // The layout makes the window the page's Qt parent while the unique_ptr still owns the
        // page, so the page has to be destroyed before the window; the order of the members below
        // sees to that.
        layout->addWidget(pageP.get());
        elsewhere = new QLineEdit(window.get());
        layout->addWidget(elsewhere);
        window->resize(460, 640);
        return *pageP;
    }

    // The plan file open and the unit system chosen: nothing is left to undo or to save.
    void start(int unitSystemP)
    {
        IFathomixSettings& settings = root().getSettings();
        // The stored unit is cubic metres per second: 25 l/min is 0.025 / 60, about 0.000417.
        // Writing back the rounded 0.88 cu ft/min would give about 0.000415, a difference the
        // exact output in state() reveals.
        settings.getBottomSAC().setValue(25.0 / 60000); // 25 l/min: 0.88 cu ft/min
        settings.getMaxEND().setValue(25);              // 82 ft
        // Rounding goes the other way here: 4.5 m is 14.76 ft, shown as 15 ft, and 15 ft written
        // back would be 4.572 m.
        settings.getLastDecoStop().setValue(4.5);       // 15 ft
        settings.getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(
            std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 0.012, 232000}}));
        document().open(FATHOMIX_TEST_DATA "/odd-values.hfx");
        settings.getUnit().setValue(unitSystemP);
        // The dialog's copy of the settings follows them as after a Cancel.
        root().getConfigurationFacade().getCancelCommand()();
        // Cases on the dialog host no page, so there is no window to show; showDialog() does the
        // same for the dialog later. The window must be active, because Qt reports no focus widget
        // for an inactive application and the keys would have no target.
        if (window) {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
    }

    // Everything an editor could write to, written out exactly: the document as it would be saved, its
    // marks, the settings and every facade model the pages edit.
    std::string state()
    {
        // Calling this is not free of effects, since it saves the document to a file in the case's
        // own folder. Both calls of a case use the same path, and the text is read back at once,
        // so the second save does not disturb the first result.
        std::ostringstream out;
        const std::string saved = folder.file("state.hfx");
        document().save(saved);
        // The saved text comes first because it also covers parts of the document that no facade
        // below lists.
        out << Halvex::TestSupport::readFile(saved) << "\n";
        IUndoFacade& undo = root().getUndoFacade();
        out << "undo " << undo.getCanUndo().getValue() << ", redo " << undo.getCanRedo().getValue() << "\n";
        for (const IDepthPlanFacade::DepthPlanData& row : *root().getDepthPlanFacade().getRows().getValue()) {
            out << "level " << row.depth << " " << row.time << " " << row.mixture << "\n";
        }
        for (const INextDiveFacade::DiveSeriesData& dive :
             *root().getNextDiveFacade().getDiveSeries().getValue()) {
            out << "dive " << dive.name << " after " << dive.hours << " h " << dive.minutes << " min\n";
        }
        IAdjusterFacade& gases = root().getAdjusterFacade();
        // The gas plan cases edit mix 0; mix 1 is written out as well, so that an edit spilling
        // over to the other gas is noticed.
        for (unsigned int mix = 0; mix < 2; ++mix) {
            for (ISelectionModel* model : {&gases.getCylinderSize(mix), &gases.getCylinderPressure(mix),
                                           &gases.getOxygen(mix), &gases.getHelium(mix)}) {
                out << "gas " << mix << ": " << picked(*model) << "\n";
            }
        }
        IGasMixFacade& blend = root().getGasMixFacade();
        for (ISelectionModel* model :
             {&blend.getLeftoverPressure(), &blend.getLeftoverO2(), &blend.getLeftoverHe(),
              &blend.getWantedPressure(), &blend.getWantedO2(), &blend.getWantedHe(), &blend.getTopupO2(),
              &blend.getTopupHe(), &blend.getFillO2(), &blend.getFillHe()}) {
            out << "blend: " << picked(*model) << "\n";
        }
        // The dialog's models are written out apart from the settings further down, because the
        // dialog works on a copy: a value changed there without reaching the settings would
        // otherwise go unseen.
        IConfigurationFacade& dialog = root().getConfigurationFacade();
        for (ISelectionModel* model :
             {&dialog.getUnitSystem(), &dialog.getBottomSac(), &dialog.getDecoSac(), &dialog.getMaxEnd(),
              &dialog.getGasSwitchStop(), &dialog.getLastDecoStop(), &dialog.getDescentRate(),
              &dialog.getMaxPpo2Bottom(), &dialog.getMaxPpo2Deco(), &dialog.getGasReserveBottom(),
              &dialog.getGasReserveDeco()}) {
            out << "dialog: " << picked(*model) << "\n";
        }
        for (const Cylinder& cylinder : *dialog.getCylinders().getValue()) {
            out << "dialog cylinder " << cylinder.name << " " << cylinder.defaultType << " "
                << exact(cylinder.size) << " " << cylinder.pressure << "\n";
        }
        IFathomixSettings& settings = root().getSettings();
        out << "settings: unit " << settings.getUnit().getValue();
        // These are doubles that may be displayed rounded, hence the exact form; a default print
        // could hide a small shift from a conversion to feet and back.
        for (auto* value : {&settings.getBottomSAC(), &settings.getDecoSAC(), &settings.getMaxEND(),
                            &settings.getLastDecoStop(), &settings.getDescentRate(),
                            &settings.getMaxPPO2Bottom(), &settings.getMaxPPO2Deco()}) {
            out << " " << exact(value->getValue());
        }
        out << " " << settings.getGasSwitchStop().getValue() << " "
            << settings.getGasReserveBottom().getValue() << " " << settings.getGasReserveDeco().getValue()
            << "\n";
        for (const Cylinder& cylinder : *settings.getCylinders().getValue()) {
            out << "settings cylinder " << cylinder.name << " " << cylinder.defaultType << " "
                << exact(cylinder.size) << " " << cylinder.pressure << "\n";
        }
        return out.str();
    }

    // Members are destroyed in reverse order, so the log capture is the first to start and the
    // last to go and covers the lifetime of all that follows.
    const Halvex::TestSupport::ErrorLogCapture log;
    Halvex::TestSupport::FakeMainThread mainThread;
    const Halvex::TestSupport::TempDir folder;
    // Takes its path from the folder, which therefore has to be declared above it. The pages and
    // the dialog stand below it, so they are gone before the root whose facades they use.
    TdmAppManager appManager{folder.path()};
    TdmResources resources;
    TdmPrint print;
    ConfigurationDialogCloser::Keep keep;
    // Must stay above the pages: each hosted page is then deleted first and takes itself out of
    // its parent, and the window does not delete it a second time.
    std::unique_ptr<QWidget> window;
    // Owned by the window through its Qt parent; null until host() has run.
    QLineEdit* elsewhere = nullptr;
    // Only the page or dialog that the current case needs is filled; the other pointers stay null,
    // so a callback may use just what its own build or open step made.
    std::unique_ptr<TfraDepthPlan> depthPlan;
    std::unique_ptr<TfraNextDive> diveSeries;
    std::unique_ptr<TfraGasPlan> gasPlan;
    std::unique_ptr<TfraGasMix> gasMixing;
    std::unique_ptr<TfrmConfiguration> configuration;
};

// A field is entered with a click into its text.
QWidget* clickInto(QWidget* fieldP)
{
    // A quarter of the way in and at half height, for example (20, 10) in a field of 80 by 20,
    // lands on the text of a spin box and keeps away from the arrows at its right edge.
    QTest::mouseClick(fieldP, Qt::LeftButton, Qt::NoModifier,
                      QPoint(fieldP->width() / 4, fieldP->height() / 2));
    return fieldP;
}

// One editor of the program: the page it is on, built as the window builds it at its start; the
// dialog it is on, opened once the plan is; how the user enters it; and what a click elsewhere hits.
struct Editor
{
    // Appears in the description of a failed case. Only the pointer is kept, so it has to be a
    // string literal or live as long.
    const char* name;
    int unitSystem;
    // Runs before start(), so the page meets the opening of the plan as an already existing
    // widget.
    std::function<void(Program&)> build;
    // Runs after start() but before the first state is taken, so a selection made here is not
    // counted as a change.
    std::function<void(Program&)> open;
    // Runs after the first state is taken and has to leave the keyboard focus in the editor,
    // because the test sends its keys to the focus widget.
    std::function<void(Program&)> enter;
    // Called only when the editor is left by a click; the widget returned must accept focus and
    // must not be the editor itself.
    std::function<QWidget*(Program&)> elsewhere;
};

// Stands in for a step an editor does not need. An empty std::function would throw when called, so
// the table names this instead.
void nothing(Program&) {}

// Suits the open step: the dialog is created once the settings and the unit system are in place.
// The Program keeps it, so that the later callbacks can find its fields.
void showDialog(Program& p)
{
    p.configuration = std::make_unique<TfrmConfiguration>(nullptr, &p.root().getConfigurationFacade());
    p.configuration->show();
    p.configuration->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.configuration.get()));
}

// Valid only for editors whose build step calls host(); without it the pointer is null.
QWidget* besideThePage(Program& p)
{
    return p.elsewhere;
}

// The cell is clicked as the user does; the table opens its editor as the cell becomes current.
Editor levelCell(const char* nameP, int unitSystemP, int rowP, int columnP)
{
    // Row and column count from 0. The callbacks capture them by value because they run long after
    // this function has returned.
    return {nameP,
            unitSystemP,
            [](Program& p) { p.host(p.depthPlan); },
            nothing,
            [rowP, columnP](Program& p) {
                TabThroughTable& grid = *p.depthPlan->dxPlan;
                // If the cell were already current, the click would not change the current index
                // and no editor would open.
                grid.selectionModel()->clearCurrentIndex();
                // visualRect() answers in viewport coordinates, which is why the click goes to the
                // viewport and not to the table itself.
                const QRect cell = grid.visualRect(grid.model()->index(rowP, columnP));
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            },
            besideThePage};
}

// Index 1 is the second dive. As an open step this runs before the first state is taken, and the
// test then still requires an unmodified document.
void chooseTheSecondDive(Program& p)
{
    p.root().getNextDiveFacade().getSelectedDive().setValue(1);
}

// The editor cannot show a depth beyond its range: it opens on the deepest it takes.
Editor deepLevel(const char* nameP)
{
    // Reuses the cell of row 0 and replaces only the open step, so the same cell shows the second
    // dive's first level. 130 m is about 427 ft, while the editor stops at 394 ft: leaving it must
    // not store the limit.
    Editor editor = levelCell(nameP, IMPERIAL, 0, TfraDepthPlan::columnMaxDepth);
    editor.open = chooseTheSecondDive;
    return editor;
}

Editor intervalCell(const char* nameP, int columnP)
{
    return {nameP, IMPERIAL,
            [](Program& p) {
                p.host(p.diveSeries, static_cast<QWidget*>(nullptr), &p.root().getNextDiveFacade());
            },
            // The second dive is chosen first: choosing a dive is no edit.
            chooseTheSecondDive,
            [columnP](Program& p) {
                // Row 1 is the dive chosen in the open step. The editor is opened through the
                // grid's own calls, not by a click, and then given the focus explicitly so that
                // the test finds it as the focus widget.
                CellGrid& grid = *p.diveSeries->divePlans;
                grid.setCurrentCell(1, columnP);
                grid.editItem(grid.item(1, columnP));
                grid.cellEditor()->setFocus();
            },
            besideThePage};
}

// The field is named by a pointer to member because the table of editors is built before any page
// exists; it is resolved against the first mix when the case runs.
Editor gasField(const char* nameP, TSpinEdit* TfraMix::*fieldP)
{
    return {nameP,
            IMPERIAL,
            [](Program& p) { p.host(p.gasPlan); },
            nothing,
            [fieldP](Program& p) { clickInto(p.gasPlan->mix(0)->*fieldP); },
            besideThePage};
}

// The method's item is pressed first, which shows its frame.
template <class Frame>
Editor blendField(const char* nameP, TfraGasmixingItem* TfraGasMix::*itemP, Frame* TfraGasMix::*frameP,
                  QDoubleSpinBox* Frame::*fieldP)
{
    // Frame is deduced from the frame and the field together, so the compiler rejects a field of
    // the other frame. The item has the same type for both methods and is not checked: the two
    // wrappers below keep each item with its frame.
    return {nameP,
            IMPERIAL,
            [](Program& p) { p.host(p.gasMixing); },
            nothing,
            [itemP, frameP, fieldP](Program& p) {
                (p.gasMixing.get()->*itemP)->select();
                clickInto((p.gasMixing.get()->*frameP)->*fieldP);
            },
            besideThePage};
}

Editor partialField(const char* nameP, QDoubleSpinBox* TfraGasMixPartial::*fieldP)
{
    return blendField(nameP, &TfraGasMix::fraGasmixingPartial, &TfraGasMix::fraGasMixPartial, fieldP);
}

Editor continuousField(const char* nameP, QDoubleSpinBox* TfraGasMixContinious::*fieldP)
{
    return blendField(nameP, &TfraGasMix::fraGasmixingContinuous, &TfraGasMix::fraGasMixContinious, fieldP);
}

// A click elsewhere lands on another field of the dialog.
Editor dialogField(const char* nameP, QDoubleSpinBox* TfrmConfiguration::*fieldP)
{
    return {nameP,
            IMPERIAL,
            nothing,
            showDialog,
            [fieldP](Program& p) { clickInto(p.configuration.get()->*fieldP); },
            [fieldP](Program& p) -> QWidget* {
                TfrmConfiguration& dialog = *p.configuration;
                // The reserve for deco serves as the target for all the other fields. For that
                // field itself the bottom SAC takes over, since a click into the same field would
                // not move the focus away.
                return dialog.*fieldP == dialog.spinGasReserveDeco ? dialog.spinBottomSAC
                                                                   : dialog.spinGasReserveDeco;
            }};
}

// Row 0 is the single cylinder that start() puts into the settings and that the Cancel command
// carries over to the dialog.
Editor cylinderCell(const char* nameP, int columnP)
{
    return {nameP,
            IMPERIAL,
            nothing,
            showDialog,
            [columnP](Program& p) {
                CellGrid& grid = *p.configuration->dxCylinders;
                grid.setCurrentCell(0, columnP);
                grid.editItem(grid.item(0, columnP));
                grid.cellEditor()->setFocus();
            },
            [](Program& p) -> QWidget* { return p.configuration->spinBottomSAC; }};
}

// An entry added here yields four cases, one for each way of leaving. Most run in feet, where the
// stored metric values show rounded. The metric entry is the reverse: 39.9288 m is exactly 131 ft
// (131 x 0.3048), so it is the display in metres that has to round.
const Editor EDITORS[] = {
    levelCell("depth plan, 60 m in feet", IMPERIAL, 0, TfraDepthPlan::columnMaxDepth),
    levelCell("depth plan, 20 min in feet", IMPERIAL, 0, TfraDepthPlan::columnBottomTime),
    levelCell("depth plan, 13 min 21 s", IMPERIAL, 2, TfraDepthPlan::columnBottomTime),
    levelCell("depth plan, gas", IMPERIAL, 0, TfraDepthPlan::columnGasMix),
    levelCell("depth plan, 39.9288 m in metres", METRIC, 1, TfraDepthPlan::columnMaxDepth),
    deepLevel("depth plan, 130 m beyond the table's 394 ft"),
    intervalCell("dive series, hours", TfraNextDive::IntervalHours),
    intervalCell("dive series, minutes", TfraNextDive::IntervalMinutes),
    gasField("gas plan, size", &TfraMix::spinSize),
    gasField("gas plan, pressure", &TfraMix::spinPressure),
    gasField("gas plan, O2", &TfraMix::spinO2),
    gasField("gas plan, He", &TfraMix::spinHe),
    dialogField("configuration, bottom SAC", &TfrmConfiguration::spinBottomSAC),
    dialogField("configuration, deco SAC", &TfrmConfiguration::spinDecoSAC),
    dialogField("configuration, max END", &TfrmConfiguration::spinMaxEnd),
    dialogField("configuration, gas switch stop", &TfrmConfiguration::spinGasSwitch),
    dialogField("configuration, last deco stop", &TfrmConfiguration::spinLastDeco),
    dialogField("configuration, descent rate", &TfrmConfiguration::spinDescent),
    dialogField("configuration, max pO2 bottom", &TfrmConfiguration::spinPPO2Bottom),
    dialogField("configuration, max pO2 deco", &TfrmConfiguration::spinPPO2Deco),
    dialogField("configuration, reserve bottom", &TfrmConfiguration::spinGasReserveBottom),
    dialogField("configuration, reserve deco", &TfrmConfiguration::spinGasReserveDeco),
    cylinderCell("configuration, cylinder name", TfrmConfiguration::columnName),
    cylinderCell("configuration, cylinder size", TfrmConfiguration::columnSize),
    cylinderCell("configuration, cylinder pressure", TfrmConfiguration::columnPressure),
    cylinderCell("configuration, cylinder gas type", TfrmConfiguration::columnGasType),
    partialField("gas mixing, leftover pressure", &TfraGasMixPartial::spinLeftoverPressure),
    partialField("gas mixing, leftover O2", &TfraGasMixPartial::spinLeftoverO2),
    partialField("gas mixing, wanted pressure", &TfraGasMixPartial::spinNewPressure),
    partialField("gas mixing, wanted O2", &TfraGasMixPartial::spinNewO2),
    partialField("gas mixing, wanted He", &TfraGasMixPartial::spinNewHe),
    continuousField("gas mixing, continuous pressure", &TfraGasMixContinious::spinWantedPressure),
    continuousField("gas mixing, continuous O2", &TfraGasMixContinious::spinFillO2),
};

// The lines of the second text that differ from the first's.
std::string changes(const std::string& beforeP, const std::string& afterP)
{
    // Lines are paired by position, not matched by content. An inserted line therefore also
    // reports those after it: "a, b" against "a, x, b" gives b became x, then an empty line became
    // b.
    std::istringstream before(beforeP);
    std::istringstream after(afterP);
    std::string changed;
    std::string was;
    std::string is;
    while (std::getline(after, is)) {
        if (!std::getline(before, was)) {
            // Once the first text has run out, the further lines of the second are compared with
            // an empty line instead of the last one read.
            was.clear();
        }
        if (is != was) {
            changed += "\n" + was + "\n  became " + is;
        }
    }
    return changed;
}

// The order is also the index into the texts of the output operator below, so a new way has to be
// added at the same place in both, and in cases().
enum class Leave
{
    TAB,
    ENTER,
    ESCAPE,
    CLICK
};

struct Case
{
    // Points into EDITORS, which lives as long as the program; the case does not own it.
    const Editor* editor;
    Leave leave;
};

// GoogleTest uses this operator to print the parameter of a failed case, which names the editor
// and the way it was left instead of showing raw bytes.
std::ostream& operator<<(std::ostream& streamP, const Case& caseP)
{
    const char* const ways[] = {"Tab", "Enter", "Escape", "a click elsewhere"};
    return streamP << caseP.editor->name << ", left with " << ways[static_cast<int>(caseP.leave)];
}

// Crosses the table with the four ways of leaving: 33 editors give 132 cases. The inner loop runs
// over the ways, so the four cases of one editor follow each other.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Editor& editor : EDITORS) {
        for (const Leave leave : {Leave::TAB, Leave::ENTER, Leave::ESCAPE, Leave::CLICK}) {
            all.push_back({&editor, leave});
        }
    }
    return all;
}

// GoogleTest creates a new fixture for each case, so each gets its own root, folder and widgets.
// Program is a base class so that the test can hand itself to the editor's callbacks.
class PassedThrough : public ::testing::TestWithParam<Case>, protected Program
{};

// An editor entered and left without a change changes nothing: no value, no undo step, no unsaved
// change, whichever way it is left, also where the value shown is the stored one rounded.
TEST_P(PassedThrough, ChangesNothing)
{
    const Case& c = GetParam();
    c.editor->build(*this);
    start(c.editor->unitSystem);
    const IDepthPlanFacade::Rows levels = root().getDepthPlanFacade().getRows().getValue();
    // Makes sure that the expected plan is open and the unit system took effect: 60 m is 196.85
    // ft, shown as 197.
    ASSERT_EQ(levels->size(), 3u);
    EXPECT_EQ(levels->front().depth, c.editor->unitSystem == IMPERIAL ? 197 : 60);
    c.editor->open(*this);
    const std::string before = state();
    // If the document were already marked as modified, the same check at the end would say nothing
    // about the editor.
    ASSERT_FALSE(document().getModified().getValue());

    c.editor->enter(*this);
    // In a table this is the editor widget inside the cell, not the table, so the focus is asked
    // for after entering instead of being known beforehand.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    switch (c.leave) {
    case Leave::TAB:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case Leave::ENTER:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case Leave::ESCAPE:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    case Leave::CLICK: {
        QWidget* other = c.editor->elsewhere(*this);
        clickInto(other);
        // Proves that the click really took the focus; otherwise the editor would not have been
        // left and the case would pass without testing anything.
        ASSERT_TRUE(other->hasFocus());
        break;
    }
    }

    // Read before the second state(), which saves the document: at this point the mark can only
    // reflect what the editor did.
    EXPECT_FALSE(document().getModified().getValue());
    // Comparing the differences with an empty text, and not the two states with each other, keeps
    // a failure down to the lines that changed.
    EXPECT_EQ(changes(before, state()), "");
}

INSTANTIATE_TEST_SUITE_P(Editors, PassedThrough, ::testing::ValuesIn(cases()));

} // namespace
