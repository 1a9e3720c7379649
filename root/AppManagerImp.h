#pragma once

#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "device/Device.h"
#include "device/TransferFacade.h"
#include "facades/AdjusterFacade.h"
#include "facades/AdjusterManager.h"
#include "facades/BackupPlanFacade.h"
#include "facades/ChartFacade.h"
#include "facades/ConfigurationFacade.h"
#include "facades/DepthPlanFacade.h"
#include "facades/DisplayFacade.h"
#include "facades/DiveProfileFacade.h"
#include "facades/FileSaveFacade.h"
#include "facades/NextDiveFacade.h"
#include "facades/PropertiesFacade.h"
#include "facades/TissueFacade.h"
#include "facades/UndoFacade.h"
#include "gasblending/GasMixFacade.h"
#include "import/DiveImporter.h"
#include "import/ImportDiveFacade.h"

#include <string>

namespace Halvex::Diving {

// The composition root: every long-lived object of the program, by value, in the one order in which
// each is built after everything it is handed. Members keep plain references to earlier members and
// detach from their publishers when they go, so destruction runs in exact reverse: the facades first,
// the default-gas file is written when the plan series goes, the settings file last, after every
// worker thread has been joined.
//
// Built and destroyed on the main thread. Construction runs the first simulation.
class AppManagerImp
{
public:
    // The files beside the executable.
    AppManagerImp();
    // The settings and default-gas files in that folder; when it does not take them and a user's folder
    // is given, in the user's folder (see FileLocation). The logbook is looked for in the first folder and
    // offered for the logbook user of that id, read by that reader program (empty: the one beside the
    // executable).
    explicit AppManagerImp(const std::string& folderP, const std::string& userFolderP = std::string(),
                           int logbookUserP = 0, const std::string& logbookReaderP = std::string());
    ~AppManagerImp();

    AppManagerImp(const AppManagerImp&) = delete;
    AppManagerImp& operator=(const AppManagerImp&) = delete;

    IFathomixSettings& getSettings() { return m_settings; }
    IConfigurationFacade& getConfigurationFacade() { return m_configurationFacade; }
    IPropertiesFacade& getPropertiesFacade() { return m_propertiesFacade; }
    IDiveProfileFacade& getDiveProfileFacade() { return m_diveProfileFacade; }
    IBackupPlanFacade& getBackupPlanFacade() { return m_backupPlanFacade; }
    IDepthPlanFacade& getDepthPlanFacade() { return m_depthPlanFacade; }
    IFileSaveFacade& getFileSaveFacade() { return m_fileSaveFacade; }
    IUndoFacade& getUndoFacade() { return m_undoFacade; }
    IChartFacade& getChartFacade() { return m_chartFacade; }
    IGasMixFacade& getGasMixFacade() { return m_gasMixFacade; }
    IImportDiveFacade& getImportDiveFacade() { return m_importDiveFacade; }
    INextDiveFacade& getNextDiveFacade() { return m_nextDiveFacade; }
    IDiveComputer& getDevice() { return m_device; }
    ITransferFacade& getTransferFacade() { return m_transferFacade; }
    IAdjusterFacade& getAdjusterFacade() { return m_adjusterFacade; }
    IDisplayFacade& getDisplayFacade() { return m_displayFacade; }
    ITissueFacade& getTissueFacade() { return m_tissueFacade; }

    // The core behind the facades. Views never take these: they reach the core only through facades
    // (AppManager hands out nothing else); they are here for the root's own checks.
    DivePlanSerie& getSerie() { return m_serie; }
    DiveUnitManager& getUnits() { return m_units; }
    DepthSampleContainer& getSamples() { return m_samples; }
    FileSaveManager& getFileSaveManager() { return m_fileSaveManager; }

    static const char* const SETTINGS_FILE;
    static const char* const DEFAULT_GASES_FILE;

    // The folder of the running executable; the current folder when it cannot be found out.
    static std::string getExecutableFolder();

private:
    // Members in construction order, numbered. A member still to come has its place as a comment with
    // the line that brings it in, wired to the members before it.
    FathomixSettings m_settings;         // 1: reads the settings file
    Device m_device;                     // 2: threads created suspended; the main window starts them
    DivePlanSerie m_serie;               // 3: reads the default-gas file, makes Dive 1
    DiveUnitManager m_units{m_settings}; // 4
    DepthSampleContainer m_samples{m_settings, m_serie}; // 5: starts its workers, simulates Dive 1
    DiveImporter m_importer; // 6: the logbook beside the executable, read at every refresh
    AdjusterManager m_adjusterManager{m_serie, m_settings, m_samples}; // 7
    FileSaveManager m_fileSaveManager{m_serie, m_settings};            // 8
    ConfigurationFacade m_configurationFacade{m_settings, m_units};    // 9
    // 10: the reserve colours as of the configuration's last OK.
    PropertiesFacade m_propertiesFacade{m_settings,
                                        m_units,
                                        m_serie,
                                        m_samples,
                                        m_configurationFacade.getAppliedGasReserveBottomColor(),
                                        m_configurationFacade.getAppliedGasReserveDecoColor()};
    TransferFacade m_transferFacade{m_device, m_settings, m_serie, m_units, m_samples};   // 11
    DepthPlanFacade m_depthPlanFacade{m_samples, m_settings, m_serie, m_units};           // 12
    AdjusterFacade m_adjusterFacade{m_adjusterManager, m_units};                          // 13
    DiveProfileFacade m_diveProfileFacade{m_samples, m_units, m_settings, m_serie};       // 14
    BackupPlanFacade m_backupPlanFacade{m_serie, m_diveProfileFacade.getLostDecoShown()}; // 15
    ChartFacade m_chartFacade{m_samples, m_serie, m_units, m_settings};                   // 16
    DisplayFacade m_displayFacade{m_samples, m_units};                                    // 17
    TissueFacade m_tissueFacade{m_samples};                                               // 18
    FileSaveFacade m_fileSaveFacade{m_fileSaveManager, m_units, m_samples};               // 19
    ImportDiveFacade m_importDiveFacade{m_importer, m_serie, m_settings}; // 20: reads the logbook's users
    NextDiveFacade m_nextDiveFacade{m_serie};                             // 21
    GasMixFacade m_gasMixFacade{m_serie, m_units, m_settings.getMaxPPO2Bottom(),
                                m_settings.getMaxPPO2Deco()}; // 22
    UndoFacade m_undoFacade{m_serie};                         // 23
};

} // namespace Halvex::Diving
