#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "app/TfrmSplash.h"
#include "core/settings/IFathomixSettings.h"
#include "device/ui/TfraTransfer.h"
#include "facades/IAdjusterFacade.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IPropertiesFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixContinious.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "gasblending/ui/TfraGasmixingItem.h"
#include "import/ui/TfraImport.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/FileDialogAnswer.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/WhenShown.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/chart/TfraChart.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/depthplan/TfraDepthPlan.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/gases/TfraMix.h"
#include "ui/gases/TfraMixItem.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/series/TfraNextDive.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/TSpinEdit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Halvex::TestSupport::TempDir;

namespace {

std::string name(const QWidget* widgetP)
{
    if (!widgetP) {
        return "nothing";
    }
    std::string text = widgetP->metaObject()->className();
    for (const QWidget* w = widgetP; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            return text + " in " + w->objectName().toStdString();
        }
    }
    return text;
}

// A cell editor shows where the focus is by being open.
bool isCellEditor(const QWidget& widgetP)
{
    for (const QWidget* w = widgetP.parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w)) {
            return true;
        }
    }
    return false;
}

// What the mouse clicks as a button without it being one: the navigation items, the gas tiles, the
// blending methods, the profile table's switches and link and the display's lower fields.
bool clickedAsButton(QWidget& widgetP)
{
    static const std::set<QString> headerLabels{QStringLiteral("labelDiveProfile"),
                                                QStringLiteral("labelPrintSlate"),
                                                QStringLiteral("fieldLeft"), QStringLiteral("fieldRight")};
    return qobject_cast<TfraMenuItem*>(&widgetP) || qobject_cast<TfraMixItem*>(&widgetP) ||
           qobject_cast<TfraGasmixingItem*>(&widgetP) || headerLabels.count(widgetP.objectName()) > 0;
}

bool isToolBarButton(const QWidget& widgetP)
{
    return qobject_cast<const QToolBar*>(widgetP.parentWidget()) != nullptr;
}

// The controls a keyboard user must reach: every button and field shown and enabled.
std::vector<QWidget*> fields(QWidget& areaP)
{
    std::vector<QWidget*> result;
    for (QWidget* w : areaP.findChildren<QWidget*>()) {
        const bool field = (qobject_cast<QAbstractButton*>(w) && w->focusPolicy() != Qt::NoFocus) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractItemView*>(w) || qobject_cast<QSlider*>(w) ||
                           clickedAsButton(*w);
        // Of a group of radio buttons only the checked one is a stop; the arrow keys choose.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked()) {
            continue;
        }
        if (field && w->isVisible() && w->isEnabled() && !isCellEditor(*w)) {
            result.push_back(w);
        }
    }
    return result;
}

// The control the keyboard is in: a cell editor counts as its table.
QWidget* controlOf(QWidget* focusedP)
{
    QWidget* control = focusedP;
    if (control && isCellEditor(*control)) {
        while (!qobject_cast<QAbstractItemView*>(control)) {
            control = control->parentWidget();
        }
    }
    return control;
}

struct Walk
{
    std::vector<QWidget*> stops;
    std::vector<std::string> faults;
    bool cameBack = false;
};

// Presses Tab (or Shift+Tab) from the focus until it comes back to where it started, noting each control
// it stops on and whether the control looks different while it has the focus. A cell editor counts as
// its table.
Walk walkTabChain(QWidget& startP, Qt::KeyboardModifiers modifiersP = Qt::NoModifier)
{
    Walk walk;
    startP.setFocus(modifiersP & Qt::ShiftModifier ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    const int most = 80;
    for (int step = 0; step < most; ++step) {
        QPointer<QWidget> focused = QApplication::focusWidget();
        if (!focused) {
            walk.faults.push_back("the focus went nowhere after " + std::to_string(step) + " steps");
            return walk;
        }
        if (step > 0 && focused == &startP) {
            walk.cameBack = true;
            return walk;
        }
        walk.stops.push_back(controlOf(focused));
        const QImage shown = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab, modifiersP);
        if (focused && !isCellEditor(*focused) && QApplication::focusWidget() != focused &&
            focused->grab().toImage() == shown) {
            walk.faults.push_back(name(focused) + " shows no focus");
        }
    }
    walk.faults.push_back("Tab never came back to " + name(&startP));
    return walk;
}

bool contains(const std::vector<QWidget*>& stopsP, QWidget* widgetP)
{
    return std::find(stopsP.begin(), stopsP.end(), widgetP) != stopsP.end();
}

// Presses Tab (or Shift+Tab) from the focus until the focus is in the target; false when it does not get
// there within a round of the window.
bool tabTo(QWidget* targetP, Qt::KeyboardModifiers modifiersP = Qt::NoModifier)
{
    for (int step = 0; step < 80; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            return false;
        }
        if (focused == targetP || targetP->isAncestorOf(focused)) {
            return true;
        }
        QTest::keyClick(focused, Qt::Key_Tab, modifiersP);
    }
    return false;
}

// A key where the keyboard is: in the open menu, else in the focused control.
void press(Qt::Key keyP, Qt::KeyboardModifiers modifiersP = Qt::NoModifier)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : QApplication::focusWidget(), keyP, modifiersP);
}

std::string selectedText(const Halvex::ModelToolkit::ISelection& modelP)
{
    char text[64] = {};
    modelP.getText(modelP.getSelection(), text, sizeof text);
    return text;
}

// The settings of a user who planned before, in that unit system (0 metric, 1 imperial): the
// configuration dialog no longer opens by itself.
void writeSettings(const TempDir& folderP, int unitsP = 0)
{
    folderP.write("FathomixSettings.xml",
                  "<?xml version=\"1.0\" ?>\n<Fathomix><Settings ShowAutomatically=\"1\" Unit=\"" +
                      std::to_string(unitsP) + "\" /></Fathomix>\n");
}

using Row = Halvex::Diving::IDepthPlanFacade::DepthPlanData;

// The window over a root of its own in that unit system, active, the keyboard where a user begins: in
// the first level's depth.
class Planner
{
public:
    explicit Planner(int unitsP)
    {
        writeSettings(folder, unitsP);
        appManager = std::make_unique<TdmAppManager>(folder.path());
        window = std::make_unique<TfrmMain>();
        window->show();
        activate();
    }
    ~Planner()
    {
        window.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    // As the window manager makes it active again after a dialog.
    void activate()
    {
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    Halvex::Diving::AppManager& root() { return appManager->getAppManager(); }
    std::vector<Row> rows() { return *root().getDepthPlanFacade().getRows().getValue(); }
    bool modified() { return root().getFileSaveFacade().getModified().getValue(); }

    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
    TdmResources resources;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TfrmMain> window;
};

// The main window over a root of its own in metric, without the configuration dialog opening by itself.
class KeyboardTest : public ::testing::Test, protected Planner
{
protected:
    KeyboardTest() : Planner(0) {}

    QWidget* chart() const { return window->findChild<TfraChart*>()->chart; }
};

// On every page, Tab goes from the chart through the navigation items, every field of the page and
// every table, out of each table and back to the chart, and each control it stops on shows that it has
// the focus; Shift+Tab goes the same way back. Neither stops on a tool-bar button, where Enter, pressed
// on the way through the fields, would run its command.
TEST_F(KeyboardTest, TabReachesEveryFieldOfEveryPageAndShowsWhereItIs)
{
    for (TfraMenuItem* item :
         {window->fraMenuImport, window->fraMenuDepthPlan, window->fraMenuGasPlan, window->fraMenuBackup,
          window->fraMenuGasMix, window->fraMenuTransfer, window->fraMenuNextDive}) {
        QTest::mouseClick(item, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const Qt::KeyboardModifiers direction : {Qt::NoModifier, Qt::ShiftModifier}) {
            const Walk walk = walkTabChain(*chart(), direction);
            const std::string page =
                item->objectName().toStdString() + (direction == Qt::NoModifier ? ", Tab" : ", Shift+Tab");
            EXPECT_TRUE(walk.cameBack) << page;
            for (const std::string& fault : walk.faults) {
                ADD_FAILURE() << page << ": " << fault;
            }
            // The page's fields, and the window's own: its navigation and the profile table.
            for (QWidget* field : fields(*window)) {
                EXPECT_TRUE(contains(walk.stops, field)) << page << ": never reaches " << name(field);
            }
            for (QWidget* stop : walk.stops) {
                EXPECT_FALSE(isToolBarButton(*stop)) << page << ": stops on " << name(stop);
            }
        }
    }
}

// In the configuration dialog, with a cylinder in its list and with none: Tab reaches every field and
// button, "Add new" included, goes through the list and out of it, and shows where it is. Delete acts
// on the list's focused row and is reached from the list.
TEST_F(KeyboardTest, TabGoesThroughTheConfigurationDialog)
{
    ConfigurationDialogCloser::Keep keep;
    for (const bool withCylinder : {true, false}) {
        TfrmConfiguration dialog(window.get(), &appManager->getAppManager().getConfigurationFacade());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (withCylinder) {
            dialog.buttonAddNew->click();
        }
        while (!withCylinder && dialog.dxCylinders->rowCount() > 0) {
            dialog.dxCylinders->setCurrentCell(0, 0);
            dialog.buttonDelete->click();
        }
        const Walk walk = walkTabChain(*dialog.spinBottomSAC);
        EXPECT_TRUE(walk.cameBack) << withCylinder;
        for (const std::string& fault : walk.faults) {
            ADD_FAILURE() << withCylinder << ": " << fault;
        }
        for (QWidget* field : fields(dialog)) {
            EXPECT_TRUE(field == dialog.buttonDelete || contains(walk.stops, field))
                << withCylinder << ": Tab never reaches " << name(field);
        }
        EXPECT_TRUE(contains(walk.stops, dialog.buttonAddNew)) << withCylinder;
        if (withCylinder) {
            dialog.dxCylinders->setFocus(Qt::TabFocusReason);
            dialog.dxCylinders->setCurrentCell(0, TfrmConfiguration::columnName);
            QTest::keyClick(dialog.dxCylinders, Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), dialog.buttonDelete);
            QTest::keyClick(dialog.buttonDelete, Qt::Key_Return);
            EXPECT_EQ(dialog.dxCylinders->rowCount(), 0);
        }
        dialog.reject();
    }
}

// Types the text key by key where the focus is, as the first key may open a cell's editor.
void type(const QString& textP)
{
    for (const QChar key : textP) {
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }
}

struct GridCase
{
    const char* name;
    // Shows the grid with a row or two, and returns it.
    std::function<TabThroughTable*()> open;
    // The first cell that can be edited, and what is typed into it.
    int row;
    int column;
    const char* typed;
};

// A keyboard user who left a grid from another cell comes back to it with Tab and types into its first
// cell that can be edited: the first level's depth, the second dive's hours (the first dive has no
// interval before it), the first cylinder's name.
TEST_F(KeyboardTest, TabBackIntoAGridTypesIntoItsFirstCell)
{
    Halvex::Diving::AppManager& root = appManager->getAppManager();
    ConfigurationDialogCloser::Keep keep;
    std::unique_ptr<TfrmConfiguration> dialog;
    const GridCase cases[] = {
        {"depth plan",
         [&] {
             Halvex::Diving::IDepthPlanFacade& plan = root.getDepthPlanFacade();
             const std::string gas = plan.getMixtureNames().getValue()->front();
             plan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(
                 std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>{{30, 20, gas}}));
             plan.getApplyCommand()();
             QTest::mouseClick(window->fraMenuDepthPlan, Qt::LeftButton);
             return window->findChild<TfraDepthPlan*>()->dxPlan;
         },
         0, TfraDepthPlan::columnMaxDepth, "60"},
        {"dive series",
         [&] {
             root.getNextDiveFacade().getAppendCommand()();
             QTest::mouseClick(window->fraMenuNextDive, Qt::LeftButton);
             return window->findChild<TfraNextDive*>()->divePlans;
         },
         1, TfraNextDive::IntervalHours, "4"},
        {"cylinders",
         [&] {
             dialog = std::make_unique<TfrmConfiguration>(window.get(), &root.getConfigurationFacade());
             dialog->show();
             QApplication::setActiveWindow(dialog.get());
             EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
             dialog->buttonAddNew->click();
             return dialog->dxCylinders;
         },
         0, TfrmConfiguration::columnName, "Twin"},
    };
    for (const GridCase& each : cases) {
        TabThroughTable* grid = each.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->rowCount() > each.row; }, 10000)) << each.name;
        // Left from its last cell.
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(grid->rowCount() - 1, grid->columnCount() - 1);
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_FALSE(grid->isAncestorOf(QApplication::focusWidget())) << each.name;
        ASSERT_TRUE(tabTo(grid)) << each.name;
        type(QString::fromLatin1(each.typed));
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->item(each.row, each.column)->text().toStdString(), each.typed) << each.name;
    }
    dialog->reject();
}

struct StartCase
{
    const char* name;
    // The settings file a start finds, none on a first start.
    const char* settings;
    bool configurationShows;
};

// A user begins in the depth-plan table, on the first level's depth, also when the configuration
// dialog of a first start came first: what is typed goes there at once. A click on a tool-bar button
// leaves the focus where it was.
TEST(StartKeyboardTest, TheUserBeginsOnTheFirstLevelsDepth)
{
    const StartCase cases[] = {
        {"first start", nullptr, true},
        {"restart",
         "<?xml version=\"1.0\" ?>\n<Fathomix><Settings ShowAutomatically=\"1\" />"
         "<Windows><Main Width=\"900\" Height=\"600\" Maximized=\"1\" /></Windows></Fathomix>\n",
         false},
    };
    for (const StartCase& each : cases) {
        const Halvex::TestSupport::ErrorLogCapture log;
        const TempDir folder;
        if (each.settings) {
            folder.write("FathomixSettings.xml", each.settings);
        }
        {
            TdmAppManager appManager(folder.path());
            TdmResources resources;
            TfrmMain window;
            const int before = ConfigurationDialogCloser::instance().shown();
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return ConfigurationDialogCloser::instance().shown() - before ==
                           int(each.configurationShows) &&
                       !QApplication::activeModalWidget() && window.isActiveWindow();
            })) << each.name;
            TabThroughTable* table = window.findChild<TfraDepthPlan*>()->dxPlan;
            EXPECT_EQ(controlOf(QApplication::focusWidget()), table)
                << each.name << ": the focus is on " << name(QApplication::focusWidget());
            EXPECT_EQ(table->currentIndex(), table->model()->index(0, TfraDepthPlan::columnMaxDepth))
                << each.name;

            type(QStringLiteral("40"));
            press(Qt::Key_Tab);
            type(QStringLiteral("25"));
            press(Qt::Key_Tab);
            Halvex::Diving::IDepthPlanFacade& plan = appManager.getAppManager().getDepthPlanFacade();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return plan.getRows().getValue()->size() == 1 && window.buttonUndo->isEnabled();
            })) << each.name;
            EXPECT_EQ(plan.getRows().getValue()->front().depth, 40) << each.name;
            QTest::mouseClick(window.toobarDive->widgetForAction(window.buttonUndo), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return plan.getRows().getValue()->empty(); })) << each.name;
            EXPECT_EQ(controlOf(QApplication::focusWidget()), table) << each.name;
        }
        Halvex::Os::FunctorMgr::instance().reset();
    }
}

struct FirstClickCase
{
    const char* name;
    int column;
    // Typed in metric and in imperial units.
    const char* typed[2];
};

// A user who clicks into the window before it is active (the planner started behind another window, a
// window manager that does not focus new windows, the first-start dialog closed without one) begins in
// the cell clicked: what is typed at once goes into it, whole.
TEST(StartKeyboardTest, TheFirstClickChoosesWhereTheUserBegins)
{
    const FirstClickCase cases[] = {
        {"the bottom time", TfraDepthPlan::columnBottomTime, {"33", "33"}},
        {"the depth", TfraDepthPlan::columnMaxDepth, {"45", "150"}},
    };
    for (const int units : {0, 1}) {
        for (const FirstClickCase& each : cases) {
            const std::string name = std::string(each.name) + (units == 0 ? ", metric" : ", imperial");
            const Halvex::TestSupport::ErrorLogCapture log;
            const TempDir folder;
            writeSettings(folder, units);
            {
                TdmAppManager appManager(folder.path());
                TdmResources resources;
                TfrmMain window;
                // The click comes before the window system has made the shown window active.
                window.show();
                ASSERT_FALSE(window.isActiveWindow()) << name;
                TabThroughTable* table = window.findChild<TfraDepthPlan*>()->dxPlan;
                const QModelIndex cell = table->model()->index(0, each.column);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
                QApplication::setActiveWindow(&window);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << name;
                const QString typed = QString::fromLatin1(each.typed[units]);
                type(typed);
                press(Qt::Key_Tab);
                EXPECT_EQ(table->item(0, each.column)->text(), typed) << name;
                for (const int other : {TfraDepthPlan::columnMaxDepth, TfraDepthPlan::columnBottomTime}) {
                    if (other != each.column) {
                        EXPECT_EQ(table->item(0, other)->text(), QString()) << name;
                    }
                }
            }
            Halvex::Os::FunctorMgr::instance().reset();
        }
    }
}

// A level typed in metric and in imperial units, and a depth typed into it afterwards.
struct TypedLevel
{
    const char* depth;
    const char* time;
    const char* laterDepth;

    Row row() const { return {std::stoi(depth), std::stoi(time), "Mix1: 21"}; }
    Row later() const { return {std::stoi(laterDepth), std::stoi(time), "Mix1: 21"}; }
};
const TypedLevel TYPED_LEVELS[] = {{"40", "25", "45"}, {"130", "25", "150"}};

// Ctrl+S saves the value still in a cell editor: a new plan's first level, the only value it has, and a
// new depth of a plan saved before. What is saved is the plan as it then shows.
TEST(DocumentKeysTest, CtrlSSavesTheValueInTheCellEditor)
{
    for (const int units : {0, 1}) {
        const TypedLevel& level = TYPED_LEVELS[units];
        Planner planner(units);
        const QString path = QString::fromStdString(planner.folder.file("Plan.hfx"));
        type(QString::fromLatin1(level.depth));
        press(Qt::Key_Tab);
        type(QString::fromLatin1(level.time));
        {
            FileDialogAnswer pick(path);
            press(Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(pick.shown()) << units;
        }
        planner.activate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return planner.rows() == std::vector<Row>{level.row()}; }))
            << units;
        EXPECT_FALSE(planner.modified()) << units;

        // Out of the table and back into its first cell.
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(tabTo(planner.window->findChild<TfraDepthPlan*>()->dxPlan)) << units;
        type(QString::fromLatin1(level.laterDepth));
        {
            // The plan has its file: no dialog.
            FileDialogAnswer cancel{QString()};
            press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(cancel.shown()) << units;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return planner.rows() == std::vector<Row>{level.later()}; }))
            << units;
        EXPECT_FALSE(planner.modified()) << units;
        planner.root().getFileSaveFacade().open(path.toStdString());
        EXPECT_EQ(planner.rows(), std::vector<Row>{level.later()}) << units;
    }
}

// Whether the print preview, when it showed, had rows of the profile table on its slate; the preview
// then closes.
class PreviewWatch : public QObject
{
public:
    explicit PreviewWatch(Halvex::Diving::IDiveProfileFacade& profileP) : m_profile(profileP)
    {
        qApp->installEventFilter(this);
    }

    bool shown = false;
    bool withRows = false;

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override
    {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(watchedP);
        if (preview && eventP->type() == QEvent::Show && !shown) {
            // The slate was laid out just before, from the profile table as it then was.
            shown = true;
            withRows = !m_profile.getProfile().getValue()->empty();
            QTimer::singleShot(0, preview, &QDialog::reject);
        }
        return false;
    }

private:
    Halvex::Diving::IDiveProfileFacade& m_profile;
};

struct CommandCase
{
    const char* name;
    // Runs the command from the keyboard; says whether it acted on the plan with the typed level.
    std::function<bool(Planner&)> run;
};

// Each command on the document takes a value still in its cell editor, as leaving the cell would: New
// and Open ask to save the plan it made, Save As writes it, Print shows it, Exit and the window's
// closing ask to save it.
TEST(DocumentKeysTest, EachDocumentCommandTakesTheValueInTheCellEditor)
{
    const CommandCase cases[] = {
        {"New, Ctrl+N",
         [](Planner&) {
             MessageBoxAnswer ask("Cancel");
             press(Qt::Key_N, Qt::ControlModifier);
             return ask.answered();
         }},
        {"Open, Ctrl+O",
         [](Planner& p) {
             FileDialogAnswer pick(QString::fromStdString(p.folder.write("Other.hfx", "")));
             MessageBoxAnswer ask("Cancel");
             press(Qt::Key_O, Qt::ControlModifier);
             return pick.shown() && ask.answered();
         }},
        {"Save As, Alt+F A",
         [](Planner& p) {
             FileDialogAnswer pick(QString::fromStdString(p.folder.file("Plan.hfx")));
             press(Qt::Key_F, Qt::AltModifier);
             press(Qt::Key_A);
             return pick.shown() && !p.modified();
         }},
        {"Print, Ctrl+P",
         [](Planner& p) {
             PreviewWatch preview(p.root().getDiveProfileFacade());
             press(Qt::Key_P, Qt::ControlModifier);
             return preview.shown && preview.withRows;
         }},
        {"Exit, Alt+F X",
         [](Planner& p) {
             MessageBoxAnswer ask("Cancel");
             press(Qt::Key_F, Qt::AltModifier);
             press(Qt::Key_X);
             return ask.answered() && p.window->isVisible();
         }},
        {"closing the window",
         [](Planner& p) {
             MessageBoxAnswer ask("Cancel");
             return !p.window->close() && ask.answered();
         }},
    };
    for (const int units : {0, 1}) {
        const TypedLevel& level = TYPED_LEVELS[units];
        for (const CommandCase& each : cases) {
            const std::string name = std::string(each.name) + (units == 0 ? ", metric" : ", imperial");
            Planner planner(units);
            type(QString::fromLatin1(level.depth));
            press(Qt::Key_Tab);
            type(QString::fromLatin1(level.time));
            EXPECT_TRUE(each.run(planner)) << name;
            EXPECT_EQ(planner.rows(), std::vector<Row>{level.row()}) << name;
        }
    }
}

// The disclaimer's two buttons are its Tab stops, and show which one has the focus.
TEST(DisclaimerKeyboardTest, TabGoesBetweenItsButtonsAndShowsWhichHasTheFocus)
{
    TfrmSplash splash;
    splash.show();
    QApplication::setActiveWindow(&splash);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    const Walk walk = walkTabChain(*splash.buttonAccept);
    EXPECT_TRUE(walk.cameBack);
    for (const std::string& fault : walk.faults) {
        ADD_FAILURE() << fault;
    }
    for (QWidget* field : fields(splash)) {
        EXPECT_TRUE(contains(walk.stops, field)) << "Tab never reaches " << name(field);
    }
}

struct PageButton
{
    const char* name;
    std::function<QPushButton*(TfrmMain&)> button;
};

const PageButton PAGE_BUTTONS[] = {
    {"partial blending's Print",
     [](TfrmMain& w) { return w.tabGasMixing->findChild<TfraGasMix*>()->fraGasMixPartial->buttonPrint; }},
    {"partial blending's Use this gas",
     [](TfrmMain& w) { return w.tabGasMixing->findChild<TfraGasMix*>()->fraGasMixPartial->buttonUseGas; }},
    {"continuous blending's Print",
     [](TfrmMain& w) { return w.tabGasMixing->findChild<TfraGasMix*>()->fraGasMixContinious->buttonPrint; }},
    {"continuous blending's Use this gas",
     [](TfrmMain& w) { return w.tabGasMixing->findChild<TfraGasMix*>()->fraGasMixContinious->buttonUseGas; }},
    {"the transfer", [](TfrmMain& w) { return w.tabTransfer->findChild<TfraTransfer*>()->buttonTransfer; }},
    {"the import's View dive",
     [](TfrmMain& w) { return w.tabImport->findChild<TfraImport*>()->buttonAddDive; }},
    {"the import's Clear dive",
     [](TfrmMain& w) { return w.tabImport->findChild<TfraImport*>()->buttonRemoveDive; }},
};

// Enter presses the focused button of a page, as Space does.
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOfAPage)
{
    for (const PageButton& each : PAGE_BUTTONS) {
        QPushButton* button = each.button(*window);
        ASSERT_NE(button, nullptr) << each.name;
        // What the button does is the pages' own tests'; here only that it is pressed.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        button->setEnabled(true);
        QSignalSpy clicked(button, &QPushButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicked.count(), 1) << each.name;
    }
}

// A keyboard user plans a dive from the start without the mouse: Tab to the "Gas plan" item and Enter,
// on to a gas tile and Space, into its O2 and a new value; Shift+Tab back to "Depth plan" and Enter,
// into its table and a level; the plan is simulated. Then the configuration dialog from the main menu,
// a cylinder added with Enter on "Add new" and the dialog confirmed with Enter on OK.
TEST_F(KeyboardTest, AKeyboardUserPlansADiveFromTheStart)
{
    Halvex::Diving::AppManager& root = appManager->getAppManager();
    auto& gasPlan = *window->findChild<TfraGasPlan*>();
    ASSERT_NE(QApplication::focusWidget(), nullptr);

    ASSERT_TRUE(tabTo(window->fraMenuGasPlan));
    press(Qt::Key_Return);
    ASSERT_EQ(window->pageControlMenu->currentWidget(), window->tabGasPlan);
    EXPECT_EQ(window->fraMenuGasPlan->imageIndex(), TfraMenuItem::SELECTED);
    EXPECT_EQ(window->fraMenuDepthPlan->imageIndex(), TfraMenuItem::NORMAL);

    ASSERT_TRUE(tabTo(gasPlan.fraMixItem[1]));
    press(Qt::Key_Space);
    ASSERT_EQ(gasPlan.pageControlMixes->currentWidget(), gasPlan.tabMix[1]);
    TSpinEdit* oxygen = gasPlan.findChild<TfraMix*>(QStringLiteral("fraMix1"))->spinO2;
    ASSERT_TRUE(tabTo(oxygen));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("32"));
    press(Qt::Key_Return);
    EXPECT_EQ(selectedText(root.getAdjusterFacade().getOxygen(1)), "32");

    ASSERT_TRUE(tabTo(window->fraMenuDepthPlan, Qt::ShiftModifier));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(window->pageControlMenu->currentWidget(), window->tabDepthPlan);
    ASSERT_TRUE(tabTo(window->findChild<TfraDepthPlan*>()->dxPlan));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    press(Qt::Key_Tab);
    Halvex::ModelToolkit::ITextModel& maxDepth = root.getPropertiesFacade().getMaxDepth();
    EXPECT_TRUE(QTest::qWaitFor([&] { return maxDepth.getString(maxDepth) == "40 m"; }, 30000))
        << maxDepth.getString(maxDepth);

    ConfigurationDialogCloser::Keep keep;
    const std::size_t cylinders = root.getSettings().getCylinders().getValue()->size();
    bool confirmed = false;
    WhenShown dialog([] { return qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget()); },
                     [&] {
                         auto* shown = qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget());
                         // The window system makes the dialog active; here the test does.
                         QApplication::setActiveWindow(shown);
                         if (QTest::qWaitForWindowActive(shown) && tabTo(shown->buttonAddNew)) {
                             press(Qt::Key_Return);
                         }
                         if (tabTo(shown->buttonOK)) {
                             press(Qt::Key_Return);
                         }
                         confirmed = !shown->isVisible() && shown->result() == QDialog::Accepted;
                         if (shown->isVisible()) {
                             shown->reject();
                         }
                     });
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), window->menuEdit);
    press(Qt::Key_C);
    EXPECT_TRUE(QTest::qWaitFor([&] { return confirmed; }, 10000));
    EXPECT_EQ(root.getSettings().getCylinders().getValue()->size(), cylinders + 1);
}

// Alt alone puts the keyboard on the main menu and shows the title it is on, as Windows does; the arrow
// keys open its menu, Escape leaves, back to the control the keyboard was in (a cell editor closes on
// the way, its table keeps the focus). F10 opens the first menu at once. The mouse's look of the menu is
// left as it was.
TEST_F(KeyboardTest, AltShowsWhichMenuTheKeyboardIsOn)
{
    QMenuBar& bar = *window->menuBar();
    const QImage before = bar.grab().toImage();
    QWidget* focused = controlOf(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    press(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(bar.hasFocus());
    EXPECT_NE(bar.grab().toImage(), before);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::activePopupWidget(), window->menuFile);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(controlOf(QApplication::focusWidget()), focused)
        << name(focused) << " became " << name(QApplication::focusWidget());
    EXPECT_EQ(bar.grab().toImage(), before);

    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), window->menuFile);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(controlOf(QApplication::focusWidget()), focused)
        << name(focused) << " became " << name(QApplication::focusWidget());
}

// In every language each menu title has its own accelerator letter, and so has each item of a menu.
class MenuAccelerators : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam())); }
    void TearDown() override
    {
        Halvex::Os::FunctorMgr::instance().reset();
        Halvex::SwToolkit::setLanguageStrings({});
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
};

TEST_P(MenuAccelerators, EachLetterPicksOneTitleAndOneItemOfItsMenu)
{
    TdmAppManager appManager(folder.path());
    TfrmMain window;
    std::map<QKeySequence, QString> titles;
    for (QAction* menu : window.menuBar()->actions()) {
        const QKeySequence title = QKeySequence::mnemonic(menu->text());
        EXPECT_FALSE(title.isEmpty()) << menu->text().toStdString();
        EXPECT_TRUE(titles.emplace(title, menu->text()).second)
            << menu->text().toStdString() << " and " << titles[title].toStdString();
        std::map<QKeySequence, QString> items;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            EXPECT_FALSE(letter.isEmpty()) << item->text().toStdString();
            EXPECT_TRUE(items.emplace(letter, item->text()).second)
                << item->text().toStdString() << " and " << items[letter].toStdString();
        }
    }
    EXPECT_EQ(titles.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuAccelerators,
                         ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"));

} // namespace
