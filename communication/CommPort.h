#pragma once

#include "communication/IChannel.h"

#include <cstdint>
#include <memory>

namespace Halvex::Communication {

class CommPortAbs;

// The serial port as the link channels hold it: a handle on the platform's implementation. It has
// no close; the port closes when the handle goes.
class CommPort : public IChannel
{
public:
    // The numbers of these settings are the ones callers store; the implementation maps them.
    enum Parity : std::uint8_t
    {
        ParNone = 0,
        ParOdd = 1,
        ParEven = 2,
        ParMark = 3,
        ParSpace = 4
    };
    enum StopBits : std::uint8_t
    {
        Stop1 = 0,
        Stop1_5 = 1,
        Stop2 = 2
    };
    enum HandShake : std::uint8_t
    {
        HandShakeOff = 0,
        HandShakeHardware = 1
    };
    // Bits of a line event set.
    enum : unsigned
    {
        EvRxChar = 1,
        EvTxEmpty = 2,
        EvCts = 4,
        EvDsr = 8
    };
    using EventSet = unsigned;

    CommPort();
    ~CommPort() override;

    // The serial port of that number (see PortNumbering).
    bool open(unsigned portNumberP);
    bool setConfiguration(std::uint32_t baudRateP, std::uint8_t dataBitsP, std::uint8_t parityP,
                          std::uint8_t stopBitsP);
    bool setHandshake(std::uint8_t handshakeP, bool halfDuplexP, std::uint8_t xonP, std::uint8_t xoffP);
    bool isOpen() const;

    bool write(const unsigned char* dataP, unsigned lengthP) override;
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override;
    bool isReady(const unsigned char* dataP, unsigned lengthP) override;
    // How many received bytes wait to be read.
    unsigned available();

    // Returns the state RTS had before.
    bool setRts(bool onP);

private:
    std::unique_ptr<CommPortAbs> m_pImpl;
};

} // namespace Halvex::Communication
