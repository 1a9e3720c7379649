#include "ui/widgets/ReflowRow.h"
#include "testsupport/ui/CutTexts.h"
#include "ui/widgets/TWrapComboBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct ReflowCase
{
    const char* name;
    int width;
    bool sideBySide;
};

class ReflowRowTest : public ::testing::TestWithParam<ReflowCase>
{};

// Wide enough, the two groups share a line from edge to edge; narrower, they stand one above the other,
// each caption at the left and each field at the right edge; never does a field leave the row.
TEST_P(ReflowRowTest, GroupsShareALineOrStack)
{
    const ReflowCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new ReflowRow;
    auto* o2 = new QSpinBox;
    auto* he = new QSpinBox;
    row->addGroup(new QLabel(QStringLiteral("O2% :")), o2);
    row->addGroup(new QLabel(QStringLiteral("He% :")), he);
    layout->addWidget(row);
    layout->addStretch(1);
    window.resize(c.width, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(row->isSideBySide(), c.sideBySide);
    EXPECT_EQ(he->geometry().right(), row->width() - 1);
    if (c.sideBySide) {
        EXPECT_EQ(o2->y(), he->y());
        EXPECT_LT(o2->geometry().right(), he->x());
    } else {
        EXPECT_EQ(o2->geometry().right(), row->width() - 1);
        EXPECT_GT(he->y(), o2->geometry().bottom());
        EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
    }
    EXPECT_TRUE(CutTexts::find(window).empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, ReflowRowTest,
                         ::testing::Values(ReflowCase{"Wide", 400, true}, ReflowCase{"Narrow", 140, false}),
                         [](const auto& infoP) { return std::string(infoP.param.name); });

// Buttons made taller than their hint stand whole in their row, side by side or one above the other.
TEST_P(ReflowRowTest, ButtonsTallerThanTheirHintStandWhole)
{
    const ReflowCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new ReflowRow;
    auto* use = new QPushButton(QStringLiteral("Use"));
    auto* print = new QPushButton(QStringLiteral("Print"));
    for (QPushButton* button : {use, print}) {
        button->setMinimumSize(120, button->sizeHint().height() + 8);
        row->addGroup(button);
    }
    layout->addWidget(row);
    layout->addStretch(1);
    window.resize(c.width, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(row->isSideBySide(), c.sideBySide);
    for (QPushButton* button : {use, print}) {
        EXPECT_EQ(button->height(), button->minimumHeight());
        EXPECT_TRUE(row->rect().contains(button->geometry())) << button->text().toStdString();
    }
    for (const std::string& fault : CutTexts::find(window)) {
        ADD_FAILURE() << fault;
    }
}

// A value and a caption whose texts grow while their page lies behind another (a unit switched there, a
// new result) show whole as soon as the page is shown again.
TEST(ReflowRowHidden, TextsChangedWhileHiddenShowWholeAgain)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QStackedWidget;
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new ReflowRow;
    auto* caption = new QLabel(QStringLiteral("Air:"));
    caption->setWordWrap(true);
    auto* value = new QLabel(QStringLiteral("13.0 (23.0) bar"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addGroup(caption, value);
    rows->addWidget(row);
    rows->addStretch(1);
    pages->addWidget(form);
    pages->addWidget(new QWidget);
    layout->addWidget(pages);
    window.resize(260, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    pages->setCurrentIndex(1);
    QCoreApplication::processEvents();
    value->setText(QStringLiteral("1914.5 (3364.9) psi"));
    caption->setText(QStringLiteral("Add air to the tank:"));
    QCoreApplication::processEvents();
    pages->setCurrentIndex(0);
    QCoreApplication::processEvents();

    EXPECT_GE(value->width(), value->sizeHint().width());
    for (const std::string& fault : CutTexts::find(window)) {
        ADD_FAILURE() << fault;
    }
}

// A box narrower than its entry writes it in lines and grows to hold them; its list opens wide.
TEST(WrapComboBox, ShowsALongEntryWholeInLines)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QStringList entries{QStringLiteral("Mélange 1 : Bottom 21/35 : Primaire : MOD 57 m"),
                              QStringLiteral("Aucun")};
    auto* combo = new TWrapComboBox;
    combo->addItems(entries);
    QComboBox oneLine;
    oneLine.addItems(entries);
    layout->addWidget(combo);
    layout->addStretch(1);
    window.resize(180, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(combo->height(), oneLine.sizeHint().height());
    EXPECT_LE(combo->minimumSizeHint().width(), 180);
    for (const std::string& fault : CutTexts::find(window)) {
        ADD_FAILURE() << fault;
    }
    combo->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->height(), oneLine.sizeHint().height());

    // A box that keeps the height of its tallest entry stays as high for the short one, and grows as soon
    // as a taller entry comes into its list.
    combo->setKeepsTallestHeight(true);
    QCoreApplication::processEvents();
    const int twoLines = combo->height();
    EXPECT_GT(twoLines, oneLine.sizeHint().height());
    combo->setCurrentIndex(0);
    combo->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->height(), twoLines);
    combo->addItem(QStringLiteral("Mélange 2 : Déco 50 : Secondaire : MOD 21 m : réserve de la plongée"));
    QCoreApplication::processEvents();
    EXPECT_GT(combo->height(), twoLines);
}

} // namespace
