#pragma once

#include "communication/CommPort.h"

namespace Halvex {

// The channel of the newer dive computers on a half-duplex line: the port reads back and checks
// every byte it writes.
class OrvanChannel : public Communication::IChannel
{
public:
    // Opens the port at 9600 baud, 8 data bits, no parity, one stop bit, echo checking on.
    explicit OrvanChannel(unsigned portNumberP);

    bool write(const unsigned char* dataP, unsigned lengthP) override { return m_port.write(dataP, lengthP); }
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override
    {
        return m_port.read(destP, lengthP, timeoutMsP);
    }

private:
    Communication::CommPort m_port;
};

} // namespace Halvex
