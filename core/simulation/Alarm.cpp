/*
 * Looks up the resource string of an alarm code and loads its text, with id 0 standing for no
 * text.
 */
#include "core/simulation/Alarm.h"

#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

namespace Halvex::Diving {

int Alarm::getTextId(std::int32_t codeP)
{
    // Indexed by the code, so the entries must keep the order of Alarm::Code; a new code needs its
    // entry at the same position.
    static constexpr int ids[] = {0,
                                  TextId::GAS_CHANGED,
                                  TextId::ASCENT,
                                  TextId::DECO,
                                  TextId::PRESSURE_LOW,
                                  TextId::OUT_OF_BOUNDS,
                                  TextId::DEEP_STOP,
                                  TextId::OTU,
                                  TextId::CNS,
                                  TextId::PO2,
                                  TextId::END,
                                  TextId::ICD_WARNING,
                                  TextId::ICD_ALARM};
    // The bound follows the table's length: with 13 entries, code 12 is the last one looked up and
    // 13 gives 0.
    if (codeP < 0 || codeP >= static_cast<std::int32_t>(sizeof(ids) / sizeof(ids[0]))) {
        return 0;
    }
    return ids[codeP];
}

std::string Alarm::getText(std::int32_t codeP)
{
    const int id = getTextId(codeP);
    return id == 0 ? std::string() : SwToolkit::loadString(id);
}

} // namespace Halvex::Diving
