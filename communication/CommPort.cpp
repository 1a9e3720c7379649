/*
 * Hands each call on to a platform implementation that the constructor takes from the factory and
 * owns as long as the handle lives. The calls test that pointer first, so a handle without an
 * implementation answers false or 0. The calls that take a buffer refuse a null one before that.
 */
#include "communication/CommPort.h"

#include "communication/CommPortAbs.h"
#include "communication/CommPortFactory.h"
#include "toolkit/ErrorLog.h"

namespace Halvex::Communication {

CommPort::CommPort() : m_pImpl(CommPortFactory::instance().create())
{
    VERIFY(m_pImpl);
}

// Stands here because deleting CommPortAbs needs its complete type, which the header only
// forward-declares.
CommPort::~CommPort() = default;

bool CommPort::open(unsigned portNumberP)
{
    return m_pImpl && m_pImpl->open(portNumberP);
}

bool CommPort::setConfiguration(std::uint32_t baudRateP, std::uint8_t dataBitsP, std::uint8_t parityP,
                                std::uint8_t stopBitsP)
{
    return m_pImpl && m_pImpl->setConfiguration(baudRateP, dataBitsP, parityP, stopBitsP);
}

bool CommPort::setHandshake(std::uint8_t handshakeP, bool halfDuplexP, std::uint8_t xonP, std::uint8_t xoffP)
{
    return m_pImpl && m_pImpl->setHandshake(handshakeP, halfDuplexP, xonP, xoffP);
}

bool CommPort::isOpen() const
{
    return m_pImpl && m_pImpl->isOpen();
}

bool CommPort::write(const unsigned char* dataP, unsigned lengthP)
{
    if (!VERIFY(dataP)) {
        return false;
    }
    return m_pImpl && m_pImpl->write(dataP, lengthP);
}

unsigned CommPort::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    if (!VERIFY(destP)) {
        return 0;
    }
    return m_pImpl ? m_pImpl->read(destP, lengthP, timeoutMsP) : 0;
}

bool CommPort::isReady(const unsigned char* dataP, unsigned /*lengthP*/)
{
    if (!VERIFY(dataP)) {
        return false;
    }
    // The bytes are only checked for null: readiness means that the stored line settings could be
    // applied again.
    return m_pImpl && m_pImpl->reapply();
}

unsigned CommPort::available()
{
    return m_pImpl ? m_pImpl->available() : 0;
}

bool CommPort::setRts(bool onP)
{
    return m_pImpl && m_pImpl->setRts(onP);
}

} // namespace Halvex::Communication
