/*
 * Checks when a cell editor writes to its cell, using cells whose stored value the editor cannot
 * show. The fixture builds a fresh grid for each test, edit() opens an editor in the first row,
 * and a counter records the itemChanged signals. One parameterized suite leaves the editor
 * untouched in four ways and expects the stored 75 to stay; another gives the editor the value it
 * already shows and expects a single write. The cases come from the LEAVES and INPUTS arrays.
 */
#include "ui/widgets/CellEditorDelegate.h"
#include "testsupport/ui/QStringPrinter.h"
#include "testsupport/ui/WheelTurn.h"
#include "ui/widgets/CellGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A column of minutes (0 to 59) whose cell holds 75, and a pick list of roles whose cell holds one it
// does not offer, as values read from elsewhere may, in an active window beside a field.
class CellEditorDelegateTest : public ::testing::Test
{
protected:
    CellEditorDelegateTest()
    {
        auto* layout = new QVBoxLayout(&window);
        table = new CellGrid(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(table);
        layout->addWidget(elsewhere);
        table->setColumnCount(2);
        table->setRowCount(2);
        table->setItemDelegateForColumn(0, CellEditorDelegate::number(0, 59, table));
        table->setItemDelegateForColumn(1, CellEditorDelegate::pickList({"Bottom", "Deco"}, table));
        table->setItem(0, 0, new QTableWidgetItem);
        table->item(0, 0)->setData(Qt::EditRole, 75);
        table->setItem(1, 0, new QTableWidgetItem);
        table->item(1, 0)->setData(Qt::EditRole, 10);
        table->setItem(0, 1, new QTableWidgetItem);
        table->item(0, 1)->setData(Qt::EditRole, QStringLiteral("Travel"));
        // Connected after the cells are filled, so that the setup's own changes are not counted
        // and the counter starts at 0 in each test.
        QObject::connect(table, &QTableWidget::itemChanged, [this] { ++changes; });
        window.show();
        window.activateWindow();
        // The tests send keys to the focus widget, which needs an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The editor open on the first row's cell, with the focus: the minutes' shows 59, the most it takes,
    // the roles' its first role.
    QWidget* edit(int columnP = 0)
    {
        table->setCurrentCell(0, columnP);
        table->editItem(table->item(0, columnP));
        QWidget* editor = table->cellEditor();
        EXPECT_NE(editor, nullptr);
        editor->setFocus();
        return editor;
    }

    QWidget window;
    CellGrid* table;
    QLineEdit* elsewhere;
    int changes = 0;
};

struct Leave
{
    const char* name;
    std::function<void(QWidget* editorP, QWidget* elsewhereP)> leave;
};

// GoogleTest finds this operator by argument-dependent lookup and prints the case's name instead
// of its bytes.
std::ostream& operator<<(std::ostream& streamP, const Leave& leaveP)
{
    return streamP << leaveP.name;
}

const Leave LEAVES[] = {
    {"Tab", [](QWidget* editorP, QWidget*) { QTest::keyClick(editorP, Qt::Key_Tab); }},
    {"Enter", [](QWidget* editorP, QWidget*) { QTest::keyClick(editorP, Qt::Key_Return); }},
    {"Escape", [](QWidget* editorP, QWidget*) { QTest::keyClick(editorP, Qt::Key_Escape); }},
    {"a click elsewhere",
     [](QWidget*, QWidget* elsewhereP) { QTest::mouseClick(elsewhereP, Qt::LeftButton); }},
};

class PassedThroughCell : public CellEditorDelegateTest, public ::testing::WithParamInterface<Leave>
{};

// An editor left untouched writes nothing back: the cell keeps the number its editor could not show.
TEST_P(PassedThroughCell, KeepsItsValue)
{
    QWidget* editor = edit();
    GetParam().leave(editor, elsewhere);
    EXPECT_EQ(table->item(0, 0)->data(Qt::EditRole), QVariant(75));
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Leaves, PassedThroughCell, ::testing::ValuesIn(LEAVES));

// A number typed is written, held to the range.
TEST_F(CellEditorDelegateTest, ATypedNumberIsWrittenWithinTheRange)
{
    const struct
    {
        const char* typed;
        int written;
    } cases[] = {{"30", 30}, {"99", 59}};
    for (const auto& c : cases) {
        QWidget* editor = edit();
        // Selects the 59 shown, so that the typed digits replace it instead of joining it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(table->item(0, 0)->data(Qt::EditRole), QVariant(c.written)) << c.typed;
        // Puts the number beyond the range back, so that the next round again opens an editor
        // showing 59.
        table->item(0, 0)->setData(Qt::EditRole, 75);
    }
}

// The ways the user gives an editor the value it opened with: the cell gets it.
struct Input
{
    const char* name;
    int column;
    std::function<void(QWidget* editorP)> give;
    QString written;
};

std::ostream& operator<<(std::ostream& streamP, const Input& inputP)
{
    return streamP << inputP.name;
}

const Input INPUTS[] = {
    {"59 typed", 0,
     [](QWidget* editorP) {
         QTest::keyClick(editorP, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(editorP, QStringLiteral("59"));
     },
     "59"},
    {"Down and Up", 0,
     [](QWidget* editorP) {
         // 59 is the top of the range, so Down comes first: 58, then back to 59.
         QTest::keyClick(editorP, Qt::Key_Down);
         QTest::keyClick(editorP, Qt::Key_Up);
     },
     "59"},
    {"the wheel down and up", 0,
     [](QWidget* editorP) {
         turnWheel(*editorP, -1);
         turnWheel(*editorP, 1);
     },
     "59"},
    {"the first role picked from the list", 1,
     [](QWidget* editorP) {
         auto* combo = qobject_cast<QComboBox*>(editorP);
         // A failed ASSERT_NE returns from this lambda alone; the test body carries on after it.
         ASSERT_NE(combo, nullptr);
         // The list has to be open before visualRect gives a place that can be clicked.
         combo->showPopup();
         QAbstractItemView* list = combo->view();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                           list->visualRect(list->model()->index(0, 0)).center());
     },
     "Bottom"},
};

class GivenValue : public CellEditorDelegateTest, public ::testing::WithParamInterface<Input>
{};

TEST_P(GivenValue, IsWrittenAlsoWhereTheEditorOpenedWithIt)
{
    const Input& input = GetParam();
    QWidget* editor = edit(input.column);
    const QString opened = shownValue(*editor);
    input.give(editor);
    // The input must end on the value the editor opened with; otherwise the test would only show
    // that a changed value is written.
    ASSERT_EQ(shownValue(*editor), opened);
    // Tab goes to whichever widget holds the focus after the input, which need not be the editor
    // itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(table->item(0, input.column)->text(), input.written);
    // One change only: 75 becomes 59, or "Travel" becomes "Bottom".
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, GivenValue, ::testing::ValuesIn(INPUTS));

} // namespace
