#pragma once

#include <cstdint>

namespace Halvex::Bench {

// The benchmark program replaces the global operator new to count every heap allocation of every
// thread; benchmarks read the counters before and after the work they measure.
struct Allocations
{
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;

    Allocations operator-(const Allocations& otherP) const
    {
        return {count - otherP.count, bytes - otherP.bytes};
    }
};

Allocations allocationsSoFar();

} // namespace Halvex::Bench
