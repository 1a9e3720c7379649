#pragma once

#include "device/IDeviceConnection.h"
#include "divecomputer/DiveComputer.h"

#include <memory>

namespace Halvex::Diving {

// The trimix computer on the serial ports, through the device layer: building it tries the ordered
// ports and keeps the first one a "Triona" driver could be made for; destroying it closes the port.
class DiveComputerConnection : public IDeviceConnection
{
public:
    DiveComputerConnection();

    // The connection factory of the planner.
    static std::unique_ptr<IDeviceConnection> open();

    bool isOpen() override { return m_computer.isOpen(); }
    const char* getName() override { return m_computer.getName(); }
    bool isUnknownModel() override { return m_computer.getError() == DiveComputerAbs::UnknownModel; }
    bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override
    {
        return m_computer.getMixtures(mixturesP);
    }
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override
    {
        return m_computer.setMixtures(mixturesP);
    }
    bool getAlarmData(int alarmIdP, DiveComputerAbs::AlarmData& dataP) override
    {
        return m_computer.getAlarmData(alarmIdP, dataP);
    }
    bool setAlarmData(int alarmIdP, const DiveComputerAbs::AlarmData& dataP) override
    {
        return m_computer.setAlarmData(alarmIdP, dataP);
    }
    bool getTissueCalcSetting(DiveComputerAbs::TissueCalcSetting& settingP) override
    {
        return m_computer.getTissueCalcSetting(settingP);
    }
    bool setTissueCalcSetting(const DiveComputerAbs::TissueCalcSetting& settingP) override
    {
        return m_computer.setTissueCalcSetting(settingP);
    }

private:
    DiveComputer m_computer;
};

} // namespace Halvex::Diving
