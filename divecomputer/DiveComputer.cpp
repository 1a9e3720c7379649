/*
 * Opens one driver and keeps it for the life of the object, turning whatever the driver throws
 * into a logged failure. The constructor either tries the one port it was given or walks the
 * ordered list until a driver opens. The operations then go through forward(), which needs that
 * driver. m_error describes only the opening; an operation's own code stays in the driver.
 */
#include "divecomputer/DiveComputer.h"

#include "communication/StopSignal.h"
#include "divecomputer/CaughtException.h"
#include "divecomputer/PortSelection.h"

#include <vector>

namespace Halvex {

DiveComputer::DiveComputer(int portP, const char* modelNameP)
{
    try {
        // A given port is final: if it fails, no other port is tried. Port 0 and negative numbers
        // lead to the search below.
        if (portP >= 1) {
            if (isUsablePort(portP)) {
                m_device.reset(DiveComputerAbs::create(static_cast<unsigned>(portP), &m_error, modelNameP));
            } else {
                m_error = DiveComputerAbs::InvalidArgument;
            }
            // Port 0 stands for no driver, so getPort() names a port only when isOpen() is true.
            m_port = m_device ? static_cast<unsigned>(portP) : 0;
            return;
        }
        std::vector<int> ports;
        getOrderedPorts(ports);
        // A computer of a model no driver knows on one port says more than what the ports after it say,
        // as long as none of them opens; it is no cause of what came of the port that opens.
        bool unknownModel = false;
        // With an empty list m_error stays NoError although nothing opened, so isOpen() is what
        // tells success.
        for (const int port : ports) {
            // A search that is being given up tries no further port.
            if (Communication::StopSignal::isSet()) {
                // m_error keeps the outcome of the ports already tried.
                return;
            }
            std::uint8_t error = unknownModel ? std::uint8_t{DiveComputerAbs::NoError} : m_error;
            // An exception here ends the whole search, not just this port. m_error then still
            // holds the outcome of the earlier ports, since this port's code is in the local
            // variable.
            m_device.reset(DiveComputerAbs::create(static_cast<unsigned>(port), &error, modelNameP));
            if (m_device) {
                m_error = error;
                m_port = static_cast<unsigned>(port);
                return;
            }
            // Once set, the flag stays set: ports answering UnknownModel and then NoDevice leave
            // UnknownModel, while NoDevice followed by CommunicationFailed leaves
            // CommunicationFailed.
            unknownModel = unknownModel || error == DiveComputerAbs::UnknownModel;
            m_error = unknownModel ? std::uint8_t{DiveComputerAbs::UnknownModel} : error;
        }
    } catch (...) {
        // A driver that throws while it is built counts as not found.
        logCaughtException("Opening a dive computer");
    }
}

DiveComputer::~DiveComputer() = default;

const char* DiveComputer::getName()
{
    try {
        return m_device ? m_device->getName() : "";
    } catch (...) {
        logCaughtException("Asking the dive computer's model name");
        return "";
    }
}

template <class Operation>
bool DiveComputer::forward(const char* nameP, Operation operationP)
{
    if (!m_device) {
        return false;
    }
    try {
        // The driver keeps its last code, so it is cleared first; a code found afterwards then
        // belongs to this operation.
        m_device->setError(DiveComputerAbs::NoError);
        return operationP(*m_device);
    } catch (...) {
        logCaughtException(std::string("DiveComputer::") + nameP);
        return false;
    }
}

bool DiveComputer::getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
{
    return forward("getMixtures", [&](DiveComputerAbs& d) { return d.getMixtures(mixturesP); });
}

bool DiveComputer::setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES])
{
    return forward("setMixtures", [&](DiveComputerAbs& d) { return d.setMixtures(mixturesP); });
}

bool DiveComputer::getAlarmData(int alarmIdP, DiveComputerAbs::AlarmData& dataP)
{
    return forward("getAlarmData", [&](DiveComputerAbs& d) { return d.getAlarmData(alarmIdP, dataP); });
}

bool DiveComputer::setAlarmData(int alarmIdP, const DiveComputerAbs::AlarmData& dataP)
{
    return forward("setAlarmData", [&](DiveComputerAbs& d) { return d.setAlarmData(alarmIdP, dataP); });
}

bool DiveComputer::getTissueCalcSetting(DiveComputerAbs::TissueCalcSetting& settingP)
{
    return forward("getTissueCalcSetting",
                   [&](DiveComputerAbs& d) { return d.getTissueCalcSetting(settingP); });
}

bool DiveComputer::setTissueCalcSetting(const DiveComputerAbs::TissueCalcSetting& settingP)
{
    return forward("setTissueCalcSetting",
                   [&](DiveComputerAbs& d) { return d.setTissueCalcSetting(settingP); });
}

} // namespace Halvex
