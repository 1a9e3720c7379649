#include "ui/widgets/CellEditorDelegate.h"
#include "ui/widgets/CellGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Where the focus is after a key: in a control before or after the table, or on a cell of it.
struct Place
{
    enum Kind
    {
        BEFORE,
        AFTER,
        CELL
    };
    Kind kind;
    int row = -1;
    int column = -1;
    bool editing = false;

    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& streamP, const Place& placeP)
{
    switch (placeP.kind) {
    case Place::BEFORE:
        return streamP << "before the table";
    case Place::AFTER:
        return streamP << "after the table";
    case Place::CELL:
        break;
    }
    return streamP << "cell " << placeP.row << "," << placeP.column
                   << (placeP.editing ? " in its editor" : "");
}

Place cell(int rowP, int columnP, bool editingP = false)
{
    return {Place::CELL, rowP, columnP, editingP};
}

struct KeyCase
{
    const char* name;
    Place from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Place to;
};

std::ostream& operator<<(std::ostream& streamP, const KeyCase& caseP)
{
    return streamP << caseP.name;
}

// A table of two rows and three columns between two fields, in an active window.
class GridKeysTest : public ::testing::Test
{
protected:
    explicit GridKeysTest(int rowsP = 2)
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        table = new CellGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(table);
        layout->addWidget(after);
        table->setColumnCount(3);
        table->setRowCount(rowsP);
        for (int row = 0; row < rowsP; ++row) {
            for (int column = 0; column < 3; ++column) {
                table->setItem(row, column,
                               new QTableWidgetItem(QStringLiteral("%1%2").arg(row).arg(column)));
            }
        }
        table->setItemDelegate(CellEditorDelegate::text(20, table));
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Before or after the table, a place with a cell leaves that cell current in the table.
    void goTo(const Place& placeP)
    {
        if (placeP.kind != Place::CELL) {
            if (placeP.row >= 0) {
                table->setCurrentCell(placeP.row, placeP.column);
            }
            (placeP.kind == Place::BEFORE ? before : after)->setFocus();
            return;
        }
        table->setFocus();
        table->setCurrentCell(placeP.row, placeP.column);
        if (placeP.editing) {
            table->editItem(table->item(placeP.row, placeP.column));
        }
        ASSERT_EQ(where(), placeP);
    }

    Place where() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus == before) {
            return {Place::BEFORE};
        }
        if (focus == after) {
            return {Place::AFTER};
        }
        if (focus != table && !table->isAncestorOf(focus)) {
            return {Place::CELL};
        }
        return cell(table->currentRow(), table->currentColumn(), table->cellEditor() != nullptr);
    }

    void press(Qt::Key keyP, Qt::KeyboardModifiers modifiersP = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), keyP, modifiersP);
    }

    // Each key goes where the focus is then, as the first key may open an editor.
    void type(const QString& textP)
    {
        for (const QChar key : textP) {
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        }
    }

    QWidget window;
    QLineEdit* before;
    CellGrid* table;
    QLineEdit* after;
};

class GridKeys : public GridKeysTest, public ::testing::WithParamInterface<KeyCase>
{};

const KeyCase KEY_CASES[] = {
    {"Tab moves to the next cell", cell(0, 1), Qt::Key_Tab, Qt::NoModifier, cell(0, 2)},
    {"Tab at a row's end moves to the next row", cell(0, 2), Qt::Key_Tab, Qt::NoModifier, cell(1, 0)},
    {"Tab after the last cell leaves the table", cell(1, 2), Qt::Key_Tab, Qt::NoModifier, {Place::AFTER}},
    {"Shift+Tab before the first cell leaves the table",
     cell(0, 0),
     Qt::Key_Tab,
     Qt::ShiftModifier,
     {Place::BEFORE}},
    {"Backtab before the first cell leaves the table",
     cell(0, 0),
     Qt::Key_Backtab,
     Qt::ShiftModifier,
     {Place::BEFORE}},
    {"Tab in an editor opens the next cell's editor", cell(0, 0, true), Qt::Key_Tab, Qt::NoModifier,
     cell(0, 1, true)},
    {"Tab in the last cell's editor leaves the table",
     cell(1, 2, true),
     Qt::Key_Tab,
     Qt::NoModifier,
     {Place::AFTER}},
    {"Shift+Tab in the first cell's editor leaves the table",
     cell(0, 0, true),
     Qt::Key_Tab,
     Qt::ShiftModifier,
     {Place::BEFORE}},
    {"Tab into the table starts at its first cell",
     {Place::BEFORE, 1, 1},
     Qt::Key_Tab,
     Qt::NoModifier,
     cell(0, 0)},
    {"Shift+Tab into the table starts at its last cell",
     {Place::AFTER, 0, 1},
     Qt::Key_Tab,
     Qt::ShiftModifier,
     cell(1, 2)},
    {"Ctrl+Tab leaves the table at once", cell(0, 0), Qt::Key_Tab, Qt::ControlModifier, {Place::AFTER}},
    {"Ctrl+Shift+Tab in an editor leaves it backwards",
     cell(1, 1, true),
     Qt::Key_Tab,
     Qt::ControlModifier | Qt::ShiftModifier,
     {Place::BEFORE}},
    {"Enter on a cell opens its editor", cell(0, 1), Qt::Key_Return, Qt::NoModifier, cell(0, 1, true)},
    {"Enter in the last cell's editor stays on it", cell(1, 2, true), Qt::Key_Return, Qt::NoModifier,
     cell(1, 2)},
};

TEST_P(GridKeys, MoveThroughAndOutOfTheTable)
{
    const KeyCase& c = GetParam();
    goTo(c.from);
    press(c.key, c.modifiers);
    EXPECT_EQ(where(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridKeys, ::testing::ValuesIn(KEY_CASES));

// What is typed before the table is left with Tab is kept.
TEST_F(GridKeysTest, TabOutOfAnEditorKeepsTheText)
{
    goTo(cell(1, 2, true));
    auto* editor = qobject_cast<QLineEdit*>(table->cellEditor());
    ASSERT_NE(editor, nullptr);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("typed"));
    ASSERT_EQ(editor->text(), QStringLiteral("typed"));
    press(Qt::Key_Tab);
    EXPECT_EQ(where(), Place{Place::AFTER});
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("typed"));
}

// Tab into the table passes over the cells that cannot be edited, and what is typed then goes into the
// cell it starts at, whichever cell was left current before.
// A click on the current cell opens its editor once no double click can follow; what is typed before
// goes into that cell all the same, not into a cell whose text begins with it.
TEST_F(GridKeysTest, TypingRightAfterAClickOnTheCurrentCellGoesIntoIt)
{
    goTo(cell(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 1)).center());
    type("07");
    EXPECT_EQ(where(), cell(1, 1, true));
    // The editor the click asked for does not open again over what was typed.
    QTest::qWait(QApplication::doubleClickInterval() * 2);
    press(Qt::Key_Return);
    EXPECT_EQ(table->item(1, 1)->text(), "07");
    EXPECT_EQ(table->item(0, 1)->text(), "01");
}

TEST_F(GridKeysTest, TabIntoTheTableStartsAtItsFirstCellToEdit)
{
    const Qt::ItemFlags readOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    table->item(0, 0)->setFlags(readOnly);
    table->item(1, 2)->setFlags(readOnly);
    goTo({Place::AFTER, 0, 1});
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(where(), cell(1, 1));

    goTo({Place::BEFORE, 1, 2});
    press(Qt::Key_Tab);
    ASSERT_EQ(where(), cell(0, 1));
    type(QStringLiteral("60"));
    press(Qt::Key_Return);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("60"));
}

class OpenRowKeysTest : public GridKeysTest
{
protected:
    OpenRowKeysTest() : GridKeysTest(3) { table->setLastRowOpen(true); }
};

// The open last row is no stop on Tab's way, with an editor or without: Tab leaves the table from the
// last row before it, and Enter stays there.
TEST_F(OpenRowKeysTest, TabLeavesBeforeTheOpenRow)
{
    for (const bool editing : {false, true}) {
        goTo(cell(1, 2, editing));
        press(Qt::Key_Tab);
        EXPECT_EQ(where(), Place{Place::AFTER}) << editing;
    }
    goTo(cell(1, 2, true));
    press(Qt::Key_Return);
    EXPECT_EQ(where(), cell(1, 2));
}

class EmptyTableKeysTest : public GridKeysTest
{
protected:
    EmptyTableKeysTest() : GridKeysTest(0) {}
};

// An empty table is one Tab stop, and shows that it has the focus.
TEST_F(EmptyTableKeysTest, IsOneStopThatShowsTheFocus)
{
    goTo({Place::BEFORE});
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), table);
    const QImage focused = table->grab().toImage();
    press(Qt::Key_Tab);
    EXPECT_EQ(where(), Place{Place::AFTER});
    EXPECT_NE(table->grab().toImage(), focused);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(where(), Place{Place::BEFORE});
}

} // namespace
