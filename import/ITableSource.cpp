/*
 * Scans from the front, so among names differing only in letter case the first wins and its index
 * comes back.
 */
#include "import/ITableSource.h"

#include <strings.h>

namespace Halvex::Diving {

std::size_t findName(const std::vector<std::string>& namesP, const std::string& nameP, const char* whatP)
{
    for (std::size_t i = 0; i < namesP.size(); ++i) {
        if (strcasecmp(namesP[i].c_str(), nameP.c_str()) == 0) {
            return i;
        }
    }
    throw DatabaseError(std::string("No ") + whatP + " " + nameP);
}

} // namespace Halvex::Diving
