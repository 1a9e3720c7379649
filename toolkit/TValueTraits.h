#pragma once

#include "toolkit/TSharedVector.h"

#include <vector>

namespace Halvex::ModelToolkit {

// How a value model compares values and what it holds when it has nothing else. Plain values and
// records compare with their own operator==; shared vectors compare by contents, and their empty value
// is an empty vector, never a null pointer.
template <class T>
struct TValueTraits
{
    static bool equal(const T& aP, const T& bP) { return aP == bP; }
    static T empty() { return T(); }
};

template <class E>
struct TValueTraits<SwToolkit::TSharedVector<E>>
{
    static bool equal(const SwToolkit::TSharedVector<E>& aP, const SwToolkit::TSharedVector<E>& bP)
    {
        if (aP == bP) {
            return true;
        }
        // A null vector breaks the models' contract; comparing pointers keeps it from being read.
        if (!aP || !bP) {
            return false;
        }
        return *aP == *bP;
    }
    static SwToolkit::TSharedVector<E> empty() { return SwToolkit::makeSharedVector<E>(); }
};

} // namespace Halvex::ModelToolkit
