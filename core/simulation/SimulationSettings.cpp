#include "core/simulation/SimulationSettings.h"

#include "core/settings/IFathomixSettings.h"
#include "toolkit/ErrorLog.h"
#include "trimix/TrimixAscent.h"
#include "trimix/TrimixTissueSet.h"

namespace Halvex::Diving {

namespace {

constexpr double DEFAULT_DESCENT_SPEED = 0.2;
constexpr double MIN_LAST_STOP = 3.0;
constexpr double MAX_LAST_STOP = 6.0;
constexpr int MAX_GAS_SWITCH_STOP = 240;

unsigned char readConservatism(IFathomixSettings& settingsP)
{
    const int level = settingsP.getPersonalMode().getSelection();
    if (!VERIFY(level >= 0 && level < TrimixTissueSet::CONSERVATISM_LEVELS)) {
        return TrimixTissueSet::DEFAULT_CONSERVATISM;
    }
    return static_cast<unsigned char>(level);
}

double readAltitude(IFathomixSettings& settingsP)
{
    const int mode = settingsP.getAltitudeMode().getSelection();
    if (!VERIFY(mode >= 0 && mode <= 2)) {
        return 0.0;
    }
    return mode * 1500.0;
}

double readDescentRate(IFathomixSettings& settingsP)
{
    const double speed = settingsP.getDescentRate().getValue();
    if (!VERIFY(speed > 0 && speed <= TrimixAscent::MAX_DESCENT_SPEED)) {
        return speed > TrimixAscent::MAX_DESCENT_SPEED ? TrimixAscent::MAX_DESCENT_SPEED
                                                       : DEFAULT_DESCENT_SPEED;
    }
    return speed;
}

double readLastStop(IFathomixSettings& settingsP)
{
    const double depth = settingsP.getLastDecoStop().getValue();
    if (!VERIFY(depth >= MIN_LAST_STOP && depth <= MAX_LAST_STOP)) {
        return depth > MAX_LAST_STOP ? MAX_LAST_STOP : MIN_LAST_STOP;
    }
    return depth;
}

std::int32_t readGasSwitchStop(IFathomixSettings& settingsP)
{
    const int seconds = settingsP.getGasSwitchStop().getValue();
    if (!VERIFY(seconds >= 0 && seconds <= MAX_GAS_SWITCH_STOP)) {
        return seconds < 0 ? 0 : MAX_GAS_SWITCH_STOP;
    }
    return seconds;
}

} // namespace

SimulationSettings SimulationSettings::read(IFathomixSettings& settingsP)
{
    SimulationSettings settings;
    settings.conservatism = readConservatism(settingsP);
    settings.altitude = readAltitude(settingsP);
    settings.descentRate = readDescentRate(settingsP);
    settings.lastDecoStop = readLastStop(settingsP);
    settings.maxPPO2Deco = settingsP.getMaxPPO2Deco().getValue();
    settings.gasSwitchStop = readGasSwitchStop(settingsP);
    return settings;
}

} // namespace Halvex::Diving
