/*
 * Keeps the wanted line settings, the open state and the observers of a serial port, and leaves
 * the work on the line to virtual methods. Settings may come before or after opening: they are
 * stored first and go to the line at once only if the port is open. One lock guards the settings,
 * another the observers.
 */
#include "communication/CommPortAbs.h"

#include "toolkit/ErrorLog.h"
#include "toolkit/TLock.h"

namespace Halvex::Communication {

using SwToolkit::TLock;

bool CommPortAbs::open(unsigned portNumberP)
{
    char fileName[MAX_NAME] = {};
    if (!VERIFY(buildFileName(fileName, MAX_NAME, portNumberP))) {
        setError(ErrNoSuchPort);
        return false;
    }
    return open(fileName);
}

bool CommPortAbs::setConfiguration(std::uint32_t baudRateP, std::uint8_t dataBitsP, std::uint8_t parityP,
                                   std::uint8_t stopBitsP)
{
    {
        TLock<Os::CriticalSection> lock(m_settingsLock);
        m_configuration = Configuration{baudRateP, dataBitsP, parityP, stopBitsP};
    }
    // The lock has ended by now, so other threads can read the settings while the line is set up.
    // A closed port counts as success.
    return isOpen() ? doConfigurate() : true;
}

bool CommPortAbs::setHandshake(std::uint8_t handshakeP, bool halfDuplexP, std::uint8_t xonP,
                               std::uint8_t xoffP)
{
    const Handshake requested{handshakeP, halfDuplexP, xonP, xoffP};
    // The echo check cannot work while the line's own flow control holds bytes back.
    if (!VERIFY(!(requested.m_halfDuplex && CommPort::HandShakeOff != requested.m_handshake))) {
        setError(ErrInvalidArgument);
        return false;
    }
    {
        TLock<Os::CriticalSection> lock(m_settingsLock);
        m_handshake = requested;
    }
    return isOpen() ? doSetHandshaking() : true;
}

CommPortAbs::Configuration CommPortAbs::getConfiguration() const
{
    TLock<Os::CriticalSection> lock(m_settingsLock);
    return m_configuration;
}

CommPortAbs::Handshake CommPortAbs::getHandshake() const
{
    TLock<Os::CriticalSection> lock(m_settingsLock);
    return m_handshake;
}

bool CommPortAbs::reapply()
{
    if (!isOpen()) {
        return true;
    }
    return doConfigurate() && doSetHandshaking();
}

void CommPortAbs::attach(SwToolkit::IObserver<const CommPort::EventSet&>* observerP)
{
    TLock<Os::CriticalSection> lock(m_publisherLock);
    m_publisher.attach(observerP);
}

void CommPortAbs::detach(SwToolkit::IObserver<const CommPort::EventSet&>* observerP)
{
    TLock<Os::CriticalSection> lock(m_publisherLock);
    m_publisher.detach(observerP);
}

void CommPortAbs::notify(CommPort::EventSet setP)
{
    if (setP == 0) {
        return;
    }
    // Held through the whole round, so a detach from another thread returns only when no observer
    // is being called.
    TLock<Os::CriticalSection> lock(m_publisherLock);
    m_publisher.notify(setP);
}

void CommPortAbs::setOpen(bool openP, unsigned portNumberP)
{
    // Set before the flag, so that a thread which sees the port open also finds its number.
    m_portNumber = openP ? portNumberP : 0;
    m_open = openP;
}

} // namespace Halvex::Communication
