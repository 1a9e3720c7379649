#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Halvex::Communication {

// One serial port: its number and its descriptive name.
class PortInfo
{
public:
    PortInfo() = default;
    PortInfo(int portNumberP, std::string nameP, std::string devicePathP = {});

    // The listed port of that number; the empty entry (number 0) when there is none. A number below
    // 1 gives the empty entry without looking.
    explicit PortInfo(int portNumberP);

    // Empties the list and fills it with the ports present, the system's and the configured ones,
    // sorted by number. With testOpenP only those that can be opened now. Returns the count.
    static int enumeratePorts(std::vector<PortInfo>& listP, bool testOpenP);

    // A port from its friendly name "<name> (COM<n>)" and its description: the number n, and the name
    // before " (COM" followed by a blank and the description when there is one. None when the
    // friendly name has no " (COM" after some text or no ")" after it.
    static std::optional<PortInfo> fromFriendlyName(const std::string& friendlyNameP,
                                                    const std::string& descriptionP);

    int getPortNumber() const { return m_portNumber; }
    const std::string& getName() const { return m_name; }
    const std::string& getDevicePath() const { return m_devicePath; }

    bool operator==(const PortInfo&) const = default;

private:
    int m_portNumber = 0;
    std::string m_name;
    std::string m_devicePath;
};

} // namespace Halvex::Communication
