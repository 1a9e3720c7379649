/*
 * Puts the static gas functions of FileSaveManager behind the IDefaultGasFile interface, so
 * callers can be handed an object.
 */
#include "core/documents/DefaultGasFile.h"

#include "core/documents/FileSaveManager.h"

namespace Halvex::Diving {

const DefaultGasFile& DefaultGasFile::instance()
{
    // Created on the first call; one const instance is enough because the class has no data of its
    // own.
    static const DefaultGasFile file;
    return file;
}

bool DefaultGasFile::loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP) const
{
    return FileSaveManager::loadGases(pathP, mixturesP);
}

bool DefaultGasFile::saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                               FileFailure* failureP) const
{
    return FileSaveManager::saveGases(pathP, planP, failureP);
}

} // namespace Halvex::Diving
