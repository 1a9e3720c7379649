#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/PlanSample.h"
#include "core/simulation/Alarm.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Halvex::Diving {

class DivePlanSerie;
class IFathomixSettings;
class SimulationResult;

// The gas left in the cylinders of the current plan's eight gases, second by second, in both ascent
// variants.
class TankPressuresImpl
{
public:
    static constexpr std::size_t MIXTURES = DivePlan::NUMBER_OF_MIXTURES;

    // One point of a cylinder's series: the gas left (m3 at surface pressure) from that second on.
    struct GasLeft
    {
        std::uint32_t second;
        double gas;
    };

    struct GasUsed
    {
        double used = 0.0; // m3 at surface pressure
        bool pressureLow = false;
    };

    TankPressuresImpl(IFathomixSettings& settingsP, DivePlanSerie& serieP)
        : m_serie(&serieP), m_settings(&settingsP)
    {}

    void update(const SimulationResult& resultP);

    DivePlanSerie* m_serie;
    IFathomixSettings* m_settings;
    std::array<std::array<std::vector<GasLeft>, MIXTURES>, 2> m_gasLeft;
    std::array<std::vector<Alarm>, 2> m_alarms;
    std::array<std::array<GasUsed, MIXTURES>, 2> m_gasUsed;
    bool m_hasVariant = false;

    // Lists update fills on the way, kept from one update to the next for their storage.
    using Interval = std::pair<std::uint32_t, std::uint32_t>;
    struct Scratch
    {
        std::vector<PlanSample> samples;
        std::array<std::vector<double>, 2> depths;
        std::vector<Interval> intervals;
    };
    Scratch m_scratch;
};

} // namespace Halvex::Diving
