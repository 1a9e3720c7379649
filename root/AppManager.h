#pragma once

#include <memory>
#include <string>

namespace Halvex::Diving {

class AppManagerImp;
class IAdjusterFacade;
class IBackupPlanFacade;
class IChartFacade;
class IConfigurationFacade;
class IDiveProfileFacade;
class IDepthPlanFacade;
class IDiveComputer;
class IDisplayFacade;
class IFathomixSettings;
class IFileSaveFacade;
class IGasMixFacade;
class IImportDiveFacade;
class INextDiveFacade;
class IPropertiesFacade;
class ITransferFacade;
class ITissueFacade;
class IUndoFacade;

// The handle through which the user interface reaches the composition root: it builds the whole root
// on construction, tears it down on destruction, and hands out each facade as the interface its view
// binds to. Every getter returns the same object for the whole life of the handle.
class AppManager
{
public:
    // The settings and default-gas files beside the executable.
    AppManager();
    // The settings and default-gas files in that folder.
    explicit AppManager(const std::string& folderP);
    // The settings and default-gas files in that folder while it takes them, else in the user's folder; the
    // logbook offered for the logbook user of that id, read by that reader program (empty: the one beside
    // the executable).
    AppManager(const std::string& folderP, const std::string& userFolderP, int logbookUserP = 0,
               const std::string& logbookReaderP = std::string());
    ~AppManager();

    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    IFathomixSettings& getSettings();
    IConfigurationFacade& getConfigurationFacade();
    IPropertiesFacade& getPropertiesFacade();
    IDepthPlanFacade& getDepthPlanFacade();
    IDiveProfileFacade& getDiveProfileFacade();
    IBackupPlanFacade& getBackupPlanFacade();
    IFileSaveFacade& getFileSaveFacade();
    IUndoFacade& getUndoFacade();
    IChartFacade& getChartFacade();
    IGasMixFacade& getGasMixFacade();
    IImportDiveFacade& getImportDiveFacade();
    INextDiveFacade& getNextDiveFacade();
    // The device object; the main window starts it.
    IDiveComputer& getDevice();
    ITransferFacade& getTransferFacade();
    IAdjusterFacade& getAdjusterFacade();
    IDisplayFacade& getDisplayFacade();
    ITissueFacade& getTissueFacade();

private:
    std::unique_ptr<AppManagerImp> m_imp;
};

} // namespace Halvex::Diving
