#include "communication/Lumo2Port.h"

#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

Lumo2Port::Lumo2Port(unsigned portNumberP)
{
    CommPort& m_port = port();
    m_port.setConfiguration(9600, 8, CommPort::ParNone, CommPort::Stop1);
    m_port.setHandshake(CommPort::HandShakeOff, false, 0x11, 0x13);
    // Opened with one retry; a port that refuses both is logged, and the first exchange fails.
    const bool opened = m_port.open(portNumberP) || m_port.open(portNumberP);
    VERIFY(opened);
    restartGuard();
}

} // namespace Halvex::Communication
