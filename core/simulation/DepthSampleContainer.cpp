#include "core/simulation/DepthSampleContainer.h"

#include "core/plan/PlannerMixture.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/AscTimeCalculator.h"
#include "core/simulation/ProfileEvents.h"
#include "core/simulation/TissueSimulator.h"
#include "core/simulation/TrimixData.h"
#include "core/simulation/UndoSamples.h"

#include <algorithm>
#include <utility>

namespace Halvex::Diving {

namespace {

constexpr double MAX_LOAD = 255.0;

} // namespace

DepthSampleContainer::DepthSampleContainer(IFathomixSettings& settingsP, DivePlanSerie& serieP)
    : m_settings(settingsP), m_serie(serieP), m_tankPressures(settingsP, serieP),
      m_result(std::make_shared<SimulationResult>()),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &DepthSampleContainer::serieChanged),
      m_planObserver(DivePlan::getPublisher(), *this, &DepthSampleContainer::planChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &DepthSampleContainer::mixtureChanged),
      m_lostDecoShownObserver(m_lostDecoShown, *this, &DepthSampleContainer::lostDecoShownChanged),
      m_samplesObserver(m_samples, *this, &DepthSampleContainer::samplesChanged),
      m_bottomSacObserver(m_settings.getBottomSAC(), *this, &DepthSampleContainer::gasUseSettingChanged),
      m_decoSacObserver(m_settings.getDecoSAC(), *this, &DepthSampleContainer::gasUseSettingChanged),
      m_gasSwitchStopObserver(m_settings.getGasSwitchStop(), *this,
                              &DepthSampleContainer::simulationSettingChanged),
      m_maxPpo2DecoObserver(m_settings.getMaxPPO2Deco(), *this,
                            &DepthSampleContainer::simulationSettingChanged),
      m_maxPpo2BottomObserver(m_settings.getMaxPPO2Bottom(), *this,
                              &DepthSampleContainer::simulationSettingChanged),
      m_gasReserveBottomObserver(m_settings.getGasReserveBottom(), *this,
                                 &DepthSampleContainer::gasUseSettingChanged),
      m_gasReserveDecoObserver(m_settings.getGasReserveDeco(), *this,
                               &DepthSampleContainer::gasUseSettingChanged),
      m_personalModeObserver(m_settings.getPersonalMode(), *this,
                             &DepthSampleContainer::simulationSettingChanged),
      m_altitudeModeObserver(m_settings.getAltitudeMode(), *this,
                             &DepthSampleContainer::simulationSettingChanged),
      m_lastDecoStopObserver(m_settings.getLastDecoStop(), *this,
                             &DepthSampleContainer::simulationSettingChanged),
      m_maxEndObserver(m_settings.getMaxEND(), *this, &DepthSampleContainer::simulationSettingChanged),
      m_descentRateObserver(m_settings.getDescentRate(), *this,
                            &DepthSampleContainer::simulationSettingChanged)
{
    m_ascTimeCalculator = std::make_unique<AscTimeCalculator>(settingsP, *this);
    m_tissueSimulator = std::make_unique<TissueSimulator>(settingsP, *this);

    // Loads the current plan's samples and simulates the series, at once on this thread.
    serieChanged({&m_serie, DivePlanSerie::CURRENT_CHANGED});
}

DepthSampleContainer::~DepthSampleContainer()
{
    m_ascTimeCalculator.reset();
    m_tissueSimulator.reset();
}

const TrimixData& DepthSampleContainer::getTrimixData(std::uint32_t secondP) const
{
    if (const TrimixData* data = m_result->findTrimixData(secondP, isLostDecoShown())) {
        return *data;
    }
    // A new model at the surface, for a result without any second.
    static const TrimixData none;
    return none;
}

std::int32_t DepthSampleContainer::getOTU(std::uint32_t secondP) const
{
    return static_cast<std::int32_t>(getTrimixData(secondP).getOxygen().otuM);
}

std::int32_t DepthSampleContainer::getCNS(std::uint32_t secondP) const
{
    return static_cast<std::int32_t>(getTrimixData(secondP).getOxygen().cnsM);
}

std::int32_t DepthSampleContainer::getNoDecoTime(std::uint32_t secondP) const
{
    return getTrimixData(secondP).getNoDecoTime();
}

double DepthSampleContainer::getEND(std::uint32_t secondP) const
{
    const TrimixData& data = getTrimixData(secondP);
    return data.getMixture().getEND(data.getDepth());
}

double DepthSampleContainer::getPO2(std::uint32_t secondP) const
{
    const TrimixData& data = getTrimixData(secondP);
    return data.getMixture().getPPO2(data.getDepth());
}

double DepthSampleContainer::getDepth(std::uint32_t secondP) const
{
    return getTrimixData(secondP).getDepth();
}

double DepthSampleContainer::getCeiling(std::uint32_t secondP) const
{
    return getTrimixData(secondP).getCeiling();
}

std::int32_t DepthSampleContainer::getOxygenToxicity(std::uint32_t secondP) const
{
    return std::max(getOTU(secondP), getCNS(secondP));
}

double DepthSampleContainer::getMaxDepth(std::uint32_t secondP) const
{
    double deepest = 0.0;
    for (const PlanSample& sample : m_result->getSamples()) {
        if (sample.time >= secondP) {
            return std::max(deepest, getDepth(secondP));
        }
        deepest = std::max(deepest, sample.depth);
    }
    return deepest;
}

const PlannerMixture* DepthSampleContainer::getMixture(std::uint32_t secondP) const
{
    const bool lost = isLostDecoShown();
    if (m_result->getSamples().empty() && m_result->getAscentSamples(lost).empty()) {
        const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
        return plan ? &plan->getMixtures().front() : nullptr;
    }
    return m_result->findMixture(secondP, lost);
}

double DepthSampleContainer::getTankPressure(const PlannerMixture* mixtureP, std::uint32_t secondP) const
{
    return m_tankPressures.getPressure(mixtureP, secondP, isLostDecoShown());
}

void DepthSampleContainer::getTissueLoads(std::uint32_t secondP, std::uint8_t nitrogenP[],
                                          std::uint8_t heliumP[]) const
{
    const TrimixData& data = getTrimixData(secondP);
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        double heliumShare = 0.0;
        // The load is at least 0 and the share between 0 and 1.
        const double load = std::min(data.getLoad(i, &heliumShare), MAX_LOAD);
        nitrogenP[i] = static_cast<std::uint8_t>((1.0 - heliumShare) * load);
        heliumP[i] = static_cast<std::uint8_t>(heliumShare * load);
    }
}

std::uint32_t DepthSampleContainer::getPlannedTime() const
{
    return m_result->getPlannedTime();
}

std::uint32_t DepthSampleContainer::getDiveTime() const
{
    return m_result->getDiveTime(isLostDecoShown());
}

double DepthSampleContainer::getMixtureMod(const PlannerMixture& mixtureP) const
{
    const bool deco = mixtureP.getCylinder().defaultType == Cylinder::DECO;
    return mixtureP.getMOD(deco ? m_settings.getMaxPPO2Deco().getValue()
                                : m_settings.getMaxPPO2Bottom().getValue());
}

double DepthSampleContainer::getMixtureMaxDepth(const PlannerMixture* mixtureP) const
{
    double deepest = 0.0;
    bool breathing = false;
    const auto walk = [&](const std::vector<PlanSample>& samplesP) {
        for (const PlanSample& sample : samplesP) {
            if (sample.mixture == mixtureP) {
                deepest = std::max(deepest, sample.depth);
                breathing = true;
            } else if (breathing) {
                // The last second on the gas.
                deepest = std::max(deepest, getDepth(sample.time == 0 ? 0 : sample.time - 1));
                breathing = false;
            }
        }
    };
    walk(m_result->getSamples());
    walk(m_result->getAscentSamples(isLostDecoShown()));
    return deepest;
}

double DepthSampleContainer::getGasUsed(const PlannerMixture* mixtureP, bool* pressureLowP) const
{
    return m_tankPressures.getGasUsed(mixtureP, isLostDecoShown(), pressureLowP);
}

void DepthSampleContainer::getDecoMixtures(std::vector<const PlannerMixture*>* decoP,
                                           std::vector<const PlannerMixture*>* decoWithoutLostP) const
{
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan()) {
        plan->getDecoMixtures(decoP, decoWithoutLostP);
        return;
    }
    if (decoP != nullptr) {
        decoP->clear();
    }
    if (decoWithoutLostP != nullptr) {
        decoWithoutLostP->clear();
    }
}

void DepthSampleContainer::simulate(bool allP)
{
    // A waiting request for the series is never narrowed to the current plan.
    if (m_mode != SERIES) {
        m_mode = allP ? SERIES : CURRENT_PLAN;
    }
    if (!m_tissueSimulator->isIdle()) {
        // Started by the completion of the run that waits.
        return;
    }
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    const std::shared_ptr<DivePlan> current = m_serie.getCurrentPlan();
    std::vector<std::shared_ptr<DivePlan>> list;
    std::shared_ptr<DivePlan> previous;
    std::size_t surfaceOnly = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (m_mode == SERIES) {
            list.push_back(plans[i]);
        }
        if (plans[i] == current) {
            if (m_mode == CURRENT_PLAN) {
                // Empty dives before it count as time at the surface, which only a run through them
                // knows: the run starts after the last dive that has samples, and the empty ones in
                // between only hand on the surface time.
                std::size_t first = i;
                while (first > 0 && plans[first - 1]->getSamples().empty() &&
                       plans[first - 1]->getProfileSamples().empty()) {
                    --first;
                }
                list.assign(plans.begin() + static_cast<std::ptrdiff_t>(first),
                            plans.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                surfaceOnly = i - first;
                if (first > 0) {
                    previous = plans[first - 1];
                }
            }
            break;
        }
    }
    m_mode = NONE;
    ++m_runsUnfinished;
    m_tissueSimulator->update(list, previous, surfaceOnly);
}

void DepthSampleContainer::simulationDone()
{
    if (m_runsUnfinished > 0) {
        --m_runsUnfinished;
    }
    // Nothing new when an earlier completion already took the results.
    commit(m_tissueSimulator->takeResults());
    if (m_mode != NONE) {
        simulate(m_mode == SERIES);
    }
}

void DepthSampleContainer::completeRuns()
{
    commitFinishedRun();
    while (m_mode != NONE) {
        simulate(m_mode == SERIES);
        commitFinishedRun();
    }
}

void DepthSampleContainer::commitFinishedRun()
{
    m_tissueSimulator->waitUntilIdle();
    // Waits for a run still executing.
    std::vector<std::shared_ptr<SimulationResult>> results = m_tissueSimulator->takeResults();
    if (!results.empty()) {
        commit(std::move(results));
    }
}

void DepthSampleContainer::commit(std::vector<std::shared_ptr<SimulationResult>> resultsP)
{
    for (const std::shared_ptr<SimulationResult>& result : resultsP) {
        result->mapToPlanMixtures();
    }
    std::shared_ptr<const SimulationResult> previous;
    if (!resultsP.empty()) {
        previous = std::exchange(m_result, resultsP.back());
    }
    // Held: committing samples notifies observers, which must not see the result go meanwhile.
    const std::shared_ptr<const SimulationResult> latest = m_result;
    // A run that completed before a later one may hold plans the later one does not (the edit of a
    // dive that was current before): its plan data goes in first.
    for (std::size_t i = 0; i + 1 < resultsP.size(); ++i) {
        commitPlanData(*resultsP[i]);
    }
    commitPlanData(*latest);
    m_tankPressures.update(*m_result);
    collectAlarms();
    notify(*this);

    // What nobody reads any more goes back to the simulator, whose next runs refill it. Every result
    // comes from the simulator, which made it writable.
    if (!resultsP.empty()) {
        resultsP.pop_back();
    }
    for (std::shared_ptr<SimulationResult>& result : resultsP) {
        m_tissueSimulator->giveBack(std::move(result));
    }
    if (previous && previous != m_result) {
        m_tissueSimulator->giveBack(std::const_pointer_cast<SimulationResult>(std::move(previous)));
    }
}

void DepthSampleContainer::commitPlanData(const SimulationResult& resultP)
{
    for (const SimulationResult::PlanData& data : resultP.getPlanData()) {
        if (!data.plan) {
            continue;
        }
        if (data.plan->getProfileSamples().empty()) {
            data.plan->getTissueSet() = data.tissues;
        }
        data.plan->setSamples(data.samples);
    }
}

void DepthSampleContainer::ascentTimeDone(std::int32_t secondsP, bool isNoDecoTimeP)
{
    m_isNoDecoTime.setValue(isNoDecoTimeP);
    m_ascentTime.setValue(secondsP);
}

void DepthSampleContainer::collectAlarms()
{
    ProfileEvents::collect(m_alarms, *m_result, m_tankPressures, m_settings, isLostDecoShown());
}

void DepthSampleContainer::serieChanged(DivePlanSerie::Changed eventP)
{
    // A dive edited just before is in its run's result until that run's completion reaches this
    // thread; the next run reads the dives that are not current from their plans, so the edit goes into
    // its plan first, or the next completion would write the samples from before it back.
    if ((eventP.what & DivePlanSerie::LIST_CHANGING) != 0) {
        // No run of the old list may wait to start when the list changes; the change that follows
        // asks for the new one.
        m_mode = NONE;
        commitFinishedRun();
        return;
    }
    commitFinishedRun();
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    // Showing another plan is no edit of it: a step here would undo nothing and drop the plan's redo
    // steps.
    m_showingPlan = true;
    m_samples.setValue(SwToolkit::makeSharedVector(plan ? plan->getSamples() : std::vector<PlanSample>()));
    m_showingPlan = false;
    simulate(true);
}

void DepthSampleContainer::planChanged(DivePlan::Changed eventP)
{
    if ((eventP.what & (DivePlan::SURFACE_INTERVAL | DivePlan::PROFILE_SAMPLES)) != 0) {
        simulate(false);
    } else if ((eventP.what & DivePlan::LOST_DECO_MIXTURES) != 0 &&
               eventP.plan == m_serie.getCurrentPlan().get()) {
        simulate(false);
    }
    // The own commit of samples, names and import names change nothing simulated.
}

void DepthSampleContainer::mixtureChanged(const PlannerMixture& /*mixtureP*/)
{
    simulate(false);
}

void DepthSampleContainer::lostDecoShownChanged(const ModelToolkit::IValueModel<bool>::Event& /*eventP*/)
{
    // Both variants are always simulated.
    collectAlarms();
    notify(*this);
}

bool DepthSampleContainer::isLaterEditOnItsWay() const
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    return (m_mode != NONE || isSimulating()) && plan && plan->getSamples() != *m_samples.getValue();
}

void DepthSampleContainer::samplesChanged(const ModelToolkit::IValueModel<Samples>::Event& /*eventP*/)
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if (!plan) {
        return;
    }
    // Saves the plan's samples from before the edit: the plan receives the edit only when its
    // simulation completes. Refused while an undo or redo runs.
    if (!m_showingPlan) {
        plan->addUndo(new UndoSamples(plan, this));
    }
    const bool all = !m_samples.getValue()->empty() && plan->getSamples().empty();
    simulate(all);
}

void DepthSampleContainer::gasUseSettingChanged(const DoubleEvent& /*eventP*/)
{
    gasUseChanged();
}

void DepthSampleContainer::gasUseSettingChanged(const IntEvent& /*eventP*/)
{
    gasUseChanged();
}

void DepthSampleContainer::gasUseChanged()
{
    m_tankPressures.update(*m_result);
    collectAlarms();
    notify(*this);
}

void DepthSampleContainer::simulationSettingChanged(const DoubleEvent& /*eventP*/)
{
    simulate(false);
}

void DepthSampleContainer::simulationSettingChanged(const IntEvent& /*eventP*/)
{
    simulate(false);
}

void DepthSampleContainer::simulationSettingChanged(const SelectionEvent& /*eventP*/)
{
    simulate(false);
}

} // namespace Halvex::Diving
