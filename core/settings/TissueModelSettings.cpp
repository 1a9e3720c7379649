/*
 * Turns the selections of the personal and altitude modes into the values a tissue state starts
 * with, checking each against its range first.
 */
#include "core/settings/TissueModelSettings.h"

#include "core/settings/IFathomixSettings.h"
#include "core/settings/SettingLimits.h"
#include "toolkit/ErrorLog.h"
#include "trimix/TrimixTissueSet.h"

namespace Halvex::Diving {

// Every selection must have a level in the model: the range -2 to 2 gives 2 - (-2) + 1 = 5.
static_assert(SettingLimits::PERSONAL_MODE.max - SettingLimits::PERSONAL_MODE.min + 1 ==
              TrimixTissueSet::CONSERVATISM_LEVELS);

unsigned char conservatismLevel(IFathomixSettings& settingsP)
{
    const int level = settingsP.getPersonalMode().getSelection();
    if (!VERIFY(level >= 0 && level < TrimixTissueSet::CONSERVATISM_LEVELS)) {
        return TrimixTissueSet::DEFAULT_CONSERVATISM;
    }
    return static_cast<unsigned char>(level);
}

double altitudeMeters(IFathomixSettings& settingsP)
{
    // Selection 2 plus the minimum 0 is mode 2, so 2 * 1500 = 3000 m.
    const int mode = settingsP.getAltitudeMode().getSelection() + SettingLimits::ALTITUDE_MODE.min;
    if (!VERIFY(SettingLimits::ALTITUDE_MODE.contains(mode))) {
        return 0.0;
    }
    return mode * SettingLimits::ALTITUDE_STEP;
}

} // namespace Halvex::Diving
