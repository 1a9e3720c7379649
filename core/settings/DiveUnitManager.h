/*
 * Turns one stored unit value into a matching row selection in each unit table. The constructor
 * applies the current value by calling unitSystemChanged itself; later changes arrive through the
 * subscription and take the same path. The five dependent units switch first and the unit-system
 * selection last, so whoever reacts to that selection finds the units already switched. Each text
 * model is built on its unit.
 */
#pragma once

#include "core/settings/IDiveUnitManager.h"
#include "core/settings/IFathomixUnitSetting.h"
#include "core/settings/TVolumePerTimeUnit.h"
#include "toolkit/IObserver.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TLengthUnit.h"
#include "toolkit/TPressureUnit.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSelectionTextModel.h"
#include "toolkit/TSpeedUnit.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTimeUnit.h"
#include "toolkit/TVolumeUnit.h"

namespace Halvex::Diving {

// Follows a unit-system value (0 metric, 1 imperial) and switches all its units together; whatever
// shows a quantity through them converts again from their change events. It never writes the value.
class DiveUnitManager : public IDiveUnitManager,
                        public SwToolkit::IObserver<const ModelToolkit::IValueModel<int>::Event&>
{
public:
    // The unit setting must outlive the manager.
    explicit DiveUnitManager(IFathomixUnitSetting& unitSettingP);

    // A copy's text models and subscription would be tied to the members of the object it was
    // copied from.
    DiveUnitManager(const DiveUnitManager&) = delete;
    DiveUnitManager& operator=(const DiveUnitManager&) = delete;

    ModelToolkit::ISelectionModel& getUnitSystem() override { return m_unitSystem; }
    const std::vector<std::string>& getUnitSystemNames() const override;
    ModelToolkit::IUnit& getLengthUnit() override { return m_lengthUnit; }
    ModelToolkit::ITextModel& getLengthUnitText() override { return m_lengthUnitText; }
    ModelToolkit::IUnit& getVolumeUnit() override { return m_volumeUnit; }
    ModelToolkit::ITextModel& getVolumeUnitText() override { return m_volumeUnitText; }
    ModelToolkit::IUnit& getPressureUnit() override { return m_pressureUnit; }
    ModelToolkit::ITextModel& getPressureUnitText() override { return m_pressureUnitText; }
    ModelToolkit::IUnit& getSpeedUnit() override { return m_speedUnit; }
    ModelToolkit::ITextModel& getSpeedUnitText() override { return m_speedUnitText; }
    ModelToolkit::IUnit& getTimeUnit() override { return m_timeUnit; }
    ModelToolkit::ITextModel& getTimeUnitText() override { return m_timeUnitText; }
    ModelToolkit::IUnit& getVolumePerTimeUnit() override { return m_volumePerTimeUnit; }
    ModelToolkit::ITextModel& getVolumePerTimeUnitText() override { return m_volumePerTimeUnitText; }

    // Every call re-selects the five system-dependent units, so each publishes even when unchanged.
    void unitSystemChanged(const ModelToolkit::IValueModel<int>::Event& eventP);
    // For callers that hold the manager as an observer; its own subscription names
    // unitSystemChanged directly.
    void notify(const ModelToolkit::IValueModel<int>::Event& eventP) override { unitSystemChanged(eventP); }

private:
    // Must stay above the subscription, whose initializer reads it.
    IFathomixUnitSetting& m_unitSetting;
    // Holds the system shown, not the stored value: a stored 7 selects 0, metric. Selecting here
    // does not change the setting.
    ModelToolkit::SelectionModel m_unitSystem;
    // Each unit stands before its text model, because members are built in the order of
    // declaration and the text model's constructor is given the unit.
    ModelToolkit::LengthUnit m_lengthUnit;
    ModelToolkit::SelectionTextModel m_lengthUnitText;
    ModelToolkit::TVolumeUnit<> m_volumeUnit;
    ModelToolkit::SelectionTextModel m_volumeUnitText;
    ModelToolkit::TPressureUnit<> m_pressureUnit;
    ModelToolkit::SelectionTextModel m_pressureUnitText;
    ModelToolkit::TSpeedUnit<> m_speedUnit;
    ModelToolkit::SelectionTextModel m_speedUnitText;
    VolumePerTimeUnit m_volumePerTimeUnit;
    ModelToolkit::SelectionTextModel m_volumePerTimeUnitText;
    // Set to minutes once in the constructor; unitSystemChanged leaves it alone.
    ModelToolkit::TTimeUnit<> m_timeUnit;
    ModelToolkit::SelectionTextModel m_timeUnitText;
    // Last: attached once every unit exists.
    SwToolkit::TSubscription<DiveUnitManager, const ModelToolkit::IValueModel<int>::Event&>
        m_unitSubscription{m_unitSetting.getUnit(), *this, &DiveUnitManager::unitSystemChanged};
};

} // namespace Halvex::Diving
