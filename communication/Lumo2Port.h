#pragma once

#include "communication/CommPort.h"
#include "os/TEvent.h"

#include <chrono>

namespace Halvex::Communication {

// The channel of the newer dive computers on the maker's cable: RTS is raised around every write,
// and a request waits until the guard time has passed since the last reply was read.
class Lumo2Port : public IChannel
{
public:
    static constexpr unsigned GUARD_TIME = 500;

    // Opens the port at 9600 baud, 8 data bits, no parity, one stop bit, no flow control.
    explicit Lumo2Port(unsigned portNumberP);

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;

    bool isOpen() const { return m_port.isOpen(); }

private:
    using Clock = std::chrono::steady_clock;

    void sleep(unsigned millisecondsP);

    CommPort m_port;
    Clock::time_point m_lastRead;
    // Never set: a wait on it is a sleep that could be cut short.
    Os::Event m_sleeper;
};

} // namespace Halvex::Communication
