#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class PlannerMixture;

// The Mixtures element of the default-gas file and of every plan in a plan document: one Mixture per
// planner gas, in the plan's order.

// The plan's gases as a Mixtures element, to be inserted where the file wants it.
TiXmlElement writeMixtures(const DivePlan& planP);

// A gas whose oxygen and helium a file gave outside the ranges a gas can take, as read and as taken.
struct MixtureChange
{
    std::size_t index; // among the gases read
    int readOxygen;
    int readHelium;
    int takenOxygen;
    int takenHelium;
};

// Appends one gas per Mixture of the parent's first Mixtures child (the first Mixture and every element
// after it), as many as there are; nothing without a Mixtures child. Oxygen and helium are brought into
// the ranges a gas can take (oxygen 8 to 100, helium 0 to 92, helium lowered until the sum is at most
// 100), and state, cylinder type, size and pressure into theirs (state and type 0 to 2, size 0.0001 to
// 1 m3, pressure at most 1000000 hPa), so that no file can stop the program. Each gas whose oxygen or
// helium changed is appended to changesP, when given.
void readMixtures(const TiXmlElement* parentP, std::vector<PlannerMixture>& mixturesP,
                  std::vector<MixtureChange>* changesP = nullptr);

} // namespace Halvex::Diving
