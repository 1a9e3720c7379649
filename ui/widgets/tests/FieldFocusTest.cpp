#include "ui/widgets/FieldFocus.h"
#include "testsupport/ui/WheelTurn.h"
#include "ui/widgets/DecimalSpinBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct FocusCase
{
    const char* name;
    Qt::FocusReason reason;
    // The text is selected and the field scrolled into view.
    bool selectsAndShows;
};

// A scrolling form lower than its window, with a field at its top and a spin box and a line of text at
// its bottom, out of sight; the test's main installs the field focus on the application, as the program
// does.
class FieldFocusTest : public ::testing::TestWithParam<FocusCase>
{
protected:
    FieldFocusTest()
    {
        auto* form = new QWidget;
        auto* rows = new QVBoxLayout(form);
        rows->addWidget(top);
        rows->addSpacing(1000);
        rows->addWidget(spin);
        rows->addWidget(edit);
        spin->setRange(0, 500);
        spin->setValue(232);
        edit->setText(QStringLiteral("Stage 7"));
        page.setWidget(form);
        page.setWidgetResizable(true);
        page.resize(200, 150);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    QScrollArea page;
    QLineEdit* top = new QLineEdit;
    DecimalSpinBox* spin = new DecimalSpinBox;
    QLineEdit* edit = new QLineEdit;
};

// From the keyboard (Tab, a shortcut) or from the program (a page shown again, a window active again) a
// text field gets the focus with its text selected, so that what is typed replaces it, and is scrolled
// into view. A click or the return from a popup leaves the cursor and the page where they are.
TEST_P(FieldFocusTest, FocusFromTheKeyboardOrTheProgramSelectsAndShows)
{
    const FocusCase& c = GetParam();
    for (QWidget* field : std::initializer_list<QWidget*>{spin, edit}) {
        SCOPED_TRACE(field == spin ? "spin box" : "line of text");
        top->setFocus();
        page.verticalScrollBar()->setValue(0);
        auto* line = field == spin ? spin->findChild<QLineEdit*>() : edit;
        line->setCursorPosition(0);
        ASSERT_TRUE(field->visibleRegion().isEmpty());

        field->setFocus(c.reason);
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(line->selectedText() == line->text(), c.selectsAndShows);
        EXPECT_EQ(field->visibleRegion().boundingRect().size() == field->size(), c.selectsAndShows);
        EXPECT_EQ(page.verticalScrollBar()->value() == 0, !c.selectsAndShows);
    }
}

INSTANTIATE_TEST_SUITE_P(Reasons, FieldFocusTest,
                         ::testing::Values(FocusCase{"Tab", Qt::TabFocusReason, true},
                                           FocusCase{"Backtab", Qt::BacktabFocusReason, true},
                                           FocusCase{"Shortcut", Qt::ShortcutFocusReason, true},
                                           FocusCase{"PageShownAgain", Qt::OtherFocusReason, true},
                                           FocusCase{"WindowActiveAgain", Qt::ActiveWindowFocusReason, true},
                                           FocusCase{"Click", Qt::MouseFocusReason, false},
                                           FocusCase{"BackFromAPopup", Qt::PopupFocusReason, false}),
                         [](const auto& infoP) { return std::string(infoP.param.name); });

struct TurnCase
{
    const char* name;
    // The turn begins over the drop-down above the field with the focus (false: over that field).
    bool beginsAbove;
    Qt::ScrollPhase firstPhase;
    // What comes after the first notch: each notch this long after the first, in its scroll phase.
    std::vector<std::pair<quint64, Qt::ScrollPhase>> then;
    // Notches that turned the field, and whether those after the first scrolled the page.
    int turned;
    bool thenScrolls;
};

// A scrolling page with a drop-down and, a wheel notch's scroll below it, a spin box with the focus.
class WheelTurnTest : public ::testing::TestWithParam<TurnCase>
{
protected:
    WheelTurnTest()
    {
        auto* form = new QWidget;
        form->setFixedSize(180, 1000);
        gasType->setParent(form);
        gasType->addItems({QStringLiteral("Bottom"), QStringLiteral("Deco"), QStringLiteral("Travel")});
        gasType->setGeometry(10, 100, 150, 30);
        size->setParent(form);
        size->setRange(0, 100);
        size->setValue(23);
        page.setWidget(form);
        page.resize(200, 300);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        const int notch = QApplication::wheelScrollLines() * page.verticalScrollBar()->singleStep();
        size->setGeometry(10, 100 + notch, 150, 30);
        size->setFocus();
    }

    QPoint over(QWidget& fieldP) { return fieldP.mapTo(&page, fieldP.rect().center()); }
    bool under(QPoint atP, QWidget& fieldP)
    {
        QWidget* found = page.childAt(atP);
        return found == &fieldP || fieldP.isAncestorOf(found);
    }

    QScrollArea page;
    QComboBox* gasType = new QComboBox;
    QSpinBox* size = new QSpinBox;
};

// A turn of the wheel that scrolls the page goes on scrolling it when the field with the focus arrives
// under the pointer; the field takes the wheel in a turn that begins over it: after a pause, with a new
// scroll phase, or from the first notch. The drop-down without the focus never turns.
TEST_P(WheelTurnTest, AFieldTakesOnlyATurnThatBeganOverIt)
{
    const TurnCase& c = GetParam();
    const QPoint pointer = over(c.beginsAbove ? static_cast<QWidget&>(*gasType) : *size);
    const quint64 start = nextWheelTurnTime();
    QScrollBar& bar = *page.verticalScrollBar();

    turnWheelAt(page, pointer, {{start, c.firstPhase}});
    ASSERT_EQ(bar.value() > 0, c.beginsAbove);
    ASSERT_TRUE(under(pointer, *size)) << "the page did not bring the field under the pointer";
    const int scrolled = bar.value();

    std::vector<WheelNotch> then;
    for (const auto& [after, phase] : c.then) {
        then.push_back({start + after, phase, phase == Qt::ScrollEnd ? 0 : -1});
    }
    turnWheelAt(page, pointer, then);
    EXPECT_EQ(size->value(), 23 - c.turned);
    EXPECT_EQ(bar.value() > scrolled, c.thenScrolls);
    EXPECT_EQ(gasType->currentIndex(), 0);
    EXPECT_TRUE(size->hasFocus());
}

constexpr quint64 QUICK = 30;
constexpr quint64 PAUSED = FieldFocus::TURN_PAUSE + 100;

INSTANTIATE_TEST_SUITE_P(
    FieldFocus, WheelTurnTest,
    ::testing::Values(
        TurnCase{"ScrollingGoesOn", true, Qt::NoScrollPhase, {{QUICK, Qt::NoScrollPhase}}, 0, true},
        TurnCase{
            "ScrollingGoesOnUpToThePause",
            true,
            Qt::NoScrollPhase,
            {{FieldFocus::TURN_PAUSE, Qt::NoScrollPhase}, {2 * FieldFocus::TURN_PAUSE, Qt::NoScrollPhase}},
            0,
            true},
        TurnCase{"APauseBeginsATurn", true, Qt::NoScrollPhase, {{PAUSED, Qt::NoScrollPhase}}, 1, false},
        TurnCase{"ScrollPhaseGoesOn", true, Qt::ScrollBegin, {{QUICK, Qt::ScrollUpdate}}, 0, true},
        TurnCase{"ANewScrollPhaseBeginsATurn",
                 true,
                 Qt::ScrollBegin,
                 {{QUICK, Qt::ScrollEnd}, {2 * QUICK, Qt::ScrollBegin}},
                 1,
                 false},
        TurnCase{"BegunOverTheField", false, Qt::NoScrollPhase, {{QUICK, Qt::NoScrollPhase}}, 2, false}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

} // namespace
