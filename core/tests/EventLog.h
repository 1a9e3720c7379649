#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "toolkit/IObserver.h"

#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// Records every plan, mixture and series event while it lives, in the order they arrive:
// "plan <name> <what>", "mixture <index>", "serie <what>".
class EventLog : public SwToolkit::IObserver<DivePlan::Changed>,
                 public SwToolkit::IObserver<DivePlanSerie::Changed>,
                 public SwToolkit::IObserver<const PlannerMixture&>
{
public:
    EventLog()
    {
        DivePlan::getPublisher().attach(this);
        DivePlan::getMixturePublisher().attach(this);
        DivePlanSerie::getPublisher().attach(this);
    }
    ~EventLog()
    {
        DivePlan::getPublisher().detach(this);
        DivePlan::getMixturePublisher().detach(this);
        DivePlanSerie::getPublisher().detach(this);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void notify(DivePlan::Changed eventP) override
    {
        events.push_back("plan " + eventP.plan->getName() + " " + std::to_string(eventP.what));
    }
    void notify(DivePlanSerie::Changed eventP) override
    {
        // Observers rely on the list and the current plan being final when they hear the event.
        currentAtEvent.push_back(eventP.serie->getCurrentPlan().get());
        events.push_back("serie " + std::to_string(eventP.what));
    }
    void notify(const PlannerMixture& mixtureP) override { mixtures.push_back(&mixtureP); }

    // Returns what was recorded and starts afresh.
    std::vector<std::string> take()
    {
        std::vector<std::string> result;
        result.swap(events);
        currentAtEvent.clear();
        return result;
    }

    std::vector<std::string> events;
    std::vector<const DivePlan*> currentAtEvent;
    std::vector<const PlannerMixture*> mixtures;
};

} // namespace Halvex::Diving::Testing
