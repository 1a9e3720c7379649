#include "ui/widgets/CellEditorDelegate.h"
#include "ui/widgets/CellGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A column of minutes (0 to 59) whose cell holds 75, as a value read from elsewhere may, in an active
// window beside a field.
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
        table->setColumnCount(1);
        table->setRowCount(2);
        table->setItemDelegateForColumn(0, CellEditorDelegate::number(0, 59, table));
        table->setItem(0, 0, new QTableWidgetItem);
        table->item(0, 0)->setData(Qt::EditRole, 75);
        table->setItem(1, 0, new QTableWidgetItem);
        table->item(1, 0)->setData(Qt::EditRole, 10);
        QObject::connect(table, &QTableWidget::itemChanged, [this] { ++changes; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The editor open on the cell, with the focus; it shows 59, the most it takes.
    QWidget* edit()
    {
        table->setCurrentCell(0, 0);
        table->editItem(table->item(0, 0));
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

// An editor left as it opened writes nothing back: the cell keeps the number its editor could not show.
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
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(table->item(0, 0)->data(Qt::EditRole), QVariant(c.written)) << c.typed;
        table->item(0, 0)->setData(Qt::EditRole, 75);
    }
}

} // namespace
