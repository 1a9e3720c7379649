#include "communication/LumoPort.h"

#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

CommPortAbs::Configuration LumoPort::lineConfiguration()
{
    return CommPortAbs::Configuration{2400, 8, CommPort::ParOdd, CommPort::Stop1};
}

LumoPort::LumoPort(unsigned portNumberP)
{
    const CommPortAbs::Configuration line = lineConfiguration();
    m_port.setConfiguration(line.m_baudRate, line.m_dataBits, line.m_parity, line.m_stopBits);
    m_port.setHandshake(CommPort::HandShakeOff, false, 0x11, 0x13);
    if (!m_port.open(portNumberP)) {
        m_port.open(portNumberP);
    }
    // Pseudo-terminals have no RTS line; the port tolerates that.
    m_port.setRts(false);
    const bool isOpen = m_port.isOpen();
    VERIFY(isOpen);
    m_lastReceive = Clock::now();
}

void LumoPort::sleep(unsigned millisecondsP)
{
    m_sleeper.wait(millisecondsP);
}

bool LumoPort::write(const unsigned char* dataP, unsigned lengthP)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastReceive);
    if (elapsed.count() < GUARD_TIME) {
        sleep(static_cast<unsigned>(GUARD_TIME - elapsed.count()));
    }
    m_port.setRts(true);
    const bool ok = m_port.write(dataP, lengthP);
    sleep(RTS_HOLD);
    m_port.setRts(false);
    return ok;
}

unsigned LumoPort::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    const unsigned n = m_port.read(destP, lengthP, timeoutMsP == 0 ? DEFAULT_TIMEOUT : timeoutMsP);
    m_lastReceive = Clock::now();
    return n;
}

} // namespace Halvex::Communication
