/*
 * Checks how serial ports get their numbers, names and descriptions, and how they are listed.
 * Numbers come from a fixed scheme over kernel device names, unless a configured entry claims the
 * number for another path. Names are put together either from a friendly name with a COM number in
 * brackets or from what the system knows of a device. The tests install configured entries for
 * their own duration, pointing at pseudo-terminals where a port has to be opened.
 */
#include "communication/PortConfiguration.h"
#include "communication/PortInfo.h"
#include "communication/PosixCommPort.h"
#include "communication/SystemPorts.h"
#include "testsupport/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Halvex::Communication;
using Halvex::TestSupport::ConfiguredPorts;
using Halvex::TestSupport::PseudoTerminal;

TEST(PortConfigurationTest, NumberSchemeMapsKernelNamesAndBack)
{
    struct Case
    {
        const char* kernelName;
        int number;
    };
    // The number after ttyS is raised by one, giving 1 to 99; ttyUSB counts from 100 to 199 and
    // ttyACM from 200. Zero stands for a name outside the scheme. A leading zero is refused, since
    // number 101 leads back to ttyUSB1 and not to ttyUSB01.
    const Case cases[] = {
        {"ttyS0", 1},     {"ttyS98", 99},   {"ttyS99", 0},   {"ttyUSB0", 100}, {"ttyUSB99", 199},
        {"ttyUSB100", 0}, {"ttyACM3", 203}, {"ttyUSB01", 0}, {"ttyUSB", 0},    {"ttyUSBx", 0},
        {"tty0", 0},      {"pts/3", 0},     {"ttyAMA0", 0},
    };
    // An empty configuration, so that the answers come from the scheme alone.
    ConfiguredPorts none({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kernelName);
        EXPECT_EQ(PortConfiguration::numberOfDevice(c.kernelName), c.number);
        if (c.number > 0) {
            EXPECT_EQ(PortConfiguration::devicePath(c.number), std::string("/dev/") + c.kernelName);
            EXPECT_EQ(PortConfiguration::numberOfPath(std::string("/dev/") + c.kernelName), c.number);
        }
    }
    EXPECT_EQ(PortConfiguration::devicePath(0), "");
    EXPECT_EQ(PortConfiguration::devicePath(300), "");
}

TEST(PortConfigurationTest, ConfiguredEntriesStandInForTheSchemesDevice)
{
    ConfiguredPorts ports(
        {{100, "Sim", "", "/dev/pts/77"}, {1000, "Other", "", "/dev/pts/78"}, {0, "x", "", "/y"}});
    // The entry takes the place of /dev/ttyUSB0, which the scheme gives for 100. Number 1000 lies
    // outside the scheme and exists through its entry; 101 has none and keeps its scheme device.
    EXPECT_EQ(PortConfiguration::devicePath(100), "/dev/pts/77");
    EXPECT_EQ(PortConfiguration::devicePath(1000), "/dev/pts/78");
    EXPECT_EQ(PortConfiguration::numberOfPath("/dev/pts/78"), 1000);
    EXPECT_EQ(PortConfiguration::devicePath(101), "/dev/ttyUSB1");
    EXPECT_EQ(PortConfiguration::configuredPorts().size(), 2u) << "numbers below 1 are not taken";
}

TEST(PortInfoTest, NameIsComposedFromTheFriendlyNameAndTheDescription)
{
    struct Case
    {
        const char* friendlyName;
        const char* description;
        std::optional<PortInfo> port;
    };
    // The bracketed number is cut off and the description appended after a space, even where it
    // repeats the name. An empty description adds no trailing space. Without text before the
    // bracket, or without a complete bracket, there is no port.
    const Case cases[] = {
        {"Cable (COM5)", "Cable driver", PortInfo(5, "Cable Cable driver")},
        {"USB Serial Port (COM3)", "USB Serial Port", PortInfo(3, "USB Serial Port USB Serial Port")},
        {"Halvex USB Serial Port (COM100)", "", PortInfo(100, "Halvex USB Serial Port")},
        {" (COM4)", "Modem", std::nullopt}, // nothing before the number
        {"Modem (COM4", "", std::nullopt},  // no closing bracket
        {"Modem COM4", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friendlyName);
        EXPECT_EQ(PortInfo::fromFriendlyName(c.friendlyName, c.description), c.port);
    }
}

TEST(PortInfoTest, SystemDevicesAreDescribedByMakerAndProduct)
{
    struct Case
    {
        TtyDevice device;
        std::optional<PortEntry> entry;
    };
    // The maker serves as friendly name and the product as description. Without a maker the kind
    // of device supplies the name, as ttyUSB2, ttyACM1 and ttyS0 show. A ttyS device is left out
    // when its last field is "0" or empty.
    const Case cases[] = {
        {{"ttyUSB0", "/dev/ttyUSB0", "Halvex", "USB Serial Port", true, ""},
         PortEntry{100, "Halvex", "USB Serial Port", "/dev/ttyUSB0"}},
        {{"ttyUSB2", "/dev/ttyUSB2", "", "", true, ""},
         PortEntry{102, "USB Serial Port", "", "/dev/ttyUSB2"}},
        {{"ttyACM1", "/dev/ttyACM1", "", "Bluetooth Serial", true, ""},
         PortEntry{201, "USB Serial Device", "Bluetooth Serial", "/dev/ttyACM1"}},
        {{"ttyS0", "/dev/ttyS0", "", "", false, "4"}, PortEntry{1, "Communications Port", "", "/dev/ttyS0"}},
        {{"ttyS1", "/dev/ttyS1", "", "", false, "0"}, std::nullopt}, // no UART behind it
        {{"ttyS2", "/dev/ttyS2", "", "", false, ""}, std::nullopt},
        {{"ttyUSB100", "/dev/ttyUSB100", "X", "", true, ""}, std::nullopt}, // outside the scheme
        {{"tty1", "/dev/tty1", "", "", false, ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.m_kernelName);
        EXPECT_EQ(SystemPorts::describe(c.device), c.entry);
    }
}

TEST(PortInfoTest, EnumerationSortsByNumberAndTheOpenTestLeavesOutHeldPorts)
{
    PseudoTerminal free;
    PseudoTerminal held;
    PseudoTerminal third;
    // The entries are deliberately out of order, and 1005 names a device that does not exist.
    ConfiguredPorts ports({{1010, "Ten", "", free.slavePath()},
                           {1003, "Three", "desc", held.slavePath()},
                           {1001, "One", "", third.slavePath()},
                           {1005, "Gone", "", "/dev/no-such-device"}});
    // The old element has to be gone afterwards: the list is replaced, not extended.
    std::vector<PortInfo> list{PortInfo(7, "stale")};
    // Without the open test even the missing device is listed, so the count is that of the
    // entries.
    ASSERT_EQ(PortInfo::enumeratePorts(list, false), 4);
    EXPECT_EQ(list, (std::vector<PortInfo>{{1001, "One", third.slavePath()},
                                           {1003, "Three desc", held.slavePath()},
                                           {1005, "Gone", "/dev/no-such-device"},
                                           {1010, "Ten", free.slavePath()}}));

    PosixCommPort holder;
    // While this port is open, 1003 cannot be opened a second time. The next listing drops it
    // together with 1005, which leaves two of four.
    ASSERT_TRUE(holder.open(1003));
    ASSERT_EQ(PortInfo::enumeratePorts(list, true), 2);
    EXPECT_EQ(list[0].getPortNumber(), 1001);
    EXPECT_EQ(list[1].getPortNumber(), 1010);

    EXPECT_EQ(PortInfo(1003), PortInfo(1003, "Three desc", held.slavePath()))
        << "lookup does not test opening";
    // An unknown number gives the same object as the default constructor, not an error.
    for (const int number : {0, -1, 1004}) {
        EXPECT_EQ(PortInfo(number), PortInfo()) << number;
    }
}

TEST(PortInfoTest, TheSystemsPortsFollowTheNumberScheme)
{
    // Takes the ports this machine really has, so the expectations are rules and not fixed values:
    // the path has to lead back to the number, and a name has to be there.
    for (const PortEntry& entry : SystemPorts::list()) {
        SCOPED_TRACE(entry.m_devicePath);
        EXPECT_EQ(PortConfiguration::numberOfPath(entry.m_devicePath), entry.m_number);
        EXPECT_FALSE(entry.m_friendlyName.empty());
    }
}
