#pragma once

#include <cstdint>

namespace Halvex {

// One logged dive read from a dive computer. The settings operations of the drivers exchange its
// mixture record and name alarms by its alarm ids.
class DiveProfile
{
public:
#pragma pack(push, 1)
    // A gas as a dive computer keeps it; exchanged in arrays of eight, mixture 1 first.
    struct Mixture
    {
        std::uint8_t m_state = 0; // 0 off, 1 primary, 2 secondary
        std::uint32_t m_oxygen = 0;
        std::uint32_t m_helium = 0;
        std::uint32_t m_ppO2 = 0; // limit in 0.1 bar
        std::uint32_t m_mod = 0;  // maximum operating depth as the device keeps it

        bool operator==(const Mixture&) const = default;
    };

    struct AlarmRecord
    {
        enum Id : std::uint32_t
        {
            DiveTime = 8,
            MaxDepth = 9
        };

        AlarmRecord() = default;
        // An alarm that ended carries bit 7 in its id.
        AlarmRecord(std::uint32_t idP, std::uint32_t timeOffsetP, bool activeP)
            : m_id(activeP ? idP : (idP | 0x80)), m_timeOffset(timeOffsetP)
        {}

        std::uint32_t m_id = 0;
        std::uint32_t m_timeOffset = 0;
    };
#pragma pack(pop)
};

static_assert(sizeof(DiveProfile::Mixture) == 17);
static_assert(sizeof(DiveProfile::AlarmRecord) == 8);

} // namespace Halvex
