#include "communication/Lumo2Port.h"

#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

Lumo2Port::Lumo2Port(unsigned portNumberP)
{
    CommPort& m_port = port();
    m_port.setConfiguration(9600, 8, CommPort::ParNone, CommPort::Stop1);
    m_port.setHandshake(CommPort::HandShakeOff, false, 0x11, 0x13);
    VERIFY(m_port.open(portNumberP) ? true : m_port.open(portNumberP));
    restartGuard();
}

} // namespace Halvex::Communication
