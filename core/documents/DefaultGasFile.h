#pragma once

#include "core/plan/IDefaultGasFile.h"

namespace Halvex::Diving {

// The default-gas file in the planner's XML format, as the file-save manager reads and writes it.
class DefaultGasFile final : public IDefaultGasFile
{
public:
    static const DefaultGasFile& instance();

    bool loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP) const override;
    bool saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                   FileFailure* failureP) const override;
};

} // namespace Halvex::Diving
