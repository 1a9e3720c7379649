#pragma once

#include <cstdint>
#include <string>

namespace Halvex::Diving {

// One event of a simulated dive at a second of the dive. Lists of alarms are ordered by second, then
// by code.
struct Alarm
{
    enum Code : std::int32_t
    {
        NONE = 0, // a plain profile point
        GAS_CHANGED = 1,
        ASCENT = 2,
        DECO = 3,
        PRESSURE_LOW = 4,
        OUT_OF_BOUNDS = 5,
        DEEP_STOP = 6,
        OTU = 7,
        CNS = 8,
        PO2 = 9,
        END = 10,
        ICD_WARNING = 11,
        ICD_ALARM = 12
    };

    std::int32_t code = NONE; // Code
    std::uint32_t second = 0;

    bool operator==(const Alarm& otherP) const = default;
    bool operator<(const Alarm& otherP) const
    {
        return second != otherP.second ? second < otherP.second : code < otherP.code;
    }

    // The resource string that names a code; 0 for a plain point and for unknown codes.
    static int getTextId(std::int32_t codeP);
    // The text of a code in the loaded language; empty for a plain point.
    static std::string getText(std::int32_t codeP);
};

} // namespace Halvex::Diving
