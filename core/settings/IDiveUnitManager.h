#pragma once

#include "toolkit/ISelectionModel.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IUnit.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// The unit system shown for a stored unit value: 1 is imperial, any other value metric, so a junk value
// in the settings file can never index past the two systems' tables.
constexpr int METRIC_SYSTEM = 0;
constexpr int IMPERIAL_SYSTEM = 1;
constexpr int shownUnitSystem(int unitP)
{
    return unitP == IMPERIAL_SYSTEM ? IMPERIAL_SYSTEM : METRIC_SYSTEM;
}

// One consistent set of display units, each with a text model holding its name. Clients keep the
// references for their own lifetime; the owner of the manager outlives them.
class IDiveUnitManager
{
public:
    // Metric/Imperial, mirroring the unit system the manager follows.
    virtual ModelToolkit::ISelectionModel& getUnitSystem() = 0;
    virtual const std::vector<std::string>& getUnitSystemNames() const = 0;
    virtual ModelToolkit::IUnit& getLengthUnit() = 0;
    virtual ModelToolkit::ITextModel& getLengthUnitText() = 0;
    virtual ModelToolkit::IUnit& getVolumeUnit() = 0;
    virtual ModelToolkit::ITextModel& getVolumeUnitText() = 0;
    virtual ModelToolkit::IUnit& getPressureUnit() = 0;
    virtual ModelToolkit::ITextModel& getPressureUnitText() = 0;
    virtual ModelToolkit::IUnit& getSpeedUnit() = 0;
    virtual ModelToolkit::ITextModel& getSpeedUnitText() = 0;
    virtual ModelToolkit::IUnit& getTimeUnit() = 0;
    virtual ModelToolkit::ITextModel& getTimeUnitText() = 0;
    virtual ModelToolkit::IUnit& getVolumePerTimeUnit() = 0;
    virtual ModelToolkit::ITextModel& getVolumePerTimeUnitText() = 0;

protected:
    ~IDiveUnitManager() = default;
};

} // namespace Halvex::Diving
