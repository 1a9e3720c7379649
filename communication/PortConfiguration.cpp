/*
 * Translates between port numbers, kernel device names and device paths by the FAMILIES table,
 * with configured entries looked up before the table. The entries and the listing switch live in
 * one object behind a mutex; configuredPorts() hands out a copy, so the lookups walk it without
 * holding the lock.
 */
#include "communication/PortConfiguration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>

namespace Halvex::Communication {

namespace {

struct Family
{
    std::string_view prefix;
    int firstNumber;
    int firstIndex;
    int lastIndex;
};

// The number ranges must not overlap, since devicePath() takes the first family that fits.
const std::array<Family, 3> FAMILIES = {{
    {"ttyS", 1, 0, 98},
    {"ttyUSB", 100, 0, 99},
    {"ttyACM", 200, 0, 99},
}};

const std::string_view DEVICE_FOLDER = "/dev/";

struct Configured
{
    std::mutex mutex;
    std::vector<PortEntry> entries;
    bool systemPorts = true;
};

// Built on first use, so it is ready even for calls made during static initialisation.
Configured& configured()
{
    static Configured object;
    return object;
}

} // namespace

// ttyUSB7 gives 100 + 7 - 0 = 107.
int PortConfiguration::numberOfDevice(std::string_view kernelNameP)
{
    for (const Family& family : FAMILIES) {
        if (!kernelNameP.starts_with(family.prefix)) {
            continue;
        }
        const std::string_view digits = kernelNameP.substr(family.prefix.size());
        int index = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole rest must be a number, and a leading zero is refused, so that ttyS01 does not
        // pass for ttyS1.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            (digits.size() > 1 && digits[0] == '0')) {
            return 0;
        }
        if (index < family.firstIndex || index > family.lastIndex) {
            return 0;
        }
        return family.firstNumber + index - family.firstIndex;
    }
    return 0;
}

std::string PortConfiguration::devicePath(int numberP)
{
    for (const PortEntry& entry : configuredPorts()) {
        if (entry.m_number == numberP) {
            return entry.m_devicePath;
        }
    }
    // The reverse of numberOfDevice(): 107 gives index 7 and /dev/ttyUSB7, whether or not the
    // device exists.
    for (const Family& family : FAMILIES) {
        const int last = family.firstNumber + family.lastIndex - family.firstIndex;
        if (numberP >= family.firstNumber && numberP <= last) {
            return std::string(DEVICE_FOLDER) + std::string(family.prefix) +
                   std::to_string(numberP - family.firstNumber + family.firstIndex);
        }
    }
    return {};
}

int PortConfiguration::numberOfPath(const std::string& pathP)
{
    for (const PortEntry& entry : configuredPorts()) {
        if (entry.m_devicePath == pathP) {
            return entry.m_number;
        }
    }
    if (!std::string_view(pathP).starts_with(DEVICE_FOLDER)) {
        return 0;
    }
    return numberOfDevice(std::string_view(pathP).substr(DEVICE_FOLDER.size()));
}

void PortConfiguration::setConfiguredPorts(std::vector<PortEntry> entriesP)
{
    // 0 stands for no port in the lookups, so an entry with that number could not be told from a
    // miss.
    std::erase_if(entriesP, [](const PortEntry& e) { return e.m_number < 1; });
    std::lock_guard lock(configured().mutex);
    configured().entries = std::move(entriesP);
}

std::vector<PortEntry> PortConfiguration::configuredPorts()
{
    std::lock_guard lock(configured().mutex);
    return configured().entries;
}

void PortConfiguration::setSystemPortsListed(bool listedP)
{
    std::lock_guard lock(configured().mutex);
    configured().systemPorts = listedP;
}

bool PortConfiguration::systemPortsListed()
{
    std::lock_guard lock(configured().mutex);
    return configured().systemPorts;
}

} // namespace Halvex::Communication
