/*
 * Builds the list of serial ports by merging the configured entries with the system's and sorting
 * them by number. Each entry passes through fromFriendlyName(), which composes the displayed name,
 * and its device path is added afterwards. Looking up a single number runs the whole enumeration,
 * without the opening test.
 */
#include "communication/PortInfo.h"

#include "communication/PortConfiguration.h"
#include "communication/PosixCommPort.h"
#include "communication/SystemPorts.h"

#include <algorithm>
#include <cstdlib>

namespace Halvex::Communication {

PortInfo::PortInfo(int portNumberP, std::string nameP, std::string devicePathP)
    : m_portNumber(portNumberP), m_name(std::move(nameP)), m_devicePath(std::move(devicePathP))
{}

PortInfo::PortInfo(int portNumberP)
{
    if (portNumberP < 1) {
        return;
    }
    std::vector<PortInfo> ports;
    enumeratePorts(ports, false);
    for (const PortInfo& port : ports) {
        if (port.m_portNumber == portNumberP) {
            *this = port;
        }
    }
}

// "USB Serial (COM5)" with the description "left" gives number 5 and the name "USB Serial left".
std::optional<PortInfo> PortInfo::fromFriendlyName(const std::string& friendlyNameP,
                                                   const std::string& descriptionP)
{
    static const std::string COM_PART = " (COM";
    const std::size_t com = friendlyNameP.find(COM_PART);
    if (com == std::string::npos || com == 0) {
        return std::nullopt;
    }
    const std::size_t digits = com + COM_PART.size();
    if (friendlyNameP.find(')', digits) == std::string::npos) {
        return std::nullopt;
    }
    std::string name = friendlyNameP.substr(0, com);
    if (!descriptionP.empty()) {
        name += ' ';
        name += descriptionP;
    }
    // atoi stops at the closing bracket; text without leading digits gives number 0.
    return PortInfo(std::atoi(friendlyNameP.c_str() + digits), std::move(name));
}

int PortInfo::enumeratePorts(std::vector<PortInfo>& listP, bool testOpenP)
{
    listP.clear();
    std::vector<PortEntry> entries = PortConfiguration::configuredPorts();
    if (PortConfiguration::systemPortsListed()) {
        for (PortEntry& system : SystemPorts::list()) {
            // The search also covers system ports added earlier in this loop, since they go into
            // the same vector.
            const bool replaced =
                std::any_of(entries.begin(), entries.end(), [&](const PortEntry& configured) {
                    return configured.m_number == system.m_number;
                });
            if (!replaced) {
                entries.push_back(std::move(system));
            }
        }
    }
    for (const PortEntry& entry : entries) {
        // An entry with an empty friendly name fails here, as nothing precedes " (COM", and is
        // left out of the list.
        std::optional<PortInfo> port = fromFriendlyName(
            entry.m_friendlyName + " (COM" + std::to_string(entry.m_number) + ")", entry.m_description);
        if (!port) {
            continue;
        }
        port->m_devicePath = entry.m_devicePath;
        if (testOpenP && PosixCommPort::probeDevice(entry.m_devicePath.c_str()) != 0) {
            continue;
        }
        listP.push_back(std::move(*port));
    }
    // Stable, so configured entries that share a number keep their order; the lookup by number
    // then takes the last of them.
    std::stable_sort(listP.begin(), listP.end(),
                     [](const PortInfo& a, const PortInfo& b) { return a.m_portNumber < b.m_portNumber; });
    return static_cast<int>(listP.size());
}

} // namespace Halvex::Communication
