/*
 * Answers lookups by event code or mixture index from fixed tables. Each lookup checks its range
 * first, so a stray number gets a fallback instead of reading outside the table.
 */
#include "facades/ProfileColors.h"

#include "core/plan/DivePlan.h"
#include "core/simulation/Alarm.h"

#include <array>

namespace Halvex::Diving {

namespace {

const int EVENT_RED = 0x3232FD;
const int EVENT_ORANGE = 0x3B86F6;
const int EVENT_WHITE = 0xFFFFFF;
const int EVENT_CODES = 13;

// Indexed by event code: 2 is red, 10 and 11 are orange, 12 is red. With too few entries the array
// would still compile and give the missing codes 0, black.
const std::array<int, EVENT_CODES> EVENT_COLORS{EVENT_WHITE,  EVENT_WHITE,  EVENT_RED, EVENT_WHITE, EVENT_RED,
                                                EVENT_RED,    EVENT_WHITE,  EVENT_RED, EVENT_RED,   EVENT_RED,
                                                EVENT_ORANGE, EVENT_ORANGE, EVENT_RED};
const std::array<int, DivePlan::NUMBER_OF_MIXTURES> MIXTURE_COLORS{0xD6C54D, 0xF3F2A5, 0x11DDBC, 0xC0FAF1,
                                                                   0x9CCBCB, 0x9967A1, 0x8C8CF0, 0xDFEEEE};

bool isEventCode(int codeP)
{
    return codeP >= 0 && codeP < EVENT_CODES;
}

} // namespace

const std::string& eventName(int codeP)
{
    static const std::array<std::string, EVENT_CODES> names = [] {
        std::array<std::string, EVENT_CODES> texts;
        // Starts at 1, so code 0 keeps the empty text.
        for (int code = 1; code < EVENT_CODES; ++code) {
            texts[code] = Alarm::getText(code);
        }
        return texts;
    }();
    // Static because the function returns a reference to it.
    static const std::string none;
    return isEventCode(codeP) ? names[codeP] : none;
}

int eventColor(int codeP)
{
    return isEventCode(codeP) ? EVENT_COLORS[codeP] : EVENT_WHITE;
}

int mixtureColor(int indexP)
{
    return indexP >= 0 && indexP < static_cast<int>(MIXTURE_COLORS.size()) ? MIXTURE_COLORS[indexP]
                                                                           : MIXTURE_COLORS[0];
}

} // namespace Halvex::Diving
