#pragma once

#include "toolkit/IUpdate.h"

#include <vector>

namespace Halvex::Adapters {

// Refreshes its parts in the order they were added. The parts are not owned.
class UpdateContainer : public IUpdate
{
public:
    void update() override;
    void add(IUpdate& partP) { m_parts.push_back(&partP); }

private:
    std::vector<IUpdate*> m_parts;
};

} // namespace Halvex::Adapters
