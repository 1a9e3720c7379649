/*
 * Validates UTF-8 one sequence at a time. The lead byte fixes the length and the range allowed for
 * the second byte, and a zero length ends the walk over the text as invalid.
 */
#include "toolkit/Utf8.h"

namespace Halvex::SwToolkit {

std::size_t utf8SequenceLength(const std::string& textP, std::size_t iP)
{
    const auto byte = [&](std::size_t kP) { return static_cast<unsigned char>(textP[kP]); };
    const unsigned char lead = byte(iP);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so the bytes read after it lie inside the text: E2 82 at the very
    // end needs three bytes and gives 0.
    if (iP + length > textP.size() || byte(iP + 1) < low || byte(iP + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(iP + k) < 0x80 || byte(iP + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(const std::string& textP)
{
    for (std::size_t i = 0; i < textP.size();) {
        const std::size_t length = utf8SequenceLength(textP, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace Halvex::SwToolkit
