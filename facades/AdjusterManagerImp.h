#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/IFathomixSettings.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class PlannerMixture;

// The models and reactions behind AdjusterManager. While the manager loads models from the plan (or
// rebuilds the template lists) its guard is up, and no model change is written back into the plan, so
// loading never makes an undo step or a new simulation.
//
// Main thread only. Everything passed in outlives it.
class AdjusterManagerImp
{
public:
    using IntModel = ModelToolkit::TValueModel<int>;
    using DoubleModel = ModelToolkit::TValueModel<double>;

    // The models of one gas; all values in internal units.
    struct Models
    {
        IntModel tankLevel;                          // % of the cylinder's gas left at the selected second
        IntModel gasType;                            // Cylinder::Type
        IntModel state;                              // PlannerMixture::State
        DoubleModel cylinderSize;                    // m3 of water volume
        IntModel oxygen;                             // %
        IntModel helium;                             // %
        DoubleModel end;                             // m, at the deepest use
        DoubleModel maxDepth;                        // m, the deepest use in the last result
        DoubleModel ppo2Limit;                       // bar, for the cylinder's type
        DoubleModel mod;                             // m, at that limit
        DoubleModel gasVolume;                       // m3 of free gas when full
        IntModel cylinderPressure;                   // fill pressure, hPa
        ModelToolkit::SelectionModel cylinder;       // the settings' templates; the gas's own selected
        DoubleModel gasUsed;                         // m3 of free gas over the dive, the variant shown
        ModelToolkit::TValueModel<bool> pressureLow; // the cylinder falls below its reserve
    };

    AdjusterManagerImp(DivePlanSerie& serieP, IFathomixSettings& settingsP, DepthSampleContainer& samplesP);
    ~AdjusterManagerImp();

    AdjusterManagerImp(const AdjusterManagerImp&) = delete;
    AdjusterManagerImp& operator=(const AdjusterManagerImp&) = delete;

    // The neutral set for an index beyond the gases.
    Models& models(unsigned int mixtureP);

private:
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using SecondEvent = const ModelToolkit::IValueModel<std::uint32_t>::Event&;
    using CylindersEvent = const ModelToolkit::IValueModel<IFathomixSettings::CylinderList>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<AdjusterManagerImp, E>;

    static constexpr std::size_t MIXTURES = DivePlan::NUMBER_OF_MIXTURES;

    const std::vector<PlannerMixture>& currentMixtures() const;
    // The gas whose model of that member sent the event; -1 for none of the eight.
    template <class Member, class Source>
    int indexOf(Member Models::*memberP, const Source* sourceP) const;
    // A copy of the plan's gas with one field changed, set into the plan; nothing under the guard.
    void writeBack(int mixtureP, const std::function<void(PlannerMixture&)>& changeP);
    void updateResults();
    void updatePpo2Limits(ModelToolkit::IValueModel<double>& limitP, int typeP);
    void updatePpo2Limit(int mixtureP);
    template <class E, class S>
    void subscribe(S& sourceP, void (AdjusterManagerImp::*methodP)(E));

    void cylindersChanged(CylindersEvent eventP);
    void maxPpo2BottomChanged(DoubleEvent eventP);
    void maxPpo2DecoChanged(DoubleEvent eventP);
    void selectedSecondChanged(SecondEvent eventP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void samplesChanged(const DepthSampleContainer& samplesP);
    // Loads every model of a gas of the current plan from it, under the guard.
    void mixtureChanged(const PlannerMixture& mixtureP);
    void oxygenChanged(IntEvent eventP);
    void heliumChanged(IntEvent eventP);
    void cylinderPressureChanged(IntEvent eventP);
    void stateChanged(IntEvent eventP);
    void gasTypeChanged(IntEvent eventP);
    void cylinderChosen(SelectionEvent eventP);
    void cylinderSizeChanged(DoubleEvent eventP);

    // Raises the guard while it lives and puts back what it found.
    class Guard
    {
    public:
        explicit Guard(bool& flagP) : m_flag(flagP), m_previous(flagP) { m_flag = true; }
        ~Guard() { m_flag = m_previous; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        bool& m_flag;
        bool m_previous;
    };

    DivePlanSerie& m_serie;
    IFathomixSettings& m_settings;
    DepthSampleContainer& m_samples;
    std::array<Models, MIXTURES + 1> m_models;
    bool m_updating = false;

    // After the models: they attach once everything they update exists, and detach first.
    Subscription<CylindersEvent> m_cylindersObserver;
    Subscription<DoubleEvent> m_maxPpo2BottomObserver;
    Subscription<DoubleEvent> m_maxPpo2DecoObserver;
    Subscription<SecondEvent> m_selectedSecondObserver;
    Subscription<DivePlanSerie::Changed> m_serieObserver;
    Subscription<const DepthSampleContainer&> m_samplesObserver;
    Subscription<const PlannerMixture&> m_mixtureObserver;
    // The seven per gas, attached gas by gas as each is loaded.
    std::vector<std::shared_ptr<void>> m_mixtureModelObservers;
};

} // namespace Halvex::Diving
