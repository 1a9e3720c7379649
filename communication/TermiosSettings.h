#pragma once

#include "communication/CommPortAbs.h"

#include <optional>
#include <termios.h>

namespace Halvex::Communication {

// The mapping of the port's settings onto a terminal's attributes, kept apart from the device so
// that it can be checked where the line itself cannot show it (a pseudo-terminal drops parity).
class TermiosSettings
{
public:
    // No echo, no line editing, no signals, no translation of characters; reads return what is there.
    static void makeRaw(termios& attributesP);

    // Baud rate, character size, parity (with input parity checking when there is parity) and stop
    // bits. False, with the attributes unchanged, when a value has no mapping.
    static bool applyConfiguration(termios& attributesP, const CommPortAbs::Configuration& configurationP);

    // Hardware flow control on or off; software flow control always off. False for an unknown kind.
    static bool applyHandshake(termios& attributesP, std::uint8_t handshakeP);

    // The speed constant of a baud rate; none for a rate the terminal interface has no constant for.
    static std::optional<speed_t> speedOf(std::uint32_t baudRateP);
};

} // namespace Halvex::Communication
