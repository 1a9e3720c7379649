#pragma once

#include "divecomputer/DiveComputerAbs.h"

#include <cstdint>
#include <memory>

namespace Halvex {

// One connected dive computer, for one job: the constructor finds the port and the driver, the
// operations forward to the driver. Nothing here throws; without a driver every operation fails, and a
// driver's exception fails the operation and is logged.
class DiveComputer
{
public:
    // portP below 1 searches the ordered port list; a name picks the model, no name probes.
    DiveComputer(int portP, const char* modelNameP);
    ~DiveComputer();
    DiveComputer(const DiveComputer&) = delete;
    DiveComputer& operator=(const DiveComputer&) = delete;

    bool isOpen() const { return m_device != nullptr; }
    // The model name; empty without a driver.
    const char* getName();
    // The cause when no driver was found: UnknownModel when a computer of a model no driver knows
    // answered on any port tried, else the last port's.
    std::uint8_t getError() const { return m_error; }
    unsigned getPort() const { return m_port; }

    bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]);
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]);
    bool getAlarmData(int alarmIdP, DiveComputerAbs::AlarmData& dataP);
    bool setAlarmData(int alarmIdP, const DiveComputerAbs::AlarmData& dataP);
    bool getTissueCalcSetting(DiveComputerAbs::TissueCalcSetting& settingP);
    bool setTissueCalcSetting(const DiveComputerAbs::TissueCalcSetting& settingP);

private:
    // Runs the driver's operation; one that throws fails, and the log says what it threw.
    template <class Operation>
    bool forward(const char* nameP, Operation operationP);

    std::unique_ptr<DiveComputerAbs> m_device;
    std::uint8_t m_error = DiveComputerAbs::NoError;
    unsigned m_port = 0;
};

} // namespace Halvex
