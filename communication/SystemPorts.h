#pragma once

#include "communication/PortConfiguration.h"

#include <optional>
#include <string>
#include <vector>

namespace Halvex::Communication {

// What the device manager tells of one terminal device.
struct TtyDevice
{
    std::string m_kernelName;   // "ttyUSB0"
    std::string m_devicePath;   // "/dev/ttyUSB0"
    std::string m_manufacturer; // of the USB device behind it; empty when none
    std::string m_product;      // likewise
    bool m_usb = false;         // a USB device is behind it
    std::string m_serialType;   // the UART type of a built-in port ("0" when no UART answers)
};

// The serial ports of the system, read from the device manager.
class SystemPorts
{
public:
    // The port a terminal device stands for, or none: a name outside the number scheme, or a
    // built-in port without a UART. The friendly name is the maker of a USB device (or the kind of
    // port when it names none), the description its product name.
    static std::optional<PortEntry> describe(const TtyDevice& deviceP);

    // Every serial port present; empty when the device manager cannot be asked.
    static std::vector<PortEntry> list();
};

} // namespace Halvex::Communication
