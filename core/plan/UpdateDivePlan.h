#pragma once

namespace Halvex::Diving {

class DivePlan;

// Silences a plan's change events while it lives, e.g. while a reader fills a new plan that nobody has
// seen yet. Leaving publishes nothing either.
class UpdateDivePlan
{
public:
    explicit UpdateDivePlan(DivePlan& planP);
    ~UpdateDivePlan();
    UpdateDivePlan(const UpdateDivePlan&) = delete;
    UpdateDivePlan& operator=(const UpdateDivePlan&) = delete;

private:
    DivePlan& m_plan;
};

} // namespace Halvex::Diving
