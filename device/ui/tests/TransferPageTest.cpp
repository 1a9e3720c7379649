#include "device/TransferFacade.h"
#include "device/tests/FakeDevice.h"
#include "device/tests/TransferCore.h"
#include "device/ui/TfraTransfer.h"
#include "os/FunctorMgr.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/MessageBoxAnswer.h"
#include "testsupport/ui/Screenshots.h"
#include "testsupport/ui/TextFit.h"
#include "testsupport/ui/WheelTurn.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "ui/LanguageModules.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::FakeDevice;
using DiveSettings = IDiveComputer::DiveSettings;

namespace {

constexpr int PAGE_WIDTH = 240;
constexpr int PAGE_HEIGHT = 333;

std::string selected(const Halvex::ModelToolkit::ISelectionModel& modelP)
{
    return Halvex::ModelToolkit::getString(modelP, modelP.getSelection());
}

DiveSettings computerWithTrimixInSlot5()
{
    DiveSettings held;
    for (DiveSettings::Mixture& mixture : held.mixtures) {
        mixture = {1.4, 0, 21, 0};
    }
    held.mixtures[4] = {1.2, 1, 18, 45};
    return held;
}

// And in slot 7 a nitrox at a ppO2 the computer does not take.
DiveSettings computerWithAGasNotAccepted()
{
    DiveSettings held = computerWithTrimixInSlot5();
    held.mixtures[6] = {2.5, 1, 32, 0, false};
    return held;
}

// The page over the transfer facade of a core with a bottom and a deco gas and a device without
// threads; the test is the main thread.
class TransferPageTest : public Testing::TransferCore
{
protected:
    TransferPageTest() { setBottomAndDecoGases(); }
    ~TransferPageTest() override { page.reset(); }

    TfraTransfer& open()
    {
        page = std::make_unique<TfraTransfer>(facade, nullptr);
        page->resize(PAGE_WIDTH, PAGE_HEIGHT);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return *page;
    }

    // Resizes the page as the window does, and waits until it has the width it can take and the gas
    // column has the room the other columns leave it, at least its minimum.
    static void resizePage(TfraTransfer& frameP, int widthP)
    {
        frameP.resize(widthP, PAGE_HEIGHT);
        const QHeaderView& header = *frameP.dxTransfer->header();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const int rest = frameP.dxTransfer->viewport()->width() -
                                 header.sectionSize(TfraTransfer::columnPO2) -
                                 header.sectionSize(TfraTransfer::columnState);
                return frameP.width() == std::max(widthP, frameP.minimumWidth()) &&
                       header.sectionSize(TfraTransfer::columnGas) ==
                           std::max(rest, header.minimumSectionSize());
            },
            10000));
    }

    void enter(QDoubleSpinBox* spinP, const QString& textP)
    {
        spinP->setFocus();
        spinP->selectAll();
        QTest::keyClicks(spinP, textP);
        QTest::keyClick(spinP, Qt::Key_Return);
    }

    FakeDevice device;
    TransferFacade facade{device, settings, serie, units, samples};
    std::unique_ptr<TfraTransfer> page;
};

} // namespace

// Until a computer is read the page asks for one and says what the device does; then it shows the
// gases a transfer sends, with the pO2 as a number, the alarms, the planner's modes and the button.
TEST_F(TransferPageTest, TheConnectedModelSwitchesTheFaces)
{
    TfraTransfer& frame = open();
    device.report(IDiveComputer::Searching);
    EXPECT_FALSE(frame.panelConnected->isVisible());
    EXPECT_TRUE(frame.labelConnect->isVisible());
    EXPECT_EQ(frame.labelConnect->text(), "Connect Dive Computer");
    EXPECT_EQ(frame.labelStatus->text(), "Searching device...");
    EXPECT_EQ(frame.dxTransfer->topLevelItemCount(), 8);

    device.connect(computerWithTrimixInSlot5());
    EXPECT_TRUE(frame.panelConnected->isVisible());
    ASSERT_EQ(frame.dxTransfer->topLevelItemCount(), 8);
    const QTreeWidgetItem* bottom = frame.dxTransfer->topLevelItem(0);
    EXPECT_EQ(bottom->text(TfraTransfer::columnGas), "Mix1: Bottom 21/35");
    EXPECT_EQ(bottom->data(TfraTransfer::columnPO2, Qt::DisplayRole).typeId(), QMetaType::Double);
    EXPECT_EQ(bottom->data(TfraTransfer::columnPO2, Qt::DisplayRole).toDouble(), 1.4);
    EXPECT_EQ(bottom->text(TfraTransfer::columnState), "Primary");
    EXPECT_EQ(frame.dxTransfer->topLevelItem(4)->text(TfraTransfer::columnGas), "Mix5: Device 18/45");
    EXPECT_EQ(frame.buttonTransfer->text(), "Transfer");
    EXPECT_EQ(frame.labelPersonalModeVal->text(), "P0");
    EXPECT_EQ(frame.labelAltitudeModeVal->text(), "A0");
    EXPECT_EQ(frame.labelDepthUnit->text(), "m");
    EXPECT_EQ(frame.spinDepthAlarm->minimum(), 3.0);
    EXPECT_EQ(frame.spinDepthAlarm->maximum(), 120.0);
    EXPECT_EQ(frame.spinTimeAlarm->maximum(), 999.0);
    EXPECT_TRUE(frame.checkDepthAlarm->isChecked());

    device.report(IDiveComputer::Writing);
    EXPECT_EQ(frame.buttonTransfer->text(), "Writing data...");
    device.report(IDiveComputer::TransferFailed, IDiveComputer::WriteFailed);
    EXPECT_FALSE(frame.panelConnected->isVisible());
    EXPECT_EQ(frame.labelStatus->text(),
              "Writing to the dive computer failed. It may hold part of the new settings.");
    device.report(IDiveComputer::Searching);
    EXPECT_EQ(
        frame.labelStatus->text(),
        "Writing to the dive computer failed. It may hold part of the new settings.\nSearching device...");
}

// A gas of the computer that a transfer would switch off is in the list as the computer holds it,
// marked, and the line under the list says what the transfer does with it; otherwise that line takes no
// room.
TEST_F(TransferPageTest, AGasATransferSwitchesOffIsShownAndSaidSo)
{
    TfraTransfer& frame = open();
    device.connect(computerWithTrimixInSlot5());
    EXPECT_FALSE(frame.labelNotice->isVisible());

    device.connect(computerWithAGasNotAccepted());
    const QTreeWidgetItem* held = frame.dxTransfer->topLevelItem(6);
    EXPECT_EQ(held->text(TfraTransfer::columnGas), "Mix7: Device 32");
    EXPECT_EQ(held->data(TfraTransfer::columnPO2, Qt::DisplayRole).toDouble(), 2.5);
    EXPECT_EQ(held->text(TfraTransfer::columnState), "Not accepted");
    EXPECT_TRUE(frame.labelNotice->isVisible());
    EXPECT_EQ(
        frame.labelNotice->text(),
        "The dive computer holds Mix7 with values that cannot be transferred. A transfer switches it off.");

    QTest::mouseClick(frame.buttonTransfer, Qt::LeftButton);
    ASSERT_EQ(device.handed.size(), 1u);
    EXPECT_EQ(device.handed[0].mixtures[6], (DiveSettings::Mixture{1.4, 0, 21, 0}));
    EXPECT_FALSE(frame.labelNotice->isVisible());
}

// A switch clicked on the page reaches the facade only with the transfer button; a value typed into a
// spin edit picks the nearest item at once.
TEST_F(TransferPageTest, SwitchesReachTheFacadeOnlyWithTheButton)
{
    TfraTransfer& frame = open();
    device.connect(computerWithTrimixInSlot5());
    QTest::mouseClick(frame.checkDepthAlarm, Qt::LeftButton);
    EXPECT_FALSE(frame.checkDepthAlarm->isChecked());
    EXPECT_TRUE(facade.getDepthAlarmEnabled().getValue());

    enter(frame.spinDepthAlarm, QStringLiteral("47"));
    EXPECT_EQ(selected(facade.getDepthAlarm()), "47");
    enter(frame.spinTimeAlarm, QStringLiteral("75"));
    EXPECT_EQ(selected(facade.getTimeAlarm()), "75");

    QTest::mouseClick(frame.buttonTransfer, Qt::LeftButton);
    EXPECT_FALSE(facade.getDepthAlarmEnabled().getValue());
    ASSERT_EQ(device.handed.size(), 1u);
    EXPECT_FALSE(device.handed[0].depthAlarmOn);
    EXPECT_TRUE(device.handed[0].timeAlarmOn);
    EXPECT_EQ(device.handed[0].depthAlarm, 47.0);
    EXPECT_EQ(device.handed[0].timeAlarm, 75 * 60);
}

// A number typed beyond an alarm's range commits as the nearest limit, with Enter as with Tab; Qt's
// spin box would drop the key that leaves the range (999 m would be 99 m).
TEST_F(TransferPageTest, TypedAlarmsCommitWithinTheirRanges)
{
    TfraTransfer& frame = open();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    device.connect(computerWithTrimixInSlot5());
    const struct
    {
        QDoubleSpinBox* spin;
        Halvex::ModelToolkit::ISelectionModel& alarm;
        const char* typed;
        std::string committed;
    } cases[] = {{frame.spinDepthAlarm, facade.getDepthAlarm(), "999", "120"},
                 {frame.spinDepthAlarm, facade.getDepthAlarm(), "1", "3"},
                 {frame.spinTimeAlarm, facade.getTimeAlarm(), "5000", "999"}};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        for (const auto& c : cases) {
            c.spin->setFocus();
            QTest::keyClick(c.spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.spin, QString::fromLatin1(c.typed));
            QTest::keyClick(c.spin, key);
            EXPECT_EQ(selected(c.alarm), c.committed)
                << c.typed << (key == Qt::Key_Tab ? " and Tab" : " and Enter");
        }
    }
}

// An alarm entered and left without a change, whichever way, sends what the plan gave it, to the bit,
// although the page shows it in whole feet.
TEST_F(TransferPageTest, AlarmsPassedThroughSendWhatThePlanGaveThem)
{
    settings.getUnit().setValue(1);
    edit(60, 1210);
    TfraTransfer& frame = open();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    device.connect(computerWithTrimixInSlot5());
    QTest::mouseClick(frame.buttonTransfer, Qt::LeftButton);
    ASSERT_EQ(device.handed.size(), 1u);
    ASSERT_EQ(device.handed[0].depthAlarm, 60.0);

    const struct
    {
        const char* name;
        Qt::Key key; // none: a click into the other alarm
    } leaves[] = {{"Tab", Qt::Key_Tab},
                  {"Enter", Qt::Key_Return},
                  {"Escape", Qt::Key_Escape},
                  {"a click", Qt::Key_unknown}};
    for (auto [field, other] : {std::pair{frame.spinDepthAlarm, frame.spinTimeAlarm},
                                std::pair{frame.spinTimeAlarm, frame.spinDepthAlarm}}) {
        for (const auto& leave : leaves) {
            SCOPED_TRACE(field->objectName().toStdString() + " left with " + leave.name);
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                              QPoint(field->width() / 4, field->height() / 2));
            ASSERT_TRUE(field->hasFocus());
            if (leave.key == Qt::Key_unknown) {
                QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(other->width() / 4, other->height() / 2));
            } else {
                QTest::keyClick(field, leave.key);
            }
            QTest::mouseClick(frame.buttonTransfer, Qt::LeftButton);
            EXPECT_EQ(device.handed.back().depthAlarm, device.handed[0].depthAlarm);
            EXPECT_EQ(device.handed.back().timeAlarm, device.handed[0].timeAlarm);
        }
    }
}

// The wheel over an alarm without the focus leaves it; the alarm with the focus takes the wheel, and its
// value goes to the facade as any edit of it does.
TEST_F(TransferPageTest, TheWheelTurnsOnlyTheAlarmWithTheFocus)
{
    TfraTransfer& frame = open();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    device.connect(computerWithTrimixInSlot5());
    const auto alarms = [&] {
        return selected(facade.getDepthAlarm()) + ", " + selected(facade.getTimeAlarm());
    };
    for (auto [field, elsewhere] : {std::pair{frame.spinDepthAlarm, frame.spinTimeAlarm},
                                    std::pair{frame.spinTimeAlarm, frame.spinDepthAlarm}}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const std::string before = alarms();
        expectWheelPassesOver(*field, *elsewhere);
        EXPECT_EQ(alarms(), before);

        expectWheelTurns(*field, 1);
        elsewhere->setFocus();
        EXPECT_NE(alarms(), before);
    }
}

// In every language the connected face fits the page's first size, the button's captions fit the
// button, and the lines of the other face wrap instead of being cut.
TEST_F(TransferPageTest, TextsFitInEveryLanguage)
{
    for (const QString& code : LanguageModules::codes()) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(LanguageModules::load(QString(), QString(), code));
        TfraTransfer& frame = open();
        device.report(IDiveComputer::TransferFailed, IDiveComputer::ReadFailed);
        device.report(IDiveComputer::Searching);
        QCoreApplication::processEvents();
        EXPECT_LE(frame.minimumSizeHint().width(), PAGE_WIDTH);
        EXPECT_GE(frame.labelStatus->height(), frame.labelStatus->heightForWidth(frame.labelStatus->width()));
        EXPECT_TRUE(Screenshots::save(frame, QStringLiteral("transfer-failed"), code));
        // The longest failure a transfer can end in wraps as well.
        device.report(IDiveComputer::TransferFailed, IDiveComputer::OtherModel);
        device.report(IDiveComputer::Searching);
        QCoreApplication::processEvents();
        EXPECT_LE(frame.minimumSizeHint().width(), PAGE_WIDTH);
        EXPECT_GE(frame.labelStatus->height(), frame.labelStatus->heightForWidth(frame.labelStatus->width()));
        EXPECT_TRUE(Screenshots::save(frame, QStringLiteral("transfer-other-model"), code));

        device.connect(computerWithAGasNotAccepted());
        QCoreApplication::processEvents();
        EXPECT_LE(frame.panelConnected->minimumSizeHint().width(), PAGE_WIDTH);
        EXPECT_LE(frame.panelConnected->minimumSizeHint().height(), PAGE_HEIGHT);
        EXPECT_GE(frame.labelNotice->height(), frame.labelNotice->heightForWidth(frame.labelNotice->width()));
        // Every cell of the gas list shows its text whole; a gas's label may take a second line. The word
        // for a mixture is read once per run: the first label is worded in this language here. The page
        // was narrower before it got its width, as in the window, which builds it before it has its size.
        frame.dxTransfer->topLevelItem(0)->setText(
            TfraTransfer::columnGas,
            QString::fromStdString(Halvex::SwToolkit::loadString(Halvex::TextId::MIX) +
                                   "1: " + Halvex::SwToolkit::loadString(Halvex::TextId::BOTTOM) + " 21/35"));
        resizePage(frame, PAGE_WIDTH / 2);
        resizePage(frame, PAGE_WIDTH);
        expectCellsWhole(*frame.dxTransfer, TfraTransfer::columnGas);
        EXPECT_TRUE(Screenshots::save(frame, QStringLiteral("transfer-not-accepted"), code));
        QFont font = frame.buttonTransfer->font();
        font.setBold(true);
        for (int status : {IDiveComputer::Writing, IDiveComputer::Verifying, IDiveComputer::TransferOk}) {
            device.report(status);
            const QString caption = frame.buttonTransfer->text();
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(caption) + 12, frame.buttonTransfer->width())
                << caption.toStdString();
        }
        page.reset();
        device.report(IDiveComputer::NoDevice);
    }
    LanguageModules::load(QString(), QString(), QString());
}
