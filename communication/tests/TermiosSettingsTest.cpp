/*
 * Checks how TermiosSettings edits a termios structure, entirely in memory, so no serial port is
 * needed. The first test runs a table of valid line settings and compares speed, size, parity,
 * stop bits and input checking with the expected flags. The second feeds settings that must be
 * refused, and the third toggles the handshake. The structures are preloaded with flags that the
 * call has to clear or leave alone, because a zeroed one would hide a missing step.
 */
#include "communication/TermiosSettings.h"

#include <gtest/gtest.h>

using namespace Halvex::Communication;

TEST(TermiosSettingsTest, MapsEveryLineSettingOntoTheTerminalFlags)
{
    struct Case
    {
        CommPortAbs::Configuration configuration;
        speed_t speed;
        tcflag_t size;
        tcflag_t parity; // PARENB, PARODD and CMSPAR as set
        bool stopBits2;
    };
    // The 1.5 stop bits row expects CSTOPB, as termios has just this one flag for more than one
    // stop bit. Mark and space both need CMSPAR; PARODD tells them apart, set for mark and clear
    // for space.
    const Case cases[] = {
        {{9600, 8, CommPort::ParNone, CommPort::Stop1}, B9600, CS8, 0, false},
        {{2400, 8, CommPort::ParOdd, CommPort::Stop1}, B2400, CS8, PARENB | PARODD, false},
        {{19200, 7, CommPort::ParEven, CommPort::Stop2}, B19200, CS7, PARENB, true},
        {{9600, 5, CommPort::ParMark, CommPort::Stop1_5}, B9600, CS5, PARENB | PARODD | CMSPAR, true},
        {{115200, 6, CommPort::ParSpace, CommPort::Stop1}, B115200, CS6, PARENB | CMSPAR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.configuration.m_baudRate << " baud, parity " << int(c.configuration.m_parity));
        // Start from the opposite of what is wanted, so that every flag has to be set or cleared.
        termios attributes{};
        // CS8 fills the whole size field, so the CS5, CS6 and CS7 rows pass only if the old size
        // bits are cleared first.
        attributes.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB;
        attributes.c_iflag = INPCK;
        ASSERT_TRUE(TermiosSettings::applyConfiguration(attributes, c.configuration));
        EXPECT_EQ(cfgetospeed(&attributes), c.speed);
        EXPECT_EQ(cfgetispeed(&attributes), c.speed);
        EXPECT_EQ(attributes.c_cflag & CSIZE, c.size);
        EXPECT_EQ(attributes.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
        EXPECT_EQ((attributes.c_cflag & CSTOPB) != 0, c.stopBits2);
        EXPECT_EQ((attributes.c_iflag & INPCK) != 0, c.parity != 0) << "parity checked exactly with parity";
    }
}

TEST(TermiosSettingsTest, RefusesSettingsOutOfRangeAndLeavesTheAttributesAlone)
{
    // Each row spoils one value and keeps the others valid, so a refusal can be put down to that
    // value.
    const CommPortAbs::Configuration invalid[] = {
        {9600, 8, 5, CommPort::Stop1},                  // parity
        {9600, 8, CommPort::ParNone, 3},                // stop bits
        {9600, 9, CommPort::ParNone, CommPort::Stop1},  // data bits
        {12345, 8, CommPort::ParNone, CommPort::Stop1}, // no such speed
    };
    for (const auto& c : invalid) {
        termios attributes{};
        // Differs from the 8 data bits without parity that most rows ask for, so flags written
        // before the refusal would show up.
        attributes.c_cflag = CS7 | PARENB;
        const termios before = attributes;
        EXPECT_FALSE(TermiosSettings::applyConfiguration(attributes, c));
        EXPECT_EQ(attributes.c_cflag, before.c_cflag);
    }
}

TEST(TermiosSettingsTest, HandshakeSwitchesHardwareFlowControlAndNeverSoftware)
{
    termios attributes{};
    attributes.c_iflag = IXON | IXOFF;
    ASSERT_TRUE(TermiosSettings::applyHandshake(attributes, CommPort::HandShakeHardware));
    EXPECT_NE(attributes.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(attributes.c_iflag & (IXON | IXOFF), 0u);
    // Reuses the structure from the call above, so CRTSCTS is set and switching off has something
    // to clear.
    ASSERT_TRUE(TermiosSettings::applyHandshake(attributes, CommPort::HandShakeOff));
    EXPECT_EQ(attributes.c_cflag & CRTSCTS, 0u);
    EXPECT_FALSE(TermiosSettings::applyHandshake(attributes, 2));
}
