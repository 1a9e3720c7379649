#pragma once

namespace Halvex::ModelToolkit {

// A list of item texts with one selected index (-1 for none).
class ISelection
{
public:
    virtual ~ISelection() = default;
    virtual int getSelection() const = 0;
    virtual void setSelection(int indexP) = 0;
    virtual int getCount() const = 0;
    // Copies the text of one item into the caller's buffer; returns the number of characters copied.
    virtual unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const = 0;
};

} // namespace Halvex::ModelToolkit
