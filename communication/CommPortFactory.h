#pragma once

#include "toolkit/TSingleton.h"

#include <memory>

namespace Halvex::Communication {

class CommPortAbs;

// Makes the serial port implementation of this platform.
class CommPortFactory : public SwToolkit::TSingleton<CommPortFactory>
{
public:
    std::unique_ptr<CommPortAbs> create() const;
};

} // namespace Halvex::Communication
