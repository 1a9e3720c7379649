#pragma once

#include <cstdint>
#include <string>

namespace Halvex::Diving {

class PlannerMixture;

// How the program names a gas in lists and tables: the oxygen percent, and "/" and the helium percent
// when there is helium ("32", "18/45").
std::string mixtureText(const PlannerMixture& mixtureP);

// A gas by its place among the dive's eight: "Mix 3 : 50" for index 2 (the word in the current
// language).
std::string numberedMixtureText(std::uint32_t indexP, const PlannerMixture& mixtureP);

} // namespace Halvex::Diving
