#pragma once

namespace Halvex::SwToolkit {

// One process-wide T, built on the first call to instance() and destroyed at exit.
template <class T>
class TSingleton
{
public:
    static T& instance()
    {
        static T object;
        return object;
    }
};

} // namespace Halvex::SwToolkit
