#pragma once

#include "core/plan/Cylinder.h"
#include "core/settings/IDiveUnitManager.h"

// The limits and defaults of the diver's planning settings, kept here once: the settings reader clamps
// a file into them, the configuration dialog offers and clamps within them and the simulation's copy
// of the settings brings anything else back into them. A setting that depends on the unit system has
// one range per system, in its display unit, indexed by the unit system shown (shownUnitSystem); the
// others hold in both systems, in internal units.
namespace Halvex::Diving::SettingLimits {

template <class T>
struct Range
{
    T min;
    T max;
    T defaultValue;

    constexpr bool contains(T valueP) const { return min <= valueP && valueP <= max; }
};

constexpr Range<double> SAC[2] = {{1, 100, 25}, {0.1, 2.99, 0.88}};    // l/min, cu ft/min
constexpr Range<double> MAX_END[2] = {{15, 50, 25}, {50, 165, 80}};    // m, ft
constexpr Range<double> DESCENT_RATE[2] = {{1, 40, 12}, {1, 120, 40}}; // m/min, ft/min

// Metres in both systems; the dialog offers the two depths in the display unit.
constexpr Range<double> LAST_DECO_STOP{3, 6, 3};
constexpr Range<double> LAST_DECO_STOP_SHOWN[2] = {{3, 6, 3}, {10, 20, 10}}; // m, ft
constexpr int LAST_DECO_STOP_CHOICES = 2;

constexpr Range<int> GAS_SWITCH_STOP{0, 240, 60};       // s
constexpr Range<double> MAX_PPO2_BOTTOM{0.5, 1.6, 1.4}; // bar
constexpr Range<double> MAX_PPO2_DECO{0.5, 1.6, 1.6};   // bar
constexpr Range<int> GAS_RESERVE_BOTTOM{10, 66, 33};    // percent
constexpr Range<int> GAS_RESERVE_DECO{10, 66, 25};      // percent
constexpr Range<int> PERSONAL_MODE{-2, 2, 0};           // as the file keeps it: selection - 2
constexpr Range<int> ALTITUDE_MODE{0, 2, 0};
constexpr double ALTITUDE_STEP = 1500.0; // m of altitude per altitude mode
constexpr double ASCENT_RATE = 0.166;    // m/s, fixed

// Cylinder templates: size and filling pressure in display units (litres of water and bar, or cubic
// feet of free gas and psi), and the values of a new template.
struct CylinderRange
{
    Range<double> size;
    Range<int> pressure;
};
constexpr CylinderRange CYLINDER[2] = {{{1, 50, 24}, {100, 360, 232}}, {{10, 400, 200}, {1500, 5500, 3400}}};
constexpr Range<int> CYLINDER_TYPE{Cylinder::TRAVEL, Cylinder::DECO, Cylinder::TRAVEL};

// The settings keep templates in cubic metres and hectopascals: the metric limits in those units.
constexpr double CUBIC_METRES_PER_LITRE = 0.001;
constexpr int HECTOPASCALS_PER_BAR = 1000;
template <class T>
constexpr Range<T> scaled(const Range<T>& rangeP, T factorP)
{
    return {rangeP.min * factorP, rangeP.max * factorP, rangeP.defaultValue * factorP};
}
constexpr Range<double> CYLINDER_SIZE = scaled(CYLINDER[METRIC_SYSTEM].size, CUBIC_METRES_PER_LITRE);
constexpr Range<int> CYLINDER_PRESSURE = scaled(CYLINDER[METRIC_SYSTEM].pressure, HECTOPASCALS_PER_BAR);

} // namespace Halvex::Diving::SettingLimits
