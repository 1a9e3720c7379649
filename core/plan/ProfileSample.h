#pragma once

#include <cstdint>

namespace Halvex::Diving {

// One point of a dive's depth profile: seconds from the start and depth in metres.
struct ProfileSample
{
    ProfileSample() = default;
    ProfileSample(std::uint32_t timeP, double depthP) : time(timeP), depth(depthP) {}
    ProfileSample(const ProfileSample&) = default;
    ProfileSample& operator=(const ProfileSample&) = default;
    virtual ~ProfileSample() = default;

    // Depths closer than a millimetre count as equal, so a round trip through text changes nothing.
    bool operator==(const ProfileSample& otherP) const;

    std::uint32_t time = 0;
    double depth = 0.0;
};

} // namespace Halvex::Diving
