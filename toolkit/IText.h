#pragma once

namespace Halvex::ModelToolkit {

class IText
{
public:
    virtual ~IText() = default;
    // Copies the text into the caller's buffer; returns the number of characters copied.
    virtual unsigned int getText(char* bufferP, unsigned int sizeP) const = 0;
    virtual void setText(const char* textP) = 0;
};

} // namespace Halvex::ModelToolkit
