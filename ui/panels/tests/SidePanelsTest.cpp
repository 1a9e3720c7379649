/*
 * Tests the display, the tissue chart and the properties panel together on a real application
 * manager with a simulated trimix dive. The fixture builds the panels before the dive is planned,
 * so what they show afterwards has reached them as updates. The tests then change the selected
 * second or the configuration, or send mouse, key and wheel events, and compare the widgets with
 * the facades or with fixed texts. The expected texts depend on the dive the fixture plans and on
 * DECO_STOP.
 */
#include "facades/IConfigurationFacade.h"
#include "facades/IDisplayFacade.h"
#include "facades/IPropertiesFacade.h"
#include "facades/ITissueFacade.h"
#include "testsupport/PickerItems.h"
#include "testsupport/ui/QStringPrinter.h"
#include "toolkit/ITextModel.h"
#include "ui/ColorConversion.h"
#include "ui/panels/tests/PanelsOnTheTrimixDive.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Halvex::ModelToolkit::ITextModel;

namespace {

// Colour values hold blue in the high byte and red in the low one: 0x8080FF is blue 128, green
// 128, red 255.
const int LIGHT_RED = 0x8080FF;
const int BLACK = 0;

QString text(ITextModel& modelP)
{
    return QString::fromStdString(ITextModel::getString(modelP));
}

// The three panels of the right column on their facades, one under the other as in the window.
class SidePanels : public PanelsOnTheTrimixDive
{
protected:
    // The root must be started first, since app() dereferences it and the properties panel fetches
    // its facade from it. show() comes last because it looks the panels up among the window's
    // children and takes over the column.
    SidePanels()
    {
        startRoot();
        auto column = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(column.get());
        layout->addWidget(new TfraDisplay(column.get(), &app().getDisplayFacade()));
        layout->addWidget(new TfraTissue(column.get(), &app().getTissueFacade()));
        layout->addWidget(new TfraDiveProperties(column.get()));
        show(std::move(column), QSize(260, 760));
    }
};

// The display shows the facade's texts from the start and follows the selected second; a press of any
// button on either lower field switches it, a press elsewhere on the face does nothing.
TEST_F(SidePanels, DisplayFollowsTheSecondAndSwitchesItsFields)
{
    Halvex::Diving::IDisplayFacade& facade = app().getDisplayFacade();
    // Listed in the order face() reads the labels, value before caption except where the depth
    // unit stands, so the two lists can be compared whole.
    const QStringList atStart = {text(facade.getDepth()),      text(facade.getDepthUnit()),
                                 text(facade.getCeiling()),    text(facade.getCeilingCaption()),
                                 text(facade.getAscentTime()), text(facade.getAscentTimeCaption()),
                                 text(facade.getLeftValue()),  text(facade.getLeftCaption()),
                                 text(facade.getRightValue()), text(facade.getRightCaption())};
    EXPECT_EQ(face(), atStart);
    // At second 0 the diver is at the surface: with no ceiling, its value and its caption are both
    // empty.
    EXPECT_EQ(face().mid(0, 4), (QStringList{"0", "DEPTH M", "", ""}));

    select(DECO_STOP);
    EXPECT_EQ(face().mid(0, 4), (QStringList{"15", "DEPTH M", "6.0", "CEILING"}));
    // Entries 4 and 5, the ascent time and its caption, are left out here because that value may
    // still be pending; it is waited for below.
    EXPECT_EQ(face().mid(6, 4), (QStringList{"218", "BAR", "30", "DIVE TIME"}));
    // The time to the surface comes from its worker, in whole minutes.
    EXPECT_TRUE(QTest::qWaitFor([this] { return display->lblAscTimeValue->text() != "- -"; }, 5000));
    EXPECT_EQ(display->lblAscTime->text(), "ASC TIME");
    // toInt() returns 0 for text that is no number, and the flag confirms that the whole text was
    // one.
    bool minutes = false;
    EXPECT_GT(display->lblAscTimeValue->text().toInt(&minutes), 0);
    EXPECT_TRUE(minutes);

    // Two presses on the right field take it from DIVE TIME past PO2 to OLF%, and one on the left
    // field takes it from BAR to MIX. Value and caption labels are both pressed, with all three
    // buttons.
    const std::vector<std::pair<QLabel*, Qt::MouseButton>> presses = {
        {display->lblRightCaption, Qt::RightButton},
        {display->lblRightValue, Qt::MiddleButton},
        {display->lblLeftCaption, Qt::LeftButton},
    };
    for (const auto& [label, button] : presses) {
        QTest::mousePress(label, button, {}, QPoint(2, 2));
        QTest::mouseRelease(label, button, {}, QPoint(2, 2));
    }
    EXPECT_EQ(face().mid(6, 4), (QStringList{"50", "MIX", "13", "OLF%"}));
    // The third press on the right field closes its cycle of three and brings the dive time back.
    QTest::mouseClick(display->lblRightCaption, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(face().mid(8, 2), (QStringList{"30", "DIVE TIME"}));

    const QStringList before = face();
    for (QWidget* elsewhere :
         {static_cast<QWidget*>(display->lblDepthValue), static_cast<QWidget*>(display->lblCeilingValue),
          static_cast<QWidget*>(display->lblAscTimeValue), static_cast<QWidget*>(display->BG_image)}) {
        QTest::mouseClick(elsewhere, Qt::LeftButton, {}, QPoint(4, 4));
    }
    EXPECT_EQ(face(), before);
}

// Tab reaches the two lower fields, left then right, and each shows that it has the focus; Enter and Space
// switch them as a click does. The depth, the ceiling and the ascent time are no stops.
TEST_F(SidePanels, TabReachesTheLowerFieldsThatEnterAndSpaceSwitch)
{
    select(DECO_STOP);
    // The edit is where the walk through the tab order starts and where it ends. A child added to
    // a window already visible stays hidden until it is shown, and a hidden widget cannot take the
    // focus.
    auto* edit = new QLineEdit(window.get());
    edit->show();
    edit->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    // The limit ends the loop if the focus never returns to the edit.
    for (int step = 0; step < 20; ++step) {
        QWidget* focused = QApplication::focusWidget();
        // Grabbed while the widget still has the focus; once Tab has moved on, a second grab must
        // differ, or the focus would be invisible to the user.
        const QImage shown = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        if (display->isAncestorOf(focused)) {
            stops.push_back(focused);
            EXPECT_NE(focused->grab().toImage(), shown) << stops.size() << ". stop shows no focus";
        }
        if (QApplication::focusWidget() == edit) {
            break;
        }
    }
    // An assertion rather than an expectation, because the table below reads stops[0] and
    // stops[1].
    ASSERT_EQ(stops.size(), 2u);

    // The rows build on each other, each starting from the fields as the one before left them. The
    // left field goes from BAR to MIX in the first row and to MAX in the last; the right one goes
    // from DIVE TIME to PO2 and then OLF% in between.
    const struct
    {
        QWidget* stop;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList captions;
    } presses[] = {
        {stops[0], Qt::Key_Return, Qt::NoModifier, {"MIX", "DIVE TIME"}},
        {stops[1], Qt::Key_Space, Qt::NoModifier, {"MIX", "PO2"}},
        {stops[1], Qt::Key_Enter, Qt::KeypadModifier, {"MIX", "OLF%"}},
        {stops[0], Qt::Key_Space, Qt::NoModifier, {"MAX", "OLF%"}},
    };
    for (const auto& press : presses) {
        press.stop->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press.stop, press.key, press.modifiers);
        // Entries 7 and 9 of face() are the captions of the left and the right field.
        EXPECT_EQ((QStringList{face()[7], face()[9]}), press.captions);
    }
}

// Nitrogen below helium, compartment by compartment, as the facade gives them; the wheel does nothing.
TEST_F(SidePanels, TissueBarsFollowTheLoads)
{
    select(DECO_STOP);
    const Halvex::Diving::ITissueFacade::TissueSetData loads =
        app().getTissueFacade().getTissueLoads().getValue();
    ASSERT_EQ(tissue->N->count(), Halvex::Diving::ITissueFacade::COMPARTMENTS);
    ASSERT_EQ(tissue->He->count(), Halvex::Diving::ITissueFacade::COMPARTMENTS);
    double helium = 0;
    for (int i = 0; i < Halvex::Diving::ITissueFacade::COMPARTMENTS; ++i) {
        EXPECT_EQ(tissue->N->at(i), loads.nitrogen[i]) << i;
        EXPECT_EQ(tissue->He->at(i), loads.helium[i]) << i;
        helium += tissue->He->at(i);
    }
    // Without some helium in the tissues the comparison above could pass on zeros alone.
    EXPECT_GT(helium, 0);
    // Back at second 0 every column must be empty again, so the earlier loads may not linger in
    // the sets.
    select(0);
    for (int i = 0; i < Halvex::Diving::ITissueFacade::COMPARTMENTS; ++i) {
        EXPECT_EQ(tissue->N->at(i) + tissue->He->at(i), 0) << i;
    }

    auto* axis = qobject_cast<QValueAxis*>(tissue->tcTissue->chart()->axes(Qt::Vertical).front());
    const QPoint middle = tissue->tcTissue->viewport()->rect().center();
    // The angle delta counts eighths of a degree, so -240 is two usual notches of 120 towards the
    // user. It goes to the viewport, where a scroll area receives its wheel events.
    QWheelEvent wheel(middle, tissue->tcTissue->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tissue->tcTissue->viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(axis->min(), 0);
    EXPECT_EQ(axis->max(), 200);
}

// Each reserve row turns light red, caption and value, while its reserve is set below its threshold.
TEST_F(SidePanels, ReserveRowsTurnLightRedBelowTheirThresholds)
{
    Halvex::Diving::IPropertiesFacade& facade = app().getPropertiesFacade();
    EXPECT_EQ(properties->labelDiveTimeVal->text(), text(facade.getDiveTime()));
    // Only hours and minutes are pinned down; the rest of the text is compared with the facade
    // alone.
    EXPECT_EQ(properties->labelDiveTimeVal->text().left(6), "00:54:");
    EXPECT_EQ(properties->labelMaxDepthVal->text(), "40 m");
    EXPECT_EQ(properties->labelReserveBottomVal->text(), "33 %");

    Halvex::Diving::IConfigurationFacade& configuration = app().getConfigurationFacade();
    // Each reserve is tried on both sides of its threshold: 29 is red and 30 black for the bottom,
    // 19 red and 20 black for the deco reserve. The mixed rows show that one reserve does not
    // colour the other's row.
    const struct
    {
        const char* bottom;
        const char* deco;
        int bottomColor;
        int decoColor;
    } cases[] = {
        {"29", "25", LIGHT_RED, BLACK},
        {"30", "25", BLACK, BLACK},
        {"30", "19", BLACK, LIGHT_RED},
        {"29", "20", LIGHT_RED, BLACK},
    };
    // WindowText is the palette role in which a label draws its text.
    auto color = [](QLabel* labelP) {
        return Halvex::Adapters::toColorValue(labelP->palette().color(QPalette::WindowText));
    };
    for (const auto& c : cases) {
        Halvex::Diving::Testing::pick(configuration.getGasReserveBottom(), c.bottom);
        Halvex::Diving::Testing::pick(configuration.getGasReserveDeco(), c.deco);
        // The first parentheses fetch the command and the second run it; the labels are checked
        // only after that.
        configuration.getOkCommand()();
        const std::string name = std::string(c.bottom) + "/" + c.deco;
        EXPECT_EQ(properties->labelReserveBottomVal->text(), QString("%1 %").arg(c.bottom)) << name;
        EXPECT_EQ(color(properties->labelReserveBottom), c.bottomColor) << name;
        EXPECT_EQ(color(properties->labelReserveBottomVal), c.bottomColor) << name;
        EXPECT_EQ(color(properties->labelReserveDeco), c.decoColor) << name;
        EXPECT_EQ(color(properties->labelReserveDecoVal), c.decoColor) << name;
        // The maximum END row serves as a control: it must stay black whatever the reserves are.
        EXPECT_EQ(color(properties->labelMaxENDVal), BLACK) << name;
    }
}

// A mouse passing over a panel leaves the focus where it is, so a half-typed value elsewhere is not
// committed; a click takes it.
TEST_F(SidePanels, PanelsTakeTheFocusOnlyWhenClicked)
{
    auto* edit = new QLineEdit(window.get());
    edit->show();
    edit->setFocus();
    // If the edit lacked the focus here, the checks after the mouse moves would say nothing about
    // the panels.
    ASSERT_TRUE(edit->hasFocus());
    const std::vector<QWidget*> panels = {display->panelContainer, tissue->tcTissue,
                                          properties->panelContens};
    for (QWidget* panel : panels) {
        QTest::mouseMove(panel, panel->rect().center());
        EXPECT_TRUE(edit->hasFocus()) << panel->objectName().toStdString();
    }
    for (QWidget* panel : panels) {
        // The focus goes back to the edit before each click, so a panel can have it only through
        // its own click.
        edit->setFocus();
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(panel->hasFocus()) << panel->objectName().toStdString();
    }
}

} // namespace
