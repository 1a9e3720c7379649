/*
 * Translates a set of device alarms into program alarm ids through the model's mapAlarmId, and
 * shifts raw tissue words down by fixed widths.
 */
#include "divecomputer/orvan/OrvanDeviceAbs.h"

namespace Halvex {

std::uint32_t OrvanDeviceAbs::mapAlarmBits(std::uint32_t deviceBitsP)
{
    std::uint32_t ids = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if ((deviceBitsP & (std::uint32_t(1) << bit)) == 0) {
            continue;
        }
        const int id = mapAlarmId(bit);
        // This drops -1 and also an id of 32 or more, which has no bit in the set.
        if (id >= 0 && id < 32) {
            ids |= std::uint32_t(1) << id;
        }
    }
    return ids;
}

void OrvanDeviceAbs::shiftTissueWords(std::uint16_t (&wordsP)[9])
{
    static constexpr int SHIFTS[9] = {3, 3, 3, 4, 4, 4, 5, 6, 6};
    for (int i = 0; i < 9; ++i) {
        wordsP[i] = static_cast<std::uint16_t>(wordsP[i] >> SHIFTS[i]);
    }
}

} // namespace Halvex
