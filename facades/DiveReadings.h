#pragma once

#include <cstdint>

namespace Halvex::ModelToolkit {
class IUnit;
}

namespace Halvex::Diving {

class DepthSampleContainer;
class PlannerMixture;

// How every view reads the simulated dive at a second and shows a depth, so that the table, the
// chart, the display, the gas page and the properties give one number for one quantity.

// The depth at a second, m. Where the shown profile has a point at that second it is the point's depth:
// the chart draws the point there, and the simulated second of an ascent point still starts above or
// below it (the last second of a dive begins short of the surface the dive ends at). Elsewhere it is
// the simulated second's depth.
double depthAt(DepthSampleContainer& samplesP, std::uint32_t secondP);

// A deep stop is announced two seconds before the diver arrives at its depth and waits there.
std::uint32_t deepStopArrival(std::uint32_t alarmSecondP);

// The oxygen partial pressure at a second, in bar: of the gas breathed from that second on, at the depth
// at that second. At a gas switch the simulated second still breathes the gas before.
double po2At(DepthSampleContainer& samplesP, std::uint32_t secondP);

// The pressure left at a second in the gas's cylinder (its gas over its water volume), in whole units of
// the pressure unit, halves away from zero: 0 without a gas or a cylinder.
int wholeTankPressure(DepthSampleContainer& samplesP, const ModelToolkit::IUnit& pressureP,
                      const PlannerMixture* mixtureP, std::uint32_t secondP);

// A depth in metres as the views show it: in whole units of the length unit, halves away from zero.
// Rounded once, in the unit shown; a depth rounded to whole metres first would show as another number
// of feet than the same depth elsewhere.
int wholeDepth(const ModelToolkit::IUnit& lengthP, double metresP);
// The same for a depth already converted to the length unit.
int wholeDepth(double depthInUnitP);

// A depth that is a limit (a maximum operating depth) in whole units of the length unit, rounded toward
// the surface, so that it never shows deeper than the limit itself. A millionth of a unit of rounding
// noise in the conversions does not cost a whole unit.
int limitDepth(const ModelToolkit::IUnit& lengthP, double metresP);

// A depth at which a gas is breathed, shown beside the gas: as wholeDepth, but while the depth lies within
// the gas's maximum operating depth (modP, m) it never reads deeper than that MOD shows (limitDepth).
// Oxygen switched to at its MOD of 6 m at 1.6 bar (19.7 ft) reads 19 ft beside "MOD 19 ft", not 20 ft. A
// depth beyond the MOD reads as it is: nothing hides a gas breathed too deep.
int breathedDepth(const ModelToolkit::IUnit& lengthP, double metresP, double modP);
// The same beside the gas of the dive (none: as wholeDepth), at the MOD the dive holds it to.
int breathedDepth(const DepthSampleContainer& samplesP, const ModelToolkit::IUnit& lengthP, double metresP,
                  const PlannerMixture* mixtureP);

} // namespace Halvex::Diving
