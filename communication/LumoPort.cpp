/*
 * Opens the line with the fixed settings of lineConfiguration() and leaves RTS down until a write
 * raises it. The guard time starts at the end, which makes the first request wait as well.
 */
#include "communication/LumoPort.h"

#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

CommPortAbs::Configuration LumoPort::lineConfiguration()
{
    return CommPortAbs::Configuration{2400, 8, CommPort::ParOdd, CommPort::Stop1};
}

LumoPort::LumoPort(unsigned portNumberP)
{
    CommPort& line = port();
    const CommPortAbs::Configuration settings = lineConfiguration();
    line.setConfiguration(settings.m_baudRate, settings.m_dataBits, settings.m_parity, settings.m_stopBits);
    line.setHandshake(CommPort::HandShakeOff, false, 0x11, 0x13);
    if (!line.open(portNumberP)) {
        line.open(portNumberP);
    }
    line.setRts(false);
    const bool isOpen = line.isOpen();
    VERIFY(isOpen);
    restartGuard();
}

} // namespace Halvex::Communication
