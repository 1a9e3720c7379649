#pragma once

#include "communication/GuardedPort.h"

namespace Halvex::Communication {

// The channel of the newer dive computers on the maker's cable: RTS is raised around every write,
// and a request waits until the guard time has passed since the last reply was read.
class Lumo2Port : public GuardedPort
{
public:
    // Opens the port at 9600 baud, 8 data bits, no parity, one stop bit, no flow control.
    explicit Lumo2Port(unsigned portNumberP);

protected:
    // Writes return when the driver has the bytes; RTS stays up while they go out.
    unsigned rtsHoldTime(unsigned lengthP) const override { return lengthP + 1; }
};

} // namespace Halvex::Communication
