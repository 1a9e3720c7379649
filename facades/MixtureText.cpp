/*
 * Joins a gas's percentages into its short text, the numbered form wrapping the plain one.
 */
#include "facades/MixtureText.h"

#include "core/plan/PlannerMixture.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

namespace Halvex::Diving {

std::string mixtureText(const PlannerMixture& mixtureP)
{
    std::string text = std::to_string(mixtureP.getOxygen());
    if (mixtureP.getHelium() > 0) {
        text += "/" + std::to_string(mixtureP.getHelium());
    }
    return text;
}

std::string numberedMixtureText(std::uint32_t indexP, const PlannerMixture& mixtureP)
{
    // Loaded on the first call and kept until the program ends; later calls only join strings.
    static const std::string word = SwToolkit::loadString(TextId::MIX);
    return word + " " + std::to_string(indexP + 1) + " : " + mixtureText(mixtureP);
}

} // namespace Halvex::Diving
