#include "ui/widgets/KeyboardButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page's button drawn by a style sheet, as the program's shape buttons are, after a field.
class KeyboardButtonTest : public ::testing::Test
{
protected:
    KeyboardButtonTest()
    {
        auto* layout = new QVBoxLayout(&page);
        field = new QLineEdit(&page);
        button = new QPushButton(QStringLiteral("Print"), &page);
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid silver; border-radius: 5px;"
                                             " background: white; padding: 2px 10px; }"));
        layout->addWidget(field);
        layout->addWidget(button);
        keyboardButton(*button);
        page.show();
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    QWidget page;
    QLineEdit* field;
    QPushButton* button;
};

// Tab reaches it, and then Enter presses it as Space does.
TEST_F(KeyboardButtonTest, EnterPressesItWhenTabbedTo)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(button, key);
    }
    EXPECT_EQ(clicked.count(), 3);
    // Enter in the field is the field's.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 3);
}

// Its style sheet draws no focus; the frame inside it does.
TEST_F(KeyboardButtonTest, ShowsTheFocus)
{
    field->setFocus();
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_NE(button->grab().toImage(), unfocused);
    field->setFocus();
    EXPECT_EQ(button->grab().toImage(), unfocused);
}

} // namespace

namespace {

// A panel that a click presses, between two fields, as the navigation items and the tiles are.
class KeyboardPanelTest : public ::testing::Test
{
protected:
    KeyboardPanelTest()
    {
        auto* layout = new QVBoxLayout(&page);
        before = new QLineEdit(&page);
        panel = new QWidget(&page);
        panel->setMinimumSize(120, 30);
        after = new QLineEdit(&page);
        layout->addWidget(before);
        layout->addWidget(panel);
        layout->addWidget(after);
        keyboardPanel(*panel, 1, [this] { ++presses; });
        page.show();
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    QWidget page;
    QLineEdit* before;
    QWidget* panel;
    QLineEdit* after;
    int presses = 0;
};

// Tab stops on it and shows the focus there; a click leaves the focus where it was.
TEST_F(KeyboardPanelTest, TabReachesItAndAClickLeavesTheFocus)
{
    const QImage unfocused = panel->grab().toImage();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel);
    EXPECT_NE(panel->grab().toImage(), unfocused);
    QTest::keyClick(panel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(panel->grab().toImage(), unfocused);

    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int presses;
    // Kept from the controls around it.
    bool taken;
};

// Enter, the keypad's Enter and Space press it once each; held down, a key does not press it again;
// with a modifier the key is another command, and other keys go on to the controls around it.
TEST_F(KeyboardPanelTest, EnterAndSpacePressIt)
{
    const KeyCase cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, false, 1, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, 1, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, false, 1, true},
        {"Space held down", Qt::Key_Space, Qt::NoModifier, true, 0, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, 0, false},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false, 0, false},
        {"A", Qt::Key_A, Qt::NoModifier, false, 0, false},
    };
    panel->setFocus(Qt::TabFocusReason);
    for (const KeyCase& each : cases) {
        presses = 0;
        QKeyEvent key(QEvent::KeyPress, each.key, each.modifiers, QString(), each.autoRepeat);
        QApplication::sendEvent(panel, &key);
        EXPECT_EQ(presses, each.presses) << each.name;
        EXPECT_EQ(key.isAccepted(), each.taken) << each.name;
    }
}

} // namespace
