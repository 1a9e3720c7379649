#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Halvex::Communication {

// A serial port as a source names it: its number, the name shown for it (without the " (COMn)"
// part), an optional description and the path of its device node.
struct PortEntry
{
    int m_number = 0;
    std::string m_friendlyName;
    std::string m_description;
    std::string m_devicePath;

    bool operator==(const PortEntry&) const = default;
};

// Port numbers and which ports exist beside the system's own.
//
// The serial devices of the system have fixed numbers, so that a number always means the same device:
// ttyS0 to ttyS98 are 1 to 99, ttyUSB0 to ttyUSB99 are 100 to 199, ttyACM0 to ttyACM99 are 200 to 299.
// Configured entries (a pseudo-terminal of a simulated dive computer, for instance) carry their own
// numbers; one with a number of the scheme stands in for the system's device of that number.
class PortConfiguration
{
public:
    // The number of a system device by its kernel name ("ttyUSB0"); 0 when the scheme has none.
    static int numberOfDevice(std::string_view kernelNameP);

    // The device path of a port number: a configured entry's, else the scheme's; empty when none.
    static std::string devicePath(int numberP);

    // The number of a device path: a configured entry's, else the scheme's; 0 when none.
    static int numberOfPath(const std::string& pathP);

    // Replaces the configured entries. Entries with a number below 1 are ignored.
    static void setConfiguredPorts(std::vector<PortEntry> entriesP);
    static std::vector<PortEntry> configuredPorts();

    // Whether the system's serial devices are listed beside the configured ones (on by default).
    static void setSystemPortsListed(bool listedP);
    static bool systemPortsListed();
};

} // namespace Halvex::Communication
