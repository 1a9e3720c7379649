/*
 * Sets line format and handshake before opening the port; a failed open goes to VERIFY and
 * construction still completes.
 */
#include "divecomputer/orvan/OrvanChannel.h"

#include "toolkit/ErrorLog.h"

namespace Halvex {

OrvanChannel::OrvanChannel(unsigned portNumberP)
{
    m_port.setConfiguration(9600, 8, Communication::CommPort::ParNone, Communication::CommPort::Stop1);
    m_port.setHandshake(Communication::CommPort::HandShakeOff, true, 0x11, 0x13);
    VERIFY(m_port.open(portNumberP));
}

} // namespace Halvex
