#pragma once

#include "toolkit/IValueModel.h"

namespace Halvex::Diving {

// Where a unit manager takes its unit system from: the applied settings, or the system being edited
// in the configuration dialog.
class IFathomixUnitSetting
{
public:
    // 0 metric, 1 imperial.
    virtual ModelToolkit::IValueModel<int>& getUnit() = 0;

protected:
    // The owner destroys the concrete object.
    ~IFathomixUnitSetting() = default;
};

} // namespace Halvex::Diving
