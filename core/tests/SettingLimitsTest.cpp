/*
 * Checks how SimulationSettings::read treats values from FathomixSettings: those read from a file
 * pass unchanged, those set directly past a limit come back to SettingLimits. Both tests build the
 * settings on a file in a temporary folder, convert them and compare single fields. The log
 * capture starts after the settings exist and tells the two outcomes apart: no line for a value
 * taken as it is, one line for a value brought back.
 */
#include "core/settings/SettingLimits.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/SimulationSettings.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

namespace {

// Whatever a settings file holds, in either unit system, the reader keeps it within limits that the
// simulation's copy takes as they are: the two can never disagree about a limit.
TEST(SettingLimitsTest, TheSimulationTakesEveryValueTheSettingsFileCanGiveUnchanged)
{
    const char* const names[] = {"BottomSAC",        "DecoSAC",        "MaxEND",        "GasSwitchStop",
                                 "LastDecoStop",     "DescentRate",    "MaxPPO2Bottom", "MaxPPO2Deco",
                                 "GasReserveBottom", "GasReserveDeco", "PersonalMode",  "AltitudeMode"};
    // Two unit systems times three values make six files. Each gives one value to all the
    // attributes above, so the ranges are tried from far below, from far above and at zero.
    for (const int unit : {0, 1}) {
        for (const char* value : {"-1e9", "1e9", "0"}) {
            SCOPED_TRACE(std::to_string(unit) + ": " + value);
            std::string attributes = " Unit=\"" + std::to_string(unit) + "\"";
            for (const char* name : names) {
                attributes += std::string(" ") + name + "=\"" + value + "\"";
            }
            TempDir folder;
            FathomixSettings settings(
                folder.write("FathomixSettings.xml", "<Fathomix><Settings" + attributes + "/></Fathomix>"));
            // Starts after the file has been read, so that anything the reader logs about these
            // values does not count against the conversion.
            ErrorLogCapture log;
            const SimulationSettings read = SimulationSettings::read(settings);
            EXPECT_EQ(log.text(), "");
            EXPECT_EQ(read.lastDecoStop, settings.getLastDecoStop().getValue());
            EXPECT_EQ(read.maxPPO2Deco, settings.getMaxPPO2Deco().getValue());
            EXPECT_EQ(read.gasSwitchStop, settings.getGasSwitchStop().getValue());
            EXPECT_EQ(read.descentRate, settings.getDescentRate().getValue());
        }
    }
}

// A value set past a limit by other means is logged and brought to that limit before it reaches the
// decompression model.
TEST(SettingLimitsTest, TheSimulationBringsValuesBeyondTheLimitsBack)
{
    struct Case
    {
        const char* name;
        // Writes straight into the setting, past the limits applied when a file is read.
        std::function<void(FathomixSettings&)> set;
        std::function<double(const SimulationSettings&)> read;
        double expected;
    };
    const Case cases[] = {
        {"ppO2 deco too low", [](auto& s) { s.getMaxPPO2Deco().setValue(0.1); },
         [](const auto& r) { return r.maxPPO2Deco; }, SettingLimits::MAX_PPO2_DECO.min},
        {"ppO2 deco too high", [](auto& s) { s.getMaxPPO2Deco().setValue(3.0); },
         [](const auto& r) { return r.maxPPO2Deco; }, SettingLimits::MAX_PPO2_DECO.max},
        {"last stop too deep", [](auto& s) { s.getLastDecoStop().setValue(9.0); },
         [](const auto& r) { return r.lastDecoStop; }, SettingLimits::LAST_DECO_STOP.max},
        {"gas switch stop too long", [](auto& s) { s.getGasSwitchStop().setValue(1000); },
         [](const auto& r) { return r.gasSwitchStop; }, SettingLimits::GAS_SWITCH_STOP.max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        // No file is written first, so the settings other than the one under test keep their
        // starting values and add no log line.
        FathomixSettings settings(folder.file("FathomixSettings.xml"));
        c.set(settings);
        ErrorLogCapture log;
        EXPECT_EQ(c.read(SimulationSettings::read(settings)), c.expected);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

} // namespace
