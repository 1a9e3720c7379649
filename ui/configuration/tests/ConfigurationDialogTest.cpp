/*
 * Drives the real configuration dialog over a real application root in a temporary folder, and
 * compares three places: what the controls show, the facade's working copy and the stored
 * settings. Input goes in through simulated keys, clicks and wheel turns, or through small helpers
 * that set a value and emit the signal a user's action would cause. A test then closes the dialog
 * one way or another and often opens a new one, since a fresh dialog shows what survived.
 * Simulation results arrive as posted work, which the test runs itself on its own thread.
 */
#include "core/settings/IFathomixSettings.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IPropertiesFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/WheelTurn.h"
#include "toolkit/ITextModel.h"
#include "ui/ColorConversion.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using Halvex::Diving::Cylinder;
using Halvex::Diving::IConfigurationFacade;
using Halvex::Diving::IFathomixSettings;
using Halvex::TestSupport::TempDir;

namespace {

// Colour numbers as toColorValue gives them, with red in the lowest byte: 0x8080FF is red FF,
// green 80, blue 80.
const int LIGHT_RED = 0x8080FF;
const int WHITE = 0xFFFFFF;

std::string text(Halvex::ModelToolkit::ITextModel& modelP)
{
    return Halvex::ModelToolkit::ITextModel::getString(modelP);
}

// The root over a folder of its own, the test standing in for the main window's queue; the dialog
// on its configuration facade stays open until the test closes it.
class ConfigurationDialogTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the application root already exists when the
    // first dialog asks for its facade. A test starts with a dialog that is built but not yet
    // shown.
    ConfigurationDialogTest() { open(); }

    // The new dialog is built before the assignment destroys the old one. Close or reset the old
    // one first: an unsettled dialog reverts the working copy as it goes away, which would then
    // happen underneath its successor.
    void open() { dialog = std::make_unique<TfrmConfiguration>(nullptr, &facade()); }
    // Shown in an active window, as the keys need it.
    void show()
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    IConfigurationFacade& facade() { return appManager.getAppManager().getConfigurationFacade(); }
    IFathomixSettings& settings() { return appManager.getAppManager().getSettings(); }

    // Runs what the simulations post, as the main window would, until the condition holds.
    void settleUntil(const std::function<bool()>& doneP)
    {
        // The condition is tested before waiting, so a result that is already there costs no wait.
        // Otherwise the loop blocks until something is posted, runs it on this thread and looks
        // again; one posted item need not be enough. A wait that ends with nothing posted fails
        // the test instead of looping forever.
        while (!doneP()) {
            ASSERT_TRUE(mainThread.waitForPosted()) << "no simulation completed";
            mainThread.runPending();
        }
    }

    // A value typed into a field and the field left.
    static void enter(QDoubleSpinBox* spinP, double valueP)
    {
        // setValue by itself does not emit editingFinished, the signal Qt sends when a user leaves
        // the field or presses Enter, so it is emitted by hand.
        spinP->setValue(valueP);
        emit spinP->editingFinished();
    }
    static void pick(QComboBox* comboP, int indexP)
    {
        // Qt emits activated for a user's choice but not for setCurrentIndex, hence the explicit
        // signal.
        comboP->setCurrentIndex(indexP);
        emit comboP->activated(indexP);
    }
    // Index 0 is the metric system, 1 the imperial one. A real click is used, so the button's own
    // signals fire.
    void chooseUnits(int systemP) { dialog->radioUnits->findChildren<QRadioButton*>().at(systemP)->click(); }
    // Number fields are painted in the Base role; callers pass Button for the combo box, whose
    // colour lies there.
    static int background(QWidget* controlP, QPalette::ColorRole roleP = QPalette::Base)
    {
        return Halvex::Adapters::toColorValue(controlP->palette().color(roleP));
    }

    QString cell(int rowP, int columnP) const
    {
        // A cell without an item reads as empty text, so a missing row shows up as a failed
        // comparison and not as a crash.
        const QTableWidgetItem* item = dialog->dxCylinders->item(rowP, columnP);
        return item ? item->text() : QString();
    }
    std::vector<QString> row(int rowP) const
    {
        return {cell(rowP, 0), cell(rowP, 1), cell(rowP, 2), cell(rowP, 3)};
    }
    // Types into the cell's editor, or picks the item of its list, as a user does, and presses Enter.
    template <class Editor, class Value>
    void type(int rowP, int columnP, const Value& valueP)
    {
        // The cell must be current before its editor is opened, and the cast proves that the
        // column offers the expected kind of editor. The meaning of valueP follows the editor: a
        // text for QLineEdit, a number for QSpinBox, an item index for QComboBox.
        CellGrid* table = dialog->dxCylinders;
        table->setCurrentCell(rowP, columnP);
        table->editItem(table->item(rowP, columnP));
        auto* editor = qobject_cast<Editor*>(table->cellEditor());
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        // The choice is made at compile time because the branches do not compile for each other's
        // value types: a QString cannot bound the counting loop. For a list, Home goes to the
        // first item and Down is pressed valueP times, so 2 ends on the third item, "Deco". For
        // the other editors the old content is selected and deleted first, or the typed text would
        // be added to it.
        if constexpr (std::is_same_v<Editor, QComboBox>) {
            QTest::keyClick(editor, Qt::Key_Home);
            for (int item = 0; item < valueP; ++item) {
                QTest::keyClick(editor, Qt::Key_Down);
            }
        } else {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Delete);
            if constexpr (std::is_same_v<Editor, QLineEdit>) {
                QTest::keyClicks(editor, valueP);
            } else {
                QTest::keyClicks(editor, QString::number(valueP));
            }
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // The order of these members matters, because they are destroyed from the bottom up. The
    // dialog goes first, while the facade it may still have to cancel is alive; then the
    // application root, while the queue it posts to and the folder it works in still exist. keep
    // is in place before the first dialog is built and outlasts the last one.
    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
    Halvex::TestSupport::FakeMainThread mainThread;
    TdmAppManager appManager{folder.path()};
    ConfigurationDialogCloser::Keep keep;
    std::unique_ptr<TfrmConfiguration> dialog;
};

// Whatever was edited, only OK stores it: every other way out reverts the working copy, and the next
// opening shows the stored settings.
TEST_F(ConfigurationDialogTest, EveryCloseButOkChangesNothing)
{
    const double maxEnd = settings().getMaxEND().getValue();
    // The lambdas capture by reference and look up the dialog when they are called, so they act on
    // the one opened at the end of the previous pass. The last way destroys the dialog outright;
    // nothing may touch it after that until open() has run.
    const std::vector<std::pair<const char*, std::function<void()>>> closes{
        {"Cancel", [&] { dialog->buttonCancel->click(); }},
        {"Escape", [&] { QTest::keyClick(dialog.get(), Qt::Key_Escape); }},
        {"title bar", [&] { dialog->close(); }},
        {"gone unclosed", [&] { dialog.reset(); }}};
    for (const auto& [way, close] : closes) {
        dialog->show();
        chooseUnits(1);
        ASSERT_EQ(dialog->labelMaxENDUnit->text(), "ft") << way;
        // The field now counts in feet: 150 ft is about 45.7 m, within the 15 to 50 m range and
        // well away from the stored 25 m, so a value that leaked through would be noticed.
        enter(dialog->spinMaxEnd, 150);
        dialog->checkShowAutomatically->click();
        // A bottom reserve of 20 lies below the limit of 30 and turns the field's colour model
        // light red. Finding it white after the close shows that the derived colour was reverted
        // along with the number.
        enter(dialog->spinGasReserveBottom, 20);

        close();
        // Settings and working copy are checked before the reopening, so the revert is shown to
        // come from the close itself and not from building the next dialog.
        EXPECT_EQ(settings().getUnit().getValue(), 0) << way;
        EXPECT_EQ(settings().getMaxEND().getValue(), maxEnd) << way;
        EXPECT_FALSE(settings().getShowAutomatically().getValue()) << way;
        EXPECT_EQ(facade().getUnitSystem().getSelection(), 0) << way;
        EXPECT_EQ(facade().getGasReserveBottomColor().getValue(), WHITE) << way;

        open();
        EXPECT_TRUE(dialog->radioUnits->findChildren<QRadioButton*>().at(0)->isChecked()) << way;
        EXPECT_EQ(dialog->spinMaxEnd->value(), 25) << way;
        EXPECT_EQ(dialog->labelMaxENDUnit->text(), "m") << way;
        EXPECT_FALSE(dialog->checkShowAutomatically->isChecked()) << way;
    }
}

// OK stores every field, the check boxes included, and the dive is simulated again with them.
TEST_F(ConfigurationDialogTest, OkStoresTheSettingsAndTheDiveIsSimulatedAgain)
{
    Halvex::Diving::IDepthPlanFacade& depthPlan = appManager.getAppManager().getDepthPlanFacade();
    const std::string air = depthPlan.getMixtureNames().getValue()->at(0);
    // A first dive is simulated with the old settings, to have a dive time to compare with. The
    // mixture name is taken from the facade's own list, so the row refers to a gas that exists.
    depthPlan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(
        std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>{{40, 25, air}}));
    depthPlan.getApplyCommand()();
    Halvex::ModelToolkit::ITextModel& diveTime =
        appManager.getAppManager().getPropertiesFacade().getDiveTime();
    // The time reads 00:00:00 until a simulation has delivered its result, so any other text means
    // that the first run is done.
    settleUntil([&] { return text(diveTime) != "00:00:00"; });
    const std::string before = text(diveTime);
    const bool includesDescent = settings().getIncludesDescent().getValue();
    ASSERT_TRUE(settings().getFirstStart());

    dialog->show();
    pick(dialog->comboPersonalMode, 4);
    enter(dialog->spinLastDeco, 6);
    // The field and the setting use different units: 2 in the field is stored as 2 x 60 = 120,
    // which is checked below.
    enter(dialog->spinGasSwitch, 2);
    dialog->checkIncludes->click();
    dialog->checkShowAutomatically->click();
    // Held until OK.
    EXPECT_EQ(facade().getIncludesDescent().getValue(), includesDescent);
    QTest::mouseClick(dialog->buttonOK, Qt::LeftButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings().getPersonalMode().getSelection(), 4);
    EXPECT_EQ(settings().getLastDecoStop().getValue(), 6.0);
    EXPECT_EQ(settings().getGasSwitchStop().getValue(), 120);
    EXPECT_EQ(settings().getIncludesDescent().getValue(), !includesDescent);
    EXPECT_TRUE(settings().getShowAutomatically().getValue());
    EXPECT_FALSE(settings().getFirstStart());
    // OK starts a new simulation whose result comes later, so the test waits for the text to
    // change. Both texts have the form 00:00:00, so comparing them as strings orders them as
    // times.
    settleUntil([&] { return text(diveTime) != before; });
    EXPECT_GT(text(diveTime), before);
}

// Enter in a field confirms the dialog with what was typed into it: OK is the default button.
TEST_F(ConfigurationDialogTest, EnterInAFieldConfirmsWithTheTypedValue)
{
    show();
    EXPECT_TRUE(dialog->buttonOK->isDefault());
    dialog->spinMaxEnd->setFocus(Qt::TabFocusReason);
    // Selecting the old text first makes the typed 40 replace it. No signal is emitted by hand
    // here: the Return key has to commit the text and reach the default button, in that order, for
    // 40 to be stored.
    QTest::keyClick(dialog->spinMaxEnd, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->spinMaxEnd, QStringLiteral("40"));
    QTest::keyClick(dialog->spinMaxEnd, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings().getMaxEND().getValue(), 40);
}

// From the keyboard alone: Tab reaches "Add new", Enter on it adds a cylinder, Tab goes into the list,
// Enter opens the focused cell's editor and moves on after the name is typed, Ctrl+Tab leaves the list,
// and Enter in the next field confirms the dialog with the new cylinder. Enter on the button and in the
// list acts there and does not confirm.
TEST_F(ConfigurationDialogTest, AKeyboardUserAddsACylinderAndConfirmsWithEnter)
{
    show();
    const std::size_t count = facade().getCylinders().getValue()->size();
    // Keys go to whichever widget has the focus at that moment, not to a named one. A wrong tab
    // order therefore sends the next key to the wrong place and the test fails.
    const auto press = [](Qt::Key keyP, Qt::KeyboardModifiers modifiersP = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), keyP, modifiersP);
    };
    dialog->checkIncludes->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->buttonAddNew);
    press(Qt::Key_Return);
    ASSERT_EQ(facade().getCylinders().getValue()->size(), count + 1);
    EXPECT_TRUE(dialog->isVisible());

    // The new row takes the focus, so no Tab lands on Delete on the way to it.
    ASSERT_EQ(QApplication::focusWidget(), dialog->dxCylinders);
    EXPECT_TRUE(dialog->buttonDelete->isEnabled());
    // Rows count from 0, so the old number of cylinders is the index of the one just appended:
    // with 3 templates the new one is row 3.
    const int added = static_cast<int>(count);
    EXPECT_EQ(dialog->dxCylinders->currentRow(), added);
    dialog->dxCylinders->setCurrentCell(added, TfrmConfiguration::columnName);
    press(Qt::Key_Return);
    auto* name = qobject_cast<QLineEdit*>(dialog->dxCylinders->cellEditor());
    ASSERT_NE(name, nullptr);
    // The new cylinder already has a generated name; selecting it lets the typed one replace it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Twin 12"));
    press(Qt::Key_Return);
    EXPECT_EQ(dialog->dxCylinders->currentColumn(), TfrmConfiguration::columnSize);
    EXPECT_TRUE(dialog->isVisible());

    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog->checkShowAutomatically);
    // The check box does not use Return, so the key passes on to the dialog's default button.
    press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The name was typed in the table, so finding it in the stored list shows the whole way from
    // cell editor through the working copy to the settings. The new template is the last one.
    const auto stored = settings().getCylinders().getValue();
    ASSERT_EQ(stored->size(), count + 1);
    EXPECT_EQ(stored->back().name, "Twin 12");
}

// Checks both sides of each colour limit. The bottom reserve is light red at 29 and white at 30,
// the deco reserve light red at 19 and white at 20. For the personal mode, index 1 is still
// coloured and index 2 is not.
TEST_F(ConfigurationDialogTest, ReserveAndPersonalModeColours)
{
    const struct
    {
        QDoubleSpinBox* field;
        double reserve;
        int colour;
    } reserves[] = {{dialog->spinGasReserveBottom, 29, LIGHT_RED},
                    {dialog->spinGasReserveBottom, 30, WHITE},
                    {dialog->spinGasReserveDeco, 19, LIGHT_RED},
                    {dialog->spinGasReserveDeco, 20, WHITE}};
    for (const auto& c : reserves) {
        enter(c.field, c.reserve);
        EXPECT_EQ(background(c.field), c.colour) << c.field->objectName().toStdString() << " " << c.reserve;
    }

    // Without a warning the combo box has the normal button colour of the running style, not a
    // fixed white. It is read before anything is picked, which relies on the initial mode being an
    // uncoloured one.
    const int window = background(dialog->comboPersonalMode, QPalette::Button);
    pick(dialog->comboPersonalMode, 1);
    EXPECT_EQ(dialog->comboPersonalMode->currentText(), "P-1");
    EXPECT_EQ(background(dialog->comboPersonalMode, QPalette::Button), LIGHT_RED);
    pick(dialog->comboPersonalMode, 2);
    EXPECT_EQ(background(dialog->comboPersonalMode, QPalette::Button), window);
}

// The fields take their ranges and steps from the facade; a value typed in snaps to one it offers.
TEST_F(ConfigurationDialogTest, FieldsOfferTheSettingsRangesInTheUnitsShown)
{
    EXPECT_EQ(dialog->spinMaxEnd->minimum(), 15);
    EXPECT_EQ(dialog->spinMaxEnd->maximum(), 50);
    EXPECT_EQ(dialog->spinPPO2Bottom->singleStep(), 0.1);
    // The typed value moves to the nearest one on offer: 5.0 is 0.5 away from 4.5 but 1.0 from
    // 6.0, so it becomes 4.5; 5.9 becomes 6.0; 2.0 is raised to 3.0.
    for (const auto& [typed, shown] : {std::pair{5.0, 4.5}, {5.9, 6.0}, {2.0, 3.0}}) {
        enter(dialog->spinLastDeco, typed);
        EXPECT_EQ(dialog->spinLastDeco->value(), shown) << typed;
    }

    facade().getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 12, 232}}));
    chooseUnits(1);
    // In imperial units the size is the amount of gas in the full cylinder, not its water volume:
    // 12 l x 232 bar = 2784 l, about 98 cu ft. The pressure is 232 x 14.504, about 3365 psi. Size
    // therefore depends on pressure in this system, and switching back must give 12 and 232 again.
    EXPECT_EQ(row(0), (std::vector<QString>{"Twin 12", "98", "3365", "Bottom"}));
    EXPECT_EQ(dialog->labelBottomSacUnit->text(), "cu ft/min");
    EXPECT_EQ(dialog->labelLastDecoUnit->text(), "ft");
    EXPECT_EQ(dialog->labelDescentRateUnit->text(), "ft/min");
    EXPECT_EQ(dialog->spinDescent->maximum(), 120);
    EXPECT_EQ(dialog->spinBottomSAC->singleStep(), 0.01);
    chooseUnits(0);
    EXPECT_EQ(row(0), (std::vector<QString>{"Twin 12", "12", "232", "Bottom"}));
}

// Follows the list from empty to two cylinders and back to empty, with an edit in each kind of
// cell on the way, and ends by storing the empty list.
TEST_F(ConfigurationDialogTest, CylinderTemplatesAreEditedInTheTable)
{
    // Starting without templates makes the row numbers and the generated names predictable.
    facade().getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{}));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_FALSE(dialog->buttonDelete->isEnabled());

    dialog->buttonAddNew->click();
    dialog->buttonAddNew->click();
    // A new cylinder is named after its position, so the second one is #2, and it becomes the
    // current row, which is what enables Delete.
    EXPECT_EQ(row(1), (std::vector<QString>{"Cylinder #2", "24", "232", "Bottom"}));
    EXPECT_EQ(dialog->dxCylinders->currentRow(), 1);
    EXPECT_TRUE(dialog->buttonDelete->isEnabled());

    type<QSpinBox>(0, TfrmConfiguration::columnPressure, 300);
    type<QComboBox>(0, TfrmConfiguration::columnGasType, 2);
    // Names are limited to 20 characters; the typed text is cut after "far t".
    type<QLineEdit>(0, TfrmConfiguration::columnName, QStringLiteral("Stage 7 with a far too long name"));
    EXPECT_EQ(row(0), (std::vector<QString>{"Stage 7 with a far t", "24", "300", "Deco"}));
    // A name left empty is named by its row when the row is left.
    type<QLineEdit>(1, TfrmConfiguration::columnName, QString());
    dialog->dxCylinders->setCurrentCell(0, 0);
    EXPECT_EQ(cell(1, 0), "Cylinder #2");

    // Row 0 is current, so "Stage 7" goes and the other cylinder moves up. It keeps the name
    // "Cylinder #2": names are not renumbered when a row disappears.
    dialog->buttonDeleteClick();
    EXPECT_EQ(row(0), (std::vector<QString>{"Cylinder #2", "24", "232", "Bottom"}));
    dialog->buttonDeleteClick();
    EXPECT_EQ(dialog->dxCylinders->rowCount(), 0);
    EXPECT_FALSE(dialog->buttonDelete->isEnabled());
    // An empty list is a valid choice and has to be stored as such.
    dialog->buttonOKClick();
    EXPECT_TRUE(settings().getCylinders().getValue()->empty());
}

// The wheel over a field without the focus changes nothing in the working copy (Max END, the personal
// mode, the reserves...); the field with the focus takes it. Over the cylinder list the wheel scrolls
// the list and leaves the focus where it is; a cell's editor has the focus while it is open, and takes
// the wheel.
TEST_F(ConfigurationDialogTest, TheWheelTurnsOnlyTheFieldWithTheFocus)
{
    // Twelve equal rows are more than the table can show at once, which gives it something to
    // scroll.
    facade().getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>(12, {"Stage", Cylinder::DECO, 11, 200})));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Takes the selected index of the twelve pickers straight from the facade, so it notices
    // changes in the working copy and not merely in what a field displays.
    const auto workingCopy = [&] {
        std::vector<int> selections;
        for (const Halvex::ModelToolkit::ISelectionModel* model :
             {&facade().getBottomSac(), &facade().getDecoSac(), &facade().getMaxEnd(),
              &facade().getGasSwitchStop(), &facade().getLastDecoStop(), &facade().getDescentRate(),
              &facade().getMaxPpo2Bottom(), &facade().getMaxPpo2Deco(), &facade().getGasReserveBottom(),
              &facade().getGasReserveDeco(), &facade().getPersonalMode(), &facade().getAltitudeMode()}) {
            selections.push_back(model->getSelection());
        }
        return selections;
    };
    // The number is the wheel direction used for the field. The turn has to change the selection,
    // so a field must be turned towards the side where its range still has room.
    const std::pair<QWidget*, int> fields[] = {
        {dialog->spinBottomSAC, 1},      {dialog->spinDecoSAC, 1},       {dialog->spinMaxEnd, 1},
        {dialog->spinGasSwitch, 1},      {dialog->spinLastDeco, 1},      {dialog->spinDescent, 1},
        {dialog->spinPPO2Bottom, 1},     {dialog->spinPPO2Deco, -1},     {dialog->spinGasReserveBottom, 1},
        {dialog->spinGasReserveDeco, 1}, {dialog->comboPersonalMode, 1}, {dialog->comboAltitudeMode, -1}};
    for (const auto& [field, notches] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        const std::vector<int> before = workingCopy();
        expectWheelPassesOver(*field, *dialog->checkIncludes);
        EXPECT_EQ(workingCopy(), before);

        expectWheelTurns(*field, notches);
        // Moving the focus away ends the edit and hands the value to the working copy; compared
        // earlier, it might not have arrived yet.
        dialog->checkIncludes->setFocus();
        EXPECT_NE(workingCopy(), before);
    }

    CellGrid* table = dialog->dxCylinders;
    ASSERT_GT(table->verticalScrollBar()->maximum(), 0);
    dialog->spinMaxEnd->setFocus();
    // The wheel event goes to the viewport, the part of a Qt scroll area that lies under the
    // mouse. A notch of -1 scrolls down.
    turnWheel(*table->viewport(), -1);
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(dialog->spinMaxEnd->hasFocus());

    // One notch up raises the size from 11 to 12, but in the list it moves to the previous item:
    // from "Deco" to "Bottom" in the order Travel, Bottom, Deco.
    for (const auto& [column, notches, shown] : {std::tuple{TfrmConfiguration::columnSize, 1, "12"},
                                                 std::tuple{TfrmConfiguration::columnGasType, 1, "Bottom"}}) {
        table->setCurrentCell(0, column);
        table->editItem(table->item(0, column));
        QWidget* editor = table->cellEditor();
        ASSERT_NE(editor, nullptr);
        expectWheelTurns(*editor, notches);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(cell(0, column), shown);
    }
    EXPECT_EQ(facade().getCylinders().getValue()->at(0).defaultType, Cylinder::BOTTOM);
}

// What the dialog shows: every field, the unit system, the check boxes and the cylinder list with the
// cell being edited.
std::vector<QString> shownSettings(const TfrmConfiguration& dialogP)
{
    // Flattens the dialog into one list in a fixed order, so that two states can be compared as a
    // whole. The value of an open cell editor is appended at the end; an open editor alone thus
    // makes the list longer and different from a state without one.
    std::vector<QString> shown;
    for (const QWidget* field : std::initializer_list<const QWidget*>{
             dialogP.spinBottomSAC, dialogP.spinDecoSAC, dialogP.spinMaxEnd, dialogP.spinGasSwitch,
             dialogP.spinLastDeco, dialogP.spinDescent, dialogP.spinPPO2Bottom, dialogP.spinPPO2Deco,
             dialogP.spinGasReserveBottom, dialogP.spinGasReserveDeco, dialogP.comboPersonalMode,
             dialogP.comboAltitudeMode}) {
        shown.push_back(shownValue(*field));
    }
    shown.push_back(QString::number(dialogP.radioUnits->itemIndex()));
    shown.push_back(QString::number(dialogP.checkIncludes->isChecked()));
    shown.push_back(QString::number(dialogP.checkShowAutomatically->isChecked()));
    for (int row = 0; row < dialogP.dxCylinders->rowCount(); ++row) {
        for (int column = 0; column < dialogP.dxCylinders->columnCount(); ++column) {
            shown.push_back(dialogP.dxCylinders->item(row, column)->text());
        }
    }
    if (const QWidget* editor = dialogP.dxCylinders->cellEditor()) {
        shown.push_back(shownValue(*editor));
    }
    return shown;
}

// A field being edited when the dialog is cancelled (Escape, or the title bar's close) loses its edit
// with the dialog: the next opening shows every stored setting, and an OK there, with nothing touched,
// stores nothing of the edit.
TEST_F(ConfigurationDialogTest, AnEditCancelledInItsFieldIsDropped)
{
    facade().getCylinders().setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 12, 232}}));
    // The single cylinder is stored first, so later openings have a known row to show and to edit.
    dialog->buttonOKClick();
    open();
    const std::vector<QString> stored = shownSettings(*dialog);
    const int reserveDeco = settings().getGasReserveDeco().getValue();
    ASSERT_EQ(reserveDeco, 25);

    // The edits take pointers to members instead of widgets, because open() replaces the dialog
    // between passes and a stored widget pointer would dangle. The typed text is left uncommitted:
    // no Return is pressed and the focus stays in the field, which is the state the close has to
    // cope with.
    const auto typeInto = [this](QDoubleSpinBox* TfrmConfiguration::*fieldP, const char* typedP) {
        return [this, fieldP, typedP] {
            QDoubleSpinBox* field = (*dialog).*fieldP;
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromLatin1(typedP));
        };
    };
    // Works for any kind of control, as the member's type is deduced. The key must change the
    // control's value, or the check after the edit fails.
    const auto press = [this](auto TfrmConfiguration::*fieldP, Qt::Key keyP) {
        return [this, fieldP, keyP] {
            QWidget* field = (*dialog).*fieldP;
            field->setFocus();
            QTest::keyClick(field, keyP);
        };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"bottom SAC", typeInto(&TfrmConfiguration::spinBottomSAC, "30")},
        {"deco SAC", typeInto(&TfrmConfiguration::spinDecoSAC, "30")},
        {"Max END", typeInto(&TfrmConfiguration::spinMaxEnd, "40")},
        {"gas switch", typeInto(&TfrmConfiguration::spinGasSwitch, "3")},
        {"last stop", typeInto(&TfrmConfiguration::spinLastDeco, "6")},
        {"descent", typeInto(&TfrmConfiguration::spinDescent, "20")},
        {"bottom pO2", typeInto(&TfrmConfiguration::spinPPO2Bottom, "1.2")},
        {"deco pO2", typeInto(&TfrmConfiguration::spinPPO2Deco, "1.3")},
        {"bottom reserve", typeInto(&TfrmConfiguration::spinGasReserveBottom, "40")},
        {"deco reserve", typeInto(&TfrmConfiguration::spinGasReserveDeco, "30")},
        {"personal mode", press(&TfrmConfiguration::comboPersonalMode, Qt::Key_Up)},
        {"altitude mode", press(&TfrmConfiguration::comboAltitudeMode, Qt::Key_Down)},
        {"includes descent", press(&TfrmConfiguration::checkIncludes, Qt::Key_Space)},
        {"show automatically", press(&TfrmConfiguration::checkShowAutomatically, Qt::Key_Space)},
        {"units",
         [this] {
             QRadioButton* imperial = dialog->radioUnits->findChildren<QRadioButton*>().at(1);
             imperial->setFocus();
             imperial->click();
         }},
        {"cylinder size", [this] {
             dialog->dxCylinders->setFocus();
             dialog->dxCylinders->setCurrentCell(0, TfrmConfiguration::columnSize);
             // The first digit opens the editor on the current cell and the second goes to the
             // widget that has the focus by then, the editor itself. It is left open, reading 15
             // where the stored size is 12.
             QTest::keyClick(dialog->dxCylinders, Qt::Key_1);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
             ASSERT_EQ(dialog->dxCylinders->cellEditor(), QApplication::focusWidget());
         }}};
    // Escape in a cell's editor closes the editor, not the dialog.
    const std::vector<std::pair<const char*, std::function<void()>>> closes{
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"title bar", [this] { dialog->close(); }}};
    for (const auto& [field, edit] : edits) {
        for (const auto& [way, close] : closes) {
            if (std::string(field) == "cylinder size" && std::string(way) == "Escape") {
                continue;
            }
            SCOPED_TRACE(std::string(field) + ", " + way);
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            edit();
            // Guards the test against proving nothing: if the edit did not change what the dialog
            // shows, the comparisons after the close would hold anyway.
            ASSERT_NE(shownSettings(*dialog), stored);
            close();
            ASSERT_FALSE(dialog->isVisible());

            open();
            EXPECT_EQ(shownSettings(*dialog), stored);
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            // A leftover of the edit in the working copy might not be visible, but this OK would
            // store it. The deco reserve is then read directly from the settings, and another
            // opening compares all the fields.
            QTest::mouseClick(dialog->buttonOK, Qt::LeftButton);
            EXPECT_EQ(settings().getGasReserveDeco().getValue(), reserveDeco);
            open();
            EXPECT_EQ(shownSettings(*dialog), stored);
        }
    }
}

// In the user's language the unit systems and the cylinders the dialog names are worded in it.
TEST(ConfigurationDialogLanguage, UnitsAndNewCylindersSpeakTheUsersLanguage)
{
    // The language has to be loaded before the application root and the dialog are built. The
    // fixture builds both in its constructor, before a test body runs, so this test stands outside
    // it and creates its own objects.
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), QStringLiteral("DE")));
    {
        // The block destroys the dialog and the application root before the language is changed
        // again below. As in the fixture, the order of declaration decides the order of
        // destruction.
        const Halvex::TestSupport::ErrorLogCapture log;
        const TempDir folder;
        Halvex::TestSupport::FakeMainThread mainThread;
        TdmAppManager appManager{folder.path()};
        IConfigurationFacade& facade = appManager.getAppManager().getConfigurationFacade();
        facade.getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(std::vector<Cylinder>{}));
        const ConfigurationDialogCloser::Keep keep;
        TfrmConfiguration dialog(nullptr, &facade);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(dialog.radioUnits->count(), 2);
        EXPECT_EQ(dialog.radioUnits->itemText(0), "Metrisch");
        EXPECT_EQ(dialog.radioUnits->itemText(1), "Imperial");
        dialog.buttonAddNew->click();
        dialog.buttonAddNew->click();
        EXPECT_EQ(dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->text(), "Flasche #2");
        // The name is cleared through the item, without an editor. Moving to the other row is what
        // fills it in again, so this covers the wording used for renaming as well as the one used
        // for adding.
        dialog.dxCylinders->setCurrentCell(1, TfrmConfiguration::columnName);
        dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->setText(QString());
        dialog.dxCylinders->setCurrentCell(0, TfrmConfiguration::columnName);
        EXPECT_EQ(dialog.dxCylinders->item(1, TfrmConfiguration::columnName)->text(), "Flasche #2");
        dialog.reject();
    }
    LanguageModules::load(QString(), QString(), QString());
}

} // namespace
