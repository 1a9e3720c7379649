#pragma once

#include "core/io/FileFailure.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class PlannerMixture;

// How the plan series reads and writes its default-gas file. The file's format lives with the plan
// documents, above the plans; the series knows only this.
class IDefaultGasFile
{
public:
    // Appends the file's gases; false, with the list untouched, when there is no usable file.
    virtual bool loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP) const = 0;
    // Writes the plan's gases; false (and logged), with failureP (when given) saying why, when the file
    // could not be written.
    virtual bool saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                           FileFailure* failureP) const = 0;

protected:
    ~IDefaultGasFile() = default;
};

} // namespace Halvex::Diving
