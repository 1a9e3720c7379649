/*
 * Holds an editable copy of the diving settings, which reaches the stored settings on apply and is
 * reloaded from them on revert. Consumption, END, last stop and descent rate exist twice: as an
 * exact base-unit value and as a display value bound to a picker. An edit of the display value
 * updates the base value, unless m_showingBase says that the facade itself is writing. Switching
 * the unit system rebuilds these pickers from the base values, converts the cylinder templates and
 * moves untouched defaults to the new system's defaults.
 */
#include "facades/ConfigurationFacade.h"

#include "core/settings/SettingLimits.h"
#include "facades/TCylinderVolumeUnit.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/TextIds.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Halvex::Diving {

namespace {

using SwToolkit::clamp;
using SwToolkit::nearestWhole;
using SwToolkit::RoundTo;
// Saturating: the view may hand in any display value.
using SwToolkit::toWholeNumber;

using SettingLimits::CYLINDER;
using SettingLimits::DESCENT_RATE;
using SettingLimits::GAS_RESERVE_BOTTOM;
using SettingLimits::GAS_RESERVE_DECO;
using SettingLimits::GAS_SWITCH_STOP;
using SettingLimits::LAST_DECO_STOP;
using SettingLimits::LAST_DECO_STOP_SHOWN;
using SettingLimits::MAX_END;
using SettingLimits::MAX_PPO2_BOTTOM;
using SettingLimits::MAX_PPO2_DECO;
using SettingLimits::SAC;
using Range = SettingLimits::Range<double>;

// The unit manager's names of the systems, as the user's language words them.
std::vector<std::string> unitSystemNames(const std::vector<std::string>& namesP)
{
    // The position is the system's number, so this order must match that of the unit manager's
    // names. Names beyond these two keep the manager's wording.
    const int texts[] = {TextId::METRIC, TextId::IMPERIAL};
    std::vector<std::string> shown = namesP;
    for (std::size_t i = 0; i < shown.size() && i < std::size(texts); ++i) {
        shown[i] = SwToolkit::loadString(texts[i]);
    }
    return shown;
}

const int LOW_BOTTOM_RESERVE = 30; // percent; below it the field warns
const int LOW_DECO_RESERVE = 20;
const int WARNING_COLOR = 0x8080FF; // light red, 0x00BBGGRR
const int NORMAL_COLOR = 0xFFFFFF;

// One picker item per whole display unit.
int wholeSteps(const Range& rangeP)
{
    return nearestWhole(rangeP.max - rangeP.min);
}

// One picker item per tenth.
int tenthSteps(const Range& rangeP)
{
    // Rounding to the nearest whole number absorbs the binary error of tenths: a range from 1.2 to
    // 1.6 gives 4.
    return nearestWhole((rangeP.max - rangeP.min) * 10);
}

// Shows the base value in the display unit, rounded to 10^exponentP, and offers the range's values.
ModelToolkit::ISelectionModel* createPicker(ModelToolkit::TValueModel<double>& displayP,
                                            const ModelToolkit::IUnit& unitP, double baseP, int exponentP,
                                            const Range& rangeP, int stepsP)
{
    // The display value is written before the picker is built on it, so the picker starts from the
    // new number. The base value is passed by copy and keeps its full precision. The picker is
    // newly allocated, and the caller has to hand it to an owner.
    displayP.setValue(RoundTo(unitP.fromBase(baseP), exponentP));
    return new ModelToolkit::TNumberPickerModel<double>(displayP, rangeP.min, rangeP.max, stepsP);
}

// A display value in base units, within the range's limits; the display value itself stays as it is.
double toClampedBase(const ModelToolkit::IUnit& unitP, double displayP, const Range& rangeP)
{
    // The range is in display units, so both limits go through the same conversion as the value.
    // This relies on a conversion that keeps the order of the limits.
    return clamp(unitP.toBase(displayP), unitP.toBase(rangeP.min), unitP.toBase(rangeP.max));
}

// A list model should never hold a null list; should a view set one, it reads as no templates.
const std::vector<Cylinder>& listOf(const IConfigurationFacade::CylinderList& listP)
{
    // Static, because the function returns a reference that has to outlive the call. A reference
    // to a real list lasts only as long as something holds that list.
    static const std::vector<Cylinder> none;
    return listP ? *listP : none;
}

} // namespace

// Members are initialised in the order of their declaration in the class, not in the order written
// here. The picker creators read m_unitManager, m_unitSystem and the base and display values, so
// those must be declared before the pickers. The unit manager passed in supplies just the names;
// conversions use m_unitManager, which is built on this facade and so follows the unit being
// edited instead of the stored one.
ConfigurationFacade::ConfigurationFacade(IFathomixSettings& settingsP, DiveUnitManager& unitManagerP)
    : m_settings(settingsP), m_bottomSac(settingsP.getBottomSAC().getValue()),
      m_decoSac(settingsP.getDecoSAC().getValue()), m_maxEnd(settingsP.getMaxEND().getValue()),
      m_lastDecoStop(settingsP.getLastDecoStop().getValue()),
      m_descentRate(settingsP.getDescentRate().getValue()), m_unit(settingsP.getUnit().getValue()),
      m_unitManager(*this), m_unitSystem(unitSystemNames(unitManagerP.getUnitSystemNames()),
                                         m_unitManager.getUnitSystem().getSelection()),
      m_bottomSacValue(m_unitManager.getVolumePerTimeUnit().fromBase(m_bottomSac)),
      m_decoSacValue(m_unitManager.getVolumePerTimeUnit().fromBase(m_decoSac)),
      m_maxEndValue(m_unitManager.getLengthUnit().fromBase(m_maxEnd)),
      m_gasSwitchStop(
          toWholeNumber(m_unitManager.getTimeUnit().fromBase(settingsP.getGasSwitchStop().getValue()))),
      m_lastDecoStopValue(m_unitManager.getLengthUnit().fromBase(m_lastDecoStop)),
      m_descentRateValue(m_unitManager.getSpeedUnit().fromBase(m_descentRate)),
      m_maxPpo2Bottom(settingsP.getMaxPPO2Bottom().getValue()),
      m_maxPpo2Deco(settingsP.getMaxPPO2Deco().getValue()),
      m_gasReserveBottom(settingsP.getGasReserveBottom().getValue()),
      m_gasReserveDeco(settingsP.getGasReserveDeco().getValue()),
      m_personalMode(settingsP.getPersonalModeNames(), settingsP.getPersonalMode().getSelection()),
      m_altitudeMode(settingsP.getAltitudeModeNames(), settingsP.getAltitudeMode().getSelection()),
      m_includesDescent(settingsP.getIncludesDescent().getValue()),
      m_showAutomatically(settingsP.getShowAutomatically().getValue()), m_gasReserveBottomColor(0),
      m_gasReserveDecoColor(0), m_appliedGasReserveBottomColor(0), m_appliedGasReserveDecoColor(0),
      m_bottomSacPicker(createBottomSacPicker(), true), m_decoSacPicker(createDecoSacPicker(), true),
      m_maxEndPicker(createMaxEndPicker(), true),
      m_gasSwitchStopPicker(
          m_gasSwitchStop, toWholeNumber(m_unitManager.getTimeUnit().fromBase(GAS_SWITCH_STOP.min)),
          toWholeNumber(m_unitManager.getTimeUnit().fromBase(GAS_SWITCH_STOP.max)),
          toWholeNumber(
              RoundTo(m_unitManager.getTimeUnit().fromBase(GAS_SWITCH_STOP.max - GAS_SWITCH_STOP.min), 0))),
      m_lastDecoStopPicker(createLastDecoStopPicker(), true),
      m_descentRatePicker(createDescentRatePicker(), true),
      m_maxPpo2BottomPicker(m_maxPpo2Bottom, MAX_PPO2_BOTTOM.min, MAX_PPO2_BOTTOM.max,
                            tenthSteps(MAX_PPO2_BOTTOM)),
      m_maxPpo2DecoPicker(m_maxPpo2Deco, MAX_PPO2_DECO.min, MAX_PPO2_DECO.max, tenthSteps(MAX_PPO2_DECO)),
      m_gasReserveBottomPicker(m_gasReserveBottom, GAS_RESERVE_BOTTOM.min, GAS_RESERVE_BOTTOM.max,
                               GAS_RESERVE_BOTTOM.max - GAS_RESERVE_BOTTOM.min),
      m_gasReserveDecoPicker(m_gasReserveDeco, GAS_RESERVE_DECO.min, GAS_RESERVE_DECO.max,
                             GAS_RESERVE_DECO.max - GAS_RESERVE_DECO.min),
      m_lengthUnitText(m_unitManager.getLengthUnitText()),
      m_volumePerTimeUnitText(m_unitManager.getVolumePerTimeUnitText()),
      m_speedUnitText(m_unitManager.getSpeedUnitText()), m_okCommand(*this, &ConfigurationFacade::apply),
      m_addCylinderCommand(*this, &ConfigurationFacade::addCylinder),
      m_cancelCommand(*this, &ConfigurationFacade::revert)
{
    // The colours start as 0 and get their real values here; the applied copies below must be
    // taken afterwards, since revert puts them back.
    checkBottomReserve();
    checkDecoReserve();
    m_appliedGasReserveBottomColor.setValue(m_gasReserveBottomColor.getValue());
    m_appliedGasReserveDecoColor.setValue(m_gasReserveDecoColor.getValue());
    // The templates must be in display units before updateCylinderMinMax clamps them, as its
    // limits are display values.
    convertCylinders(listOf(m_settings.getCylinders().getValue()), false);
    updateCylinderMinMax();
    loadDefaults();
}

ConfigurationFacade::~ConfigurationFacade() = default;

// The system picked in the selection model. While notify runs, it is already the new one when
// editedSystem still gives the old one. The result serves as an index into the range tables.
int ConfigurationFacade::selectedSystem() const
{
    return shownUnitSystem(m_unitSystem.getSelection());
}

// The system of m_unit, in which the cylinder templates are currently shown. convertCylinders
// relies on it lagging behind the selection until notify has brought the templates to base units.
int ConfigurationFacade::editedSystem() const
{
    return shownUnitSystem(m_unit.getValue());
}

// The stored time as the picker would show it. apply compares the picker with this and not with
// the raw time: a stored minute and a half gives the same whole number on both sides, so it is not
// overwritten by its rounded form.
int ConfigurationFacade::storedGasSwitchStop()
{
    return toWholeNumber(m_unitManager.getTimeUnit().fromBase(m_settings.getGasSwitchStop().getValue()));
}

ModelToolkit::ISelectionModel* ConfigurationFacade::createMaxEndPicker()
{
    // The range is given in the selected system's display units, and the exponent 0 rounds the
    // shown depth to whole units.
    const Range& range = MAX_END[selectedSystem()];
    return createPicker(m_maxEndValue, m_unitManager.getLengthUnit(), m_maxEnd, 0, range, wholeSteps(range));
}

ModelToolkit::ISelectionModel* ConfigurationFacade::createLastDecoStopPicker()
{
    // The number of choices is the same in both systems, so the step follows from the shown range
    // instead of being one whole unit.
    return createPicker(m_lastDecoStopValue, m_unitManager.getLengthUnit(), m_lastDecoStop, 0,
                        LAST_DECO_STOP_SHOWN[selectedSystem()], SettingLimits::LAST_DECO_STOP_CHOICES);
}

ModelToolkit::ISelectionModel* ConfigurationFacade::createDescentRatePicker()
{
    const Range& range = DESCENT_RATE[selectedSystem()];
    return createPicker(m_descentRateValue, m_unitManager.getSpeedUnit(), m_descentRate, 0, range,
                        wholeSteps(range));
}

ModelToolkit::ISelectionModel* ConfigurationFacade::createBottomSacPicker()
{
    return createSacPicker(m_bottomSacValue, m_bottomSac);
}

ModelToolkit::ISelectionModel* ConfigurationFacade::createDecoSacPicker()
{
    return createSacPicker(m_decoSacValue, m_decoSac);
}

ModelToolkit::ISelectionModel*
ConfigurationFacade::createSacPicker(ModelToolkit::TValueModel<double>& displayP, double baseP)
{
    const int system = selectedSystem();
    const Range& range = SAC[system];
    // Whole litres per minute, hundredths of a cubic foot per minute.
    const int steps = system == 0 ? wholeSteps(range) : nearestWhole((range.max - range.min) * 100);
    return createPicker(displayP, m_unitManager.getVolumePerTimeUnit(), baseP, -2, range, steps);
}

// Takes an edit of the display value into the base value. Writes made under m_showingBase are
// skipped, because they are conversions of the base value, and reading a rounded one back would
// lose its precision.
void ConfigurationFacade::maxEndChanged(DoubleEvent)
{
    if (m_showingBase) {
        return;
    }
    // An edit counts as a choice even when it lands on the default, so a later unit switch leaves
    // the value alone.
    m_defaults.maxEnd = false;
    m_maxEnd =
        toClampedBase(m_unitManager.getLengthUnit(), m_maxEndValue.getValue(), MAX_END[selectedSystem()]);
}

void ConfigurationFacade::lastDecoStopChanged(DoubleEvent)
{
    if (m_showingBase) {
        return;
    }
    // Clamped directly in base units, with one range for both systems, unlike the other pickers,
    // whose limits depend on the system. This setting has no flag in m_defaults and keeps its
    // depth across a unit switch.
    m_lastDecoStop = clamp(m_unitManager.getLengthUnit().toBase(m_lastDecoStopValue.getValue()),
                           LAST_DECO_STOP.min, LAST_DECO_STOP.max);
}

void ConfigurationFacade::descentRateChanged(DoubleEvent)
{
    if (m_showingBase) {
        return;
    }
    m_defaults.descentRate = false;
    m_descentRate = toClampedBase(m_unitManager.getSpeedUnit(), m_descentRateValue.getValue(),
                                  DESCENT_RATE[selectedSystem()]);
}

void ConfigurationFacade::bottomSacChanged(DoubleEvent)
{
    if (m_showingBase) {
        return;
    }
    // Also cleared when applyUnitDefaults makes this call, which is why that method restores the
    // flags at its end.
    m_defaults.bottomSac = false;
    m_bottomSac = toClampedBase(m_unitManager.getVolumePerTimeUnit(), m_bottomSacValue.getValue(),
                                SAC[selectedSystem()]);
}

void ConfigurationFacade::decoSacChanged(DoubleEvent)
{
    if (m_showingBase) {
        return;
    }
    m_defaults.decoSac = false;
    m_decoSac =
        toClampedBase(m_unitManager.getVolumePerTimeUnit(), m_decoSacValue.getValue(), SAC[selectedSystem()]);
}

void ConfigurationFacade::gasReserveBottomChanged(IntEvent)
{
    checkBottomReserve();
}

void ConfigurationFacade::gasReserveDecoChanged(IntEvent)
{
    checkDecoReserve();
}

void ConfigurationFacade::checkBottomReserve()
{
    // The limit itself is still normal: 30 percent keeps the normal colour, 29 gets the warning.
    m_gasReserveBottomColor.setValue(m_gasReserveBottom.getValue() < LOW_BOTTOM_RESERVE ? WARNING_COLOR
                                                                                        : NORMAL_COLOR);
}

void ConfigurationFacade::checkDecoReserve()
{
    m_gasReserveDecoColor.setValue(m_gasReserveDeco.getValue() < LOW_DECO_RESERVE ? WARNING_COLOR
                                                                                  : NORMAL_COLOR);
}

// Moves everything shown to the newly selected unit system. The steps depend on their order:
// templates to base units, then m_unit, then the templates back, then the pickers and finally the
// defaults.
void ConfigurationFacade::notify(const ModelToolkit::ISelectionModel::Event&)
{
    // The templates pass through base units: their display values depend on the system.
    convertCylinders(listOf(m_cylinders.getValue()), true);
    // Until here m_unit held the old system, which the conversion above needed to read the shown
    // numbers. The conversion below has to see the new one.
    m_unit.setValue(m_unitSystem.getSelection());
    convertCylinders(listOf(m_cylinders.getValue()), false);
    updateCylinderMinMax();

    // The creators show the base values rounded in the new units; the base values stay as they are.
    m_showingBase = true;
    // All five old pickers are detached before the first creator writes a display value, since
    // they are bound to these same values with the old system's ranges.
    m_maxEndPicker.setModel(nullptr, false);
    m_lastDecoStopPicker.setModel(nullptr, false);
    m_descentRatePicker.setModel(nullptr, false);
    m_bottomSacPicker.setModel(nullptr, false);
    m_decoSacPicker.setModel(nullptr, false);
    m_maxEndPicker.setModel(createMaxEndPicker(), true);
    m_lastDecoStopPicker.setModel(createLastDecoStopPicker(), true);
    m_descentRatePicker.setModel(createDescentRatePicker(), true);
    m_bottomSacPicker.setModel(createBottomSacPicker(), true);
    m_decoSacPicker.setModel(createDecoSacPicker(), true);
    // Must be cleared before applyUnitDefaults, whose calls to the change handlers would otherwise
    // return without storing anything.
    m_showingBase = false;

    applyUnitDefaults();
}

// Tells for each of the four values whether its base value is the default of the edited system,
// whoever put it there. m_defaults and the chosen settings add that second piece of information.
ConfigurationFacade::UnitDefaults ConfigurationFacade::holding()
{
    const int system = editedSystem();
    const ModelToolkit::IUnit& flow = m_unitManager.getVolumePerTimeUnit();
    return {.bottomSac = holdsDefault(m_bottomSac, flow, SAC[system]),
            .decoSac = holdsDefault(m_decoSac, flow, SAC[system]),
            .maxEnd = holdsDefault(m_maxEnd, m_unitManager.getLengthUnit(), MAX_END[system]),
            .descentRate = holdsDefault(m_descentRate, m_unitManager.getSpeedUnit(), DESCENT_RATE[system])};
}

// A value follows the unit system only if it equals the default and was not recorded as the user's
// choice. It reads m_unit and the base values, so it has to run after they are loaded.
void ConfigurationFacade::loadDefaults()
{
    const UnitDefaults held = holding();
    const ChosenSettings& chosen = m_settings.getChosenSettings();
    m_defaults = {.bottomSac = held.bottomSac && !chosen.bottomSac,
                  .decoSac = held.decoSac && !chosen.decoSac,
                  .maxEnd = held.maxEnd && !chosen.maxEnd,
                  .descentRate = held.descentRate && !chosen.descentRate};
}

// Replaces values that are still untouched defaults with the defaults of the selected system,
// which are round numbers in its own units and not conversions of the old ones.
void ConfigurationFacade::applyUnitDefaults()
{
    const int system = selectedSystem();
    // Put in by the switch, not picked by the user: they stay defaults.
    const UnitDefaults defaults = m_defaults;
    // Each store-back runs also when the value was already the default and nothing was published.
    if (defaults.maxEnd) {
        m_maxEndValue.setValue(MAX_END[system].defaultValue);
        // Derives the base value from the default just shown, replacing the converted old default.
        maxEndChanged({&m_maxEndValue});
    }
    if (defaults.descentRate) {
        m_descentRateValue.setValue(DESCENT_RATE[system].defaultValue);
        descentRateChanged({&m_descentRateValue});
    }
    if (defaults.bottomSac) {
        m_bottomSacValue.setValue(SAC[system].defaultValue);
        bottomSacChanged({&m_bottomSacValue});
    }
    if (defaults.decoSac) {
        m_decoSacValue.setValue(SAC[system].defaultValue);
        decoSacChanged({&m_decoSacValue});
    }
    // The handlers called above cleared the flags as they would for a user's edit. Without the
    // copy, a second unit switch would treat these values as chosen.
    m_defaults = defaults;
}

// Writes the edited state to the settings. The four converted values go out from their base
// members, so a value that was merely shown rounded is stored unrounded.
void ConfigurationFacade::apply()
{
    // The unit system first: the rest of the program takes the values that follow in its units.
    m_settings.getUnit().setValue(m_unitSystem.getSelection());
    m_settings.getBottomSAC().setValue(m_bottomSac);
    m_settings.getDecoSAC().setValue(m_decoSac);
    m_settings.getMaxEND().setValue(m_maxEnd);
    // Shown in whole minutes: a stored time between them stays unless other minutes were picked.
    if (m_gasSwitchStop.getValue() != storedGasSwitchStop()) {
        m_settings.getGasSwitchStop().setValue(
            toWholeNumber(m_unitManager.getTimeUnit().toBase(m_gasSwitchStop.getValue())));
    }
    m_settings.getLastDecoStop().setValue(m_lastDecoStop);
    m_settings.getDescentRate().setValue(m_descentRate);
    m_settings.getMaxPPO2Bottom().setValue(m_maxPpo2Bottom.getValue());
    m_settings.getMaxPPO2Deco().setValue(m_maxPpo2Deco.getValue());
    m_settings.getGasReserveBottom().setValue(m_gasReserveBottom.getValue());
    m_settings.getGasReserveDeco().setValue(m_gasReserveDeco.getValue());
    m_settings.getPersonalMode().setSelection(m_personalMode.getSelection());
    m_settings.getAltitudeMode().setSelection(m_altitudeMode.getSelection());
    m_settings.getIncludesDescent().setValue(m_includesDescent.getValue());
    m_settings.getShowAutomatically().setValue(m_showAutomatically.getValue());
    // These colours now belong to the stored reserves, and a later revert returns to them.
    m_appliedGasReserveBottomColor.setValue(m_gasReserveBottomColor.getValue());
    m_appliedGasReserveDecoColor.setValue(m_gasReserveDecoColor.getValue());

    // The templates are edited in display units but stored in base units, so they are converted
    // for the store and then converted back for the view.
    convertCylinders(listOf(m_cylinders.getValue()), true);
    // Copies the list, so the settings and m_cylinders do not share one vector.
    m_settings.getCylinders().setValue(SwToolkit::makeSharedVector(listOf(m_cylinders.getValue())));
    // Has to follow the store: isStored looks the templates up in the settings, and just those
    // found there are remembered with their exact values.
    convertCylinders(listOf(m_cylinders.getValue()), false);

    // Any other value than a default says by itself that it was chosen.
    const UnitDefaults held = holding();
    // Records a choice only where the value equals the default but its flag was cleared. A default
    // picked by hand gives true; an untouched default and a different value both give false.
    m_settings.setChosenSettings({.bottomSac = held.bottomSac && !m_defaults.bottomSac,
                                  .decoSac = held.decoSac && !m_defaults.decoSac,
                                  .maxEnd = held.maxEnd && !m_defaults.maxEnd,
                                  .descentRate = held.descentRate && !m_defaults.descentRate});
    m_settings.setFirstStart(false);
}

// Drops the edits and reloads the stored state. The unit comes first, because the conversions
// below must run in the stored system.
void ConfigurationFacade::revert()
{
    m_unit.setValue(m_settings.getUnit().getValue());
    // The system the units show: a stored value other than 0 or 1 shows metric.
    m_unitSystem.setSelection(m_unitManager.getUnitSystem().getSelection());

    const ModelToolkit::IUnit& flow = m_unitManager.getVolumePerTimeUnit();
    const ModelToolkit::IUnit& length = m_unitManager.getLengthUnit();
    // Shown as converted, not rounded: the pickers pick the nearest item.
    m_showingBase = true;
    // Reloaded after the selection was set above, so that anything a resulting unit switch put
    // into the base values is overwritten. The same holds for the values that follow.
    m_bottomSac = m_settings.getBottomSAC().getValue();
    m_bottomSacValue.setValue(flow.fromBase(m_bottomSac));
    m_decoSac = m_settings.getDecoSAC().getValue();
    m_decoSacValue.setValue(flow.fromBase(m_decoSac));
    m_maxEnd = m_settings.getMaxEND().getValue();
    m_maxEndValue.setValue(length.fromBase(m_maxEnd));
    m_lastDecoStop = m_settings.getLastDecoStop().getValue();
    m_lastDecoStopValue.setValue(length.fromBase(m_lastDecoStop));
    m_descentRate = m_settings.getDescentRate().getValue();
    m_descentRateValue.setValue(m_unitManager.getSpeedUnit().fromBase(m_descentRate));
    // loadDefaults compares the reloaded base values with the defaults of the reloaded unit, so it
    // comes after both.
    m_showingBase = false;
    loadDefaults();

    m_maxPpo2Bottom.setValue(m_settings.getMaxPPO2Bottom().getValue());
    m_maxPpo2Deco.setValue(m_settings.getMaxPPO2Deco().getValue());
    m_gasReserveBottom.setValue(m_settings.getGasReserveBottom().getValue());
    m_gasReserveDeco.setValue(m_settings.getGasReserveDeco().getValue());
    m_personalMode.setSelection(m_settings.getPersonalMode().getSelection());
    m_altitudeMode.setSelection(m_settings.getAltitudeMode().getSelection());
    m_includesDescent.setValue(m_settings.getIncludesDescent().getValue());
    m_showAutomatically.setValue(m_settings.getShowAutomatically().getValue());

    m_gasReserveBottomColor.setValue(m_appliedGasReserveBottomColor.getValue());
    m_gasReserveDecoColor.setValue(m_appliedGasReserveDecoColor.getValue());

    m_gasSwitchStop.setValue(storedGasSwitchStop());
    // Starts from the stored templates, so edited, added and removed ones are all undone, and the
    // remembered pairs are renewed with them.
    convertCylinders(listOf(m_settings.getCylinders().getValue()), false);
}

// Converts templates between display and base units, in the system of m_unit, and publishes the
// result in m_cylinders. Showing rounds sizes and pressures, so the way out remembers pairs of
// shown and exact template in m_shownCylinders, and the way back uses them to return unedited
// templates without loss.
void ConfigurationFacade::convertCylinders(const std::vector<Cylinder>& cylindersP, bool toBaseP)
{
    // The volume unit below holds a pointer to this model, so each template's pressure must be
    // set, in base units, before its size is converted.
    ModelToolkit::TValueModel<int> pressure(0);
    const CylinderVolumeUnit volume(editedSystem(), &pressure);
    const ModelToolkit::IUnit& pressureUnit = m_unitManager.getPressureUnit();
    std::vector<Cylinder> converted;
    converted.reserve(cylindersP.size());
    std::vector<std::pair<Cylinder, Cylinder>> shown;
    // Shown templates already given back: two equal ones each take their own.
    std::vector<bool> taken(m_shownCylinders.size(), false);
    for (const Cylinder& cylinder : cylindersP) {
        if (toBaseP) {
            // If a stored size of 11.7 is shown as 12 and nothing in the template is edited, 11.7
            // comes back. After an edit of any compared field there is no match, and the template
            // is converted from the shown numbers.
            if (const std::optional<std::size_t> unchanged = findShown(cylinder, taken)) {
                taken[*unchanged] = true;
                converted.push_back(m_shownCylinders[*unchanged].second);
                continue;
            }
        }
        Cylinder result(cylinder.name, cylinder.defaultType, cylinder.size, cylinder.pressure);
        // Read as unsigned, as the limits compare them: a negative pressure counts as a huge one.
        const double stored = static_cast<unsigned int>(cylinder.pressure);
        if (toBaseP) {
            // The whole number is used both for the size conversion and as the stored pressure, so
            // the two stay consistent.
            const int hectopascals = nearestWhole(pressureUnit.toBase(stored));
            pressure.setValue(hectopascals);
            result.size = volume.toBase(cylinder.size);
            result.pressure = hectopascals;
        } else {
            // Here the template is still in base units, so its pressure is passed on unconverted.
            pressure.setValue(cylinder.pressure);
            result.size = RoundTo(volume.fromBase(cylinder.size), 0);
            result.pressure = nearestWhole(pressureUnit.fromBase(stored));
            // Only a template the settings hold goes back to its exact values; any other one, also one
            // converted on the way through the other system, is stored from what the grid shows.
            if (isStored(cylinder)) {
                shown.emplace_back(result, cylinder);
            }
        }
        converted.push_back(result);
    }
    // Renewed only on the way to display units. The way to base units reads the old pairs and
    // leaves them in place.
    if (!toBaseP) {
        m_shownCylinders = std::move(shown);
    }
    // Comes last because cylindersP may be the very list that m_cylinders holds and that this call
    // replaces.
    m_cylinders.setValue(SwToolkit::makeSharedVector(std::move(converted)));
}

// Compares with the base-unit values in the settings, so the argument must be a template that has
// not yet been converted for display.
bool ConfigurationFacade::isStored(const Cylinder& cylinderP)
{
    const CylinderList& stored = m_settings.getCylinders().getValue();
    return std::find(stored->begin(), stored->end(), cylinderP) != stored->end();
}

// Returns the position of the first unclaimed pair whose shown side equals the template. takenP
// needs one entry for each pair in m_shownCylinders; equal templates are matched in list order.
std::optional<std::size_t> ConfigurationFacade::findShown(const Cylinder& cylinderP,
                                                          const std::vector<bool>& takenP) const
{
    for (std::size_t i = 0; i < m_shownCylinders.size(); ++i) {
        if (!takenP[i] && m_shownCylinders[i].first == cylinderP) {
            return i;
        }
    }
    return std::nullopt;
}

// Publishes the limits of the edited system and brings the shown templates within them. A template
// changed by the clamping no longer equals its remembered pair, so it is later stored from the
// clamped numbers.
void ConfigurationFacade::updateCylinderMinMax()
{
    const SettingLimits::CylinderRange& limits = CYLINDER[editedSystem()];
    m_cylinderMinMax.setValue({limits.size.min, limits.size.max, static_cast<double>(limits.pressure.min),
                               static_cast<double>(limits.pressure.max)});
    std::vector<Cylinder> cylinders = listOf(m_cylinders.getValue());
    for (Cylinder& cylinder : cylinders) {
        cylinder.size = clamp(cylinder.size, limits.size.min, limits.size.max);
        // The comparison is unsigned, so a negative pressure ends at the upper limit, not the
        // lower one.
        cylinder.pressure =
            static_cast<int>(clamp(cylinder.pressure, limits.pressure.min, limits.pressure.max));
    }
    m_cylinders.setValue(SwToolkit::makeSharedVector(std::move(cylinders)));
}

// Appends a template with the edited system's defaults, in display units like the rest of the
// list. It reaches the settings when apply runs.
void ConfigurationFacade::addCylinder()
{
    const SettingLimits::CylinderRange& units = CYLINDER[editedSystem()];
    std::vector<Cylinder> cylinders = listOf(m_cylinders.getValue());
    // Counts the templates in the list: with three present, the new name ends in 4.
    const std::size_t number = cylinders.size() + 1;
    cylinders.emplace_back(SwToolkit::loadString(TextId::NEW_CYLINDER_NAME) + std::to_string(number),
                           Cylinder::BOTTOM, units.size.defaultValue, units.pressure.defaultValue);
    m_cylinders.setValue(SwToolkit::makeSharedVector(std::move(cylinders)));
}

} // namespace Halvex::Diving
