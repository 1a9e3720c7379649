/*
 * Forwards the public file operations to FileSaveManagerImpl, which keeps the XML work out of the
 * header. Saving, opening, clearing and writing settings go through the instance built for one
 * plan series; the gas functions are static and need neither series nor settings.
 */
#include "core/documents/FileSaveManager.h"

#include "core/documents/FileSaveManagerImpl.h"

namespace Halvex::Diving {

FileSaveManager::FileSaveManager(DivePlanSerie& serieP, IFathomixSettings& settingsP)
    : m_impl(std::make_unique<FileSaveManagerImpl>(serieP, settingsP))
{}

// Defined here because unique_ptr needs the complete implementation type to delete it, and the
// header only declares that type.
FileSaveManager::~FileSaveManager() = default;

bool FileSaveManager::save(const std::string& pathP, FileFailure* failureP)
{
    return m_impl->save(pathP, failureP);
}

bool FileSaveManager::open(const std::string& pathP, OpenReport* reportP)
{
    return m_impl->open(pathP, reportP);
}

void FileSaveManager::clear()
{
    m_impl->clear();
}

std::vector<FileSaveManager::Unsaved> FileSaveManager::saveSettings()
{
    return m_impl->saveSettings();
}

bool FileSaveManager::saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                                FileFailure* failureP)
{
    return FileSaveManagerImpl::saveGases(pathP, planP, failureP);
}

bool FileSaveManager::loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP)
{
    return FileSaveManagerImpl::loadGases(pathP, mixturesP);
}

} // namespace Halvex::Diving
