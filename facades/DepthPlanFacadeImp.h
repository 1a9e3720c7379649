#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/IDepthPlanFacade.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class IDiveUnitManager;
class IFathomixSettings;
class PlannerMixture;

// The models and reactions behind DepthPlanFacade. Rows follow the current plan only: the samples of
// another plan (a run that completes after the user switched dives) never reach the table, so the next
// edit cannot write them into the current dive. Once an edit is simulated the rows are the plan's, also
// when the plan did not change.
//
// Main thread only. Everything passed in outlives it.
class DepthPlanFacadeImp
{
public:
    using DepthPlanData = IDepthPlanFacade::DepthPlanData;
    using Rows = IDepthPlanFacade::Rows;
    using Names = IDepthPlanFacade::Names;

    DepthPlanFacadeImp(DepthSampleContainer& samplesP, IFathomixSettings& settingsP, DivePlanSerie& serieP,
                       IDiveUnitManager& unitsP);
    DepthPlanFacadeImp(const DepthPlanFacadeImp&) = delete;
    DepthPlanFacadeImp& operator=(const DepthPlanFacadeImp&) = delete;

    ModelToolkit::IValueModel<Rows>& getRows() { return m_rows; }
    ModelToolkit::IValueModel<Names>& getMixtureNames() { return m_mixtureNames; }
    SwToolkit::FunctorAbs& getApplyCommand() { return m_applyCommand; }
    ModelToolkit::IValueModel<int>& getMaxDepthLimit() { return m_maxDepthLimit; }
    ModelToolkit::IValueModel<int>& getDiveShown() { return m_diveShown; }

    // "Mix" and the 1-based index, the oxygen and, for trimix, the helium: "Mix3: 18/45".
    static std::string mixtureLabel(const PlannerMixture& mixtureP, std::uint32_t indexP);

    // Rows to plan samples, set into the container's sample model; nothing while the facade itself
    // sets the rows. What a row shows as its level already has stays as the level has it.
    void applyRows();

private:
    using BoolEvent = const ModelToolkit::IValueModel<bool>::Event&;
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<DepthPlanFacadeImp, E>;

    // The current plan's samples to rows.
    void planChanged(DivePlan::Changed eventP);
    // The rows of the current plan's samples, unless a later edit is on its way. A run that gives the
    // plan the samples it already holds leaves the plan silent, so every completed run shows the plan's
    // rows, and so does an edit that starts no run.
    void showPlan();
    void containerChanged(const DepthSampleContainer& containerP);
    void updateMixtureNames();
    // The plan's index of the primary gas with that label; the first gas for an unknown label.
    std::uint32_t mixtureIndexOfName(const std::string& labelP) const;
    void updateMaxDepthLimit();
    // New labels and the rows of the current plan.
    void reload();

    void unitsChanged(SelectionEvent eventP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void mixtureChanged(const PlannerMixture& mixtureP);
    void includesDescentChanged(BoolEvent eventP);
    void descentRateChanged(DoubleEvent eventP);
    // The levels of the current plan, timed anew at the travel settings now in force.
    void retimeLevels();

    DepthSampleContainer& m_samples;
    IFathomixSettings& m_settings;
    DivePlanSerie& m_serie;
    IDiveUnitManager& m_units;

    ModelToolkit::TValueModel<Rows> m_rows;
    ModelToolkit::TValueModel<Names> m_mixtureNames;
    SwToolkit::TMemberFunctor0<DepthPlanFacadeImp, void> m_applyCommand{*this,
                                                                        &DepthPlanFacadeImp::applyRows};
    ModelToolkit::TValueModel<int> m_maxDepthLimit{0};
    ModelToolkit::TValueModel<int> m_diveShown{0};
    // The dive the rows show; a plan that is gone is another dive, whatever plan took its place.
    std::weak_ptr<DivePlan> m_shownPlan;
    // Set only while the facade writes the rows model: the page commits the rebuilt table and runs the
    // apply command, which must not apply the plan to itself.
    bool m_settingRows = false;
    // The descent speed (m/s) and the includes-descent flag that the samples were last timed with: a
    // change of either reads the levels back with the ones before it.
    double m_descentRate;
    bool m_includesDescent;

    Subscription<SelectionEvent> m_unitsObserver;
    Subscription<DivePlanSerie::Changed> m_serieObserver;
    Subscription<DivePlan::Changed> m_planObserver;
    Subscription<const DepthSampleContainer&> m_containerObserver;
    Subscription<const PlannerMixture&> m_mixtureObserver;
    Subscription<BoolEvent> m_includesDescentObserver;
    Subscription<DoubleEvent> m_descentRateObserver;
};

} // namespace Halvex::Diving
