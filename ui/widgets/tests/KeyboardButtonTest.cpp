#include "ui/widgets/KeyboardButton.h"

#include <QApplication>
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
