#pragma once

#include "os/Queue.h"
#include "os/TThreadAbs.h"

namespace Halvex::Communication {

// What the reader thread tells its port.
class ISerialLineObserver
{
public:
    // Line events as a bit set; the reader raises EV_RX_CHAR after every block it queued.
    virtual void onCommEvent(unsigned long maskP) = 0;
    // A failed system call, with its errno.
    virtual void errorReport(int systemErrorP) = 0;

protected:
    ~ISerialLineObserver() = default;
};

// While a serial port is open, takes every byte the driver receives into the port's queue, in blocks of
// up to 256 bytes. It ends when it is stopped, or by itself when the device is gone.
class ReaderThread : public Os::TThreadAbs
{
public:
    static constexpr unsigned long EV_RX_CHAR = 0x1;
    static constexpr unsigned BLOCK_SIZE = 256;

    // The descriptor stays the port's; the thread never closes it.
    ReaderThread(int fdP, Os::Queue<unsigned char>& queueP, ISerialLineObserver& observerP);
    ~ReaderThread() override;

    // Errors after which the device is not coming back: it was unplugged or hung up.
    static bool isDeviceLost(int systemErrorP);

protected:
    void run() override;
    void onStopRequest() override;

private:
    // Sleeps that long, or less when the thread is stopped meanwhile.
    void pause(int millisecondsP);
    void processIo(const unsigned char* dataP, unsigned countP);

    int m_fd;
    int m_wakeFd;
    Os::Queue<unsigned char>& m_queue;
    ISerialLineObserver& m_observer;
};

} // namespace Halvex::Communication
