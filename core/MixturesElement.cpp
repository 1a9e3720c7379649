/*
 * Converts between a plan's gases and the Mixtures XML element. Writing makes one Mixture child
 * per gas, holding its state, its oxygen and helium percentages and its cylinder. Reading walks
 * those children, puts defaults in place of absent attributes, limits the gas fractions and
 * appends one PlannerMixture for each. The attribute names are the contract between both
 * directions and have to be changed together.
 */
#include "core/MixturesElement.h"

#include "core/DivePlan.h"
#include "core/PlannerMixture.h"
#include "core/XmlAttribute.h"
#include "trimix/TrimixMixture.h"

#include <string>

namespace Halvex::Diving {

namespace {

const char* const MIXTURES = "Mixtures";
const char* const MIXTURE = "Mixture";

const unsigned int DEFAULT_PRESSURE = 232000;
const int DEFAULT_OXYGEN = 21;
const double DEFAULT_SIZE = 0.01;

} // namespace

TiXmlElement writeMixtures(const DivePlan& planP)
{
    TiXmlElement mixtures(MIXTURES);
    for (const PlannerMixture& mixture : planP.getMixtures()) {
        const Cylinder& cylinder = mixture.getCylinder();
        TiXmlElement element(MIXTURE);
        writeAttribute(element, "pressure", static_cast<unsigned int>(cylinder.pressure));
        writeAttribute(element, "state", mixture.getState());
        writeAttribute(element, "o2", mixture.getOxygen());
        writeAttribute(element, "he", mixture.getHelium());
        writeAttribute(element, "cyl_name", cylinder.name.c_str());
        writeAttribute(element, "cyl_type", cylinder.defaultType);
        writeAttribute(element, "cyl_size", cylinder.size);
        writeAttribute(element, "cyl_pressure", static_cast<unsigned int>(cylinder.pressure));
        // The tree keeps its own copy, so the local element may go out of scope.
        mixtures.InsertEndChild(element);
    }
    return mixtures;
}

// Appends to the list without clearing it; a null parent or one without a Mixtures element adds
// nothing.
void readMixtures(const TiXmlElement* parentP, std::vector<PlannerMixture>& mixturesP)
{
    const TiXmlElement* mixtures = parentP == nullptr ? nullptr : parentP->FirstChildElement(MIXTURES);
    if (mixtures == nullptr) {
        return;
    }
    static const int minOxygen = TrimixMixture::MINIMUM_OXYGEN_PRECENT;
    static const int maxOxygen = 100;
    static const int minHelium = 0;
    static const int maxHelium = TrimixMixture::MAXIMUM_HELIUM_PRECENT;
    // Only the first element has to be named Mixture; the siblings after it are read whatever
    // their name, and their order gives the order in the list.
    for (const TiXmlElement* element = mixtures->FirstChildElement(MIXTURE); element != nullptr;
         element = element->NextSiblingElement()) {
        const unsigned int pressure = readAttribute(element, "pressure", DEFAULT_PRESSURE);
        const int state = readAttribute(element, "state", 0);
        const int oxygen = readAttribute(element, "o2", DEFAULT_OXYGEN, &minOxygen, &maxOxygen);
        int helium = readAttribute(element, "he", 0, &minHelium, &maxHelium);
        // Each fraction is limited on its own, yet the two together can still exceed 100 %. Oxygen
        // is kept and helium gives way: 60 and 50 become 60 and 40.
        if (oxygen + helium > 100) {
            helium = 100 - oxygen;
        }
        const int type = readAttribute(element, "cyl_type", 0);
        const double size = readAttribute(element, "cyl_size", DEFAULT_SIZE);
        const std::string name = readAttribute(element, "cyl_name", std::string());
        mixturesP.emplace_back(state, oxygen, helium, Cylinder(name, type, size, static_cast<int>(pressure)));
    }
}

} // namespace Halvex::Diving
