#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class PlannerMixture;

// The planner's files. So far the default-gas file: the gases of the plan worked on last, written at
// shutdown and offered again at the next start.
class FileSaveManager
{
public:
    // Writes the plan's gases, replacing the file only when the whole file was written; false (and
    // logged) otherwise, the old file then being untouched. A null plan writes nothing.
    static bool saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP);

    // Appends the file's gases to the list, as many as it holds; false, with the list untouched, for a
    // file that is missing, not XML, without the root element or with a version below 1.
    static bool loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP);
};

} // namespace Halvex::Diving
