#include "app/StartUp.h"
#include "app/TfraMenuItem.h"
#include "app/TfrmMain.h"
#include "app/TfrmSplash.h"
#include "app/tests/ChooseUnits.h"
#include "app/tests/InstalledProgram.h"
#include "device/ui/TfraTransfer.h"
#include "divecomputer/DiveProfile.h"
#include "gasblending/ui/TfraGasMix.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "import/ui/TfraImport.h"
#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "testsupport/ui/FileDialogAnswer.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/WhenShown.h"
#include "ui/chart/TfraChart.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/depthplan/TfraDepthPlan.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/gases/TfraMix.h"
#include "ui/gases/TfraMixItem.h"
#include "ui/panels/TfraDiveProperties.h"
#include "ui/profile/DiveProfileGridModel.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/series/TfraContainerTab.h"
#include "ui/series/TfraNextDive.h"
#include "ui/series/TfraTab.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/TSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using Halvex::TestSupport::TempDir;
namespace Fixture = Halvex::Diving::Fixture;

namespace {

namespace fs = std::filesystem;

// The grid's cells as they read, one "a|b|c" per row.
std::vector<std::string> rowsOf(const QAbstractItemModel& modelP, int columnsP)
{
    std::vector<std::string> rows;
    for (int row = 0; row < modelP.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columnsP; ++column) {
            cells << modelP.data(modelP.index(row, column)).toString();
        }
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

template <class Frame>
Frame& frame()
{
    Frame* found = frmMain->findChild<Frame*>();
    if (!found) {
        throw std::logic_error("the main window has no such frame");
    }
    return *found;
}

std::string pdfText(const QString& pathP)
{
    QProcess process;
    process.start("pdftotext", {"-layout", pathP, "-"});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return process.readAllStandardOutput().toStdString();
}

// Prints from the print preview that the command opens into a PDF file, as the user does: "Print" in
// the preview, then the printer "Print to File (PDF)" and the file's name in the print dialog. Returns
// once the preview has closed.
void printToPdf(const std::function<void()>& commandP, const QString& pathP)
{
    bool printRequested = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal); preview && !printRequested) {
            for (QAction* action : preview->findChildren<QAction*>()) {
                if (action->text() == QLatin1String("Print")) {
                    printRequested = true;
                    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
                    return;
                }
            }
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!printers || !fileName || !buttons) {
                ADD_FAILURE() << "the print dialog has no printer list, file name or buttons";
                dialog->reject();
                return;
            }
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            fileName->setText(pathP);
            buttons->button(QDialogButtonBox::Ok)->click();
        }
    });
    timer.start(10);
    commandP();
    EXPECT_TRUE(printRequested) << "no print preview";
}

// The logbook of user 0, the one a planner started without an argument offers: Bob's "Wreck", the
// trimix dive as he dived it, with its gas switch and the tissue state his computer recorded.
void writeLogbook(const std::string& pathP)
{
    using Halvex::Diving::DbDateTime;
    using Halvex::Diving::DbValue;
    std::ostringstream notes;
    for (int i = 0; i < 9; ++i) {
        notes << i + 1 << ' ';
    }
    for (double pressure : Fixture::WRECK_NITROGEN) {
        notes << pressure << ' ';
    }
    for (double pressure : Fixture::WRECK_HELIUM) {
        notes << pressure << ' ';
    }
    Fixture::Table items = Fixture::items();
    items.rows = {{0, 0, "Bob"},
                  {201, 33, "Wreck", 0, DbValue(DbDateTime{1714557600}), "Triona", 4, Fixture::WRECK_OTU,
                   Fixture::WRECK_CNS, notes.str()}};
    Fixture::Table samples = Fixture::trackpoints();
    samples.rows = {{201, 60, 12.0},  {201, 240, 49.5}, {201, 1500, 50.2}, {201, 1740, 21.0},
                    {201, 2400, 9.0}, {201, 3900, 3.0}, {201, 4260, 0.0}};
    Fixture::Table gases = Fixture::gasChanges();
    gases.rows = {{201, 50.2, 21, 35}, {201, 21.0, 50, 0}};
    Fixture::write(pathP, {items, samples, gases});
}

// The text without its blanks: the PDF's text spaces its columns as the page places them.
std::string squeezed(const std::string& textP)
{
    std::string result;
    std::copy_if(textP.begin(), textP.end(), std::back_inserter(result),
                 [](char charP) { return !std::isspace(static_cast<unsigned char>(charP)); });
    return result;
}

// Whether each row's cells stand on one line of the text, the rows in their order.
bool linesInOrder(const std::string& textP, const std::vector<std::vector<std::string>>& rowsP)
{
    std::istringstream lines(textP);
    std::string line;
    std::size_t row = 0;
    while (row < rowsP.size() && std::getline(lines, line)) {
        std::size_t at = 0;
        bool all = true;
        for (const std::string& cell : rowsP[row]) {
            at = squeezed(line).find(squeezed(cell), at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
        }
        row += all ? 1 : 0;
    }
    return row == rowsP.size();
}

// A new user's first hours with the program, installed in a folder of its own: the program file in
// bin/, its settings in data/ (where the logbook program's ini file names the logbook), the trimix
// computer on its cable. Everything is done through the window's own controls, as the user does it,
// and checked where the user looks.
class NewUserRoad : public ::testing::Test
{
protected:
    NewUserRoad() : options(installProgram(folder))
    {
        fs::create_directories(folder.file("plans"));
        writeLogbook(folder.file("logs.mdb"));
        folder.write("data/Brenlog.ini", "[Settings]\r\nDatabase=" + folder.file("logs.mdb") + "\r\n");
    }
    ~NewUserRoad() override { Halvex::Os::FunctorMgr::instance().reset(); }

    // Types into a cell of the table as the user does: the cell's editor opens when it becomes current,
    // or with Enter on the cell the table starts on; its text is replaced, and Tab leaves it.
    static void type(QTableWidget& tableP, int rowP, int columnP, const QString& textP)
    {
        tableP.setCurrentCell(rowP, columnP);
        if (QApplication::focusWidget() == &tableP) {
            QTest::keyClick(&tableP, Qt::Key_Return);
        }
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &tableP) << "no editor on " << rowP << "," << columnP;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, textP);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // A value typed over in a spin edit and confirmed with Enter.
    template <class Spin>
    static void enter(Spin& spinP, const QString& textP)
    {
        spinP.setFocus();
        spinP.selectAll();
        QTest::keyClicks(&spinP, textP);
        QTest::keyClick(&spinP, Qt::Key_Return);
    }

    // An item of a list picked with the keyboard, as it is picked from its drop-down.
    static void pick(QComboBox& comboP, const QString& textP)
    {
        const int index = comboP.findText(textP);
        ASSERT_GE(index, 0) << textP.toStdString() << " not in the list";
        comboP.setFocus();
        while (comboP.currentIndex() != index) {
            QTest::keyClick(&comboP, comboP.currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    static void open(TfraMenuItem* itemP) { QTest::mouseClick(itemP->labelMenu, Qt::LeftButton); }
    static void showDive(int indexP)
    {
        QTest::mousePress(frame<TfraContainerTab>().tab(indexP)->labelTabName, Qt::LeftButton);
    }

    static std::vector<std::string> depthPlan()
    {
        QTableWidget& table = *frame<TfraDepthPlan>().dxPlan;
        return rowsOf(*table.model(), table.columnCount());
    }
    static std::vector<std::string> profileTable()
    {
        return rowsOf(*frame<TfraDiveProfile>().dxDiveProfile->model(),
                      DiveProfileGridModel::VISIBLE_COLUMNS);
    }
    // The profile table's first and last rows; empty while a run has not yet filled the table.
    static std::string firstProfileRow()
    {
        const std::vector<std::string> rows = profileTable();
        return rows.empty() ? std::string() : rows.front();
    }
    static std::string lastProfileRow()
    {
        const std::vector<std::string> rows = profileTable();
        return rows.empty() ? std::string() : rows.back();
    }
    static std::string diveTime()
    {
        return frame<TfraDiveProperties>().labelDiveTimeVal->text().toStdString();
    }
    static std::vector<std::string> tabs()
    {
        std::vector<std::string> captions;
        for (int i = 0; TfraTab* tab = frame<TfraContainerTab>().tab(i); ++i) {
            captions.push_back(tab->labelTabName->toolTip().toStdString());
        }
        return captions;
    }
    // What the window shows of the current dive: its levels, its profile and its dive time.
    static std::vector<std::string> shownDive()
    {
        std::vector<std::string> shown = depthPlan();
        const std::vector<std::string> profile = profileTable();
        shown.insert(shown.end(), profile.begin(), profile.end());
        shown.push_back(diveTime());
        return shown;
    }
    static QString gasTile(int indexP)
    {
        return frame<TfraGasPlan>().fraMixItem[indexP]->labelMixItem->text();
    }

    void firstStart();
    void planTheTrimixDive();
    void addARepetitiveDive();
    void blendItsGas();
    void printTheSlate();
    void saveAndReopen();
    void transferTheRepetitiveDive();
    void importTheLoggedDive();
    void lookInFeet();

    void walk()
    {
        for (void (NewUserRoad::*step)() :
             {&NewUserRoad::firstStart, &NewUserRoad::planTheTrimixDive, &NewUserRoad::addARepetitiveDive,
              &NewUserRoad::blendItsGas, &NewUserRoad::printTheSlate, &NewUserRoad::saveAndReopen,
              &NewUserRoad::transferTheRepetitiveDive, &NewUserRoad::importTheLoggedDive,
              &NewUserRoad::lookInFeet}) {
            (this->*step)();
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    const TempDir folder;
    const std::string planFile = folder.file("plans/two dives.hfx");
    StartUpOptions options;
    ConfigurationDialogCloser::Keep driveTheConfiguration;
    Halvex::TestSupport::PseudoTerminal cable;
    Halvex::TestSupport::ConfiguredPorts ports{{{7, "Halvex", "USB Serial Port", cable.slavePath()}}};
    Halvex::TestSupport::SimulatedTriona computer{cable};
    // The two dives as the window showed them before they were saved.
    std::vector<std::string> firstDive;
    std::vector<std::string> secondDive;
};

// The configuration dialog opens by itself on a first start; the user asks it not to come again.
void NewUserRoad::firstStart()
{
    ASSERT_TRUE(
        QTest::qWaitFor([] { return qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget()); }));
    auto* dialog = qobject_cast<TfrmConfiguration*>(QApplication::activeModalWidget());
    dialog->checkShowAutomatically->click();
    QTest::mouseClick(dialog->buttonOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    frmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain));
    EXPECT_EQ(depthPlan(), std::vector<std::string>{"1|||"});
    EXPECT_EQ(tabs(), std::vector<std::string>{"Dive 1"});
}

// 50 m for 25 minutes typed into the depth-plan table, then the gases set on the gas plan page: trimix
// 21/35 at the bottom, 50 % for the deco. The table, the profile and the chart follow.
void NewUserRoad::planTheTrimixDive()
{
    QTableWidget& table = *frame<TfraDepthPlan>().dxPlan;
    type(table, 0, TfraDepthPlan::columnMaxDepth, "50");
    type(table, 0, TfraDepthPlan::columnBottomTime, "25");
    EXPECT_EQ(depthPlan(), (std::vector<std::string>{"1|50|25|Mix1: 21", "2|||"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return diveTime() != "00:00:00"; }));

    open(frmMain->fraMenuGasPlan);
    TfraGasPlan& gases = frame<TfraGasPlan>();
    enter(*gases.mix(0)->spinHe, "35");
    pick(*gases.mix(0)->comboGas, "Bottom");
    QTest::mouseClick(gases.fraMixItem[1], Qt::LeftButton);
    pick(*gases.mix(1)->comboState, "Primary");
    enter(*gases.mix(1)->spinO2, "50");
    pick(*gases.mix(1)->comboGas, "Deco");
    EXPECT_EQ(gasTile(0), "Mix 1: Bottom 21/35: Primary");
    EXPECT_EQ(gasTile(1), "Mix 2: Deco 50: Primary");

    open(frmMain->fraMenuDepthPlan);
    ASSERT_TRUE(QTest::qWaitFor([] { return diveTime() == "01:13:04"; })) << diveTime();
    EXPECT_EQ(depthPlan(), (std::vector<std::string>{"1|50|25|Mix1: 21/35", "2|||"}));

    // Down on 21/35, up to the switch to 50 % at 21 m, the stops, the last one at 3 m, out at 01:13.
    const std::vector<std::string> rows = profileTable();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front().substr(0, 16), "00:00|0 m|21/35|");
    EXPECT_EQ(rows.back().substr(0, 13), "01:13|0 m|50|");
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& rowP) {
                               return rowP.starts_with("00:29|21 m|50|") && rowP.ends_with("|Gas changed");
                           }),
              rows.end());
    std::vector<std::string> depthsUp;
    for (const std::string& row : rows) {
        const std::string depth = QString::fromStdString(row).section('|', 1, 1).toStdString();
        if (row >= "00:25" && (depthsUp.empty() || depthsUp.back() != depth)) {
            depthsUp.push_back(depth);
        }
    }
    EXPECT_EQ(depthsUp, (std::vector<std::string>{"50 m", "31 m", "21 m", "15 m", "8 m", "7 m", "6 m", "5 m",
                                                  "4 m", "3 m", "0 m"}));
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 10), "01:13|3 m|");

    // The chart: the level's point at the end of its bottom time, the planned part down to it, and the
    // ascent out at the dive time, with the switch to the deco gas labelled.
    TfraChart& chart = frame<TfraChart>();
    EXPECT_EQ(chart.serProfilePoints->points(), QList<QPointF>{QPointF(1500, 5000)});
    const QList<QPointF> planned = chart.serProfile->upperSeries()->points();
    ASSERT_FALSE(planned.isEmpty());
    EXPECT_EQ(planned.front(), QPointF(0, 0));
    EXPECT_EQ(planned.back().y(), 5000);
    const QList<QPointF> ascent = chart.serAscent->upperSeries()->points();
    ASSERT_FALSE(ascent.isEmpty());
    EXPECT_EQ(ascent.back(), QPointF(4384, 0)) << "01:13:04";
    EXPECT_EQ(chart.gasChangeLabels(), std::vector<QString>{"Mix 2 - 50%"});
    firstDive = shownDive();
}

// The blank row of the dive series page adds the next dive; its interval is an hour and a half, and it
// goes to 30 m for 30 minutes.
void NewUserRoad::addARepetitiveDive()
{
    open(frmMain->fraMenuNextDive);
    CellGrid& grid = *frame<TfraNextDive>().divePlans;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, TfraNextDive::IntervalHours)).center());
    ASSERT_EQ(tabs(), (std::vector<std::string>{"Dive 1", "Dive 2"}));
    // Enter moves on to the minutes; a click on the dive's name ends the edit there.
    grid.setCurrentCell(1, TfraNextDive::IntervalHours);
    grid.editItem(grid.item(1, TfraNextDive::IntervalHours));
    auto* hours = qobject_cast<QSpinBox*>(grid.cellEditor());
    ASSERT_NE(hours, nullptr);
    enter(*hours, "1");
    auto* minutes = qobject_cast<QSpinBox*>(grid.cellEditor());
    ASSERT_NE(minutes, nullptr);
    minutes->selectAll();
    QTest::keyClicks(minutes, "30");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, TfraNextDive::colDive)).center());
    EXPECT_EQ(rowsOf(*grid.model(), 3)[1], "Dive 2|1|30");
    ASSERT_EQ(tabs(), (std::vector<std::string>{"Dive 1", "Dive 2"}));

    open(frmMain->fraMenuDepthPlan);
    EXPECT_EQ(depthPlan(), std::vector<std::string>{"1|||"});
    QTableWidget& table = *frame<TfraDepthPlan>().dxPlan;
    type(table, 0, TfraDepthPlan::columnMaxDepth, "30");
    type(table, 0, TfraDepthPlan::columnBottomTime, "30");
    EXPECT_EQ(depthPlan(), (std::vector<std::string>{"1|30|30|Mix1: 21/35", "2|||"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastProfileRow().starts_with("01:") && diveTime() != firstDive.back(); }));
}

// The repetitive dive's bottom gas is blended for it: 80 bar of the first dive's 21/35 are left, the
// cylinder is filled to trimix 30/30, the plan takes that gas, and the blending sheet is printed.
void NewUserRoad::blendItsGas()
{
    open(frmMain->fraMenuGasMix);
    TfraGasMix& page = frame<TfraGasMix>();
    ASSERT_EQ(page.comboSelectedMix->count(), 3);
    pick(*page.comboSelectedMix, "Mix 1 : Bottom 21/35 : Primary : MOD 53 m");
    TfraGasMixPartial& partial = *page.fraGasMixPartial;
    EXPECT_EQ(partial.spinNewPressure->value(), 232.0);
    enter(*partial.spinLeftoverPressure, "80");
    enter(*partial.spinLeftoverO2, "21");
    enter(*partial.spinLeftoverHe, "35");
    enter(*partial.spinNewO2, "30");
    enter(*partial.spinNewHe, "30");
    EXPECT_EQ(partial.labelAddFirstValue->text(), "37.5 (117.5) bar");
    ASSERT_TRUE(partial.buttonUseGas->isEnabled());
    QTest::mouseClick(partial.buttonUseGas, Qt::LeftButton);
    EXPECT_EQ(page.comboSelectedMix->currentText(), "Mix 1 : Bottom 30/30 : Primary : MOD 35 m");

    const QString sheet = QString::fromStdString(folder.file("plans/blending.pdf"));
    printToPdf([&] { QTest::mouseClick(partial.buttonPrint, Qt::LeftButton); }, sheet);
    const std::string text = pdfText(sheet);
    EXPECT_NE(text.find("Gas Mixing Plan"), std::string::npos) << text;
    // The MOD the list shows for the gas, the one it is planned with.
    EXPECT_NE(text.find("Mix 30/30 : MOD : 35m/1.4 : 41m/1.6"), std::string::npos) << text;
    EXPECT_TRUE(linesInOrder(text, {{"Leftover old mix:", "80.0 bar", "21 %", "35 %"},
                                    {"New mix:", "232.0 bar", "30 %", "30 %"},
                                    {"Add to tank:", "O2", "37.5 bar", "117.5 bar"},
                                    {"Add to tank:", "He", "41.6 bar", "159.1 bar"},
                                    {"Add to tank:", "Air", "72.9 bar", "232.0 bar"}}))
        << text;

    open(frmMain->fraMenuGasPlan);
    EXPECT_EQ(gasTile(0), "Mix 1: Bottom 30/30: Primary");
    open(frmMain->fraMenuDepthPlan);
    ASSERT_TRUE(QTest::qWaitFor([] { return depthPlan().front() == "1|30|30|Mix1: 30/30"; }))
        << depthPlan().front();
    ASSERT_TRUE(QTest::qWaitFor([] { return firstProfileRow().starts_with("00:00|0 m|30/30|"); }));
    secondDive = shownDive();
}

// Back on the first dive by its tab, whose slate is printed: every row of the profile table on it.
void NewUserRoad::printTheSlate()
{
    showDive(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDive() == firstDive; }));
    const QString slate = QString::fromStdString(folder.file("plans/slate.pdf"));
    printToPdf([] { frmMain->buttonPrint->trigger(); }, slate);
    const std::string text = pdfText(slate);
    EXPECT_NE(text.find("Dive profile"), std::string::npos) << text;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : profileTable()) {
        const QStringList cells = QString::fromStdString(row).split('|');
        rows.push_back({cells[DiveProfileGridModel::columnRuntime].toStdString(),
                        cells[DiveProfileGridModel::columnDepth].toStdString(),
                        cells[DiveProfileGridModel::columnGas].toStdString(),
                        cells[DiveProfileGridModel::columnAlarms].toStdString()});
    }
    EXPECT_TRUE(linesInOrder(text, rows)) << text;
}

// Saved under a name of the user's, a new plan started, and the file opened again: the two dives are
// back as they were.
void NewUserRoad::saveAndReopen()
{
    {
        FileDialogAnswer answer(QString::fromStdString(planFile));
        frmMain->buttonSave->trigger();
        EXPECT_TRUE(answer.shown());
    }
    ASSERT_TRUE(fs::exists(planFile));
    EXPECT_TRUE(frmMain->windowTitle().endsWith("two dives.hfx")) << frmMain->windowTitle().toStdString();
    frmMain->buttonNew->trigger();
    ASSERT_EQ(tabs(), std::vector<std::string>{"Dive 1"});
    EXPECT_EQ(depthPlan(), std::vector<std::string>{"1|||"});
    {
        FileDialogAnswer answer(QString::fromStdString(planFile));
        frmMain->buttonOpen->trigger();
        EXPECT_TRUE(answer.shown());
    }
    ASSERT_EQ(tabs(), (std::vector<std::string>{"Dive 1", "Dive 2"}));
    open(frmMain->fraMenuNextDive);
    EXPECT_EQ(rowsOf(*frame<TfraNextDive>().divePlans->model(), 3)[1], "Dive 2|1|30");
    open(frmMain->fraMenuGasPlan);
    showDive(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownDive() == firstDive; }));
    EXPECT_EQ(gasTile(0), "Mix 1: Bottom 21/35: Primary");
    showDive(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownDive() == secondDive; }));
    EXPECT_EQ(gasTile(0), "Mix 1: Bottom 30/30: Primary");
    EXPECT_TRUE(frmMain->windowTitle().endsWith("two dives.hfx")) << frmMain->windowTitle().toStdString();
}

// The repetitive dive goes to the computer once it has been found on its cable: its gases, its depth
// and time alarms and the conservatism.
void NewUserRoad::transferTheRepetitiveDive()
{
    open(frmMain->fraMenuTransfer);
    TfraTransfer& page = frame<TfraTransfer>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.panelConnected->isVisible(); }, 30000))
        << page.labelStatus->text().toStdString();
    EXPECT_EQ(page.dxTransfer->topLevelItem(0)->text(TfraTransfer::columnGas), "Mix1: Bottom 30/30");
    EXPECT_EQ(page.dxTransfer->topLevelItem(1)->text(TfraTransfer::columnGas), "Mix2: Deco 50");
    EXPECT_EQ(page.spinDepthAlarm->value(), 30.0);

    MessageBoxAnswer ok("OK");
    QTest::mouseClick(page.buttonTransfer, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok.answered(); }, 60000));
    EXPECT_EQ(ok.text(), "Transfer completed successfully!");
    using Halvex::TestSupport::Bytes;
    Bytes expected{1, 30, 30, 14, 0, 0, 1, 50, 0, 16, 0, 0};
    for (std::size_t unused = 2; unused < Halvex::DiveProfile::MIXTURES; ++unused) {
        expected.insert(expected.end(), {0, 21, 0, 14, 0, 0});
    }
    EXPECT_EQ(computer.mixtureBlock(), expected);
    EXPECT_EQ(computer.alarmPacket(9), (Bytes{9, 1, 0x0B, 0xB8})) << "3000 cm";
    EXPECT_EQ(computer.alarmPacket(8), (Bytes{8, 1, 0, 30})) << "30 minutes";
    EXPECT_EQ(computer.tissuePacket(), (Bytes{0, 0, 2})) << "P0 at A0";
}

// The first dive as Bob dived it, from his logbook: the chart draws the logged profile over the plan.
void NewUserRoad::importTheLoggedDive()
{
    showDive(0);
    open(frmMain->fraMenuImport);
    TfraImport& page = frame<TfraImport>();
    const QList<QTreeWidgetItem*> wreck = page.dxDives->findItems("Wreck", Qt::MatchRecursive);
    ASSERT_EQ(wreck.size(), 1) << page.labelLogbookState->text().toStdString();
    QTest::mouseClick(page.dxDives->viewport(), Qt::LeftButton, {},
                      page.dxDives->visualItemRect(wreck.front()).center());
    ASSERT_TRUE(page.buttonAddDive->isEnabled());
    QTest::mouseClick(page.buttonAddDive, Qt::LeftButton);
    EXPECT_EQ(tabs(), (std::vector<std::string>{"Dive 1 - Wreck", "Dive 2"}));
    EXPECT_TRUE(page.buttonRemoveDive->isEnabled());

    // Down to 50 m and up by 71 minutes, as logged; how many samples the chart averages into one point
    // depends on its width.
    TfraChart& chart = frame<TfraChart>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.averagedProfile().empty(); }));
    const auto& drawn = chart.averagedProfile();
    EXPECT_EQ(std::pair(drawn.front().x, drawn.front().y), std::pair(0.0, 0.0));
    EXPECT_EQ(std::pair(drawn.back().x, drawn.back().y), std::pair(4260.0, 0.0));
    const auto deepest = std::max_element(drawn.begin(), drawn.end(),
                                          [](const auto& aP, const auto& bP) { return aP.y < bP.y; });
    EXPECT_GE(deepest->y, 3000);
    EXPECT_LE(deepest->y, 5000);
    EXPECT_EQ(diveTime(), "01:11:00");
    // The next dive starts from the state the computer logged.
    showDive(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownDive() != secondDive; }));
}

// The plan in feet for a while, and back in metres; then closed, saved.
void NewUserRoad::lookInFeet()
{
    showDive(0);
    chooseUnits(*frmMain, 1);
    EXPECT_EQ(depthPlan().front(), "1|164|25|Mix1: 21/35");
    EXPECT_TRUE(QTest::qWaitFor([] { return firstProfileRow().starts_with("00:00|0 ft|"); }))
        << firstProfileRow();
    EXPECT_EQ(frame<TfraTransfer>().labelDepthUnit->text(), "ft");
    EXPECT_EQ(frame<TfraGasMix>().fraGasMixPartial->labelLeftoverPressure->text(), "Pressure (psi):");
    EXPECT_EQ(frame<TfraGasPlan>().mix(0)->labelPressureUnit->text(), "psi");
    chooseUnits(*frmMain, 0);
    EXPECT_EQ(depthPlan().front(), "1|50|25|Mix1: 21/35");
}

TEST_F(NewUserRoad, FromTheDisclaimerToTheImportedDive)
{
    WhenShown disclaimer(
        [] { return qobject_cast<TfrmSplash*>(QApplication::activeModalWidget()); },
        [] { qobject_cast<TfrmSplash*>(QApplication::activeModalWidget())->buttonAccept->click(); });
    bool walked = false;
    WhenShown road([] { return frmMain && frmMain->isVisible(); },
                   [&] {
                       walk();
                       walked = !HasFailure();
                       // The import is saved as the window closes.
                       MessageBoxAnswer save(walked ? "Yes" : "No");
                       frmMain->close();
                   });
    EXPECT_EQ(runFathomix(options), 0);
    ASSERT_TRUE(walked);
    EXPECT_NE(Halvex::TestSupport::readFile(planFile).find("Wreck"), std::string::npos);
    EXPECT_NE(Halvex::TestSupport::readFile(folder.file("data/FathomixSettings.xml"))
                  .find("ShowAutomatically=\"1\""),
              std::string::npos);
}

} // namespace
