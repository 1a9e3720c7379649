/*
 * Keeps the list of dives and the current one consistent, with one plan present from construction
 * on. New plans are made in insertPlan(), which the constructor uses, and removal and replacement
 * too when they would leave the list empty. Gases travel from the current plan through the default
 * mixtures into the new plan, so the old current plan must stay set until insertPlan() has run.
 * LIST_CHANGING goes out before the list is touched, the other bits once list and current plan
 * agree.
 */
#include "core/plan/DivePlanSerie.h"

#include "core/io/FileFailure.h"
#include "core/plan/DivePlan.h"
#include "core/plan/IDefaultGasFile.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

#include <algorithm>
#include <boost/format.hpp>

namespace Halvex::Diving {

DivePlanSerie::DivePlanSerie(const std::string& gasesPathP, const IDefaultGasFile* gasFileP)
    : m_gasesPath(gasesPathP), m_gasFile(gasFileP)
{
    // Loading and saving test only the path before using the format, so clearing the path keeps
    // them from calling through a null pointer.
    if (!VERIFY(m_gasesPath.empty() || m_gasFile != nullptr)) {
        m_gasesPath.clear();
    }
    // Must precede insertPlan(), which finds no current plan yet and hands these gases to the
    // first dive.
    loadDefaultMixtures();
    insertPlan(0, std::string(), NEW_DIVE_SURFACE_INTERVAL);
}

DivePlanSerie::~DivePlanSerie()
{
    saveDefaultMixtures(nullptr);
}

// The caller goes on whatever happens here, at shutdown too; the writer logs its own failures.
bool DivePlanSerie::saveDefaultMixtures(FileFailure* failureP) const
{
    if (m_gasesPath.empty()) {
        return true;
    }
    // The destructor calls this, and an exception leaving a destructor would end the program.
    try {
        return m_gasFile->saveGases(m_gasesPath, m_currentPlan, failureP);
    } catch (...) {
        VERIFY(!"saving the default gases threw");
    }
    if (failureP != nullptr) {
        *failureP = FileFailure::NOT_WRITTEN;
    }
    return false;
}

void DivePlanSerie::setCurrentPlan(const std::shared_ptr<DivePlan>& planP)
{
    if (!VERIFY(planP != nullptr) || planP == m_currentPlan) {
        return;
    }
    m_currentPlan = planP;
    publish(CURRENT_CHANGED);
}

std::shared_ptr<DivePlan> DivePlanSerie::insertPlan(std::uint32_t indexP, const std::string& nameP,
                                                    std::uint32_t surfaceIntervalP)
{
    if (!VERIFY(indexP <= m_plans.size())) {
        indexP = static_cast<std::uint32_t>(m_plans.size());
    }
    if (m_currentPlan) {
        m_defaultMixtures = m_currentPlan->getMixtures();
    }
    // The emptiness test runs before the insertion below, so a first dive gets 0 whatever interval
    // was passed.
    auto plan = std::make_shared<DivePlan>(nameP.empty() ? getDefaultName(indexP) : nameP, m_defaultMixtures,
                                           m_plans.empty() ? 0 : surfaceIntervalP);
    m_plans.insert(m_plans.begin() + indexP, plan);
    m_currentPlan = plan;
    publish(LIST_CHANGED | CURRENT_CHANGED);
    return plan;
}

void DivePlanSerie::removePlan(const std::shared_ptr<DivePlan>& planP)
{
    // The argument may be an element of the list that the erase below moves.
    const std::shared_ptr<DivePlan> plan = planP;
    const auto found = std::find(m_plans.begin(), m_plans.end(), plan);
    if (!plan || found == m_plans.end()) {
        return;
    }
    // Sent only after the lookup succeeded, so an ignored removal announces nothing.
    publish(LIST_CHANGING);
    const bool wasCurrent = plan == m_currentPlan;
    // Taken before the erase, which invalidates the iterator.
    const std::size_t position = static_cast<std::size_t>(found - m_plans.begin());
    m_plans.erase(found);
    if (!wasCurrent) {
        publish(LIST_CHANGED);
        return;
    }
    if (m_plans.empty()) {
        // Takes the removed plan's gases: it is still the current one here.
        insertPlan(0, std::string(), NEW_DIVE_SURFACE_INTERVAL);
        return;
    }
    // The following plan moves up into the gap and becomes current. Of three plans, removing
    // position 1 selects the old third; removing position 2 gives min(2, 1) = 1, the new last.
    m_currentPlan = m_plans[std::min(position, m_plans.size() - 1)];
    publish(LIST_CHANGED | CURRENT_CHANGED);
}

void DivePlanSerie::setPlans(const std::vector<std::shared_ptr<DivePlan>>& plansP)
{
    // A copy: the argument may be the list itself.
    std::vector<std::shared_ptr<DivePlan>> plans;
    for (const std::shared_ptr<DivePlan>& plan : plansP) {
        if (VERIFY(plan != nullptr)) {
            plans.push_back(plan);
        }
    }
    publish(LIST_CHANGING);
    if (plans.empty()) {
        // Cleared first so that insertPlan() sees an empty list; the old current plan is still set
        // and passes on its gases.
        m_plans.clear();
        insertPlan(0, std::string(), NEW_DIVE_SURFACE_INTERVAL);
        return;
    }
    // Positions count after null entries are dropped: an unnamed plan behind one plan and one null
    // is named for position 1.
    for (std::uint32_t i = 0; i < plans.size(); ++i) {
        if (plans[i]->getName().empty()) {
            plans[i]->setName(getDefaultName(i));
        }
    }
    m_plans = std::move(plans);
    m_currentPlan = m_plans.front();
    publish(LIST_CHANGED | CURRENT_CHANGED);
}

std::string DivePlanSerie::getDefaultName(std::uint32_t indexP)
{
    static const std::string dive = SwToolkit::loadString(TextId::DIVE);
    // Widened to 64 bits so that adding one cannot wrap at the largest index.
    return (boost::format("%s %d") % dive % (static_cast<std::uint64_t>(indexP) + 1)).str();
}

SwToolkit::TPublisher<DivePlanSerie::Changed>& DivePlanSerie::getPublisher()
{
    static SwToolkit::TPublisher<Changed> publisher;
    return publisher;
}

void DivePlanSerie::loadDefaultMixtures()
{
    m_defaultMixtures.clear();
    const bool loaded = !m_gasesPath.empty() && m_gasFile->loadGases(m_gasesPath, m_defaultMixtures);
    // A file with five gases gains three that are off; a failed load leaves the list empty and
    // gains all eight.
    m_defaultMixtures.resize(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    // Gases read from the file keep their states, even when none is primary.
    if (!loaded) {
        m_defaultMixtures[0].setState(PlannerMixture::PRIMARY);
    }
}

void DivePlanSerie::publish(std::uint32_t whatP) const
{
    getPublisher().notify(Changed{this, whatP});
}

} // namespace Halvex::Diving
