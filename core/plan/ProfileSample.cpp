/*
 * Compares profile points: exact on time, tolerant on depth, so equality is not transitive.
 */
#include "core/plan/ProfileSample.h"

#include <cmath>

namespace Halvex::Diving {

bool ProfileSample::operator==(const ProfileSample& otherP) const
{
    return time == otherP.time && std::fabs(depth - otherP.depth) < 0.001;
}

} // namespace Halvex::Diving
