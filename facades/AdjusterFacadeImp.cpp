/*
 * Keeps the page's models and the adjuster manager's values in step, in both directions. A change
 * in the manager reaches a handler that finds the gas by the event's source and refreshes the
 * selection, number or text; an edit on the page reaches a matching handler that converts to the
 * manager's unit and writes it back. Since either write can trigger the other direction, echoes
 * are stopped by comparing displayed values and by m_updating. A change of unit system rebuilds
 * whatever depends on units through rebuildUnitModels(), which also completes the construction.
 */
#include "facades/AdjusterFacadeImp.h"

#include "core/settings/IDiveUnitManager.h"
#include "facades/DiveReadings.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/TextIds.h"

#include <boost/format.hpp>

#include <algorithm>

namespace Halvex::Diving {

namespace {

// By state: Off, Primary, Secondary.
const std::vector<std::string>& stateTexts()
{
    // Loaded on the first call and kept for the life of the process, so strings loaded later in
    // another language would not show up here.
    static const std::vector<std::string> texts{SwToolkit::loadString(TextId::OFF),
                                                SwToolkit::loadString(TextId::PRIMARY),
                                                SwToolkit::loadString(TextId::SECONDARY)};
    return texts;
}

// By cylinder type: Travel, Bottom, Deco.
const std::vector<std::string>& gasTypeTexts()
{
    static const std::vector<std::string> texts{SwToolkit::loadString(TextId::TRAVEL),
                                                SwToolkit::loadString(TextId::BOTTOM),
                                                SwToolkit::loadString(TextId::DECO)};
    return texts;
}

// An index beyond the list names nothing.
std::string textOf(const std::vector<std::string>& textsP, int indexP)
{
    // The test for a negative index comes first, because the cast would turn -1 into a huge
    // number.
    return indexP >= 0 && static_cast<std::size_t>(indexP) < textsP.size()
               ? textsP[static_cast<std::size_t>(indexP)]
               : std::string();
}

// A selection for a value of the lists above; none for a value outside them.
int selectionOf(int valueP)
{
    // The 3 is the length of both lists and has to change with them.
    return valueP >= 0 && valueP < 3 ? valueP : -1;
}

// The ranges of the pickers in whole display units, by unit system (metric, imperial).
struct Range
{
    int min;
    int max;
};
// The first index is the unit system, so the order of the entries must match what unitSystem()
// returns.
const Range SIZE_RANGES[] = {{1, 50}, {10, 400}};           // l of water, cu ft of free gas
const Range PRESSURE_RANGES[] = {{100, 360}, {1500, 5500}}; // bar, psi
const Range OXYGEN_RANGE{8, 99};
const Range HELIUM_RANGE{0, 92};
const Range TANK_LEVEL_RANGE{0, 100};

// One item per whole unit.
template <class T>
std::unique_ptr<TMixturePicker<T>> picker(ModelToolkit::IValueModel<T>& valueP, const Range& rangeP)
{
    // The last argument counts the steps of one unit between the ends, for example 49 for 1 to 50.
    return std::make_unique<TMixturePicker<T>>(valueP, static_cast<T>(rangeP.min), static_cast<T>(rangeP.max),
                                               rangeP.max - rangeP.min);
}

std::string unitName(ModelToolkit::ITextModel& unitTextP)
{
    return ModelToolkit::ITextModel::getString(unitTextP);
}

} // namespace

// The selections receive their items before the handlers are subscribed, so this first fill is not
// taken for a choice by the user. The shown size and pressure are subscribed while still empty;
// they are filled at the end by rebuildUnitModels(), with m_updating set.
AdjusterFacadeImp::AdjusterFacadeImp(AdjusterManager& managerP, IDiveUnitManager& unitsP)
    : m_manager(managerP), m_units(unitsP),
      m_unitSystemObserver(unitsP.getUnitSystem(), *this, &AdjusterFacadeImp::unitSystemChanged)
{
    for (unsigned int i = 0; i < MIXTURES; ++i) {
        Models& gas = m_models[i];
        // The unit also gets this gas's pressure model, because a size in cubic feet depends on
        // the fill pressure. It is therefore kept per gas rather than shared.
        gas.volumeUnit =
            std::make_shared<CylinderVolumeUnit>(unitSystem(), &m_manager.getCylinderPressure(i));
        gas.mixtureIndex.setValue(static_cast<int>(i));
        gas.states.setItems(stateTexts(), static_cast<unsigned int>(m_manager.getState(i).getValue()));
        gas.gasTypes.setItems(gasTypeTexts(), static_cast<unsigned int>(m_manager.getGasType(i).getValue()));
        gas.oxygen = picker(m_manager.getOxygen(i), OXYGEN_RANGE);
        gas.helium = picker(m_manager.getHelium(i), HELIUM_RANGE);
        gas.tankLevel = picker(m_manager.getTankLevel(i), TANK_LEVEL_RANGE);

        subscribe(m_manager.getGasType(i), &AdjusterFacadeImp::gasTypeChanged);
        subscribe(gas.gasTypes, &AdjusterFacadeImp::gasTypeSelected);
        subscribe(m_manager.getState(i), &AdjusterFacadeImp::stateChanged);
        subscribe(gas.states, &AdjusterFacadeImp::stateSelected);
        subscribe(m_manager.getCylinderSize(i), &AdjusterFacadeImp::cylinderSizeChanged);
        subscribe(gas.shownSize, &AdjusterFacadeImp::cylinderSizeEdited);
        subscribe(m_manager.getCylinderPressure(i), &AdjusterFacadeImp::cylinderPressureChanged);
        subscribe(gas.shownPressure, &AdjusterFacadeImp::cylinderPressureEdited);
        subscribe(m_manager.getGasVolume(i), &AdjusterFacadeImp::gasVolumeChanged);
        // MOD and ppO2 limit share one handler because they appear in the same text.
        subscribe(m_manager.getMod(i), &AdjusterFacadeImp::modChanged);
        subscribe(m_manager.getPpo2Limit(i), &AdjusterFacadeImp::modChanged);
        subscribe(m_manager.getEnd(i), &AdjusterFacadeImp::endChanged);
        subscribe(m_manager.getOxygen(i), &AdjusterFacadeImp::gasChanged);
        subscribe(m_manager.getHelium(i), &AdjusterFacadeImp::gasChanged);
        subscribe(m_manager.getGasUsed(i), &AdjusterFacadeImp::gasUsedChanged);
        subscribe(m_manager.getPressureLow(i), &AdjusterFacadeImp::pressureLowChanged);

        updateCaption(i);
        updateEnabled(i);
    }
    // This extra entry behind the real gases is what an index out of range receives. Its pickers
    // work on m_neutralValue, so an edit there does not reach the manager.
    Models& neutral = m_models[MIXTURES];
    neutral.mixtureIndex.setValue(static_cast<int>(MIXTURES));
    neutral.oxygen = picker(m_neutralValue, OXYGEN_RANGE);
    neutral.helium = picker(m_neutralValue, HELIUM_RANGE);
    neutral.tankLevel = picker(m_neutralValue, TANK_LEVEL_RANGE);
    // Must come after the loop, as it uses the volume unit of each gas.
    rebuildUnitModels();
}

AdjusterFacadeImp::~AdjusterFacadeImp() = default;

// A bad index trips VERIFY and yields the neutral entry, so callers get a valid reference in
// either case.
AdjusterFacadeImp::Models& AdjusterFacadeImp::models(unsigned int mixtureP)
{
    return m_models[VERIFY(mixtureP < MIXTURES) ? mixtureP : MIXTURES];
}

ModelToolkit::ITextModel& AdjusterFacadeImp::getVolumeUnitText()
{
    return m_units.getVolumeUnitText();
}

ModelToolkit::ITextModel& AdjusterFacadeImp::getPressureUnitText()
{
    return m_units.getPressureUnitText();
}

// Finds the gas whose model sent an event, or -1 if none did. Both pointers are compared as
// Source, the type in the event, because a model's own address can differ from that of its base
// part.
template <class Source, class GetModel>
int AdjusterFacadeImp::indexOf(const Source* sourceP, GetModel getModelP)
{
    for (unsigned int i = 0; i < MIXTURES; ++i) {
        if (static_cast<const Source*>(&getModelP(i)) == sourceP) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The event type is deduced from the handler and the source type from the model, so one function
// serves all the kinds of model. The subscriptions are kept in m_mixtureObservers for as long as
// this object lives.
template <class E, class S>
void AdjusterFacadeImp::subscribe(S& sourceP, void (AdjusterFacadeImp::*methodP)(E))
{
    m_mixtureObservers.push_back(std::make_shared<Subscription<E>>(sourceP, *this, methodP));
}

int AdjusterFacadeImp::unitSystem()
{
    return shownUnitSystem(m_units.getUnitSystem().getSelection());
}

// Shows the unchanged cylinders in the current units. While m_updating is set, the new display
// values are not written back as edits, which would round the stored ones. The previous flag is
// restored rather than cleared, so a nested call does not lift the guard of the outer one.
void AdjusterFacadeImp::rebuildUnitModels()
{
    const bool previous = m_updating;
    m_updating = true;
    const int system = unitSystem();
    for (unsigned int i = 0; i < MIXTURES; ++i) {
        Models& gas = m_models[i];
        // The unit is switched first, since displayedSize() converts with it.
        gas.volumeUnit->setSelection(system);
        // The old pickers are removed before the values change, so that a picker for 100 to 360
        // bar does not meet 2901, which is 200 bar in psi.
        gas.sizePicker.setModel(nullptr, false);
        gas.pressurePicker.setModel(nullptr, false);
        gas.shownSize.setValue(displayedSize(i));
        gas.shownPressure.setValue(displayedPressure(i));
        // After release() the unique_ptr no longer owns the picker; it is handed over to
        // sizePicker.
        gas.sizePicker.setModel(picker(gas.shownSize, SIZE_RANGES[system]).release(), true);
        gas.pressurePicker.setModel(picker(gas.shownPressure, PRESSURE_RANGES[system]).release(), true);
        updateGasVolumeText(i);
        updateModText(i);
        updateEndText(i);
        updateGasUsedText(i);
        // The colour does not depend on units, but this call gives it its first value during
        // construction.
        updateGasUsedColor(i);
    }
    m_updating = previous;
}

int AdjusterFacadeImp::displayedSize(unsigned int mixtureP)
{
    return SwToolkit::nearestWhole(
        m_models[mixtureP].volumeUnit->fromBase(m_manager.getCylinderSize(mixtureP).getValue()));
}

int AdjusterFacadeImp::displayedPressure(unsigned int mixtureP)
{
    return SwToolkit::nearestWhole(
        m_units.getPressureUnit().fromBase(m_manager.getCylinderPressure(mixtureP).getValue()));
}

// Setting the shown value fires cylinderSizeEdited() in turn; sizeToManager() then finds the two
// equal and stops.
void AdjusterFacadeImp::sizeToDisplay(unsigned int mixtureP)
{
    m_models[mixtureP].shownSize.setValue(displayedSize(mixtureP));
}

// Unchanged when the gas already shows as that size: that is the echo of a change that came from the
// gas.
void AdjusterFacadeImp::sizeToManager(unsigned int mixtureP)
{
    const Models& gas = m_models[mixtureP];
    // A stored size that converts to 11.1 shows as 11. Without the comparison, showing it would
    // write 11 back and lose the fraction.
    if (m_updating || displayedSize(mixtureP) == gas.shownSize.getValue()) {
        return;
    }
    m_manager.getCylinderSize(mixtureP).setValue(gas.volumeUnit->toBase(gas.shownSize.getValue()));
}

void AdjusterFacadeImp::pressureToDisplay(unsigned int mixtureP)
{
    m_models[mixtureP].shownPressure.setValue(displayedPressure(mixtureP));
}

void AdjusterFacadeImp::pressureToManager(unsigned int mixtureP)
{
    const Models& gas = m_models[mixtureP];
    if (m_updating || displayedPressure(mixtureP) == gas.shownPressure.getValue()) {
        return;
    }
    // Unlike the size, the pressure is stored as a whole number, so the converted value is
    // rounded: 3000 psi is about 206.8 bar and would be kept as 207.
    m_manager.getCylinderPressure(mixtureP).setValue(
        SwToolkit::nearestWhole(m_units.getPressureUnit().toBase(gas.shownPressure.getValue())));
}

// A gas in use reads like "Mix 2: Bottom 21/35: Primary", and without helium the "/35" is left
// out. A gas that is off shows neither type nor contents, as in "Mix 3: Off".
void AdjusterFacadeImp::updateCaption(unsigned int mixtureP)
{
    const int state = m_manager.getState(mixtureP).getValue();
    std::string caption =
        (boost::format("%s %d") % SwToolkit::loadString(TextId::MIX) % (mixtureP + 1)).str();
    if (state != PlannerMixture::OFF) {
        caption +=
            (boost::format(": %s %d") % textOf(gasTypeTexts(), m_manager.getGasType(mixtureP).getValue()) %
             m_manager.getOxygen(mixtureP).getValue())
                .str();
        const int helium = m_manager.getHelium(mixtureP).getValue();
        if (helium > 0) {
            caption += (boost::format("/%d") % helium).str();
        }
    }
    caption += (boost::format(": %s") % textOf(stateTexts(), state)).str();
    m_models[mixtureP].caption.setText(caption.c_str());
}

// Reads the page's selection, not the manager's state, so the selection has to be up to date
// before this is called. Secondary counts as not enabled, just like off.
void AdjusterFacadeImp::updateEnabled(unsigned int mixtureP)
{
    Models& gas = m_models[mixtureP];
    gas.enabled.setValue(gas.states.getSelection() == PlannerMixture::PRIMARY);
}

void AdjusterFacadeImp::updateGasVolumeText(unsigned int mixtureP)
{
    const double volume = m_units.getVolumeUnit().fromBase(m_manager.getGasVolume(mixtureP).getValue());
    m_models[mixtureP].volume.setText(
        (boost::format("%.0f %s") % volume % unitName(m_units.getVolumeUnitText())).str().c_str());
}

void AdjusterFacadeImp::updateModText(unsigned int mixtureP)
{
    // A limit: the whole unit on the safe side of it.
    const int mod = limitDepth(m_units.getLengthUnit(), m_manager.getMod(mixtureP).getValue());
    // The depth and the ppO2 limit it belongs to form one text, such as "57 m/1.4".
    m_models[mixtureP].mod.setText(
        (boost::format("%d %s/%.1f") % mod % unitName(m_units.getLengthUnitText()) %
         m_manager.getPpo2Limit(mixtureP).getValue())
            .str()
            .c_str());
}

// A gas that is never breathed has no END worth showing.
void AdjusterFacadeImp::updateEndText(unsigned int mixtureP)
{
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    const double deepest = m_manager.getMaxDepth(mixtureP).getValue();
    // Written as a negation so that a depth that is not a number also gives the dash.
    if (!(deepest > 0)) {
        m_models[mixtureP].end.setText("-");
        return;
    }
    // The deepest use reads no deeper than the gas's MOD beside it (oxygen used at its 6 m MOD reads
    // "@ 19 ft" beside "19 ft/1.6"); the END no deeper than that depth. A helium-rich gas near the surface
    // has an END above it; no depth reads as less than 0.
    const int used = breathedDepth(length, deepest, m_manager.getMod(mixtureP).getValue());
    // The order of the clamps matters: an END of -4 is raised to 0 before rounding, and the
    // rounded result is then cut to the depth of use, so 31 beside 30 reads 30.
    const int end = std::min(wholeDepth(length, std::max(0.0, m_manager.getEnd(mixtureP).getValue())), used);
    const std::string unit = unitName(m_units.getLengthUnitText());
    m_models[mixtureP].end.setText((boost::format("%d %s @ %d %s") % end % unit % used % unit).str().c_str());
}

void AdjusterFacadeImp::updateGasUsedText(unsigned int mixtureP)
{
    const double used = m_units.getVolumeUnit().fromBase(m_manager.getGasUsed(mixtureP).getValue());
    m_models[mixtureP].consumption.setText(
        (boost::format("%.0f %s") % used % unitName(m_units.getVolumeUnitText())).str().c_str());
}

void AdjusterFacadeImp::updateGasUsedColor(unsigned int mixtureP)
{
    m_models[mixtureP].consumptionColor.setValue(
        m_manager.getPressureLow(mixtureP).getValue() ? LOW_PRESSURE_COLOR : NORMAL_COLOR);
}

// A gas keeps its cylinder: it is only shown in the other units.
void AdjusterFacadeImp::unitSystemChanged(SelectionEvent)
{
    rebuildUnitModels();
}

// A type outside the list clears the selection. The echo in gasTypeSelected() then writes nothing,
// so the manager keeps the value the page cannot show.
void AdjusterFacadeImp::gasTypeChanged(IntEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getGasType(j); });
    if (i < 0) {
        return;
    }
    const auto mixture = static_cast<unsigned int>(i);
    m_models[mixture].gasTypes.setSelection(selectionOf(eventP.source->getValue()));
    updateCaption(mixture);
}

void AdjusterFacadeImp::gasTypeSelected(SelectionEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_models[j].gasTypes; });
    if (i < 0 || m_updating) {
        return;
    }
    const auto mixture = static_cast<unsigned int>(i);
    // No selection (a type beyond the list) is no type to write.
    const int selection = eventP.source->getSelection();
    if (selection >= 0) {
        m_manager.getGasType(mixture).setValue(selection);
    }
    updateCaption(mixture);
}

// The selection is set first because updateEnabled() reads it.
void AdjusterFacadeImp::stateChanged(IntEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getState(j); });
    if (i < 0) {
        return;
    }
    const auto mixture = static_cast<unsigned int>(i);
    m_models[mixture].states.setSelection(selectionOf(eventP.source->getValue()));
    updateEnabled(mixture);
    updateCaption(mixture);
}

void AdjusterFacadeImp::stateSelected(SelectionEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_models[j].states; });
    if (i < 0 || m_updating) {
        return;
    }
    const auto mixture = static_cast<unsigned int>(i);
    const int selection = eventP.source->getSelection();
    // An empty selection leaves the manager's state alone, but the enabled flag and the caption
    // are still refreshed below.
    if (selection >= 0) {
        m_manager.getState(mixture).setValue(selection);
    }
    updateEnabled(mixture);
    updateCaption(mixture);
}

void AdjusterFacadeImp::cylinderSizeChanged(DoubleEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getCylinderSize(j); });
    if (i >= 0) {
        sizeToDisplay(static_cast<unsigned int>(i));
    }
}

// Runs for edits by the user and also for values set by sizeToDisplay(); sizeToManager() tells the
// two apart.
void AdjusterFacadeImp::cylinderSizeEdited(DoubleEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_models[j].shownSize; });
    if (i >= 0) {
        sizeToManager(static_cast<unsigned int>(i));
    }
}

// In cubic feet the size is the free gas at the fill pressure, so it follows the pressure too.
void AdjusterFacadeImp::cylinderPressureChanged(IntEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getCylinderPressure(j); });
    if (i >= 0) {
        pressureToDisplay(static_cast<unsigned int>(i));
        // The stored size stays as it is. In cubic feet the same cylinder shows a larger number at
        // a higher pressure, and the comparison in sizeToManager() keeps that number from being
        // written back.
        sizeToDisplay(static_cast<unsigned int>(i));
    }
}

void AdjusterFacadeImp::cylinderPressureEdited(IntEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_models[j].shownPressure; });
    if (i >= 0) {
        pressureToManager(static_cast<unsigned int>(i));
    }
}

void AdjusterFacadeImp::gasVolumeChanged(DoubleEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getGasVolume(j); });
    if (i >= 0) {
        updateGasVolumeText(static_cast<unsigned int>(i));
    }
}

void AdjusterFacadeImp::modChanged(DoubleEvent eventP)
{
    // The event names just its source, so the MOD models are searched first and the ppO2 limits
    // after them. One source can match just one of the two.
    int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getMod(j); });
    if (i < 0) {
        i = indexOf(
            eventP.source, [this](unsigned int j) -> auto& { return m_manager.getPpo2Limit(j); });
    }
    if (i >= 0) {
        updateModText(static_cast<unsigned int>(i));
        // The depth of use beside it is bounded by it.
        updateEndText(static_cast<unsigned int>(i));
    }
}

void AdjusterFacadeImp::endChanged(DoubleEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getEnd(j); });
    if (i >= 0) {
        updateEndText(static_cast<unsigned int>(i));
    }
}

void AdjusterFacadeImp::gasUsedChanged(DoubleEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getGasUsed(j); });
    if (i >= 0) {
        updateGasUsedText(static_cast<unsigned int>(i));
    }
}

// The low-pressure flag changes the colour alone; the amount beside it follows its own event.
void AdjusterFacadeImp::pressureLowChanged(BoolEvent eventP)
{
    const int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getPressureLow(j); });
    if (i >= 0) {
        updateGasUsedColor(static_cast<unsigned int>(i));
    }
}

// Oxygen and helium are searched in turn, and either one refreshes the caption alone. MOD, END and
// volume have subscriptions of their own and are updated when the manager changes them.
void AdjusterFacadeImp::gasChanged(IntEvent eventP)
{
    int i = indexOf(
        eventP.source, [this](unsigned int j) -> auto& { return m_manager.getOxygen(j); });
    if (i < 0) {
        i = indexOf(
            eventP.source, [this](unsigned int j) -> auto& { return m_manager.getHelium(j); });
    }
    if (i >= 0) {
        updateCaption(static_cast<unsigned int>(i));
    }
}

} // namespace Halvex::Diving
