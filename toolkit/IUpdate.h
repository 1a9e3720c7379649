#pragma once

namespace Halvex::Adapters {

// Refreshes a part of a view from its models.
class IUpdate
{
public:
    virtual void update() = 0;

protected:
    ~IUpdate() = default;
};

} // namespace Halvex::Adapters
