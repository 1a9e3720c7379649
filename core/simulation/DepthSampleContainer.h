#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlanSample.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/TankPressures.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TPublisher.h"
#include "toolkit/TSharedVector.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::Diving {

class AscTimeCalculator;
class IFathomixSettings;
class PlannerMixture;
class TissueSimulator;
class TrimixData;

// The simulation controller. It holds the current plan's samples as they are edited and re-simulates
// whenever something the simulation depends on changes (the samples, the series, a plan, a gas or a
// setting). When a run completes it commits the simulated samples and end tissues into the plans,
// recomputes the tank pressures and the events and notifies its observers, which then read any
// second of the dive through its accessors. It owns the two workers: the tissue simulator and the
// ascent-time calculator.
//
// Main thread only; the first simulation runs inside the constructor, so a new container already
// has a complete result.
class DepthSampleContainer : public SwToolkit::TPublisher<const DepthSampleContainer&>
{
public:
    using Samples = SwToolkit::TSharedVector<PlanSample>;

    DepthSampleContainer(IFathomixSettings& settingsP, DivePlanSerie& serieP);
    ~DepthSampleContainer() override;
    DepthSampleContainer(const DepthSampleContainer&) = delete;
    DepthSampleContainer& operator=(const DepthSampleContainer&) = delete;

    // The current plan's samples as edited; setting them starts a simulation and records an undo step.
    ModelToolkit::IValueModel<Samples>& getSamples() { return m_samples; }
    // False shows the ascent with all deco gases, true the one without the lost gases.
    ModelToolkit::IValueModel<bool>& getLostDecoShown() { return m_lostDecoShown; }
    ModelToolkit::IValueModel<std::uint32_t>& getSelectedSecond() { return m_selectedSecond; }
    // The no-decompression time, or the time to the surface, at the selected second.
    ModelToolkit::IValueModel<std::int32_t>& getAscentTime() { return m_ascentTime; }
    ModelToolkit::IValueModel<bool>& getIsNoDecoTime() { return m_isNoDecoTime; }
    // The events of the shown profile, sorted by second, then code.
    const std::vector<Alarm>& getAlarms() const { return m_alarms; }
    // The result of the last completed run; every run brings a new one, so keep this reference, not
    // the result it points at. Never null.
    const std::shared_ptr<const SimulationResult>& getResult() const { return m_result; }

    // Of the second of the dive, in the shown variant.
    const TrimixData& getTrimixData(std::uint32_t secondP) const;
    // Whole percent of their limits, the fraction cut off: the events compare them so, and a dose shows
    // over 100 only once its event has come.
    std::int32_t getOTU(std::uint32_t secondP) const;
    std::int32_t getCNS(std::uint32_t secondP) const;
    std::int32_t getNoDecoTime(std::uint32_t secondP) const;
    double getEND(std::uint32_t secondP) const;
    double getPO2(std::uint32_t secondP) const; // mbar
    double getDepth(std::uint32_t secondP) const;
    double getCeiling(std::uint32_t secondP) const;
    // The larger of getOTU and getCNS, cut off in the same way: every view shows the same whole percent.
    std::int32_t getOxygenToxicity(std::uint32_t secondP) const;
    // The deepest planned depth up to the second.
    double getMaxDepth(std::uint32_t secondP) const;
    const PlannerMixture* getMixture(std::uint32_t secondP) const;
    // Gas left in the gas's cylinder, m3 at surface pressure.
    double getTankPressure(const PlannerMixture* mixtureP, std::uint32_t secondP) const;
    // Nitrogen and helium load of each compartment in percent of the M-value, fastest first.
    void getTissueLoads(std::uint32_t secondP, std::uint8_t nitrogenP[], std::uint8_t heliumP[]) const;

    // The time of the last planned sample + 1; 0 without planned samples.
    std::uint32_t getPlannedTime() const;
    // The time of the last ascent sample of the shown variant; the planned time without one.
    std::uint32_t getDiveTime() const;
    // The deepest depth at which the gas is breathed.
    double getMixtureMaxDepth(const PlannerMixture* mixtureP) const;
    // The maximum operating depth the gas is held to, m: at the deco limit in a deco cylinder, at the
    // bottom limit in any other, the limits its pO2 is judged by.
    double getMixtureMod(const PlannerMixture& mixtureP) const;
    double getGasUsed(const PlannerMixture* mixtureP, bool* pressureLowP) const;
    // The current plan's deco gases, with and without the lost ones; either list may be null.
    void getDecoMixtures(std::vector<const PlannerMixture*>* decoP,
                         std::vector<const PlannerMixture*>* decoWithoutLostP) const;

    // Requests a simulation of the current plan, or with allP of the series up to it. It starts at
    // once when no run waits, else when the waiting run completes.
    void simulate(bool allP);
    // Completion of a run; posted by the simulator, or called directly for the first run.
    void simulationDone();
    // Waits for the run under way and the one waiting to start, and commits their results: the plans
    // then hold every edit made so far. Their completions, when they arrive, bring nothing new.
    void completeRuns();
    void ascentTimeDone(std::int32_t secondsP, bool isNoDecoTimeP);
    // Rebuilds the events of the shown profile.
    void collectAlarms();

    // The simulation request waiting to start.
    enum Mode : std::int32_t
    {
        NONE = 0,
        CURRENT_PLAN = 1,
        SERIES = 2
    };
    std::int32_t getMode() const { return m_mode; }
    // A run was asked for whose completion has not reached this thread yet.
    bool isSimulating() const { return m_runsUnfinished > 0; }
    // Whether the current plan holds samples older than the edited ones, which a run still to complete
    // (waiting to start, or under way) brings it: a run that completes while a later edit is on its way
    // gives the plan the edit before. A view that showed those would take the later edit out of its
    // view, and the next edit made there would drop it.
    bool isLaterEditOnItsWay() const;

private:
    using DoubleEvent = ModelToolkit::IValueModel<double>::Event;
    using IntEvent = ModelToolkit::IValueModel<int>::Event;
    using SelectionEvent = ModelToolkit::ISelectionModel::Event;

    // Takes the result of a run that has finished or still executes, before its completion arrives.
    void commitFinishedRun();
    // Makes the last of the results, oldest first, the shown one (none: the shown one stays) and commits
    // the samples and end tissues of all of them into their plans.
    void commit(std::vector<std::shared_ptr<SimulationResult>> resultsP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void planChanged(DivePlan::Changed eventP);
    void mixtureChanged(const PlannerMixture& mixtureP);
    void lostDecoShownChanged(const ModelToolkit::IValueModel<bool>::Event& eventP);
    void samplesChanged(const ModelToolkit::IValueModel<Samples>::Event& eventP);
    void gasUseSettingChanged(const DoubleEvent& eventP);
    void gasUseSettingChanged(const IntEvent& eventP);
    void simulationSettingChanged(const DoubleEvent& eventP);
    void simulationSettingChanged(const IntEvent& eventP);
    void simulationSettingChanged(const SelectionEvent& eventP);
    void gasUseChanged();
    // The simulated samples and end tissues of the result's plans into the plans.
    void commitPlanData(const SimulationResult& resultP);

    bool isLostDecoShown() const { return m_lostDecoShown.getValue(); }

    IFathomixSettings& m_settings;
    DivePlanSerie& m_serie;
    std::vector<Alarm> m_alarms;
    TankPressures m_tankPressures;
    std::shared_ptr<const SimulationResult> m_result;
    std::unique_ptr<AscTimeCalculator> m_ascTimeCalculator;
    std::unique_ptr<TissueSimulator> m_tissueSimulator;
    ModelToolkit::TValueModel<Samples> m_samples;
    ModelToolkit::TValueModel<bool> m_lostDecoShown{false};
    ModelToolkit::TValueModel<std::uint32_t> m_selectedSecond{0};
    ModelToolkit::TValueModel<std::int32_t> m_ascentTime{0};
    ModelToolkit::TValueModel<bool> m_isNoDecoTime{false};
    std::int32_t m_mode = NONE;
    std::uint32_t m_runsUnfinished = 0;
    // True while the sample model takes the samples of the plan that became current.
    bool m_showingPlan = false;

    // Last, so that they attach once everything they touch is built and detach first; the workers
    // are built after them. The consumption rates and reserves change only the tank pressures and the
    // events; everything else is simulated again.
    template <class E>
    using Subscription = SwToolkit::TSubscription<DepthSampleContainer, E>;
    Subscription<DivePlanSerie::Changed> m_serieObserver;
    Subscription<DivePlan::Changed> m_planObserver;
    Subscription<const PlannerMixture&> m_mixtureObserver;
    Subscription<const ModelToolkit::IValueModel<bool>::Event&> m_lostDecoShownObserver;
    Subscription<const ModelToolkit::IValueModel<Samples>::Event&> m_samplesObserver;
    Subscription<const DoubleEvent&> m_bottomSacObserver;
    Subscription<const DoubleEvent&> m_decoSacObserver;
    Subscription<const IntEvent&> m_gasSwitchStopObserver;
    Subscription<const DoubleEvent&> m_maxPpo2DecoObserver;
    Subscription<const DoubleEvent&> m_maxPpo2BottomObserver;
    Subscription<const IntEvent&> m_gasReserveBottomObserver;
    Subscription<const IntEvent&> m_gasReserveDecoObserver;
    Subscription<const SelectionEvent&> m_personalModeObserver;
    Subscription<const SelectionEvent&> m_altitudeModeObserver;
    Subscription<const DoubleEvent&> m_lastDecoStopObserver;
    Subscription<const DoubleEvent&> m_maxEndObserver;
    Subscription<const DoubleEvent&> m_descentRateObserver;
};

} // namespace Halvex::Diving
