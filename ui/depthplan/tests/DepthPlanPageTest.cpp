#include "core/settings/IFathomixSettings.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IPropertiesFacade.h"
#include "facades/IUndoFacade.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/CutTexts.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/depthplan/TfraDepthPlan.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using Row = Halvex::Diving::IDepthPlanFacade::DepthPlanData;

namespace {

// The page on a root of its own; the test stands in for the main window and runs the simulation
// completions when it says so.
class DepthPlanPageTest : public ::testing::Test
{
protected:
    DepthPlanPageTest()
    {
        page.resize(240, 300);
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    Halvex::Diving::IDepthPlanFacade& facade() { return appManager.getAppManager().getDepthPlanFacade(); }
    std::vector<Row> committed() { return *facade().getRows().getValue(); }

    // The table as it reads, one "level|depth|time|gas" per row.
    std::vector<std::string> grid() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < page.dxPlan->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < page.dxPlan->columnCount(); ++column) {
                const QTableWidgetItem* item = page.dxPlan->item(row, column);
                cells << (item ? item->text() : QString());
            }
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    }

    // Types into a cell as the user does: the cell's editor opens when it becomes current, its text is
    // replaced, and Tab leaves it. An empty text empties the cell.
    void type(int rowP, int columnP, const QString& textP)
    {
        page.dxPlan->setCurrentCell(rowP, columnP);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, page.dxPlan) << "no editor on " << rowP << "," << columnP;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, textP);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    void level(int rowP, const QString& depthP, const QString& timeP)
    {
        type(rowP, TfraDepthPlan::columnMaxDepth, depthP);
        type(rowP, TfraDepthPlan::columnBottomTime, timeP);
    }

    // Presses keys where the keyboard is: "\t" is Tab, "\b" Shift+Tab, "\n" Enter, anything else is typed.
    static void press(const QString& keysP)
    {
        for (const QChar key : keysP) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "no focus for " << QString(key).toStdString();
            if (key == u'\t') {
                QTest::keyClick(focus, Qt::Key_Tab);
            } else if (key == u'\b') {
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (key == u'\n') {
                QTest::keyClick(focus, Qt::Key_Return);
            } else {
                QTest::keyClicks(focus, QString(key));
            }
        }
    }

    // Where the keyboard is in the table: "row,column", with " editing" while the cell's editor is open.
    std::string cursor() const
    {
        QWidget* focus = QApplication::focusWidget();
        const bool editing = focus != page.dxPlan && page.dxPlan->isAncestorOf(focus);
        return std::to_string(page.dxPlan->currentRow()) + "," +
               std::to_string(page.dxPlan->currentColumn()) + (editing ? " editing" : "");
    }

    // The user begins in the first level's depth, as in the main window.
    void begin()
    {
        page.dxPlan->setFocus();
        page.dxPlan->setCurrentCell(0, TfraDepthPlan::columnMaxDepth);
    }

    // Three levels typed as a user does, each simulated before the next is typed; the ascent to the
    // third follows the ceiling, so its simulation makes its 6 minutes 8. Ends in the third level's gas
    // with that run on its way.
    void typeLevels(bool metricP = true)
    {
        begin();
        press(metricP ? "60\t20\n" : "197\t20\n");
        settle();
        press(metricP ? "\n40\t5\n" : "\n131\t5\n");
        settle();
        press(metricP ? "\n13\t6\n" : "\n43\t6\n");
    }

    // The text of the open number editor, with brackets around what is selected.
    static std::string editorText()
    {
        const QWidget* focus = QApplication::focusWidget();
        const auto* line = focus ? focus->findChild<QLineEdit*>() : nullptr;
        if (!line) {
            return "no number editor";
        }
        QString text = line->text();
        if (line->hasSelectedText()) {
            text.insert(line->selectionEnd(), u']');
            text.insert(line->selectionStart(), u'[');
        }
        return text.toStdString();
    }

    void useUnits(int systemP) { appManager.getAppManager().getSettings().getUnit().setValue(systemP); }

    // Runs the simulation completions as the main window would, until none follows for a second (a
    // completion can start the run that waited behind it, which a loaded machine may take a while
    // to finish).
    void settle()
    {
        ASSERT_TRUE(mainThread.waitForPosted(1)) << "nothing was simulated";
        do {
            mainThread.runPending();
        } while (mainThread.waitForPosted(1, std::chrono::seconds(1)));
    }

    Halvex::TestSupport::FakeMainThread mainThread;
    const Halvex::TestSupport::ErrorLogCapture log;
    const Halvex::TestSupport::TempDir folder;
    TdmAppManager appManager{folder.path()};
    TfraDepthPlan page;
};

TEST_F(DepthPlanPageTest, ANewPageOffersOneOpenRowInLightRed)
{
    EXPECT_EQ(grid(), std::vector<std::string>{"1|||"});
    EXPECT_FALSE(page.Insert->isEnabled());
    EXPECT_FALSE(page.Delete1->isEnabled());
    const QImage image = page.dxPlan->viewport()->grab().toImage();
    for (const int column : {TfraDepthPlan::columnMaxDepth, TfraDepthPlan::columnBottomTime}) {
        const QRect cell = page.dxPlan->visualRect(page.dxPlan->model()->index(0, column));
        EXPECT_EQ(image.pixelColor(cell.center() + QPoint(cell.width() / 4, 0)), QColor(255, 160, 160))
            << column;
    }
    const QRect gas = page.dxPlan->visualRect(page.dxPlan->model()->index(0, TfraDepthPlan::columnGasMix));
    EXPECT_EQ(image.pixelColor(gas.center()), QColor(Qt::white));
}

// The header is drawn in the colour of the program's other tables (0xF4F3EF, blue in the high byte).
TEST_F(DepthPlanPageTest, TheHeaderHasTheTablesHeaderColour)
{
    QHeaderView& header = *page.dxPlan->horizontalHeader();
    const QImage image = header.grab().toImage();
    const int right = header.sectionViewportPosition(TfraDepthPlan::columnLevel) +
                      header.sectionSize(TfraDepthPlan::columnLevel);
    EXPECT_EQ(image.pixelColor(right - 4, header.height() - 4), QColor(0xEF, 0xF3, 0xF4));
}

// A level is committed once it has a depth and a bottom time: it takes the first gas, a new open row
// follows, and the plan is simulated with every complete level.
TEST_F(DepthPlanPageTest, TypedLevelsBecomeThePlanAndAreSimulated)
{
    Halvex::ModelToolkit::ITextModel& diveTime =
        appManager.getAppManager().getPropertiesFacade().getDiveTime();
    type(0, TfraDepthPlan::columnMaxDepth, "30");
    EXPECT_EQ(grid(), std::vector<std::string>{"1|30||"});
    EXPECT_TRUE(committed().empty());
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    type(0, TfraDepthPlan::columnBottomTime, "20");
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|30|20|Mix1: 21", "2|||"}));
    EXPECT_TRUE(page.Insert->isEnabled());
    EXPECT_TRUE(page.Delete1->isEnabled());
    EXPECT_EQ(committed(), (std::vector<Row>{{30, 20, "Mix1: 21"}}));

    level(1, "25", "5");
    level(2, "20", "5");
    EXPECT_EQ(grid(),
              (std::vector<std::string>{"1|30|20|Mix1: 21", "2|25|5|Mix1: 21", "3|20|5|Mix1: 21", "4|||"}));
    settle();
    EXPECT_EQ(committed(),
              (std::vector<Row>{{30, 20, "Mix1: 21"}, {25, 5, "Mix1: 21"}, {20, 5, "Mix1: 21"}}));
    EXPECT_GT(Halvex::ModelToolkit::ITextModel::getString(diveTime), "00:30:00");
    EXPECT_EQ(grid().size(), 4u);
}

// A keyboard user goes through the levels with Tab: into the first depth, on through time and gas to
// the open row, and out of the table after its last cell; Shift+Tab goes back the same way and out
// before the first depth. The level numbers are never a stop.
TEST_F(DepthPlanPageTest, TabGoesThroughTheLevelsAndOutOfTheTable)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // In the window's Tab order: the field before, the page, the field after.
    auto* before = new QLineEdit(&window);
    page.setParent(&window);
    // The page is the fixture's: it leaves the window before the window goes.
    const auto giveBack = qScopeGuard([this] { page.setParent(nullptr); });
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(&page);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    // Where the focus is: a cell of the table with its editor open, or the field after or before it.
    const auto where = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        if (focus == before || focus == after) {
            return focus == before ? "before" : "after";
        }
        return cursor();
    };
    const auto tab = [](Qt::KeyboardModifiers modifiersP, const QString& textP = QString()) {
        if (!textP.isEmpty()) {
            QTest::keyClicks(QApplication::focusWidget(), textP);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiersP);
    };

    tab(Qt::NoModifier);
    EXPECT_EQ(where(), "0,1 editing");
    tab(Qt::NoModifier, QStringLiteral("30"));
    EXPECT_EQ(where(), "0,2 editing");
    tab(Qt::NoModifier, QStringLiteral("20"));
    EXPECT_EQ(where(), "0,3 editing");
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|30|20|Mix1: 21", "2|||"}));
    for (const char* next : {"1,1 editing", "1,2 editing", "1,3 editing", "after"}) {
        tab(Qt::NoModifier);
        EXPECT_EQ(where(), next);
    }
    EXPECT_EQ(committed(), (std::vector<Row>{{30, 20, "Mix1: 21"}}));

    for (const char* previous :
         {"1,3", "1,2 editing", "1,1 editing", "0,3 editing", "0,2 editing", "0,1 editing", "before"}) {
        tab(Qt::ShiftModifier);
        EXPECT_EQ(where(), previous);
    }
}

// An editor that just opened has nothing to undo: Ctrl+Z there leaves the cell as it was, a filled one
// and the open row's empty one alike (the editor empties itself as it opens on an empty cell).
TEST_F(DepthPlanPageTest, UndoInAnEditorThatJustOpenedChangesNothing)
{
    level(0, "30", "20");
    settle();
    const std::vector<std::string> before = grid();
    for (const int row : {0, 1}) {
        for (const int column : {TfraDepthPlan::columnMaxDepth, TfraDepthPlan::columnBottomTime}) {
            page.dxPlan->setCurrentCell(row, column);
            QWidget* editor = QApplication::focusWidget();
            ASSERT_NE(editor, page.dxPlan) << "no editor on " << row << "," << column;
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Tab);
            EXPECT_EQ(grid(), before) << row << "," << column;
        }
    }
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

TEST_F(DepthPlanPageTest, AnEmptiedDepthTakesItsLevelOutAndTheOpenRowGoes)
{
    level(0, "30", "20");
    level(1, "25", "5");
    settle();
    type(0, TfraDepthPlan::columnMaxDepth, "");
    EXPECT_EQ(grid(), (std::vector<std::string>{"1||20|Mix1: 21", "2|25|5|Mix1: 21"}));
    EXPECT_EQ(committed(), (std::vector<Row>{{25, 5, "Mix1: 21"}}));
    settle();
    EXPECT_EQ(grid(), (std::vector<std::string>{"1||20|Mix1: 21", "2|25|5|Mix1: 21"}));
}

TEST_F(DepthPlanPageTest, InsertCopiesTheLevelAboveAndDeleteRemovesTheFocusedRow)
{
    level(0, "30", "20");
    level(1, "25", "5");
    level(2, "20", "5");

    page.dxPlan->setCurrentCell(2, TfraDepthPlan::columnGasMix);
    page.Insert->trigger();
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|30|20|Mix1: 21", "2|25|5|Mix1: 21", "3|25|5|Mix1: 21",
                                                "4|20|5|Mix1: 21", "5|||"}));
    EXPECT_EQ(committed().size(), 4u);

    page.dxPlan->setCurrentCell(4, TfraDepthPlan::columnGasMix);
    page.Delete1->trigger();
    EXPECT_EQ(grid().size(), 5u);
    EXPECT_EQ(grid().back(), "5|||");

    page.dxPlan->setCurrentCell(1, TfraDepthPlan::columnGasMix);
    page.Delete1->trigger();
    EXPECT_EQ(grid(),
              (std::vector<std::string>{"1|30|20|Mix1: 21", "2|25|5|Mix1: 21", "3|20|5|Mix1: 21", "4|||"}));
    EXPECT_EQ(committed(),
              (std::vector<Row>{{30, 20, "Mix1: 21"}, {25, 5, "Mix1: 21"}, {20, 5, "Mix1: 21"}}));
}

// Another unit system empties what was half typed, limits depths to 120 m in the new unit and shows
// the levels in it.
TEST_F(DepthPlanPageTest, AUnitSwitchShowsTheLevelsInTheNewUnit)
{
    level(0, "30", "20");
    settle();
    type(1, TfraDepthPlan::columnMaxDepth, "25");
    EXPECT_EQ(page.maxDepth(), 120);

    appManager.getAppManager().getSettings().getUnit().setValue(1);
    EXPECT_EQ(page.maxDepth(), 394);
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|98|20|Mix1: 21", "2|||"}));
    EXPECT_EQ(committed(), (std::vector<Row>{{98, 20, "Mix1: 21"}}));
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

// Undo puts the plan's earlier levels back; the simulated plan rebuilds the table.
TEST_F(DepthPlanPageTest, UndoAfterAnEditRestoresTheRows)
{
    level(0, "30", "20");
    settle();
    type(0, TfraDepthPlan::columnBottomTime, "25");
    settle();
    EXPECT_EQ(grid().front(), "1|30|25|Mix1: 21");

    Halvex::Diving::IUndoFacade& undo = appManager.getAppManager().getUndoFacade();
    ASSERT_TRUE(undo.getCanUndo().getValue());
    undo.getUndoCommand()();
    settle();
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|30|20|Mix1: 21", "2|||"}));
    EXPECT_EQ(committed(), (std::vector<Row>{{30, 20, "Mix1: 21"}}));
}

// The levels typed by typeLevels once simulated.
const std::vector<std::string> LEVELS_SIMULATED{"1|60|20|Mix1: 21", "2|40|5|Mix1: 21", "3|13|8|Mix1: 21",
                                                "4|||"};

// The keyboard stays on its cell while the rows are rebuilt: by the simulated plan, by Undo and Redo
// and by a unit switch; the cell's editor stays open with its new value selected. What is typed next
// replaces that value, and Tab goes on from there to the next level, not to the first.
TEST_F(DepthPlanPageTest, TheKeyboardStaysOnItsCellWhenTheRowsAreRebuilt)
{
    typeLevels();
    // Back into the level's time while its run is on its way.
    press("\b");
    ASSERT_EQ(cursor(), "2,2 editing");
    Halvex::Diving::IUndoFacade& undo = appManager.getAppManager().getUndoFacade();
    const struct
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> rows;
        const char* editor;
    } rebuilds[] = {
        {"simulated", [] {}, LEVELS_SIMULATED, "[8]"},
        {"undo", [&] { undo.getUndoCommand()(); }, {"1|60|20|Mix1: 21", "2|40|5|Mix1: 21", "3|||"}, ""},
        {"redo", [&] { undo.getRedoCommand()(); }, LEVELS_SIMULATED, "[8]"},
    };
    for (const auto& each : rebuilds) {
        each.run();
        settle();
        EXPECT_EQ(grid(), each.rows) << each.name;
        EXPECT_EQ(cursor(), "2,2 editing") << each.name;
        EXPECT_EQ(editorText(), each.editor) << each.name;
    }

    useUnits(1);
    EXPECT_EQ(grid(),
              (std::vector<std::string>{"1|197|20|Mix1: 21", "2|131|5|Mix1: 21", "3|43|8|Mix1: 21", "4|||"}));
    EXPECT_EQ(cursor(), "2,2 editing");
    EXPECT_EQ(editorText(), "[8]");
    press("10\t\t30\t5\n");
    EXPECT_EQ(grid(), (std::vector<std::string>{"1|197|20|Mix1: 21", "2|131|5|Mix1: 21", "3|43|10|Mix1: 21",
                                                "4|30|5|Mix1: 21", "5|||"}));
    EXPECT_EQ(cursor(), "3,3 editing");
}

// What the user is typing when the rows are rebuilt stays as typed: a level half entered in the open
// row, and a time typed over one that the simulation changes meanwhile (a 15 typed as the 8 comes must
// not become 85).
TEST_F(DepthPlanPageTest, WhatIsBeingTypedStaysWhenTheRowsAreRebuilt)
{
    typeLevels();
    press("\n9\t");
    settle();
    std::vector<std::string> rows = LEVELS_SIMULATED;
    rows.back() = "4|9||";
    EXPECT_EQ(grid(), rows);
    EXPECT_EQ(cursor(), "3,2 editing");

    // Back to level 3's time: 1, which the simulation makes 8 again, and 15 typed over it meanwhile.
    press("\b\b\b1\n\b1");
    EXPECT_EQ(grid().at(2), "3|13|1|Mix1: 21");
    settle();
    EXPECT_EQ(grid(), rows);
    EXPECT_EQ(cursor(), "2,2 editing");
    press("5\n");
    settle();
    rows[2] = "3|13|15|Mix1: 21";
    EXPECT_EQ(grid(), rows);
}

// A level half entered stays with its dive: another dive shown, by the series or by a new plan, shows
// only its own levels.
TEST_F(DepthPlanPageTest, AHalfEnteredLevelStaysWithItsDive)
{
    typeLevels();
    settle();
    Halvex::Diving::AppManager& root = appManager.getAppManager();
    const struct
    {
        const char* name;
        std::function<void()> show;
    } others[] = {
        {"a dive appended", [&] { root.getNextDiveFacade().getAppendCommand()(); }},
        {"a new plan", [&] { root.getFileSaveFacade().newDocument(); }},
    };
    for (const auto& other : others) {
        const int open = page.dxPlan->rowCount() - 1;
        page.dxPlan->setFocus();
        page.dxPlan->setCurrentCell(open, TfraDepthPlan::columnMaxDepth);
        press("9\t");
        ASSERT_EQ(grid().back(), std::to_string(open + 1) + "|9||") << other.name;
        other.show();
        settle();
        EXPECT_EQ(grid(), (std::vector<std::string>{"1|||"})) << other.name;
    }
}

class DepthPlanPageUnits : public DepthPlanPageTest, public ::testing::WithParamInterface<int>
{};

// Once an edit is simulated every row shows what the plan holds, also when the plan did not change:
// a bottom time shorter than the ascent to its level comes back as the plan's, whether the edit is
// simulated or is the one simulated last.
TEST_P(DepthPlanPageUnits, ARowShowsTheTimeThePlanHolds)
{
    const bool metric = GetParam() == 0;
    useUnits(GetParam());
    typeLevels(metric);
    settle();
    const std::string level = metric ? "3|13|8|Mix1: 21" : "3|43|8|Mix1: 21";
    ASSERT_EQ(grid().at(2), level);
    Halvex::ModelToolkit::ITextModel& diveTime =
        appManager.getAppManager().getPropertiesFacade().getDiveTime();
    const std::string time = Halvex::ModelToolkit::ITextModel::getString(diveTime);

    press("\b1\n");
    settle();
    EXPECT_EQ(grid().at(2), level);
    EXPECT_EQ(cursor(), "2,3 editing");
    EXPECT_EQ(Halvex::ModelToolkit::ITextModel::getString(diveTime), time);

    // The same time again is the edit simulated last: nothing is simulated, the row shows the plan's.
    press("\b1\n");
    EXPECT_EQ(mainThread.pendingCount(), 0u);
    EXPECT_EQ(grid().at(2), level);
    EXPECT_EQ(cursor(), "2,3 editing");
}

INSTANTIATE_TEST_SUITE_P(UnitSystems, DepthPlanPageUnits, ::testing::Values(0, 1),
                         [](const auto& infoP) { return infoP.param == 0 ? "Metric" : "Imperial"; });

class DepthPlanCaptions : public ::testing::TestWithParam<QString>
{};

// In every language each column's caption fits its section in at most the header's lines, the columns
// fit the page's width, and the mixtures' labels are not cut.
TEST_P(DepthPlanCaptions, FitTheirColumns)
{
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    {
        Halvex::TestSupport::FakeMainThread mainThread;
        const Halvex::TestSupport::ErrorLogCapture log;
        const Halvex::TestSupport::TempDir folder;
        TdmAppManager appManager(folder.path());
        TfraDepthPlan page;
        page.resize(240, 263);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QHeaderView& header = *page.dxPlan->horizontalHeader();
        const QFontMetrics metrics(header.font());
        int total = 0;
        for (int column = 0; column < header.count(); ++column) {
            const QString caption = page.dxPlan->horizontalHeaderItem(column)->text();
            const QRect room(0, 0, header.sectionSize(column) - 6, header.height() - 2);
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, caption);
            EXPECT_LE(needed.width(), room.width()) << caption.toStdString();
            EXPECT_LE(needed.height(), room.height()) << caption.toStdString();
            // The last column takes what is left.
            total += column + 1 < header.count() ? header.sectionSize(column) : needed.width() + 6;
        }
        EXPECT_LE(total, page.dxPlan->viewport()->width());

        // A mixture's label shows whole, on a second line of its row when it needs one.
        const QString label =
            QString::fromStdString(Halvex::SwToolkit::loadString(Halvex::TextId::MIX)) + "8: 18/45";
        page.dxPlan->setItem(0, TfraDepthPlan::columnGasMix, new QTableWidgetItem(label));
        QCoreApplication::processEvents();
        const int margin =
            page.dxPlan->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, page.dxPlan);
        const QRect cell = page.dxPlan->visualItemRect(page.dxPlan->item(0, TfraDepthPlan::columnGasMix))
                               .adjusted(margin + 1, 0, -margin - 1, 0);
        const QRect shown = QFontMetrics(page.dxPlan->font()).boundingRect(cell, Qt::TextWordWrap, label);
        EXPECT_LE(shown.width(), cell.width()) << label.toStdString();
        EXPECT_LE(shown.height(), cell.height()) << label.toStdString();

        // The list that opens on a level's gas shows its gas whole too.
        page.dxPlan->setItem(0, TfraDepthPlan::columnGasMix,
                             new QTableWidgetItem(page.gasMixItems().value(0)));
        page.dxPlan->setCurrentCell(0, TfraDepthPlan::columnGasMix);
        QCoreApplication::processEvents();
        ASSERT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
        for (const std::string& fault : CutTexts::find(page)) {
            ADD_FAILURE() << fault;
        }
    }
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, DepthPlanCaptions, ::testing::ValuesIn(LanguageModules::codes()),
                         [](const auto& infoP) { return infoP.param.toStdString(); });

} // namespace
