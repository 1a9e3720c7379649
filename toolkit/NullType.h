#pragma once

namespace Halvex::SwToolkit {

// The empty policy type; as a lock argument it means "no locking".
struct NullType
{
    void lock() {}
    void unlock() {}
};

} // namespace Halvex::SwToolkit
