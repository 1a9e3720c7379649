#include "core/simulation/SimulationSettings.h"

#include "core/settings/IFathomixSettings.h"
#include "core/settings/SettingLimits.h"
#include "core/settings/TissueModelSettings.h"
#include "toolkit/ErrorLog.h"
#include "trimix/TrimixAscent.h"

namespace Halvex::Diving {

namespace {

using SettingLimits::Range;

// The settings keep the descent speed in metres per second, their limits in metres per minute.
constexpr double SECONDS_PER_MINUTE = 60.0;
constexpr double DEFAULT_DESCENT_SPEED =
    SettingLimits::DESCENT_RATE[METRIC_SYSTEM].defaultValue / SECONDS_PER_MINUTE;
// The model ends the process beyond its descent speed: no limit of the settings may pass it.
static_assert(SettingLimits::DESCENT_RATE[METRIC_SYSTEM].max / SECONDS_PER_MINUTE <=
              TrimixAscent::MAX_DESCENT_SPEED);
static_assert(SettingLimits::DESCENT_RATE[IMPERIAL_SYSTEM].max * 0.3048 / SECONDS_PER_MINUTE <=
              TrimixAscent::MAX_DESCENT_SPEED);

// A value the settings should never hold is logged and brought to the nearer limit.
template <class T>
T inRange(T valueP, const Range<T>& rangeP)
{
    if (!VERIFY(rangeP.contains(valueP))) {
        return valueP > rangeP.max ? rangeP.max : rangeP.min;
    }
    return valueP;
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

} // namespace

SimulationSettings SimulationSettings::read(IFathomixSettings& settingsP)
{
    SimulationSettings settings;
    settings.conservatism = conservatismLevel(settingsP);
    settings.altitude = altitudeMeters(settingsP);
    settings.descentRate = readDescentRate(settingsP);
    settings.lastDecoStop = inRange(settingsP.getLastDecoStop().getValue(), SettingLimits::LAST_DECO_STOP);
    settings.maxPPO2Deco = inRange(settingsP.getMaxPPO2Deco().getValue(), SettingLimits::MAX_PPO2_DECO);
    settings.gasSwitchStop = inRange(settingsP.getGasSwitchStop().getValue(), SettingLimits::GAS_SWITCH_STOP);
    return settings;
}

} // namespace Halvex::Diving
