#pragma once

#include "core/settings/DiveUnitManager.h"
#include "core/settings/IFathomixSettings.h"
#include "core/settings/IFathomixUnitSetting.h"
#include "facades/IConfigurationFacade.h"
#include "toolkit/IObserver.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <optional>
#include <utility>
#include <vector>

namespace Halvex::Diving {

// The configuration dialog's editing copy of the settings.
//
// Five quantities depend on the unit system (both SACs, maximum END, last stop depth, descent speed):
// each is kept as a base value in internal units and as a display model in the unit being edited, and
// the display model's store-back keeps the base value following it, clamped to the limits. Only an edit
// moves a base value: a switch of the unit system shows it rounded in the new units and leaves it as it
// is, so a setting the user does not change is written back exactly as it was stored. The facade
// is the unit setting of its own unit manager, so every unit and unit text of the dialog follows the
// unit system being edited, whatever the applied one. Both SACs, the maximum END and the descent speed
// have a default per unit system: one of them that holds the default of its system and that the user
// never chose (ChosenSettings, kept by the settings across runs) takes the default of the system switched
// to, so that switching there and back leaves the defaults exactly as they were: 25 m becomes 80 ft and
// 25 m again, not 24.384 m. A value the user picked, even one equal to a default, is converted.
//
// Main thread only. The settings object outlives the facade.
class ConfigurationFacade : public IConfigurationFacade,
                            public IFathomixUnitSetting,
                            public SwToolkit::IObserver<const ModelToolkit::ISelectionModel::Event&>
{
public:
    // The root's unit manager lends only its list of unit-system names.
    ConfigurationFacade(IFathomixSettings& settingsP, DiveUnitManager& unitManagerP);
    ~ConfigurationFacade() override;

    ModelToolkit::ISelectionModel& getUnitSystem() override { return m_unitSystem; }
    ModelToolkit::ISelectionModel& getBottomSac() override { return m_bottomSacPicker; }
    ModelToolkit::ISelectionModel& getDecoSac() override { return m_decoSacPicker; }
    ModelToolkit::ISelectionModel& getMaxEnd() override { return m_maxEndPicker; }
    ModelToolkit::ISelectionModel& getGasSwitchStop() override { return m_gasSwitchStopPicker; }
    ModelToolkit::ISelectionModel& getLastDecoStop() override { return m_lastDecoStopPicker; }
    ModelToolkit::ISelectionModel& getDescentRate() override { return m_descentRatePicker; }
    ModelToolkit::ISelectionModel& getMaxPpo2Bottom() override { return m_maxPpo2BottomPicker; }
    ModelToolkit::ISelectionModel& getMaxPpo2Deco() override { return m_maxPpo2DecoPicker; }
    ModelToolkit::ISelectionModel& getGasReserveBottom() override { return m_gasReserveBottomPicker; }
    ModelToolkit::ISelectionModel& getGasReserveDeco() override { return m_gasReserveDecoPicker; }
    ModelToolkit::ISelectionModel& getPersonalMode() override { return m_personalMode; }
    ModelToolkit::ISelectionModel& getAltitudeMode() override { return m_altitudeMode; }
    ModelToolkit::IValueModel<bool>& getIncludesDescent() override { return m_includesDescent; }
    ModelToolkit::IValueModel<bool>& getShowAutomatically() override { return m_showAutomatically; }
    ModelToolkit::IValueModel<int>& getGasReserveBottomColor() override { return m_gasReserveBottomColor; }
    ModelToolkit::IValueModel<int>& getGasReserveDecoColor() override { return m_gasReserveDecoColor; }
    ModelToolkit::IValueModel<int>& getAppliedGasReserveBottomColor() override
    {
        return m_appliedGasReserveBottomColor;
    }
    ModelToolkit::IValueModel<int>& getAppliedGasReserveDecoColor() override
    {
        return m_appliedGasReserveDecoColor;
    }
    SwToolkit::FunctorAbs& getOkCommand() override { return m_okCommand; }
    SwToolkit::FunctorAbs& getAddCylinderCommand() override { return m_addCylinderCommand; }
    SwToolkit::FunctorAbs& getCancelCommand() override { return m_cancelCommand; }
    ModelToolkit::ITextModel& getLengthUnitText() override { return m_lengthUnitText; }
    ModelToolkit::ITextModel& getVolumePerTimeUnitText() override { return m_volumePerTimeUnitText; }
    ModelToolkit::ITextModel& getSpeedUnitText() override { return m_speedUnitText; }
    ModelToolkit::IValueModel<CylinderList>& getCylinders() override { return m_cylinders; }
    ModelToolkit::IValueModel<CylinderMinMaxData>& getCylinderMinMax() override { return m_cylinderMinMax; }

    // The unit system being edited: 0 metric, 1 imperial.
    ModelToolkit::IValueModel<int>& getUnit() override { return m_unit; }
    // The user chose another unit system.
    void notify(const ModelToolkit::ISelectionModel::Event& eventP) override;

private:
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using IntSubscription = SwToolkit::TSubscription<ConfigurationFacade, IntEvent>;
    using DoubleSubscription = SwToolkit::TSubscription<ConfigurationFacade, DoubleEvent>;
    using Command = SwToolkit::TMemberFunctor0<ConfigurationFacade, void>;

    // The index of the limit tables: the selected unit system, any other selection counting as metric.
    int selectedSystem() const;
    // The system m_unit shows, as its unit manager does: 1 imperial, anything else metric.
    int editedSystem() const;
    // The stored gas switch stop in the whole minutes the dialog shows.
    int storedGasSwitchStop();

    ModelToolkit::ISelectionModel* createMaxEndPicker();
    ModelToolkit::ISelectionModel* createLastDecoStopPicker();
    ModelToolkit::ISelectionModel* createDescentRatePicker();
    ModelToolkit::ISelectionModel* createBottomSacPicker();
    ModelToolkit::ISelectionModel* createDecoSacPicker();
    ModelToolkit::ISelectionModel* createSacPicker(ModelToolkit::TValueModel<double>& displayP, double baseP);

    void maxEndChanged(DoubleEvent eventP);
    void lastDecoStopChanged(DoubleEvent eventP);
    void descentRateChanged(DoubleEvent eventP);
    void bottomSacChanged(DoubleEvent eventP);
    void decoSacChanged(DoubleEvent eventP);
    void gasReserveBottomChanged(IntEvent eventP);
    void gasReserveDecoChanged(IntEvent eventP);
    void checkBottomReserve();
    void checkDecoReserve();

    // The values with a default per unit system: which of them take the default of a newly chosen one.
    // In the order of ChosenSettings, which flags the same four values.
    struct UnitDefaults
    {
        bool bottomSac;
        bool decoSac;
        bool maxEnd;
        bool descentRate;
    };
    // Which values hold the defaults of the system being edited.
    UnitDefaults holding();
    // The defaults among the settings' values: those that hold them and that the user has not chosen.
    void loadDefaults();
    // Puts the defaults of the selected system into the values that are defaults.
    void applyUnitDefaults();
    void apply();
    void revert();

    // Cylinder templates between the settings' units (m3, hPa) and the display units. A stored template
    // still as it was last shown goes back to the settings' values it was shown from, not through the
    // rounding of its display values; every other one goes back from its display values.
    void convertCylinders(const std::vector<Cylinder>& cylindersP, bool toBaseP);
    // Whether the settings hold this template, in their units.
    bool isStored(const Cylinder& cylinderP);
    // The first shown template not yet taken whose display values are these.
    std::optional<std::size_t> findShown(const Cylinder& cylinderP, const std::vector<bool>& takenP) const;
    void updateCylinderMinMax();
    void addCylinder();

    IFathomixSettings& m_settings;
    // The values with a default per unit system that are defaults: taken from the settings, and no
    // longer once the user picks one.
    UnitDefaults m_defaults{};
    double m_bottomSac;    // m3/s
    double m_decoSac;      // m3/s
    double m_maxEnd;       // m
    double m_lastDecoStop; // m
    double m_descentRate;  // m/s
    ModelToolkit::TValueModel<int> m_unit;
    DiveUnitManager m_unitManager;
    ModelToolkit::SelectionModel m_unitSystem;
    ModelToolkit::TValueModel<double> m_bottomSacValue;
    ModelToolkit::TValueModel<double> m_decoSacValue;
    ModelToolkit::TValueModel<double> m_maxEndValue;
    ModelToolkit::TValueModel<int> m_gasSwitchStop; // whole minutes
    ModelToolkit::TValueModel<double> m_lastDecoStopValue;
    ModelToolkit::TValueModel<double> m_descentRateValue;
    ModelToolkit::TValueModel<double> m_maxPpo2Bottom;
    ModelToolkit::TValueModel<double> m_maxPpo2Deco;
    ModelToolkit::TValueModel<int> m_gasReserveBottom;
    ModelToolkit::TValueModel<int> m_gasReserveDeco;
    ModelToolkit::SelectionModel m_personalMode;
    ModelToolkit::SelectionModel m_altitudeMode;
    ModelToolkit::TValueModel<bool> m_includesDescent;
    ModelToolkit::TValueModel<bool> m_showAutomatically;
    ModelToolkit::TValueModel<int> m_gasReserveBottomColor;
    ModelToolkit::TValueModel<int> m_gasReserveDecoColor;
    ModelToolkit::TValueModel<int> m_appliedGasReserveBottomColor;
    ModelToolkit::TValueModel<int> m_appliedGasReserveDecoColor;
    ModelToolkit::TValueModel<CylinderList> m_cylinders;
    ModelToolkit::TValueModel<CylinderMinMaxData> m_cylinderMinMax;
    ModelToolkit::PluggableSelectionModel m_bottomSacPicker;
    ModelToolkit::PluggableSelectionModel m_decoSacPicker;
    ModelToolkit::PluggableSelectionModel m_maxEndPicker;
    ModelToolkit::TNumberPickerModel<int> m_gasSwitchStopPicker;
    ModelToolkit::PluggableSelectionModel m_lastDecoStopPicker;
    ModelToolkit::PluggableSelectionModel m_descentRatePicker;
    ModelToolkit::TNumberPickerModel<double> m_maxPpo2BottomPicker;
    ModelToolkit::TNumberPickerModel<double> m_maxPpo2DecoPicker;
    ModelToolkit::TNumberPickerModel<int> m_gasReserveBottomPicker;
    ModelToolkit::TNumberPickerModel<int> m_gasReserveDecoPicker;
    ModelToolkit::ITextModel& m_lengthUnitText;
    ModelToolkit::ITextModel& m_volumePerTimeUnitText;
    ModelToolkit::ITextModel& m_speedUnitText;
    Command m_okCommand;
    Command m_addCylinderCommand;
    Command m_cancelCommand;
    // Set while the facade shows the base values anew (a unit switch, Cancel): the store-backs then
    // leave the base values alone, and nothing counts as chosen.
    bool m_showingBase = false;
    // Each template shown from the settings' values, in display units, with those values. One that the
    // limits or the user change no longer matches its display values, and goes back from what it shows.
    std::vector<std::pair<Cylinder, Cylinder>> m_shownCylinders;

    // Last: attached once everything their handlers touch is built, detached first.
    SwToolkit::TSubscription<ConfigurationFacade, const ModelToolkit::ISelectionModel::Event&>
        m_unitSystemObserver{m_unitSystem, *this, &ConfigurationFacade::notify};
    IntSubscription m_gasReserveBottomProxy{m_gasReserveBottom, *this,
                                            &ConfigurationFacade::gasReserveBottomChanged};
    IntSubscription m_gasReserveDecoProxy{m_gasReserveDeco, *this,
                                          &ConfigurationFacade::gasReserveDecoChanged};
    DoubleSubscription m_maxEndProxy{m_maxEndValue, *this, &ConfigurationFacade::maxEndChanged};
    DoubleSubscription m_lastDecoStopProxy{m_lastDecoStopValue, *this,
                                           &ConfigurationFacade::lastDecoStopChanged};
    DoubleSubscription m_descentRateProxy{m_descentRateValue, *this,
                                          &ConfigurationFacade::descentRateChanged};
    DoubleSubscription m_bottomSacProxy{m_bottomSacValue, *this, &ConfigurationFacade::bottomSacChanged};
    DoubleSubscription m_decoSacProxy{m_decoSacValue, *this, &ConfigurationFacade::decoSacChanged};
};

} // namespace Halvex::Diving
