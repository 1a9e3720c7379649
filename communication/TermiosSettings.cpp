/*
 * Translates port settings into termios flags. All the functions work on a structure in memory, so
 * nothing reaches the line until the caller sets the attributes on the terminal. makeRaw() strips
 * the terminal's text processing, and the two apply functions then put speed, character format and
 * flow control on top. Both return false for a setting they don't know and leave the structure as
 * it was.
 */
#include "communication/TermiosSettings.h"

#include <array>
#include <utility>

namespace Halvex::Communication {

// Bytes must pass unchanged in both directions: no echo, no line editing, no signals, no newline
// translation. CLOCAL ignores the carrier line and CREAD turns the receiver on.
void TermiosSettings::makeRaw(termios& attributesP)
{
    attributesP.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                                  IXON | IXOFF | IXANY);
    attributesP.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    attributesP.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    attributesP.c_cflag |= CLOCAL | CREAD;
    // With both at zero a read returns at once with whatever is there, possibly nothing; waiting
    // is left to poll.
    attributesP.c_cc[VMIN] = 0;
    attributesP.c_cc[VTIME] = 0;
}

// Only exact matches count, so 14400 gives none instead of a nearby rate. The table is needed
// because a speed_t constant need not equal its rate.
std::optional<speed_t> TermiosSettings::speedOf(std::uint32_t baudRateP)
{
    static constexpr std::array<std::pair<std::uint32_t, speed_t>, 18> SPEEDS = {{
        {300, B300},
        {600, B600},
        {1200, B1200},
        {1800, B1800},
        {2400, B2400},
        {4800, B4800},
        {9600, B9600},
        {19200, B19200},
        {38400, B38400},
        {57600, B57600},
        {115200, B115200},
        {230400, B230400},
        {460800, B460800},
        {500000, B500000},
        {576000, B576000},
        {921600, B921600},
        {1000000, B1000000},
        {2000000, B2000000},
    }};
    for (const auto& [rate, speed] : SPEEDS) {
        if (rate == baudRateP) {
            return speed;
        }
    }
    return std::nullopt;
}

// Every setting is checked before the first flag is written, so a refusal cannot leave a
// half-changed format. Seven data bits, even parity and one stop bit, for example, yield CS7,
// PARENB and no CSTOPB, with INPCK switched on.
bool TermiosSettings::applyConfiguration(termios& attributesP,
                                         const CommPortAbs::Configuration& configurationP)
{
    const std::optional<speed_t> speed = speedOf(configurationP.m_baudRate);
    if (!speed) {
        return false;
    }
    tcflag_t size = 0;
    switch (configurationP.m_dataBits) {
    case 5:
        size = CS5;
        break;
    case 6:
        size = CS6;
        break;
    case 7:
        size = CS7;
        break;
    case 8:
        size = CS8;
        break;
    default:
        return false;
    }
    tcflag_t parity = 0;
    switch (configurationP.m_parity) {
    case CommPort::ParNone:
        break;
    case CommPort::ParOdd:
        parity = PARENB | PARODD;
        break;
    case CommPort::ParEven:
        parity = PARENB;
        break;
    // Mark and space are the stick parities: the parity bit is fixed to 1 or 0.
    case CommPort::ParMark:
        parity = PARENB | CMSPAR | PARODD;
        break;
    case CommPort::ParSpace:
        parity = PARENB | CMSPAR;
        break;
    default:
        return false;
    }
    tcflag_t stop = 0;
    switch (configurationP.m_stopBits) {
    case CommPort::Stop1:
        break;
    // The terminal interface knows one or two stop bits; the UART sends one and a half for the second
    // setting when characters are five bits wide, which is where one and a half is asked for.
    case CommPort::Stop1_5:
    case CommPort::Stop2:
        stop = CSTOPB;
        break;
    default:
        return false;
    }
    // Old bits must go first: the character size is a field of several bits, so CS7 merged into a
    // leftover CS8 would still mean eight.
    attributesP.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    attributesP.c_cflag |= size | parity | stop;
    if (parity != 0) {
        // Input checking follows the parity setting; without a parity bit there is nothing to
        // check.
        attributesP.c_iflag |= INPCK;
    } else {
        attributesP.c_iflag &= ~static_cast<tcflag_t>(INPCK);
    }
    cfsetispeed(&attributesP, *speed);
    cfsetospeed(&attributesP, *speed);
    return true;
}

bool TermiosSettings::applyHandshake(termios& attributesP, std::uint8_t handshakeP)
{
    switch (handshakeP) {
    case CommPort::HandShakeOff:
        attributesP.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        break;
    case CommPort::HandShakeHardware:
        attributesP.c_cflag |= CRTSCTS;
        break;
    default:
        return false;
    }
    // Software flow control is off in either mode, since binary data may contain the XON and XOFF
    // bytes.
    attributesP.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    return true;
}

} // namespace Halvex::Communication
