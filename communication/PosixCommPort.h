#pragma once

#include "communication/CommPortAbs.h"
#include "communication/ReaderThread.h"
#include "os/Queue.h"

#include <atomic>
#include <memory>
#include <string>

namespace Halvex::Communication {

// The serial port on a POSIX terminal device. A reader thread fills the byte queue; reads wait only
// on the queue. The device is held exclusively while open (an advisory lock as well as the
// terminal's exclusive mode, which does not bind root).
//
// Modem-control lines (RTS, DTR, CTS, DSR) are set and read through the terminal's modem ioctls; a
// pseudo-terminal has none, which the error log notes once per device and run and which is otherwise
// ignored.
class PosixCommPort : public CommPortAbs, private ISerialLineObserver
{
public:
    // Time a half-duplex write waits for the echo of each byte.
    static constexpr unsigned s_halfDuplexTimeout = 1000;
    // Time a write waits for the driver to take more bytes before it fails.
    static constexpr int s_writeStallTimeout = 5000;

    PosixCommPort();
    ~PosixCommPort() override;

    using CommPortAbs::open;

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;
    bool open(const char* deviceNameP) override;
    bool canOpen(const char* deviceNameP) override;
    bool close() override;
    unsigned available() override;
    void purge() override;
    bool setRts(bool onP) override;
    bool setDtr(bool onP) override;
    bool getCts() override;
    bool getDsr() override;

    // Opens the device the way a port does and closes it again; the port error code of the attempt
    // (0 when it could be opened).
    static std::uint8_t probeDevice(const char* deviceNameP);

protected:
    bool doConfigurate() override;
    bool doSetHandshaking() override;
    bool buildFileName(char* bufferP, std::size_t sizeP, unsigned portNumberP) override;

private:
    void onCommEvent(unsigned long maskP) override;
    void errorReport(int systemErrorP) override;

    // The device was unplugged or hung up: the port closes itself before the next operation.
    void closeIfDeviceLost();
    static int createHandle(const char* deviceNameP, std::uint8_t& errorP, bool exclusiveP);

    // Reads the terminal's attributes, lets the change apply the settings (false: they are invalid)
    // and sets them.
    template <class Change>
    bool changeAttributes(Change changeP);
    bool writeAll(const unsigned char* dataP, unsigned lengthP);
    bool writeHalfDuplex(const unsigned char* dataP, unsigned lengthP);
    bool checkEcho(const unsigned char* dataP, unsigned lengthP);
    // Waits until the last byte has left the line and ten bit times more, then raises RTS.
    void raiseRtsAfterTransmission();
    bool setModemLine(int lineP, bool onP);
    bool modemLine(int lineP);
    void reportModemControlUnsupported();

    int m_fd = -1;
    std::string m_deviceName;
    Os::Queue<unsigned char> m_queue;
    Os::CriticalSection m_writeLock;
    Os::CriticalSection m_readLock;
    std::unique_ptr<ReaderThread> m_pReaderThread;
    std::atomic<int> m_lastSystemError{0};
    std::atomic<bool> m_rts{false};
    std::atomic<bool> m_dtr{true};
    std::atomic<bool> m_modemControlReported{false};
};

} // namespace Halvex::Communication
