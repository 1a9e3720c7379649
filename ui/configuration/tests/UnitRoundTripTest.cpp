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

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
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

// The program's root over a settings folder of the test's own, as a run of the program builds it, and
// the configuration dialog it opens.
template <class P>
class RootInAFolder : public ::testing::TestWithParam<P>
{
protected:
    IFathomixSettings& settings() { return appManager->getAppManager().getSettings(); }

    // Shown and active, as the user meets it. A dialog that does not open fails the test fatally: the
    // callers pass that on with ASSERT_NO_FATAL_FAILURE up to the test's body.
    void open(TfrmConfiguration& dialogP)
    {
        dialogP.show();
        dialogP.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogP));
    }

    const Halvex::TestSupport::ErrorLogCapture log;
    Halvex::TestSupport::FakeMainThread mainThread;
    const Halvex::TestSupport::TempDir folder;
    ConfigurationDialogCloser::Keep keep;
    std::unique_ptr<TdmAppManager> appManager;
};

class UnitRoundTrip : public RootInAFolder<Setting>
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
        ASSERT_NO_FATAL_FAILURE(open(dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        ASSERT_EQ(dialog.result(), QDialog::Rejected);
    }

    // The configuration dialog as the user goes through it: the other unit system, every field passed
    // with Tab, and OK.
    void switchUnits(int systemP)
    {
        TfrmConfiguration dialog(nullptr, &appManager->getAppManager().getConfigurationFacade());
        ASSERT_NO_FATAL_FAILURE(open(dialog));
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
        ASSERT_NO_FATAL_FAILURE(escapeTheFirstDialog());
    }
    document().open(FATHOMIX_TEST_DATA "/odd-depths.hfx");
    settle();
    document().save(folder.file("before.hfx"));
    ASSERT_FALSE(document().getModified().getValue());

    const int stored = settings().getUnit().getValue();
    ASSERT_NO_FATAL_FAILURE(switchUnits(1 - stored));
    ASSERT_NO_FATAL_FAILURE(switchUnits(stored));

    EXPECT_FALSE(document().getModified().getValue());
    document().save(folder.file("after.hfx"));
    EXPECT_EQ(readFile(folder.file("after.hfx")), readFile(folder.file("before.hfx")));
    appManager.reset();
    EXPECT_EQ(readFile(folder.file(SETTINGS_FILE)), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, UnitRoundTrip, ::testing::ValuesIn(SETTINGS));

} // namespace

namespace {

// The four settings with a default per unit system, as the settings file holds them or as the dialog
// shows them: bottom SAC, deco SAC, maximum END, descent speed.
struct Stored
{
    std::string bottomSac;
    std::string decoSac;
    std::string maxEnd;
    std::string descentRate;
    // The attribute that names the values chosen at a default; empty when the file has none.
    std::string chosen;

    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& streamP, const Stored& storedP)
{
    return streamP << "BottomSAC=" << storedP.bottomSac << " DecoSAC=" << storedP.decoSac
                   << " MaxEND=" << storedP.maxEnd << " DescentRate=" << storedP.descentRate
                   << " Chosen=" << storedP.chosen;
}

// The value text of an attribute of the settings file, empty when it has none.
std::string attribute(const std::string& fileP, const std::string& nameP)
{
    const std::string key = " " + nameP + "=\"";
    const std::size_t start = fileP.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + key.size();
    return fileP.substr(from, fileP.find('"', from) - from);
}

Stored storedIn(const std::string& fileP)
{
    return {attribute(fileP, "BottomSAC"), attribute(fileP, "DecoSAC"), attribute(fileP, "MaxEND"),
            attribute(fileP, "DescentRate"), attribute(fileP, "Chosen")};
}

struct Shown
{
    double bottomSac;
    double decoSac;
    double maxEnd;
    double descentRate;

    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& streamP, const Shown& shownP)
{
    return streamP << "SAC " << shownP.bottomSac << "/" << shownP.decoSac << ", max END " << shownP.maxEnd
                   << ", descent " << shownP.descentRate;
}

// A value typed into a field, which is then left with Tab.
void typeInto(QDoubleSpinBox* fieldP, const char* typedP)
{
    fieldP->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fieldP, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fieldP, QString::fromLatin1(typedP));
    QTest::keyClick(fieldP, Qt::Key_Tab);
}

// How an installation meets its first switch of the unit system, and what switching there and back
// must leave.
struct Start
{
    const char* name;
    // The Settings element's attributes of the file found at the start; null: no settings file.
    const char* settings;
    // Done in the dialog of the other unit system before its OK; null: nothing.
    void (*pick)(TfrmConfiguration&);
    // The settings file after the round trip.
    Stored stored;
    // What the dialog shows in the other unit system in a later run.
    Shown shownInOther;
};

std::ostream& operator<<(std::ostream& streamP, const Start& startP)
{
    return streamP << startP.name;
}

const Stored METRIC_DEFAULTS{"0.000416667", "0.000416667", "25", "0.2", ""};
const Shown IMPERIAL_DEFAULTS{0.88, 0.88, 80, 40};

const Start STARTS[] = {
    {"no settings file", nullptr, nullptr, METRIC_DEFAULTS, IMPERIAL_DEFAULTS},
    // As every version before the user's choices were kept wrote them.
    {"a file with the metric defaults",
     R"(Unit="0" BottomSAC="0.000416667" DecoSAC="0.000416667" MaxEND="25" DescentRate="0.2")", nullptr,
     METRIC_DEFAULTS, IMPERIAL_DEFAULTS},
    {"a file with the imperial defaults",
     R"(Unit="1" BottomSAC="0.000415067" DecoSAC="0.000415067" MaxEND="24.384" DescentRate="0.2032")",
     nullptr,
     {"0.000415067", "0.000415067", "24.384", "0.2032", ""},
     {25, 25, 25, 12}},
    // 17 and 18 l/min, 30 m, 13 m/min: converted, and kept as stored.
    {"a file with values of the user's",
     R"(Unit="0" BottomSAC="0.000283333" DecoSAC="0.0003" MaxEND="30" DescentRate="0.216667")",
     nullptr,
     {"0.000283333", "0.0003", "30", "0.216667", ""},
     {0.6, 0.64, 98, 43}},
    // Picked on purpose, 80 ft is the user's: 24.384 m in metric, not the metric default.
    {"80 ft picked in a fresh installation",
     nullptr,
     [](TfrmConfiguration& dialogP) {
         typeInto(dialogP.spinMaxEnd, "100");
         typeInto(dialogP.spinMaxEnd, "80");
     },
     {"0.000416667", "0.000416667", "24.384", "0.2", ""},
     IMPERIAL_DEFAULTS},
};

// Each start, with the way back to the first unit system in the same run or after a restart.
class UnitRoundTripAcrossRuns : public RootInAFolder<std::tuple<Start, bool>>
{
protected:
    const Start& start() const { return std::get<0>(GetParam()); }
    bool restart() const { return std::get<1>(GetParam()); }

    void run() { appManager = std::make_unique<TdmAppManager>(folder.path()); }
    // File > Exit: the settings file is written as the program ends.
    void exit() { appManager.reset(); }

    // The configuration dialog in the unit system, with what the user does there, closed with OK or
    // Escape; returns what it showed before closing (nothing, with a fatal failure, when it did not open).
    Shown configure(int systemP, void (*pickP)(TfrmConfiguration&), bool okP)
    {
        TfrmConfiguration dialog(nullptr, &appManager->getAppManager().getConfigurationFacade());
        open(dialog);
        if (::testing::Test::HasFatalFailure()) {
            return {};
        }
        dialog.radioUnits->findChildren<QRadioButton*>().at(systemP)->click();
        if (pickP != nullptr) {
            pickP(dialog);
        }
        const Shown shown{dialog.spinBottomSAC->value(), dialog.spinDecoSAC->value(),
                          dialog.spinMaxEnd->value(), dialog.spinDescent->value()};
        if (okP) {
            QTest::mouseClick(dialog.buttonOK, Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        return shown;
    }
};

// A value the user never chose follows the default of each unit system, in every run; a value the user
// chose, also one equal to a default, is converted exactly and stays.
TEST_P(UnitRoundTripAcrossRuns, DefaultsFollowEachSystemAndChosenValuesStay)
{
    if (start().settings != nullptr) {
        folder.write(SETTINGS_FILE, std::string("<?xml version=\"1.0\" ?>\n<Fathomix>\n    <Settings ") +
                                        start().settings + " />\n</Fathomix>\n");
    }
    run();
    const int home = settings().getUnit().getValue();
    ASSERT_NO_FATAL_FAILURE(configure(1 - home, start().pick, true));
    if (restart()) {
        exit();
        run();
    }
    ASSERT_NO_FATAL_FAILURE(configure(home, nullptr, true));
    exit();
    EXPECT_EQ(storedIn(readFile(folder.file(SETTINGS_FILE))), start().stored);

    run();
    Shown shownInOther{};
    ASSERT_NO_FATAL_FAILURE(shownInOther = configure(1 - home, nullptr, false));
    EXPECT_EQ(shownInOther, start().shownInOther);
    exit();
    EXPECT_EQ(storedIn(readFile(folder.file(SETTINGS_FILE))), start().stored) << "Escape changes nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryStart, UnitRoundTripAcrossRuns,
                         ::testing::Combine(::testing::ValuesIn(STARTS), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Start, bool>>& infoP) {
                             std::string name = std::get<0>(infoP.param).name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name + (std::get<1>(infoP.param) ? "_restarted" : "_in_one_run");
                         });

} // namespace
