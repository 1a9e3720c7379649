#pragma once

#include "divecomputer/DiveComputerAbs.h"
#include "divecomputer/DiveProfile.h"

#include <functional>
#include <memory>

namespace Halvex::Diving {

// One dive computer, opened for one job of the device worker and closed when the job drops it. Each
// operation returns true on success; values read come back as the computer sent them, unchecked.
class IDeviceConnection
{
public:
    virtual ~IDeviceConnection() = default;

    virtual bool isOpen() = 0;
    // The model name; empty when nothing was opened.
    virtual const char* getName() = 0;
    // Whether a computer answered that is of no model the device layer knows; nothing was opened then.
    virtual bool isUnknownModel() = 0;
    virtual bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) = 0;
    virtual bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) = 0;
    virtual bool getAlarmData(int alarmIdP, DiveComputerAbs::AlarmData& dataP) = 0;
    virtual bool setAlarmData(int alarmIdP, const DiveComputerAbs::AlarmData& dataP) = 0;
    virtual bool getTissueCalcSetting(DiveComputerAbs::TissueCalcSetting& settingP) = 0;
    virtual bool setTissueCalcSetting(const DiveComputerAbs::TissueCalcSetting& settingP) = 0;
};

// Opens the computer for a job; called on the worker thread. Never returns null.
using ConnectionFactory = std::function<std::unique_ptr<IDeviceConnection>()>;

} // namespace Halvex::Diving
