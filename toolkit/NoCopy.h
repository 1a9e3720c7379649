/*
 * Takes implicit copying, and with it moving, away from classes deriving from it.
 */
#pragma once

namespace Halvex::SwToolkit {

class NoCopy
{
protected:
    NoCopy() = default;
    ~NoCopy() = default;

public:
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

} // namespace Halvex::SwToolkit
