#include "facades/NextDiveFacade.h"

#include "core/popup/PopupEvent.h"
#include "toolkit/FlagRaised.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace Halvex::Diving {

namespace {

using Row = INextDiveFacade::DiveSeriesData;
using SwToolkit::FlagRaised;

// Seconds beyond whole minutes are not shown.
void setInterval(Row& rowP, std::uint32_t secondsP)
{
    const std::uint32_t minutes = secondsP / 60;
    rowP.hours = minutes / 60;
    rowP.minutes = minutes % 60;
}

// Rows come from the views: a sum too large for the dive keeps the longest interval it can hold.
std::uint32_t toSeconds(const Row& rowP)
{
    const std::uint64_t seconds = (std::uint64_t{rowP.hours} * 60 + rowP.minutes) * 60;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(seconds, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

NextDiveFacade::NextDiveFacade(DivePlanSerie& serieP)
    : m_serie(serieP),
      m_serieSubscription(DivePlanSerie::getPublisher(), *this, &NextDiveFacade::serieChanged),
      m_planSubscription(DivePlan::getPublisher(), *this, &NextDiveFacade::planChanged),
      m_selectedSubscription(m_selectedDive, *this, &NextDiveFacade::selectedDiveChanged),
      m_rowsSubscription(m_diveSeries, *this, &NextDiveFacade::surfaceIntervalsEdited)
{
    showSerie();
}

NextDiveFacade::~NextDiveFacade() = default;

void NextDiveFacade::insertDive()
{
    addDive(true);
}

void NextDiveFacade::appendDive()
{
    addDive(false);
}

void NextDiveFacade::addDive(bool atSelectionP)
{
    if (m_updatingModels) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(m_serie.getPlans().size());
    const int selected = m_selectedDive.getValue();
    const std::uint32_t position =
        atSelectionP ? static_cast<std::uint32_t>(std::clamp(selected, 0, static_cast<int>(count))) : count;
    m_serie.insertPlan(position, DivePlanSerie::getDefaultName(position),
                       DivePlanSerie::NEW_DIVE_SURFACE_INTERVAL);
    renamePlansFrom(position + 1);
}

// A dive with levels or a logged profile goes only when the user says so: no undo brings it back.
void NextDiveFacade::removeDive()
{
    if (m_updatingModels || m_asking) {
        return;
    }
    const int selected = m_selectedDive.getValue();
    if (selected < 0 || selected >= static_cast<int>(m_serie.getPlans().size())) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getPlans()[static_cast<std::size_t>(selected)];
    if (!plan->getSamples().empty() || !plan->getProfileSamples().empty()) {
        if (!removalConfirmed(*plan)) {
            return;
        }
    }
    // Posted work runs while the question is open: the dive is looked for where it is now.
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    const auto found = std::find(plans.begin(), plans.end(), plan);
    if (found == plans.end()) {
        return;
    }
    const auto position = static_cast<std::uint32_t>(found - plans.begin());
    m_serie.removePlan(plan);
    renamePlansFrom(position);
}

// Unanswered (no window to ask in, the box closed) is no.
bool NextDiveFacade::removalConfirmed(const DivePlan& planP)
{
    const FlagRaised guard(m_asking);
    std::int32_t answer = Popup::ANSWER_CANCEL;
    const std::string text =
        SwToolkit::formatString(SwToolkit::loadString(TextId::DELETE_DIVE_WITH_PLAN), {planP.getName()});
    // No undo brings the dive back: Enter, pressed as a reflex, keeps it.
    const PopupEvent raised{
        Popup(Popup::CONFIRMATION, text, Popup::OK | Popup::CANCEL, &answer, Popup::CANCEL)};
    return answer == Popup::ANSWER_OK;
}

void NextDiveFacade::renamePlan(DivePlan& planP, std::uint32_t indexP)
{
    std::string name = DivePlanSerie::getDefaultName(indexP);
    const std::string importName = planP.getImportName();
    if (!importName.empty()) {
        name += " - " + importName;
    }
    planP.setName(name);
}

void NextDiveFacade::renamePlansFrom(std::uint32_t indexP)
{
    // A copy: every rename reaches the views, which must not pull the list from under the loop.
    const std::vector<std::shared_ptr<DivePlan>> plans = m_serie.getPlans();
    for (std::uint32_t i = indexP; i < plans.size(); ++i) {
        renamePlan(*plans[i], i);
    }
}

void NextDiveFacade::showSerie()
{
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    std::vector<Row> rows;
    rows.reserve(plans.size());
    int selected = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        Row row;
        setInterval(row, plans[i]->getSurfaceInterval());
        row.name = plans[i]->getName();
        rows.push_back(std::move(row));
        if (plans[i] == m_serie.getCurrentPlan()) {
            selected = static_cast<int>(i);
        }
    }
    const FlagRaised guard(m_updatingModels);
    m_diveSeries.setValue(SwToolkit::makeSharedVector(std::move(rows)));
    m_selectedDive.setValue(selected);
}

// Also before a change of the list (nothing differs yet then) and after it.
void NextDiveFacade::serieChanged(DivePlanSerie::Changed)
{
    showSerie();
}

void NextDiveFacade::planChanged(DivePlan::Changed eventP)
{
    const std::uint32_t shown = DivePlan::NAME | DivePlan::SURFACE_INTERVAL | DivePlan::IMPORT_NAME;
    if (m_updatingPlans || (eventP.what & shown) == 0) {
        return;
    }
    std::vector<Row> rows = *m_diveSeries.getValue();
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    const auto found = std::find_if(plans.begin(), plans.end(), [&](const std::shared_ptr<DivePlan>& p) {
        return p.get() == eventP.plan;
    });
    const auto position = static_cast<std::size_t>(found - plans.begin());
    if (found == plans.end() || position >= rows.size()) {
        return;
    }
    DivePlan& plan = **found;
    Row& row = rows[position];
    if ((eventP.what & DivePlan::SURFACE_INTERVAL) != 0) {
        setInterval(row, plan.getSurfaceInterval());
    }
    if ((eventP.what & DivePlan::NAME) != 0) {
        row.name = plan.getName();
    }
    if ((eventP.what & DivePlan::IMPORT_NAME) != 0) {
        const FlagRaised guard(m_updatingPlans);
        renamePlan(plan, static_cast<std::uint32_t>(position));
        row.name = plan.getName();
    }
    const FlagRaised guard(m_updatingModels);
    m_diveSeries.setValue(SwToolkit::makeSharedVector(std::move(rows)));
}

void NextDiveFacade::selectedDiveChanged(SelectedEvent)
{
    if (m_updatingModels) {
        return;
    }
    const std::vector<std::shared_ptr<DivePlan>>& plans = m_serie.getPlans();
    const int selected = m_selectedDive.getValue();
    if (selected < 0 || selected >= static_cast<int>(plans.size())) {
        showSerie();
        return;
    }
    m_serie.setCurrentPlan(plans[static_cast<std::size_t>(selected)]);
}

// Every row is written, so an interval with seconds beyond whole minutes (from a file) is rounded down
// to them as soon as any row is edited.
void NextDiveFacade::surfaceIntervalsEdited(RowsEvent)
{
    if (m_updatingModels) {
        return;
    }
    const DiveSeries rows = m_diveSeries.getValue();
    const std::vector<std::shared_ptr<DivePlan>> plans = m_serie.getPlans();
    if (rows->size() == plans.size()) {
        const FlagRaised guard(m_updatingPlans);
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const std::uint32_t seconds = toSeconds((*rows)[i]);
            if (seconds != plans[i]->getSurfaceInterval()) {
                plans[i]->setSurfaceInterval(seconds);
            }
        }
    }
    // Names and minutes beyond 59 are the dives' own again; rows that fitted change nothing here.
    showSerie();
}

} // namespace Halvex::Diving
