#include "core/plan/Cylinder.h"
#include "core/settings/FathomixSettings.h"
#include "facades/IFileSaveFacade.h"
#include "root/AppManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ConfigurationDialogCloser.h"
#include "ui/TdmAppManager.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/widgets/RadioGroup.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Halvex::Diving::Cylinder;
using Halvex::Diving::FathomixSettings;
using Halvex::Diving::IFathomixSettings;
using Halvex::TestSupport::readFile;

namespace {

const char* const SETTINGS_FILE = "FathomixSettings.xml";

// How a run starts: without a settings file, or with one that holds the defaults or a setting at a value
// that no display unit of the other system shows exactly.
struct Setting
{
    const char* name;
    // Writes the settings file; none: there is no settings file, as after a fresh installation.
    std::function<void(IFathomixSettings&)> store;
};

std::ostream& operator<<(std::ostream& streamP, const Setting& settingP)
{
    return streamP << settingP.name;
}

const double LITRES_PER_MINUTE = 0.001 / 60; // in m3/s

const Setting SETTINGS[] = {
    {"no settings file", nullptr},
    {"no setting but the defaults", [](IFathomixSettings&) {}},
    {"imperial with max END 24.9936 m",
     [](IFathomixSettings& s) {
         s.getUnit().setValue(1);
         s.getMaxEND().setValue(24.9936);
     }},
    {"bottom SAC 25 l/min", [](IFathomixSettings& s) { s.getBottomSAC().setValue(25 * LITRES_PER_MINUTE); }},
    {"deco SAC 17 l/min", [](IFathomixSettings& s) { s.getDecoSAC().setValue(17 * LITRES_PER_MINUTE); }},
    {"max END 30 m", [](IFathomixSettings& s) { s.getMaxEND().setValue(30); }},
    {"gas switch stop 90 s", [](IFathomixSettings& s) { s.getGasSwitchStop().setValue(90); }},
    {"last deco stop 4.5 m", [](IFathomixSettings& s) { s.getLastDecoStop().setValue(4.5); }},
    {"descent rate 12 m/min", [](IFathomixSettings& s) { s.getDescentRate().setValue(12.0 / 60); }},
    {"descent rate 13 m/min without descent in the bottom time",
     [](IFathomixSettings& s) {
         s.getDescentRate().setValue(13.0 / 60);
         s.getIncludesDescent().setValue(false);
     }},
    {"max pO2 bottom 1.45 bar", [](IFathomixSettings& s) { s.getMaxPPO2Bottom().setValue(1.45); }},
    {"max pO2 deco 1.55 bar", [](IFathomixSettings& s) { s.getMaxPPO2Deco().setValue(1.55); }},
    {"gas reserves 35 % and 22 %",
     [](IFathomixSettings& s) {
         s.getGasReserveBottom().setValue(35);
         s.getGasReserveDeco().setValue(22);
     }},
    {"personal mode P1, altitude mode A2",
     [](IFathomixSettings& s) {
         s.getPersonalMode().setSelection(3);
         s.getAltitudeMode().setSelection(2);
     }},
    {"shown automatically", [](IFathomixSettings& s) { s.getShowAutomatically().setValue(true); }},
    {"cylinder templates",
     [](IFathomixSettings& s) {
         s.getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(
             std::vector<Cylinder>{{"Twin 12", Cylinder::BOTTOM, 0.012, 232000},
                                   {"Stage 7", Cylinder::DECO, 0.007, 207000},
                                   {"Worn 12", Cylinder::BOTTOM, 0.011960962, 232009}}));
     }},
};

class UnitRoundTrip : public ::testing::TestWithParam<Setting>
{
protected:
    UnitRoundTrip()
    {
        if (GetParam().store) {
            FathomixSettings stored(folder.file(SETTINGS_FILE));
            GetParam().store(stored);
        }
    }

    // The settings file as the run would leave it without the round trip: the one read, or, without
    // one, what a run that changes nothing writes.
    std::string settingsBefore() const
    {
        if (GetParam().store) {
            return readFile(folder.file(SETTINGS_FILE));
        }
        const Halvex::TestSupport::TempDir untouched;
        {
            FathomixSettings fresh(untouched.file(SETTINGS_FILE));
        }
        return readFile(untouched.file(SETTINGS_FILE));
    }

    IFathomixSettings& settings() { return appManager->getAppManager().getSettings(); }
    Halvex::Diving::IFileSaveFacade& document() { return appManager->getAppManager().getFileSaveFacade(); }

    // Runs the simulations' completions as the main window would, until none follows for a second.
    void settle()
    {
        while (mainThread.waitForPosted(1, std::chrono::seconds(1))) {
            mainThread.runPending();
        }
    }

    // A fresh installation opens the configuration dialog at its start; the user closes it with Escape.
    void escapeTheFirstDialog()
    {
        ASSERT_TRUE(settings().getFirstStart());
        TfrmConfiguration dialog(nullptr, &appManager->getAppManager().getConfigurationFacade());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        ASSERT_EQ(dialog.result(), QDialog::Rejected);
    }

    // The configuration dialog as the user goes through it: the other unit system, every field passed
    // with Tab, and OK.
    void switchUnits(int systemP)
    {
        TfrmConfiguration dialog(nullptr, &appManager->getAppManager().getConfigurationFacade());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.radioUnits->findChildren<QRadioButton*>().at(systemP)->click();
        dialog.spinBottomSAC->setFocus();
        for (QDoubleSpinBox* unused :
             {dialog.spinBottomSAC, dialog.spinDecoSAC, dialog.spinMaxEnd, dialog.spinGasSwitch,
              dialog.spinLastDeco, dialog.spinDescent, dialog.spinPPO2Bottom, dialog.spinPPO2Deco,
              dialog.spinGasReserveBottom, dialog.spinGasReserveDeco}) {
            (void)unused;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::mouseClick(dialog.buttonOK, Qt::LeftButton);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(settings().getUnit().getValue(), systemP);
        settle();
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    Halvex::TestSupport::FakeMainThread mainThread;
    const Halvex::TestSupport::TempDir folder;
    ConfigurationDialogCloser::Keep keep;
    std::unique_ptr<TdmAppManager> appManager;
};

// A switch of the unit system and back changes how values are shown, never what is stored: the settings
// file and the plan come out as they went in, and the plan has no unsaved change. Without a settings
// file the defaults stay the defaults, although the other system has defaults of its own.
TEST_P(UnitRoundTrip, ToTheOtherUnitsAndBackChangesNoByteOfSettingsOrPlan)
{
    const std::string settingsBefore = this->settingsBefore();
    ASSERT_FALSE(settingsBefore.empty());
    appManager = std::make_unique<TdmAppManager>(folder.path());
    if (!GetParam().store) {
        escapeTheFirstDialog();
    }
    document().open(FATHOMIX_TEST_DATA "/odd-depths.hfx");
    settle();
    document().save(folder.file("before.hfx"));
    ASSERT_FALSE(document().getModified().getValue());

    const int stored = settings().getUnit().getValue();
    switchUnits(1 - stored);
    switchUnits(stored);

    EXPECT_FALSE(document().getModified().getValue());
    document().save(folder.file("after.hfx"));
    EXPECT_EQ(readFile(folder.file("after.hfx")), readFile(folder.file("before.hfx")));
    appManager.reset();
    EXPECT_EQ(readFile(folder.file(SETTINGS_FILE)), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, UnitRoundTrip, ::testing::ValuesIn(SETTINGS));

} // namespace
