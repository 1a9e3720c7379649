#pragma once

#include "communication/CommPort.h"
#include "communication/StopSignal.h"
#include "os/TEvent.h"

#include <chrono>

namespace Halvex::Communication {

// A serial line to a dive computer that listens only while RTS is up and needs a pause after its
// last answer: a write waits until the guard time has passed since the last read, raises RTS, writes
// and keeps RTS up a while before it drops it. Pseudo-terminals have no RTS line; the port tolerates
// that.
//
// Built on a thread that named its stop event (StopSignal), the line gives up once the event is set:
// the waits end, and every later write fails and every read returns nothing at once.
class GuardedPort : public IChannel
{
public:
    static constexpr unsigned GUARD_TIME = 500;

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;
    bool isOpen() const { return m_port.isOpen(); }

protected:
    GuardedPort() = default;
    ~GuardedPort() override = default;

    CommPort& port() { return m_port; }
    // The guard time runs from now, as if an answer had just been read.
    void restartGuard() { m_lastRead = Clock::now(); }
    // How long RTS stays up after the bytes were handed to the port.
    virtual unsigned rtsHoldTime(unsigned lengthP) const = 0;
    // The time-out a read of the caller's time-out waits.
    virtual unsigned readTimeout(unsigned timeoutMsP) const { return timeoutMsP; }

private:
    using Clock = std::chrono::steady_clock;

    // A read waits in slices of this length, so that a stop ends it within one.
    static constexpr unsigned READ_SLICE = 50;

    bool stopped() const { return m_stop != nullptr && m_stop->wait(0); }
    // Sleeps, unless and until the line is stopped.
    void sleep(unsigned millisecondsP);

    CommPort m_port;
    Clock::time_point m_lastRead = Clock::now();
    Os::Event* m_stop = StopSignal::current();
};

} // namespace Halvex::Communication
