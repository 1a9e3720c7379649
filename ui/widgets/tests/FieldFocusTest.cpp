#include "ui/widgets/FieldFocus.h"
#include "ui/widgets/DecimalSpinBox.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

} // namespace
