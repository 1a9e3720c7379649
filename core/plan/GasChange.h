#pragma once

#include <cstdint>

namespace Halvex::Diving {

class PlannerMixture;

// A switch to another planner gas at a second of the dive.
struct GasChange
{
    const PlannerMixture* mixture = nullptr;
    std::uint32_t time = 0;
};

} // namespace Halvex::Diving
