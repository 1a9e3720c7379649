#include "communication/Lumo2Port.h"

#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

Lumo2Port::Lumo2Port(unsigned portNumberP)
{
    m_port.setConfiguration(9600, 8, CommPort::ParNone, CommPort::Stop1);
    m_port.setHandshake(CommPort::HandShakeOff, false, 0x11, 0x13);
    VERIFY(m_port.open(portNumberP) ? true : m_port.open(portNumberP));
    m_lastRead = Clock::now();
}

void Lumo2Port::sleep(unsigned millisecondsP)
{
    m_sleeper.wait(millisecondsP);
}

bool Lumo2Port::write(const unsigned char* dataP, unsigned lengthP)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastRead);
    if (elapsed.count() < GUARD_TIME) {
        sleep(static_cast<unsigned>(GUARD_TIME - elapsed.count()));
    }
    m_port.setRts(true);
    const bool result = m_port.write(dataP, lengthP);
    // Writes return when the driver has the bytes; RTS stays up while they go out.
    sleep(lengthP + 1);
    m_port.setRts(false);
    return result;
}

unsigned Lumo2Port::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    const unsigned n = m_port.read(destP, lengthP, timeoutMsP);
    m_lastRead = Clock::now();
    return n;
}

} // namespace Halvex::Communication
