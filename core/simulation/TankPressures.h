#pragma once

#include "core/simulation/Alarm.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::Diving {

class DivePlanSerie;
class IFathomixSettings;
class PlannerMixture;
class SimulationResult;
class TankPressuresImpl;

// How much gas is left in the cylinder of each of the current plan's eight gases at every second of
// the simulated dive, how much each cylinder gave and when one fell below its reserve ("Pressure low"),
// for the ascent with all decompression gases and, when the result has one, without the lost ones.
// Gas is a volume at surface pressure (m3); divided by the cylinder's size it is a pressure in bar.
// Main thread only.
class TankPressures
{
public:
    TankPressures(IFathomixSettings& settingsP, DivePlanSerie& serieP);
    ~TankPressures();
    TankPressures(const TankPressures&) = delete;
    TankPressures& operator=(const TankPressures&) = delete;

    // Recomputes everything for the current plan of the series.
    void update(const SimulationResult& resultP);

    // The gas left at a second; a gas that is not one of the current plan's counts as its first.
    double getPressure(const PlannerMixture* mixtureP, std::uint32_t secondP, bool lostDecoP) const;
    const std::vector<Alarm>& getAlarms(bool lostDecoP) const;
    // Gas taken over the whole dive, and whether the cylinder fell below its reserve.
    double getGasUsed(const PlannerMixture* mixtureP, bool lostDecoP, bool* pressureLowP) const;

private:
    int getVariant(bool lostDecoP) const;
    std::size_t getIndex(const PlannerMixture* mixtureP) const;

    std::unique_ptr<TankPressuresImpl> m_impl;
};

} // namespace Halvex::Diving
