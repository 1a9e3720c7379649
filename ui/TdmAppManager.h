#pragma once

#include <memory>
#include <string>

namespace Halvex::Diving {
class AppManager;
}

// The application-manager module: it builds the composition root when it is created and tears it down
// (writing the default-gas and settings files) when it goes. While it lives, the global dmAppManager
// points at it, and every page and frame fetches its facade through
//   dmAppManager->getAppManager().getDepthPlanFacade()
class TdmAppManager
{
public:
    // The settings and default-gas files beside the executable.
    TdmAppManager();
    // The settings and default-gas files in that folder.
    explicit TdmAppManager(const std::string& folderP);
    // The settings and default-gas files in that folder while it takes them, else in the user's folder; the
    // logbook offered for the logbook user of that id, read by that reader program (empty: the one beside
    // the executable).
    TdmAppManager(const std::string& folderP, const std::string& userFolderP, int logbookUserP = 0,
                  const std::string& logbookReaderP = std::string());
    ~TdmAppManager();

    TdmAppManager(const TdmAppManager&) = delete;
    TdmAppManager& operator=(const TdmAppManager&) = delete;

    Halvex::Diving::AppManager& getAppManager() { return *m_appManager; }

private:
    std::unique_ptr<Halvex::Diving::AppManager> m_appManager;
};

extern TdmAppManager* dmAppManager;
