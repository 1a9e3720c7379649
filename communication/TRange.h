#pragma once

namespace Halvex::Communication {

// Addresses first to last, both included; last < first is the empty range.
template <class T>
struct TRange
{
    T first = 1;
    T last = 0;

    static TRange ofSize(T firstP, T sizeP)
    {
        return sizeP == 0 ? TRange{} : TRange{firstP, firstP + (sizeP - 1)};
    }

    bool empty() const { return last < first; }
    bool operator==(const TRange&) const = default;
};

} // namespace Halvex::Communication
