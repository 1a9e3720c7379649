#include "facades/DepthPlanFacadeImp.h"

#include "core/plan/DepthPlanner.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveReadings.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/TextIds.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Halvex::Diving {

namespace {

// The deepest level the table takes, whatever the unit.
constexpr double MAX_DEPTH_METRES = 120.0;

const std::string& mixText()
{
    static const std::string text = SwToolkit::loadString(TextId::MIX);
    return text;
}

int wholeMinutes(std::uint32_t secondsP)
{
    return SwToolkit::nearestWhole(secondsP / 60.0);
}

// A row shows its level rounded to whole units and minutes, so what a row shows as a level already
// has is that level's value, not the rounded one: a row passed through, or a level moved up or down
// by an insert or a delete, leaves the plan as it is. A field is kept from the level in the row's place
// when it shows the same; otherwise from the first level that shows as the whole row; otherwise the
// row's own number is converted.
PlanSample levelOf(const IDepthPlanFacade::DepthPlanData& rowP, std::size_t indexP,
                   const std::vector<PlanSample>& presentP, const ModelToolkit::IUnit& lengthP,
                   const PlannerMixture* mixtureP)
{
    const auto sameDepth = [&](const PlanSample& levelP) {
        return wholeDepth(lengthP, levelP.depth) == rowP.depth;
    };
    const auto sameTime = [&](const PlanSample& levelP) { return wholeMinutes(levelP.time) == rowP.time; };
    const PlanSample* inPlace = indexP < presentP.size() ? &presentP[indexP] : nullptr;
    const auto moved = std::find_if(presentP.begin(), presentP.end(), [&](const PlanSample& levelP) {
        return sameDepth(levelP) && sameTime(levelP);
    });
    double depth = lengthP.toBase(rowP.depth);
    // A negative time would wrap into a dive of decades.
    std::uint32_t seconds = static_cast<std::uint32_t>(std::max(rowP.time, 0)) * 60u;
    if (inPlace != nullptr && sameDepth(*inPlace)) {
        depth = inPlace->depth;
    } else if (moved != presentP.end()) {
        depth = moved->depth;
    }
    if (inPlace != nullptr && sameTime(*inPlace)) {
        seconds = inPlace->time;
    } else if (moved != presentP.end()) {
        seconds = moved->time;
    }
    return PlanSample(seconds, depth, mixtureP);
}

} // namespace

DepthPlanFacadeImp::DepthPlanFacadeImp(DepthSampleContainer& samplesP, IFathomixSettings& settingsP,
                                       DivePlanSerie& serieP, IDiveUnitManager& unitsP)
    : m_samples(samplesP), m_settings(settingsP), m_serie(serieP), m_units(unitsP),
      m_descentRate(settingsP.getDescentRate().getValue()),
      m_includesDescent(settingsP.getIncludesDescent().getValue()),
      m_unitsObserver(unitsP.getUnitSystem(), *this, &DepthPlanFacadeImp::unitsChanged),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &DepthPlanFacadeImp::serieChanged),
      m_planObserver(DivePlan::getPublisher(), *this, &DepthPlanFacadeImp::planChanged),
      m_containerObserver(samplesP, *this, &DepthPlanFacadeImp::containerChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &DepthPlanFacadeImp::mixtureChanged),
      m_includesDescentObserver(settingsP.getIncludesDescent(), *this,
                                &DepthPlanFacadeImp::includesDescentChanged),
      m_descentRateObserver(settingsP.getDescentRate(), *this, &DepthPlanFacadeImp::descentRateChanged)
{
    updateMaxDepthLimit();
    reload();
}

std::string DepthPlanFacadeImp::mixtureLabel(const PlannerMixture& mixtureP, std::uint32_t indexP)
{
    std::string label = mixText() + (boost::format("%d: %d") % (indexP + 1) % mixtureP.getOxygen()).str();
    if (mixtureP.getHelium() != 0) {
        label += (boost::format("/%d") % mixtureP.getHelium()).str();
    }
    return label;
}

void DepthPlanFacadeImp::planChanged(DivePlan::Changed eventP)
{
    const std::shared_ptr<DivePlan> current = m_serie.getCurrentPlan();
    if ((eventP.what & DivePlan::SAMPLES) == 0 || !current || eventP.plan != current.get()) {
        return;
    }
    // The table keeps the rows of a later edit while an older one's run completes.
    if (eventP.what == DivePlan::SAMPLES && m_samples.isLaterEditOnItsWay()) {
        return;
    }
    std::vector<PlanSample> levels;
    DepthPlanner::toLevelSamples(levels, current->getSamples(), m_settings.getDescentRate().getValue(),
                                 m_settings.getAscentRate().getValue(),
                                 m_settings.getIncludesDescent().getValue());
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    std::vector<DepthPlanData> rows;
    rows.reserve(levels.size());
    for (const PlanSample& level : levels) {
        DepthPlanData row;
        row.depth = wholeDepth(length, level.depth);
        // toLevelSamples gives 0 s, never a wrapped time, for a gap shorter than the travel.
        row.time = wholeMinutes(level.time);
        if (level.mixture != nullptr && level.mixture->getState() == PlannerMixture::PRIMARY) {
            row.mixture = mixtureLabel(*level.mixture, current->getMixtureIndex(level.mixture));
        }
        rows.push_back(std::move(row));
    }
    if (m_shownPlan.lock() != current) {
        m_shownPlan = current;
        m_diveShown.setValue(m_diveShown.getValue() + 1);
    }
    m_settingRows = true;
    m_rows.setValue(SwToolkit::makeSharedVector(std::move(rows)));
    m_settingRows = false;
}

void DepthPlanFacadeImp::applyRows()
{
    if (m_settingRows) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if (!plan) {
        return;
    }
    const double descent = m_settings.getDescentRate().getValue();
    const double ascent = m_settings.getAscentRate().getValue();
    const bool includesDescent = m_settings.getIncludesDescent().getValue();
    // The levels as the plan holds them, or with the latest edit while that is still being simulated.
    // The edit a run has completed may differ from the plan: a level ends no earlier than the ascent
    // to it does.
    const bool editOnItsWay = m_samples.isLaterEditOnItsWay();
    const DepthSampleContainer::Samples edited = m_samples.getSamples().getValue();
    std::vector<PlanSample> present;
    DepthPlanner::toLevelSamples(present, editOnItsWay ? *edited : plan->getSamples(), descent, ascent,
                                 includesDescent);
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    const Rows rows = m_rows.getValue();
    std::vector<PlanSample> levels;
    levels.reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const DepthPlanData& row = (*rows)[i];
        levels.push_back(
            levelOf(row, i, present, length, &plan->getMixtures()[mixtureIndexOfName(row.mixture)]));
    }
    std::vector<PlanSample> samples;
    DepthPlanner::toRunTimeSamples(samples, levels, descent, ascent, includesDescent);
    // Levels the plan already holds, or the edit simulated last, start no run: none comes to bring the
    // plan's rows back, so they come back here.
    if (!editOnItsWay && samples == plan->getSamples()) {
        showPlan();
        return;
    }
    const bool unchanged = *edited == samples;
    m_samples.getSamples().setValue(SwToolkit::makeSharedVector(std::move(samples)));
    if (unchanged) {
        showPlan();
    }
}

void DepthPlanFacadeImp::showPlan()
{
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan()) {
        planChanged({plan.get(), DivePlan::SAMPLES});
    }
}

void DepthPlanFacadeImp::containerChanged(const DepthSampleContainer&)
{
    showPlan();
}

void DepthPlanFacadeImp::updateMixtureNames()
{
    std::vector<std::string> names;
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan()) {
        const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
        for (std::uint32_t i = 0; i < mixtures.size(); ++i) {
            if (mixtures[i].getState() == PlannerMixture::PRIMARY) {
                names.push_back(mixtureLabel(mixtures[i], i));
            }
        }
    }
    m_mixtureNames.setValue(SwToolkit::makeSharedVector(std::move(names)));
}

std::uint32_t DepthPlanFacadeImp::mixtureIndexOfName(const std::string& labelP) const
{
    const Names names = m_mixtureNames.getValue();
    const auto found = std::find(names->begin(), names->end(), labelP);
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if (found == names->end() || !plan) {
        return 0;
    }
    auto wanted = found - names->begin();
    const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
    for (std::uint32_t i = 0; i < mixtures.size(); ++i) {
        if (mixtures[i].getState() == PlannerMixture::PRIMARY && wanted-- == 0) {
            return i;
        }
    }
    return 0;
}

void DepthPlanFacadeImp::updateMaxDepthLimit()
{
    m_maxDepthLimit.setValue(wholeDepth(m_units.getLengthUnit(), MAX_DEPTH_METRES));
}

void DepthPlanFacadeImp::reload()
{
    updateMixtureNames();
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan()) {
        planChanged({plan.get(), ~std::uint32_t{0}});
    }
}

void DepthPlanFacadeImp::unitsChanged(SelectionEvent)
{
    updateMaxDepthLimit();
    reload();
}

void DepthPlanFacadeImp::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        reload();
    }
}

void DepthPlanFacadeImp::mixtureChanged(const PlannerMixture&)
{
    reload();
}

void DepthPlanFacadeImp::includesDescentChanged(BoolEvent)
{
    retimeLevels();
}

void DepthPlanFacadeImp::descentRateChanged(DoubleEvent)
{
    retimeLevels();
}

// Bottom times stay and the run times move: the change goes through the container like an edit. The
// levels come from the samples in metres and seconds, as the plan holds them; the rows would bring
// them back rounded to whole display units and minutes.
void DepthPlanFacadeImp::retimeLevels()
{
    const double descentBefore = m_descentRate;
    const bool includesBefore = m_includesDescent;
    m_descentRate = m_settings.getDescentRate().getValue();
    m_includesDescent = m_settings.getIncludesDescent().getValue();
    if (!m_serie.getCurrentPlan()) {
        return;
    }
    const double ascent = m_settings.getAscentRate().getValue();
    std::vector<PlanSample> levels;
    DepthPlanner::toLevelSamples(levels, *m_samples.getSamples().getValue(), descentBefore, ascent,
                                 includesBefore);
    std::vector<PlanSample> samples;
    DepthPlanner::toRunTimeSamples(samples, levels, m_descentRate, ascent, m_includesDescent);
    m_samples.getSamples().setValue(SwToolkit::makeSharedVector(std::move(samples)));
}

} // namespace Halvex::Diving
