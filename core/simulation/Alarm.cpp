#include "core/simulation/Alarm.h"

#include "toolkit/ResourceStrings.h"

namespace Halvex::Diving {

int Alarm::getTextId(std::int32_t codeP)
{
    static constexpr int ids[] = {0, 29, 26, 16, 28, 30, 31, 32, 33, 34, 35, 57, 58};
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
