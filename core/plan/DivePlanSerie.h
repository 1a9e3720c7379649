#pragma once

#include "core/plan/PlannerMixture.h"
#include "toolkit/TPublisher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class IDefaultGasFile;
enum class FileFailure;

// The dives being planned, in dive order, and the one every page works on. The gases of a new dive are
// those of the current one; the first dive's come from the default-gas file, and the current dive's
// go back into it when the series goes, so the next start offers them again.
//
// Every change is announced on the class-wide publisher: inserting sends LIST_CHANGED | CURRENT_CHANGED
// after the change; removing and replacing send LIST_CHANGING before the list is touched (observers
// stop working on the old plans) and then LIST_CHANGED, with CURRENT_CHANGED when the current plan
// changed; selecting another plan sends CURRENT_CHANGED. Main thread only.
class DivePlanSerie
{
public:
    enum What : std::uint32_t
    {
        CURRENT_CHANGED = 1,
        LIST_CHANGED = 2,
        LIST_CHANGING = 4
    };

    struct Changed
    {
        const DivePlanSerie* serie;
        std::uint32_t what; // What
    };

    // The default-gas file at the path, read and written through the given format (which outlives the
    // series); an empty path, or none, reads and writes no file. Starts with one plan, announced to
    // whoever is already attached.
    explicit DivePlanSerie(const std::string& gasesPathP, const IDefaultGasFile* gasFileP = nullptr);
    DivePlanSerie(const DivePlanSerie&) = delete;
    DivePlanSerie& operator=(const DivePlanSerie&) = delete;
    // Writes the current plan's gases to the default-gas file; a failure is only logged.
    ~DivePlanSerie();

    // Writes the current plan's gases to the default-gas file now, as well as when the series goes;
    // false, with the old file as it was and failureP (when given) saying why, when it could not be
    // written. Without a file, nothing is written and the result is true.
    bool saveDefaultMixtures(FileFailure* failureP) const;
    const std::string& getDefaultGasesPath() const { return m_gasesPath; }

    const std::vector<std::shared_ptr<DivePlan>>& getPlans() const { return m_plans; }
    std::shared_ptr<DivePlan> getCurrentPlan() const { return m_currentPlan; }
    // Not looked up in the list; a null plan is logged and refused.
    void setCurrentPlan(const std::shared_ptr<DivePlan>& planP);

    // An empty name gives the default name of the position. The first plan of an empty list gets no
    // surface interval. The new plan becomes current. An index past the end is logged and taken as
    // the end.
    std::shared_ptr<DivePlan> insertPlan(std::uint32_t indexP, const std::string& nameP,
                                         std::uint32_t surfaceIntervalP);
    // A plan that is not listed is ignored. Removing the last one leaves a fresh plan.
    void removePlan(const std::shared_ptr<DivePlan>& planP);
    // Unnamed plans get the default name of their position; the first plan becomes current. An empty
    // list leaves one fresh plan; null entries are logged and left out.
    void setPlans(const std::vector<std::shared_ptr<DivePlan>>& plansP);

    const std::vector<PlannerMixture>& getDefaultMixtures() const { return m_defaultMixtures; }

    // "Dive 3" for position 2, in the language loaded when it is first asked for.
    static std::string getDefaultName(std::uint32_t indexP);

    // The surface interval before a dive added to the series, in seconds: three hours.
    static constexpr std::uint32_t NEW_DIVE_SURFACE_INTERVAL = 10800;

    static SwToolkit::TPublisher<Changed>& getPublisher();

private:
    void loadDefaultMixtures();
    void publish(std::uint32_t whatP) const;

    std::vector<std::shared_ptr<DivePlan>> m_plans;
    std::shared_ptr<DivePlan> m_currentPlan;
    std::string m_gasesPath;
    const IDefaultGasFile* m_gasFile;
    std::vector<PlannerMixture> m_defaultMixtures;
};

} // namespace Halvex::Diving
