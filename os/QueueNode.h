#pragma once

#include "toolkit/FunctorAbs.h"

namespace Halvex::Os {

// One entry of a worker's queue. An owned functor is deleted after it has run; an unowned one (the
// worker's own stop functor) is left alone.
struct QueueNode
{
    SwToolkit::FunctorAbs* functor = nullptr;
    bool owned = false;
};

} // namespace Halvex::Os
