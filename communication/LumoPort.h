#pragma once

#include "communication/CommPort.h"
#include "communication/CommPortAbs.h"
#include "os/TEvent.h"

#include <chrono>

namespace Halvex::Communication {

// The channel of the older dive computers: 2400 baud with odd parity. RTS is raised around every
// write, and a request waits until the guard time has passed since the last reply was read.
class LumoPort : public IChannel
{
public:
    static constexpr unsigned GUARD_TIME = 500;
    static constexpr unsigned RTS_HOLD = 200;
    static constexpr unsigned DEFAULT_TIMEOUT = 1000;

    // The line settings of this family: 2400 baud, 8 data bits, odd parity, one stop bit.
    static CommPortAbs::Configuration lineConfiguration();

    // Opens the port, a second time if the first attempt fails; the object is usable either way.
    explicit LumoPort(unsigned portNumberP);

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    // A time-out of 0 waits the default second.
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;
    bool isOpen() const { return m_port.isOpen(); }

private:
    using Clock = std::chrono::steady_clock;

    void sleep(unsigned millisecondsP);

    CommPort m_port;
    Clock::time_point m_lastReceive;
    // Never set: a wait on it is a sleep that could be cut short.
    Os::Event m_sleeper;
};

} // namespace Halvex::Communication
