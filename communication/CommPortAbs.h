#pragma once

#include "communication/CommPort.h"
#include "os/TMutex.h"
#include "toolkit/TPublisher.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Halvex::Communication {

// The platform-independent part of a serial port: line configuration, handshake, open state, the
// code of the last failure and the publisher of line events.
class CommPortAbs
{
public:
    // Codes of the last failure (getError).
    enum Error : std::uint8_t
    {
        ErrNone = 0,
        ErrSystem = 2,       // opening failed, or a system call on the line failed
        ErrNoSuchPort = 3,   // no device of that name
        ErrAccessDenied = 5, // the port is held by someone else, or already open
        ErrNotOpen = 6,      //
        ErrShortRead = 15,   // fewer bytes arrived than asked for within the time-out
        ErrInvalidArgument = 16,
        ErrWriteFailed = 17,
        ErrEcho = 18 // the echo of a half-duplex write was missing or different
    };

    static constexpr std::size_t MAX_NAME = 512;

    struct Configuration
    {
        std::uint32_t m_baudRate = 9600;
        std::uint8_t m_dataBits = 8;
        std::uint8_t m_parity = CommPort::ParNone;
        std::uint8_t m_stopBits = CommPort::Stop1;
    };
    struct Handshake
    {
        std::uint8_t m_handshake = CommPort::HandShakeOff;
        // Every byte sent comes back as an echo, which the write checks.
        bool m_halfDuplex = false;
        // Stored, never applied to the line.
        std::uint8_t m_xon = 0x11;
        std::uint8_t m_xoff = 0x13;
    };

    CommPortAbs() = default;
    virtual ~CommPortAbs() = default;
    CommPortAbs(const CommPortAbs&) = delete;
    CommPortAbs& operator=(const CommPortAbs&) = delete;

    bool open(unsigned portNumberP);
    bool setConfiguration(std::uint32_t baudRateP, std::uint8_t dataBitsP, std::uint8_t parityP,
                          std::uint8_t stopBitsP);
    bool setHandshake(std::uint8_t handshakeP, bool halfDuplexP, std::uint8_t xonP, std::uint8_t xoffP);

    bool isOpen() const { return m_open.load(); }
    std::uint8_t getError() const { return m_error.load(); }
    unsigned getPortNumber() const { return m_portNumber.load(); }
    Configuration getConfiguration() const;
    Handshake getHandshake() const;

    void attach(SwToolkit::IObserver<const CommPort::EventSet&>* observerP);
    void detach(SwToolkit::IObserver<const CommPort::EventSet&>* observerP);

    virtual bool write(const unsigned char* dataP, unsigned lengthP) = 0;
    virtual unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) = 0;
    // Applies the stored settings again to an open port; true when closed.
    virtual bool reapply();
    virtual bool open(const char* deviceNameP) = 0;
    // Whether the device could be opened now; it is closed again at once.
    virtual bool canOpen(const char* deviceNameP) = 0;
    virtual bool close() = 0;
    virtual unsigned available() = 0;
    // Drops every received byte not read yet.
    virtual void purge() = 0;
    // Each returns the state before the call.
    virtual bool setRts(bool onP) = 0;
    virtual bool setDtr(bool onP) = 0;
    virtual bool getCts() = 0;
    virtual bool getDsr() = 0;

protected:
    virtual bool doConfigurate() = 0;
    virtual bool doSetHandshaking() = 0;
    // Writes the device name of the port number into the buffer; false when there is none or it
    // does not fit.
    virtual bool buildFileName(char* bufferP, std::size_t sizeP, unsigned portNumberP) = 0;

    // Publishes a non-empty event set to the observers.
    void notify(CommPort::EventSet setP);

    void setError(std::uint8_t errorP) { m_error = errorP; }
    void setOpen(bool openP, unsigned portNumberP);

    // Guards the two setting records, which the writing thread reads while the owner may change them.
    mutable Os::CriticalSection m_settingsLock;
    Configuration m_configuration;
    Handshake m_handshake;

private:
    Os::CriticalSection m_publisherLock;
    SwToolkit::TPublisher<const CommPort::EventSet&> m_publisher;
    std::atomic<std::uint8_t> m_error{ErrNone};
    std::atomic<bool> m_open{false};
    std::atomic<unsigned> m_portNumber{0};
};

} // namespace Halvex::Communication
