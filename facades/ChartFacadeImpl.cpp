#include "facades/ChartFacadeImpl.h"

#include "core/plan/PlannerMixture.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationResult.h"
#include "facades/ChartPoints.h"
#include "facades/DiveReadings.h"
#include "facades/ProfileColors.h"
#include "toolkit/FlagRaised.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

#include <boost/format.hpp>

#include <algorithm>
#include <string>

namespace Halvex::Diving {

namespace {

using SwToolkit::FlagRaised;

} // namespace

ChartFacadeImpl::ChartFacadeImpl(DepthSampleContainer& containerP, DivePlanSerie& serieP,
                                 IDiveUnitManager& unitsP)
    : m_container(containerP), m_serie(serieP), m_units(unitsP),
      m_planPointsSubscription(m_planPoints, *this, &ChartFacadeImpl::planPointsChanged),
      m_containerSubscription(containerP, *this, &ChartFacadeImpl::containerChanged),
      m_unitSystemSubscription(unitsP.getUnitSystem(), *this, &ChartFacadeImpl::unitSystemChanged),
      m_planSubscription(DivePlan::getPublisher(), *this, &ChartFacadeImpl::planChanged),
      m_serieSubscription(DivePlanSerie::getPublisher(), *this, &ChartFacadeImpl::serieChanged)
{
    rebuild();
    // A plan that already has points when the chart comes up is editable from the start.
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    showPlanSamples(*plan, plan->getSamples());
    setTitles();
}

ModelToolkit::IValueModel<std::uint32_t>& ChartFacadeImpl::getSelectedSecond()
{
    return m_container.getSelectedSecond();
}

ModelToolkit::IValueModel<bool>& ChartFacadeImpl::getLostDecoShown()
{
    return m_container.getLostDecoShown();
}

ModelToolkit::IUnit& ChartFacadeImpl::getLengthUnit()
{
    return m_units.getLengthUnit();
}

int ChartFacadeImpl::unitSystem() const
{
    return m_units.getUnitSystem().getSelection();
}

IChartFacade::Samples ChartFacadeImpl::points(const std::vector<PlanSample>& samplesP) const
{
    return SwToolkit::makeSharedVector(chartPoints(samplesP, *m_serie.getCurrentPlan(), unitSystem()));
}

const PlannerMixture* ChartFacadeImpl::startMixture(const DivePlan& planP) const
{
    const std::vector<PlannerMixture>& mixtures = planP.getMixtures();
    const PlannerMixture* start = m_container.getMixture(0);
    // Until the simulation of a plan that just became current completes, the result is another plan's.
    const bool ours = std::any_of(mixtures.begin(), mixtures.end(),
                                  [start](const PlannerMixture& mixtureP) { return &mixtureP == start; });
    return ours ? start : &mixtures.front();
}

bool ChartFacadeImpl::resultIsOpen() const
{
    const std::vector<SimulationResult::PlanData>& data = m_container.getResult()->getPlanData();
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    // The per-second lists describe the last dive of the run; a result that names none is taken as is.
    return data.empty() || !data.back().plan ||
           std::find(plans.begin(), plans.end(), data.back().plan) != plans.end();
}

void ChartFacadeImpl::rebuild()
{
    const FlagRaised writing(m_writing);
    static const SimulationResult none;
    const bool open = resultIsOpen();
    const SimulationResult& result = open ? *m_container.getResult() : none;
    m_profile.setValue(points(result.getSamples()));

    std::vector<ProfileSample> actual;
    const int system = unitSystem();
    for (const ProfileSample& sample : m_serie.getCurrentPlan()->getProfileSamples()) {
        actual.emplace_back(sample.time, chartValue(sample.depth, system));
    }
    m_actualProfile.setValue(SwToolkit::makeSharedVector(std::move(actual)));

    m_ascent.setValue(points(result.getAscentSamples(false)));
    m_lostDecoAscent.setValue(points(result.getAscentSamples(true)));
    if (open) {
        rebuildMarks();
    } else {
        m_marks.setValue(SwToolkit::makeSharedVector<IChartFacade::Mark>());
    }
    rebuildMixtureNames();
}

void ChartFacadeImpl::rebuildMarks()
{
    const DivePlan& plan = *m_serie.getCurrentPlan();
    const int system = unitSystem();
    const std::string unitName = ModelToolkit::ITextModel::getString(m_units.getLengthUnitText());
    const auto simulatedDepth = [this](std::uint32_t secondP) { return m_container.getDepth(secondP); };

    std::vector<IChartFacade::Mark> marks;
    for (const Alarm& alarm : m_container.getAlarms()) {
        if (alarm.code == Alarm::NONE) {
            continue;
        }
        std::string text = eventName(alarm.code);
        if (alarm.code == Alarm::GAS_CHANGED) {
            if (const PlannerMixture* mixture = m_container.getMixture(alarm.second)) {
                text = mixtureLabel(static_cast<int>(plan.getMixtureIndex(mixture)), *mixture);
            }
        } else if (alarm.code == Alarm::DEEP_STOP) {
            // The mark stands where the stop is announced but names the stop as the diver meets it: its
            // depth, and the gas breathed there, which a switch on the way may have changed.
            const std::uint32_t arrival = deepStopArrival(alarm.second);
            const PlannerMixture* mixture = m_container.getMixture(arrival);
            const std::string depthText =
                (boost::format("%d%s") %
                 breathedDepth(m_container, m_units.getLengthUnit(), depthAt(m_container, arrival), mixture) %
                 unitName)
                    .str();
            text = (boost::format("%s %s %s %dmin") % text % depthText %
                    (mixture != nullptr ? shortGasLabel(*mixture) : std::string()) %
                    minutesAtDepth(simulatedDepth, arrival, m_container.getDiveTime()))
                       .str();
        }
        marks.emplace_back(alarm.second, chartValue(m_container.getDepth(alarm.second), system), alarm.code,
                           std::move(text));
    }
    m_marks.setValue(SwToolkit::makeSharedVector(std::move(marks)));
}

void ChartFacadeImpl::rebuildMixtureNames()
{
    const std::vector<PlannerMixture>& mixtures = m_serie.getCurrentPlan()->getMixtures();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < mixtures.size(); ++i) {
        names.push_back(mixtures[i].getState() == PlannerMixture::PRIMARY
                            ? mixtureLabel(static_cast<int>(i), mixtures[i])
                            : std::string());
    }
    m_mixtureNames.setValue(SwToolkit::makeSharedVector(std::move(names)));
}

void ChartFacadeImpl::showPlanSamples(const DivePlan& planP, const std::vector<PlanSample>& samplesP)
{
    const FlagRaised writing(m_writing);
    m_shownSamples = samplesP;
    m_shownPoints = chartPoints(samplesP, planP, unitSystem());
    m_planPoints.setValue(SwToolkit::makeSharedVector(m_shownPoints));
}

void ChartFacadeImpl::setTitles()
{
    m_timeAxisTitle.setText(SwToolkit::loadString(TextId::DIVE_TIME_MINUTES).c_str());
    m_depthAxisTitle.setText((boost::format("%s (%s)") % SwToolkit::loadString(TextId::DEPTH) %
                              ModelToolkit::ITextModel::getString(m_units.getLengthUnitText()))
                                 .str()
                                 .c_str());
}

void ChartFacadeImpl::planPointsChanged(SamplesEvent)
{
    if (m_writing) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    const std::vector<PlanSample> samples = planSamples(
        *m_planPoints.getValue(), m_shownPoints, m_shownSamples, plan->getMixtures(), startMixture(*plan));
    ModelToolkit::IValueModel<DepthSampleContainer::Samples>& edited = m_container.getSamples();
    const bool unchanged = *edited.getValue() == samples;
    edited.setValue(SwToolkit::makeSharedVector(samples));
    // The chart shows at once where the plan takes the points (a point above the surface goes to the
    // shallowest depth). When nothing changed no simulation comes to bring back the ascent and marks
    // the chart emptied while editing, so they are rebuilt here.
    showPlanSamples(*plan, samples);
    if (unchanged) {
        rebuild();
    }
}

void ChartFacadeImpl::containerChanged(const DepthSampleContainer&)
{
    rebuild();
}

void ChartFacadeImpl::unitSystemChanged(SelectionEvent)
{
    setTitles();
}

// Only the current plan's points are shown and edited: a series run also stores the samples of the
// dives before it.
void ChartFacadeImpl::planChanged(DivePlan::Changed eventP)
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if ((eventP.what & DivePlan::SAMPLES) == 0 || eventP.plan != plan.get()) {
        return;
    }
    // The chart keeps the points of a later edit while an older one's run completes.
    if (eventP.what == DivePlan::SAMPLES && m_container.isLaterEditOnItsWay()) {
        return;
    }
    showPlanSamples(*plan, plan->getSamples());
}

void ChartFacadeImpl::serieChanged(DivePlanSerie::Changed eventP)
{
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    if ((eventP.what & DivePlanSerie::LIST_CHANGING) != 0) {
        m_plansBefore.emplace(plans.begin(), plans.end());
        return;
    }
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
        showPlanSamples(*plan, plan->getSamples());
    }
    if ((eventP.what & DivePlanSerie::LIST_CHANGED) != 0 && m_plansBefore) {
        // New, Open, or closing the only dive.
        const bool another = std::none_of(
            m_plansBefore->begin(), m_plansBefore->end(), [&plans](const std::weak_ptr<DivePlan>& planP) {
                const std::shared_ptr<DivePlan> plan = planP.lock();
                return plan && std::find(plans.begin(), plans.end(), plan) != plans.end();
            });
        m_plansBefore.reset();
        if (another) {
            startDocument();
        }
    }
}

void ChartFacadeImpl::startDocument()
{
    // Away with the last document's result and in with the new plan's logged profile, before the chart
    // starts its scales over.
    rebuild();
    m_document.setValue(m_document.getValue() + 1);
}

} // namespace Halvex::Diving
