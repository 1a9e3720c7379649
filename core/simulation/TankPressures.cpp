/*
 * Answers queries from the tables that the last update filled, while TankPressuresImpl does the
 * computing. A query picks the ascent variant and, for one cylinder, its index. That index comes
 * from the plan current at query time, so update must follow a change of plan.
 */
#include "core/simulation/TankPressures.h"

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/simulation/TankPressuresImpl.h"

#include <algorithm>

namespace Halvex::Diving {

TankPressures::TankPressures(IFathomixSettings& settingsP, DivePlanSerie& serieP)
    : m_impl(std::make_unique<TankPressuresImpl>(settingsP, serieP))
{}

// Defined here because unique_ptr needs the complete TankPressuresImpl to delete it.
TankPressures::~TankPressures() = default;

void TankPressures::update(const SimulationResult& resultP)
{
    m_impl->update(resultP);
}

int TankPressures::getVariant(bool lostDecoP) const
{
    // Without a variant, update leaves index 1 empty, so the query reads index 0.
    return lostDecoP && m_impl->m_hasVariant ? 1 : 0;
}

std::size_t TankPressures::getIndex(const PlannerMixture* mixtureP) const
{
    const std::shared_ptr<DivePlan> plan = m_impl->m_serie->getCurrentPlan();
    const std::size_t index = plan ? plan->getMixtureIndex(mixtureP) : 0;
    return index < TankPressuresImpl::MIXTURES ? index : 0;
}

double TankPressures::getPressure(const PlannerMixture* mixtureP, std::uint32_t secondP, bool lostDecoP) const
{
    const auto& series = m_impl->m_gasLeft[getVariant(lostDecoP)][getIndex(mixtureP)];
    // The last point at or before the second.
    const auto next =
        std::upper_bound(series.begin(), series.end(), secondP,
                         [](std::uint32_t s, const TankPressuresImpl::GasLeft& p) { return s < p.second; });
    // Idle seconds add no points: a gas first breathed at second 60 has points 0, 61, 62, so
    // second 60 still reads the full cylinder. Only an empty series gives 0.
    return next == series.begin() ? 0.0 : std::prev(next)->gas;
}

const std::vector<Alarm>& TankPressures::getAlarms(bool lostDecoP) const
{
    return m_impl->m_alarms[getVariant(lostDecoP)];
}

double TankPressures::getGasUsed(const PlannerMixture* mixtureP, bool lostDecoP, bool* pressureLowP) const
{
    // pressureLowP may be null.
    const TankPressuresImpl::GasUsed& used = m_impl->m_gasUsed[getVariant(lostDecoP)][getIndex(mixtureP)];
    if (pressureLowP != nullptr) {
        *pressureLowP = used.pressureLow;
    }
    return used.used;
}

} // namespace Halvex::Diving
