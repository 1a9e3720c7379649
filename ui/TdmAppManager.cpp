/*
 * Each constructor builds the application manager before it sets dmAppManager, so a constructor
 * that throws leaves the global as it was. The destructor clears the global only if it still
 * points here, before m_appManager itself is torn down.
 */
#include "ui/TdmAppManager.h"

#include "root/AppManager.h"

TdmAppManager* dmAppManager = nullptr;

TdmAppManager::TdmAppManager() : m_appManager(std::make_unique<Halvex::Diving::AppManager>())
{
    dmAppManager = this;
}

TdmAppManager::TdmAppManager(const std::string& folderP)
    : m_appManager(std::make_unique<Halvex::Diving::AppManager>(folderP))
{
    dmAppManager = this;
}

TdmAppManager::TdmAppManager(const std::string& folderP, const std::string& userFolderP, int logbookUserP,
                             const std::string& logbookReaderP)
    : m_appManager(
          std::make_unique<Halvex::Diving::AppManager>(folderP, userFolderP, logbookUserP, logbookReaderP))
{
    dmAppManager = this;
}

TdmAppManager::~TdmAppManager()
{
    if (dmAppManager == this) {
        dmAppManager = nullptr;
    }
}
