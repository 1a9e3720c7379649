/*
 * Forwards each call of the user interface's handle to the implementation object it owns, which
 * holds the settings, the device and the facades. The constructors differ just in the arguments
 * they pass on, and the getters return references into that object, so none of them may be used
 * after the handle is gone.
 */
#include "root/AppManager.h"

#include "root/AppManagerImp.h"

namespace Halvex::Diving {

AppManager::AppManager() : m_imp(std::make_unique<AppManagerImp>()) {}

// The implementation's default arguments fill in the rest: no user folder, logbook user 0 and an
// empty reader path.
AppManager::AppManager(const std::string& folderP) : m_imp(std::make_unique<AppManagerImp>(folderP)) {}

AppManager::AppManager(const std::string& folderP, const std::string& userFolderP, int logbookUserP,
                       const std::string& logbookReaderP)
    : m_imp(std::make_unique<AppManagerImp>(folderP, userFolderP, logbookUserP, logbookReaderP))
{}

// Defined here because deleting the implementation needs its complete type, which the header
// merely forward-declares.
AppManager::~AppManager() = default;

IFathomixSettings& AppManager::getSettings()
{
    return m_imp->getSettings();
}

IConfigurationFacade& AppManager::getConfigurationFacade()
{
    return m_imp->getConfigurationFacade();
}

IPropertiesFacade& AppManager::getPropertiesFacade()
{
    return m_imp->getPropertiesFacade();
}

IDepthPlanFacade& AppManager::getDepthPlanFacade()
{
    return m_imp->getDepthPlanFacade();
}

IDiveProfileFacade& AppManager::getDiveProfileFacade()
{
    return m_imp->getDiveProfileFacade();
}

IBackupPlanFacade& AppManager::getBackupPlanFacade()
{
    return m_imp->getBackupPlanFacade();
}

IFileSaveFacade& AppManager::getFileSaveFacade()
{
    return m_imp->getFileSaveFacade();
}

IUndoFacade& AppManager::getUndoFacade()
{
    return m_imp->getUndoFacade();
}

IChartFacade& AppManager::getChartFacade()
{
    return m_imp->getChartFacade();
}

IGasMixFacade& AppManager::getGasMixFacade()
{
    return m_imp->getGasMixFacade();
}

IImportDiveFacade& AppManager::getImportDiveFacade()
{
    return m_imp->getImportDiveFacade();
}

INextDiveFacade& AppManager::getNextDiveFacade()
{
    return m_imp->getNextDiveFacade();
}

IDiveComputer& AppManager::getDevice()
{
    return m_imp->getDevice();
}

ITransferFacade& AppManager::getTransferFacade()
{
    return m_imp->getTransferFacade();
}

IAdjusterFacade& AppManager::getAdjusterFacade()
{
    return m_imp->getAdjusterFacade();
}

IDisplayFacade& AppManager::getDisplayFacade()
{
    return m_imp->getDisplayFacade();
}

ITissueFacade& AppManager::getTissueFacade()
{
    return m_imp->getTissueFacade();
}

} // namespace Halvex::Diving
