/*
 * Keeps a set of models per gas in step with the current plan, in both directions. An edited model
 * calls its handler, which finds the gas by the model's address and has writeBack put a changed
 * copy into the plan; the plan's report of a changed gas comes in through mixtureChanged, which
 * loads the models. While models are loaded m_updating is set, so that their own events are not
 * taken for edits. Changed settings renew the limits and template names, and new samples or
 * another current plan renew the results.
 */
#include "facades/AdjusterManagerImp.h"

#include "core/plan/Cylinder.h"
#include "core/plan/PlannerMixture.h"
#include "core/simulation/DepthSampleContainer.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/Rounding.h"

#include <string>

namespace Halvex::Diving {

namespace {

// The ranges in which a gas can be set; outside them the gas model stops the program.
const int MIN_OXYGEN = 8;
const int MAX_OXYGEN = 100;
// Fits MIN_OXYGEN: helium 92 leaves oxygen 8, so correcting one gas for the other cannot push it
// out of its range.
const int MAX_HELIUM = 92;

// m3 of free gas in a full cylinder.
double fullVolume(const Cylinder& cylinderP)
{
    // 200 bar in 12 litres gives 200 * 12 * 0.001 = 2.4 m3.
    return cylinderP.pressure * cylinderP.size * 0.001;
}

// Reloading a gas this way sets only the models that differ from the plan.
template <class T>
void setIfDifferent(ModelToolkit::IValueModel<T>& modelP, const T& valueP)
{
    if (!(modelP.getValue() == valueP)) {
        modelP.setValue(valueP);
    }
}

} // namespace

AdjusterManagerImp::AdjusterManagerImp(DivePlanSerie& serieP, IFathomixSettings& settingsP,
                                       DepthSampleContainer& samplesP)
    : m_serie(serieP), m_settings(settingsP), m_samples(samplesP),
      m_cylindersObserver(settingsP.getCylinders(), *this, &AdjusterManagerImp::cylindersChanged),
      m_maxPpo2BottomObserver(settingsP.getMaxPPO2Bottom(), *this, &AdjusterManagerImp::maxPpo2BottomChanged),
      m_maxPpo2DecoObserver(settingsP.getMaxPPO2Deco(), *this, &AdjusterManagerImp::maxPpo2DecoChanged),
      m_selectedSecondObserver(samplesP.getSelectedSecond(), *this,
                               &AdjusterManagerImp::selectedSecondChanged),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &AdjusterManagerImp::serieChanged),
      m_samplesObserver(samplesP, *this, &AdjusterManagerImp::samplesChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &AdjusterManagerImp::mixtureChanged)
{
    // The template names must be there before the gases load, because mixtureChanged finds a gas's
    // choice by name.
    cylindersChanged({&m_settings.getCylinders()});
    // Every type still reads Travel here, so every limit starts at the bottom limit; loading the gases
    // corrects those in deco cylinders.
    updatePpo2Limits(m_settings.getMaxPPO2Bottom(), Cylinder::BOTTOM);
    updatePpo2Limits(m_settings.getMaxPPO2Bottom(), Cylinder::TRAVEL);
    updatePpo2Limits(m_settings.getMaxPPO2Deco(), Cylinder::DECO);
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        Models& gas = m_models[i];
        // The handlers are attached before the gas loads: a type other than the initial one has to
        // reach gasTypeChanged to get its limit.
        subscribe(gas.oxygen, &AdjusterManagerImp::oxygenChanged);
        subscribe(gas.helium, &AdjusterManagerImp::heliumChanged);
        subscribe(gas.cylinderPressure, &AdjusterManagerImp::cylinderPressureChanged);
        subscribe(gas.state, &AdjusterManagerImp::stateChanged);
        subscribe(gas.gasType, &AdjusterManagerImp::gasTypeChanged);
        subscribe(gas.cylinder, &AdjusterManagerImp::cylinderChosen);
        subscribe(gas.cylinderSize, &AdjusterManagerImp::cylinderSizeChanged);
        mixtureChanged(currentMixtures()[i]);
    }
    // Comes last, because loading worked out END from the depth the model started with; this puts
    // in the depth from the samples.
    updateResults();
}

AdjusterManagerImp::~AdjusterManagerImp() = default;

AdjusterManagerImp::Models& AdjusterManagerImp::models(unsigned int mixtureP)
{
    // The set at position MIXTURES, one past the gases, serves all other indexes; the loops over
    // the gases stop before it.
    return m_models[VERIFY(mixtureP < MIXTURES) ? mixtureP : MIXTURES];
}

// Refers to the plan's own gases and not to copies: their addresses identify them in
// mixtureChanged and in the samples. Fetch it anew after the current plan may have changed.
const std::vector<PlannerMixture>& AdjusterManagerImp::currentMixtures() const
{
    return m_serie.getCurrentPlan()->getMixtures();
}

// Gives -1 for a model of the neutral set, which is not searched. The cast brings the member to
// the interface type of the event's source, so that like pointers are compared.
template <class Member, class Source>
int AdjusterManagerImp::indexOf(Member Models::*memberP, const Source* sourceP) const
{
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        if (static_cast<const Source*>(&(m_models[i].*memberP)) == sourceP) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The handler's parameter decides the event type E. The stored pointer keeps the subscription
// alive.
template <class E, class S>
void AdjusterManagerImp::subscribe(S& sourceP, void (AdjusterManagerImp::*methodP)(E))
{
    m_mixtureModelObservers.push_back(std::make_shared<Subscription<E>>(sourceP, *this, methodP));
}

// Does nothing while models are being loaded, as the value then comes from the plan itself, nor
// for index -1. Otherwise the change is made on a copy and handed over through setMixture, so the
// plan takes it as one whole gas.
void AdjusterManagerImp::writeBack(int mixtureP, const std::function<void(PlannerMixture&)>& changeP)
{
    if (m_updating || mixtureP < 0) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    PlannerMixture copy = plan->getMixtures()[static_cast<std::size_t>(mixtureP)];
    changeP(copy);
    plan->setMixture(static_cast<std::uint32_t>(mixtureP), copy);
}

// Only a gas of the current plan: the gases of the other dives never reach the models.
void AdjusterManagerImp::mixtureChanged(const PlannerMixture& mixtureP)
{
    const Guard guard(m_updating);
    const std::vector<PlannerMixture>& mixtures = currentMixtures();
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        // The publisher is shared by all plans, so the gas is recognised by its address; an equal
        // gas of another plan, or a copy, matches nothing.
        if (&mixtures[i] != &mixtureP) {
            continue;
        }
        Models& gas = m_models[i];
        const Cylinder& cylinder = mixtureP.getCylinder();
        setIfDifferent<double>(gas.end, mixtureP.getEND(gas.maxDepth.getValue()));
        // Oxygen goes before helium. If 80/10 replaces 21/35, oxygenChanged sees 80 + 35 = 115 and
        // sets helium to 20; the next line then sets the right 10.
        setIfDifferent(gas.oxygen, mixtureP.getOxygen());
        setIfDifferent(gas.helium, mixtureP.getHelium());
        setIfDifferent(gas.gasType, cylinder.defaultType);
        setIfDifferent(gas.state, mixtureP.getState());
        // Must follow the type: gasTypeChanged may just have given the gas another ppO2 limit, and
        // MOD is worked out from it.
        setIfDifferent(gas.mod, mixtureP.getMOD(gas.ppo2Limit.getValue()));
        setIfDifferent(gas.gasVolume, fullVolume(cylinder));
        setIfDifferent(gas.cylinderPressure, cylinder.pressure);
        setIfDifferent(gas.cylinderSize, cylinder.size);
        // A gas whose template was renamed or deleted keeps the choice it had.
        if (!cylinder.name.empty()) {
            for (int item = 0; item < gas.cylinder.getCount(); ++item) {
                if (ModelToolkit::getString(gas.cylinder, item) == cylinder.name) {
                    // Of templates with the same name the first is taken. The guard matters here:
                    // without it cylinderChosen would put the template over the gas's own pressure
                    // and size.
                    gas.cylinder.setSelection(item);
                    break;
                }
            }
        }
        return;
    }
}

// Needs no guard, because none of the models set here has a handler that writes to the plan. The
// depth is set before END, which is worked out from it.
void AdjusterManagerImp::updateResults()
{
    const std::vector<PlannerMixture>& mixtures = currentMixtures();
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        const PlannerMixture& mixture = mixtures[i];
        Models& gas = m_models[i];
        gas.maxDepth.setValue(m_samples.getMixtureMaxDepth(&mixture));
        gas.end.setValue(mixture.getEND(gas.maxDepth.getValue()));
        bool low = false;
        gas.gasUsed.setValue(m_samples.getGasUsed(&mixture, &low));
        gas.pressureLow.setValue(low);
    }
}

// Goes by the type in the model, and renews MOD together with the limit so that the two agree.
void AdjusterManagerImp::updatePpo2Limits(ModelToolkit::IValueModel<double>& limitP, int typeP)
{
    const std::vector<PlannerMixture>& mixtures = currentMixtures();
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        Models& gas = m_models[i];
        if (gas.gasType.getValue() == typeP) {
            gas.ppo2Limit.setValue(limitP.getValue());
            gas.mod.setValue(mixtures[i].getMOD(limitP.getValue()));
        }
    }
}

// Bottom and travel gases share the bottom limit. The index must be that of a gas, as it is not
// checked here.
void AdjusterManagerImp::updatePpo2Limit(int mixtureP)
{
    Models& gas = m_models[static_cast<std::size_t>(mixtureP)];
    ModelToolkit::IValueModel<double>& limit = gas.gasType.getValue() == Cylinder::DECO
                                                   ? m_settings.getMaxPPO2Deco()
                                                   : m_settings.getMaxPPO2Bottom();
    gas.ppo2Limit.setValue(limit.getValue());
    gas.mod.setValue(currentMixtures()[static_cast<std::size_t>(mixtureP)].getMOD(limit.getValue()));
}

// The gases keep their cylinders, also where the template at a kept position now has another name.
void AdjusterManagerImp::cylindersChanged(CylindersEvent)
{
    std::vector<std::string> names;
    if (const IFathomixSettings::CylinderList templates = m_settings.getCylinders().getValue()) {
        for (const Cylinder& cylinder : *templates) {
            names.push_back(cylinder.name);
        }
    }
    // New items may move the selection, which cylinderChosen would otherwise write to the plan as
    // a new cylinder.
    const Guard guard(m_updating);
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        ModelToolkit::SelectionModel& choice = m_models[i].cylinder;
        choice.setItems(names, static_cast<unsigned int>(choice.getSelection()));
    }
}

void AdjusterManagerImp::maxPpo2BottomChanged(DoubleEvent)
{
    // One setting serves two types, so both have to be renewed.
    updatePpo2Limits(m_settings.getMaxPPO2Bottom(), Cylinder::BOTTOM);
    updatePpo2Limits(m_settings.getMaxPPO2Bottom(), Cylinder::TRAVEL);
}

void AdjusterManagerImp::maxPpo2DecoChanged(DoubleEvent)
{
    updatePpo2Limits(m_settings.getMaxPPO2Deco(), Cylinder::DECO);
}

void AdjusterManagerImp::selectedSecondChanged(SecondEvent eventP)
{
    const std::uint32_t second = eventP.source->getValue();
    const std::vector<PlannerMixture>& mixtures = currentMixtures();
    for (std::size_t i = 0; i < MIXTURES; ++i) {
        const PlannerMixture& mixture = mixtures[i];
        const double full = fullVolume(mixture.getCylinder());
        // Percent of a full cylinder: 1.2 of 2.4 gives 50. A cylinder without pressure or size
        // shows 0, which avoids dividing by zero.
        m_models[i].tankLevel.setValue(
            full > 0 ? SwToolkit::toWholeNumber(m_samples.getTankPressure(&mixture, second) / full * 100)
                     : 0);
    }
}

// The tank levels wait for the next move of the selected second.
void AdjusterManagerImp::serieChanged(DivePlanSerie::Changed eventP)
{
    // The event carries a set of flags; changes that leave the current plan in place are ignored.
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) == 0) {
        return;
    }
    // Before the gases load, since mixtureChanged takes the depth for END from the model and would
    // otherwise use the previous plan's.
    updateResults();
    // Has to be a reference: mixtureChanged would not recognise the address of a copy.
    for (const PlannerMixture& mixture : currentMixtures()) {
        mixtureChanged(mixture);
    }
}

void AdjusterManagerImp::samplesChanged(const DepthSampleContainer&)
{
    updateResults();
}

void AdjusterManagerImp::oxygenChanged(IntEvent eventP)
{
    const int i = indexOf(&Models::oxygen, eventP.source);
    if (i < 0) {
        return;
    }
    Models& gas = m_models[static_cast<std::size_t>(i)];
    const int oxygen = gas.oxygen.getValue();
    // Only edits are checked, not values being loaded. A refused edit, such as 5, is undone by
    // loading the gas from the plan again, which brings back the old value.
    if (!m_updating && !VERIFY(oxygen >= MIN_OXYGEN && oxygen <= MAX_OXYGEN)) {
        mixtureChanged(currentMixtures()[static_cast<std::size_t>(i)]);
        return;
    }
    writeBack(i, [oxygen](PlannerMixture& mixtureP) { mixtureP.setOxygen(oxygen); });
    // With oxygen 80 and helium still at 35 the sum is 115, so helium becomes 20. That goes
    // through heliumChanged, which stores it and finds a sum of exactly 100, so the correction
    // ends there.
    if (oxygen + gas.helium.getValue() > 100) {
        gas.helium.setValue(100 - oxygen);
    }
}

void AdjusterManagerImp::heliumChanged(IntEvent eventP)
{
    const int i = indexOf(&Models::helium, eventP.source);
    if (i < 0) {
        return;
    }
    Models& gas = m_models[static_cast<std::size_t>(i)];
    const int helium = gas.helium.getValue();
    if (!m_updating && !VERIFY(helium >= 0 && helium <= MAX_HELIUM)) {
        mixtureChanged(currentMixtures()[static_cast<std::size_t>(i)]);
        return;
    }
    writeBack(i, [helium](PlannerMixture& mixtureP) { mixtureP.setHelium(helium); });
    // The reverse case: helium 50 beside oxygen 60 lowers oxygen to 50. The gas edited last keeps
    // its value.
    if (helium + gas.oxygen.getValue() > 100) {
        gas.oxygen.setValue(100 - helium);
    }
}

void AdjusterManagerImp::cylinderPressureChanged(IntEvent eventP)
{
    const int i = indexOf(&Models::cylinderPressure, eventP.source);
    const int pressure = eventP.source->getValue();
    // An index of -1 needs no check here, because writeBack drops it.
    writeBack(i, [pressure](PlannerMixture& mixtureP) { mixtureP.setPressure(pressure); });
}

void AdjusterManagerImp::stateChanged(IntEvent eventP)
{
    const int i = indexOf(&Models::state, eventP.source);
    const int state = eventP.source->getValue();
    writeBack(i, [state](PlannerMixture& mixtureP) { mixtureP.setState(state); });
}

void AdjusterManagerImp::gasTypeChanged(IntEvent eventP)
{
    const int i = indexOf(&Models::gasType, eventP.source);
    // Checked here, unlike in the handlers that only call writeBack, because updatePpo2Limit uses
    // the index directly.
    if (i < 0) {
        return;
    }
    const int type = eventP.source->getValue();
    // The type belongs to the cylinder, so the whole cylinder is copied, changed and put back.
    writeBack(i, [type](PlannerMixture& mixtureP) {
        Cylinder cylinder = mixtureP.getCylinder();
        cylinder.setDefaultType(type);
        mixtureP.setCylinder(cylinder);
    });
    // Also while loading: a gas that comes into a deco cylinder takes the deco limit.
    updatePpo2Limit(i);
}

void AdjusterManagerImp::cylinderChosen(SelectionEvent eventP)
{
    const int i = indexOf(&Models::cylinder, eventP.source);
    const int choice = eventP.source->getSelection();
    if (m_updating || i < 0 || choice < 0) {
        return;
    }
    const IFathomixSettings::CylinderList templates = m_settings.getCylinders().getValue();
    // The choice can index the templates because cylindersChanged lists their names in the same
    // order. If there is no list, or it is too short, the gas stays as it is.
    if (!VERIFY(templates && static_cast<std::size_t>(choice) < templates->size())) {
        return;
    }
    const Cylinder& chosen = (*templates)[static_cast<std::size_t>(choice)];
    writeBack(i, [&chosen](PlannerMixture& mixtureP) {
        // Choosing a cylinder switches an unused gas on as primary; a gas in another state keeps
        // that state.
        if (mixtureP.getState() == PlannerMixture::OFF) {
            mixtureP.setState(PlannerMixture::PRIMARY);
        }
        mixtureP.setCylinder(chosen);
    });
}

void AdjusterManagerImp::cylinderSizeChanged(DoubleEvent eventP)
{
    const int i = indexOf(&Models::cylinderSize, eventP.source);
    const double size = eventP.source->getValue();
    // The free gas volume is not set here; it follows when the changed gas comes back through
    // mixtureChanged.
    writeBack(i, [size](PlannerMixture& mixtureP) {
        Cylinder cylinder = mixtureP.getCylinder();
        cylinder.setSize(size);
        mixtureP.setCylinder(cylinder);
    });
}

} // namespace Halvex::Diving
