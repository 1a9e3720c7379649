#pragma once

#include "communication/CommPort.h"
#include "os/TEvent.h"

#include <chrono>

namespace Halvex::Communication {

// A serial line to a dive computer that listens only while RTS is up and needs a pause after its
// last answer: a write waits until the guard time has passed since the last read, raises RTS, writes
// and keeps RTS up a while before it drops it. Pseudo-terminals have no RTS line; the port tolerates
// that.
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

    void sleep(unsigned millisecondsP);

    CommPort m_port;
    Clock::time_point m_lastRead = Clock::now();
    // Never set: a wait on it is a sleep that could be cut short.
    Os::Event m_sleeper;
};

} // namespace Halvex::Communication
