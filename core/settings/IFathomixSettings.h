#pragma once

#include "core/io/FileFailure.h"
#include "core/plan/Cylinder.h"
#include "core/settings/ChosenSettings.h"
#include "core/settings/IFathomixUnitSetting.h"
#include "core/settings/MainWindowSettings.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSharedVector.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// The planner's persistent settings as the rest of the program sees them. Every model holds internal
// units: m3/s for consumption rates, metres, seconds, m/s, bar for ppO2 and whole percent for reserves.
class IFathomixSettings : public IFathomixUnitSetting
{
public:
    using CylinderList = SwToolkit::TSharedVector<Cylinder>;

    virtual ModelToolkit::IValueModel<double>& getBottomSAC() = 0;
    virtual ModelToolkit::IValueModel<double>& getDecoSAC() = 0;
    virtual ModelToolkit::IValueModel<double>& getMaxEND() = 0;
    // Seconds spent at each gas switch on the ascent.
    virtual ModelToolkit::IValueModel<int>& getGasSwitchStop() = 0;
    virtual ModelToolkit::IValueModel<double>& getLastDecoStop() = 0;
    virtual ModelToolkit::IValueModel<double>& getDescentRate() = 0;
    virtual ModelToolkit::IValueModel<double>& getMaxPPO2Bottom() = 0;
    virtual ModelToolkit::IValueModel<double>& getMaxPPO2Deco() = 0;
    virtual ModelToolkit::IValueModel<int>& getGasReserveBottom() = 0;
    virtual ModelToolkit::IValueModel<int>& getGasReserveDeco() = 0;
    // Selected index 0 to 4 is the conservatism level ("P-2" to "P2").
    virtual ModelToolkit::ISelectionModel& getPersonalMode() = 0;
    // Selected index 0 to 2 is the altitude class (0, 1500, 3000 m).
    virtual ModelToolkit::ISelectionModel& getAltitudeMode() = 0;
    virtual ModelToolkit::IValueModel<bool>& getIncludesDescent() = 0;
    virtual ModelToolkit::IValueModel<bool>& getShowAutomatically() = 0;
    virtual ModelToolkit::IValueModel<double>& getAscentRate() = 0;
    virtual ModelToolkit::IValueModel<int>& getSampleRate() = 0;
    virtual const std::vector<std::string>& getPersonalModeNames() const = 0;
    virtual const std::vector<std::string>& getAltitudeModeNames() const = 0;
    // The user's cylinder templates; a change replaces the whole list.
    virtual ModelToolkit::IValueModel<CylinderList>& getCylinders() = 0;
    virtual const MainWindowSettings& getMainWindow() const = 0;
    // Notifies nobody.
    virtual void setMainWindow(const MainWindowSettings& windowP) = 0;
    // The password of the logbook's database, as the settings file gives it (the logbook program's own
    // when the file has none). Never logged or shown; the file keeps one only when the user put it there.
    virtual std::string getLogbookPassword() const = 0;
    // The settings file, read when the object was built and written when it goes.
    virtual const std::string& getPath() const = 0;
    // Writes the settings file now, as well as when the object goes; false, with the old file as it was
    // and failureP (when given) saying why, when it could not be written.
    virtual bool save(FileFailure* failureP) const = 0;

    // True while the run started without a usable settings file, until the configuration is confirmed.
    virtual bool getFirstStart() const = 0;
    virtual void setFirstStart(bool firstStartP) = 0;

    // Which of the settings with a default per unit system the user chose at that default; kept in the
    // settings file.
    virtual const ChosenSettings& getChosenSettings() const = 0;
    // Notifies nobody.
    virtual void setChosenSettings(const ChosenSettings& chosenP) = 0;

    // Gas planning takes the decompression rate and reserve for a cylinder kept for decompression (its
    // default type), whatever state its mixture is in, and the bottom values for every other cylinder.
    ModelToolkit::IValueModel<double>& getSACFor(const Cylinder& cylinderP)
    {
        return cylinderP.defaultType == Cylinder::DECO ? getDecoSAC() : getBottomSAC();
    }
    ModelToolkit::IValueModel<int>& getGasReserveFor(const Cylinder& cylinderP)
    {
        return cylinderP.defaultType == Cylinder::DECO ? getGasReserveDeco() : getGasReserveBottom();
    }

protected:
    ~IFathomixSettings() = default;
};

} // namespace Halvex::Diving
