/*
 * Sorts serial ports by their upper-cased names, so that the search for a dive computer starts
 * with the likeliest one. The constants must be upper case, or they would never match.
 */
#include "divecomputer/PortSelection.h"

#include "communication/PortInfo.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Halvex {

namespace {

const std::string MAKER = "HALVEX";
const std::string MAKER_CABLE = "HALVEX USB SERIAL PORT";
const std::string BLUETOOTH = "BLUETOOTH";

bool contains(const std::string& textP, const std::string& partP)
{
    return textP.find(partP) != std::string::npos;
}

} // namespace

std::string upperCased(std::string textP)
{
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char above 0x7F could yield.
    std::transform(textP.begin(), textP.end(), textP.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return textP;
}

bool isUsablePort(int portP)
{
    const Communication::PortInfo port(portP);
    return port.getPortNumber() != 0 && !contains(upperCased(port.getName()), BLUETOOTH);
}

void getOrderedPorts(std::vector<int>& portsP)
{
    portsP.clear();
    std::vector<Communication::PortInfo> ports;
    Communication::PortInfo::enumeratePorts(ports, true);
    for (const Communication::PortInfo& port : ports) {
        const std::string name = upperCased(port.getName());
        if (contains(name, MAKER)) {
            // Cables go to the front and others to the back: a plain port 4 followed by a cable on
            // port 5 gives 5, 4.
            if (name == MAKER_CABLE) {
                portsP.insert(portsP.begin(), port.getPortNumber());
            }
        } else if (!contains(name, BLUETOOTH)) {
            portsP.push_back(port.getPortNumber());
        }
    }
}

bool isMakerPort(int portP)
{
    return contains(upperCased(Communication::PortInfo(portP).getName()), MAKER);
}

} // namespace Halvex
