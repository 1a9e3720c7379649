/*
 * Keeps the settings in memory in internal units and translates them to and from XML attributes.
 * The constructor calls readFile, which puts in the defaults, loads the document and then replaces
 * them with the file's values; a failed load stops at the defaults. The getters hand out the
 * models themselves, so a change is seen at once by whoever holds one but reaches the disk only
 * through save, which wraps writeFile. The window placement, the chosen flags and the first-start
 * flag are plain members and notify nobody.
 */
#pragma once

#include "core/settings/IFathomixSettings.h"
#include "core/settings/SettingLimits.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

// The one settings object of the program. It reads its file when built and writes it when destroyed;
// in between the values live only in the models, which it never observes itself.
class FathomixSettings : public IFathomixSettings
{
public:
    // pathP: the full path of the settings file. A missing or unreadable file is no error: the
    // defaults stay and the first-start flag is set.
    explicit FathomixSettings(std::string pathP);
    // Saves through save(nullptr), which catches what writeFile throws, so no exception leaves the
    // destructor.
    ~FathomixSettings();

    // Two objects with one path would both write it when destroyed, and the later one would
    // overwrite the other's values.
    FathomixSettings(const FathomixSettings&) = delete;
    FathomixSettings& operator=(const FathomixSettings&) = delete;

    // The one the logbook program gives its database.
    static const char* const DEFAULT_LOGBOOK_PASSWORD;

    ModelToolkit::IValueModel<int>& getUnit() override { return m_unit; }
    ModelToolkit::IValueModel<double>& getBottomSAC() override { return m_bottomSac; }
    ModelToolkit::IValueModel<double>& getDecoSAC() override { return m_decoSac; }
    ModelToolkit::IValueModel<double>& getMaxEND() override { return m_maxEnd; }
    ModelToolkit::IValueModel<int>& getGasSwitchStop() override { return m_gasSwitchStop; }
    ModelToolkit::IValueModel<double>& getLastDecoStop() override { return m_lastDecoStop; }
    ModelToolkit::IValueModel<double>& getDescentRate() override { return m_descentRate; }
    ModelToolkit::IValueModel<double>& getMaxPPO2Bottom() override { return m_maxPpo2Bottom; }
    ModelToolkit::IValueModel<double>& getMaxPPO2Deco() override { return m_maxPpo2Deco; }
    ModelToolkit::IValueModel<int>& getGasReserveBottom() override { return m_gasReserveBottom; }
    ModelToolkit::IValueModel<int>& getGasReserveDeco() override { return m_gasReserveDeco; }
    ModelToolkit::ISelectionModel& getPersonalMode() override { return m_personalMode; }
    ModelToolkit::ISelectionModel& getAltitudeMode() override { return m_altitudeMode; }
    ModelToolkit::IValueModel<bool>& getIncludesDescent() override { return m_includesDescent; }
    ModelToolkit::IValueModel<bool>& getShowAutomatically() override { return m_showAutomatically; }
    ModelToolkit::IValueModel<double>& getAscentRate() override { return m_ascentRate; }
    ModelToolkit::IValueModel<int>& getSampleRate() override { return m_sampleRate; }
    const std::vector<std::string>& getPersonalModeNames() const override;
    const std::vector<std::string>& getAltitudeModeNames() const override;
    ModelToolkit::IValueModel<CylinderList>& getCylinders() override { return m_cylinders; }
    const MainWindowSettings& getMainWindow() const override { return m_mainWindow; }
    void setMainWindow(const MainWindowSettings& windowP) override { m_mainWindow = windowP; }
    std::string getLogbookPassword() const override { return m_logbookPassword; }
    const std::string& getPath() const override { return m_path; }
    bool save(FileFailure* failureP) const override;
    bool getFirstStart() const override { return m_firstStart; }
    void setFirstStart(bool firstStartP) override { m_firstStart = firstStartP; }
    const ChosenSettings& getChosenSettings() const override { return m_chosen; }
    void setChosenSettings(const ChosenSettings& chosenP) override { m_chosen = chosenP; }

private:
    // Needs all models built, so it runs in the constructor's body. The unit value must be set
    // before the consumption rates, END and descent rate are read: their limits are display
    // values, and the units that convert them follow m_unit.
    void readFile();
    // May throw; call it through save, which logs the exception and reports NOT_WRITTEN.
    bool writeFile(FileFailure* failureP) const;

    std::string m_path;
    // Keeps the number as the file gave it: a 7 is shown as metric, yet is written back as 7
    // unless someone changes it.
    ModelToolkit::TValueModel<int> m_unit{0};
    // The models starting at 0.0 get their real defaults in readFile, before the file is opened.
    ModelToolkit::TValueModel<double> m_bottomSac{0.0};
    ModelToolkit::TValueModel<double> m_decoSac{0.0};
    ModelToolkit::TValueModel<double> m_maxEnd{0.0};
    ModelToolkit::TValueModel<int> m_gasSwitchStop{SettingLimits::GAS_SWITCH_STOP.defaultValue};
    ModelToolkit::TValueModel<double> m_lastDecoStop{0.0};
    ModelToolkit::TValueModel<double> m_descentRate{0.0};
    ModelToolkit::TValueModel<double> m_maxPpo2Bottom{SettingLimits::MAX_PPO2_BOTTOM.defaultValue};
    ModelToolkit::TValueModel<double> m_maxPpo2Deco{SettingLimits::MAX_PPO2_DECO.defaultValue};
    ModelToolkit::TValueModel<int> m_gasReserveBottom{SettingLimits::GAS_RESERVE_BOTTOM.defaultValue};
    ModelToolkit::TValueModel<int> m_gasReserveDeco{SettingLimits::GAS_RESERVE_DECO.defaultValue};
    // Holds a list index, not the level: writeFile subtracts 2, so index 0 is stored as -2 and
    // index 3 as 1.
    ModelToolkit::SelectionModel m_personalMode;
    ModelToolkit::SelectionModel m_altitudeMode;
    ModelToolkit::TValueModel<bool> m_includesDescent{true};
    // Stays false when no file could be loaded; a loaded file without the attribute turns it true.
    ModelToolkit::TValueModel<bool> m_showAutomatically{false};
    ModelToolkit::TValueModel<double> m_ascentRate{SettingLimits::ASCENT_RATE};
    ModelToolkit::TValueModel<int> m_sampleRate{1};
    // A loaded file without Cylinder elements gives an empty list, not a null one.
    ModelToolkit::TValueModel<CylinderList> m_cylinders;
    MainWindowSettings m_mainWindow;
    std::string m_logbookPassword{DEFAULT_LOGBOOK_PASSWORD};
    // Not stored, and save does not clear it; it is set again only if the next run cannot load the
    // file.
    bool m_firstStart = false;
    // Changing a model does not update these flags; whoever changes such a setting must set them
    // too.
    ChosenSettings m_chosen;
};

} // namespace Halvex::Diving
