#include "communication/GuardedPort.h"

namespace Halvex::Communication {

void GuardedPort::sleep(unsigned millisecondsP)
{
    m_sleeper.wait(millisecondsP);
}

bool GuardedPort::write(const unsigned char* dataP, unsigned lengthP)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastRead);
    if (elapsed.count() < GUARD_TIME) {
        sleep(static_cast<unsigned>(GUARD_TIME - elapsed.count()));
    }
    m_port.setRts(true);
    const bool result = m_port.write(dataP, lengthP);
    sleep(rtsHoldTime(lengthP));
    m_port.setRts(false);
    return result;
}

unsigned GuardedPort::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    const unsigned n = m_port.read(destP, lengthP, readTimeout(timeoutMsP));
    m_lastRead = Clock::now();
    return n;
}

} // namespace Halvex::Communication
