#pragma once

namespace Halvex::Communication {

// A byte channel under the link protocols: the serial port, the link channels that wrap it, and a
// packet protocol, which is itself a channel of raw data packets.
class IChannel
{
public:
    virtual ~IChannel() = default;

    // Hands every byte to the line; true on success.
    virtual bool write(const unsigned char* dataP, unsigned lengthP) = 0;

    // Reads up to lengthP bytes within one overall time-out; fewer than asked means it ran out.
    virtual unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) = 0;

    virtual bool isReady(const unsigned char* /*dataP*/, unsigned /*lengthP*/) { return true; }
};

} // namespace Halvex::Communication
