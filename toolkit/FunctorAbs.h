#pragma once

namespace Halvex::SwToolkit {

// A deferred call, queued to a worker thread or posted to the main thread.
class FunctorAbs
{
public:
    virtual ~FunctorAbs() = default;
    virtual void operator()() = 0;
};

} // namespace Halvex::SwToolkit
