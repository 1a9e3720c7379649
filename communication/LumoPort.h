#pragma once

#include "communication/CommPortAbs.h"
#include "communication/GuardedPort.h"

namespace Halvex::Communication {

// The channel of the older dive computers: 2400 baud with odd parity, RTS raised around every write,
// and a request waits until the guard time has passed since the last reply was read.
class LumoPort : public GuardedPort
{
public:
    static constexpr unsigned RTS_HOLD = 200;
    static constexpr unsigned DEFAULT_TIMEOUT = 1000;

    // The line settings of this family: 2400 baud, 8 data bits, odd parity, one stop bit.
    static CommPortAbs::Configuration lineConfiguration();

    // Opens the port, a second time if the first attempt fails; the object is usable either way.
    explicit LumoPort(unsigned portNumberP);

protected:
    unsigned rtsHoldTime(unsigned) const override { return RTS_HOLD; }
    // A time-out of 0 waits the default second.
    unsigned readTimeout(unsigned timeoutMsP) const override
    {
        return timeoutMsP == 0 ? DEFAULT_TIMEOUT : timeoutMsP;
    }
};

} // namespace Halvex::Communication
