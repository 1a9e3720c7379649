/*
 * Turns a plan's gases into XML and XML back into gases. Both directions meet in the attribute
 * names, which are spelled out on each side, so renaming one needs the same change in the other.
 * The reader brings each number into the bounds below before it constructs the gas. Oxygen and
 * helium are first read raw and clamped afterwards, so that a change record can hold both figures.
 */
#include "core/documents/MixturesElement.h"

#include "core/io/XmlAttribute.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "trimix/TrimixMixture.h"

#include <algorithm>
#include <string>

namespace Halvex::Diving {

namespace {

const char* const MIXTURES = "Mixtures";
const char* const MIXTURE = "Mixture";

// In hPa, so 232 bar; the default size below is in m3, so 10 l. Both stand in for a missing or
// blank attribute.
const unsigned int DEFAULT_PRESSURE = 232000;
const int DEFAULT_OXYGEN = 21;
const double DEFAULT_SIZE = 0.01;

// The ranges a gas can take; anything outside stops the program.
const int MIN_OXYGEN = TrimixMixture::MINIMUM_OXYGEN_PRECENT;
const int MAX_OXYGEN = 100;
const int MIN_HELIUM = 0;
const int MAX_HELIUM = TrimixMixture::MAXIMUM_HELIUM_PRECENT;

// States and cylinder types index tables of the gas editor and the gas planning; sizes are divided by
// when pressures are shown. The size bounds (0.1 l to 1000 l) and the pressure bound (1000 bar, which
// also keeps the value an int) lie far outside any real cylinder, so they change nothing the planner
// wrote.
const int MIN_STATE = PlannerMixture::OFF;
const int MAX_STATE = PlannerMixture::SECONDARY;
const int MIN_TYPE = Cylinder::TRAVEL;
const int MAX_TYPE = Cylinder::DECO;
const double MIN_SIZE = 0.0001;
const double MAX_SIZE = 1.0;
const unsigned int MAX_PRESSURE = 1000000;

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
        // The same figure as the pressure attribute above, which is the one readMixtures takes.
        writeAttribute(element, "cyl_pressure", static_cast<unsigned int>(cylinder.pressure));
        mixtures.InsertEndChild(element);
    }
    return mixtures;
}

void readMixtures(const TiXmlElement* parentP, std::vector<PlannerMixture>& mixturesP,
                  std::vector<MixtureChange>* changesP)
{
    // A null parent counts as one without the child: the gases already in the list stay and
    // nothing is added.
    const TiXmlElement* mixtures = parentP == nullptr ? nullptr : parentP->FirstChildElement(MIXTURES);
    if (mixtures == nullptr) {
        return;
    }
    for (const TiXmlElement* element = mixtures->FirstChildElement(MIXTURE); element != nullptr;
         element = element->NextSiblingElement()) {
        // No minimum is needed: the value is unsigned, and a text such as "-5" is parsed as 0.
        const unsigned int pressure =
            readAttribute(element, "pressure", DEFAULT_PRESSURE, nullptr, &MAX_PRESSURE);
        const int state = readAttribute(element, "state", 0, &MIN_STATE, &MAX_STATE);
        const int readOxygen = readAttribute(element, "o2", DEFAULT_OXYGEN);
        const int readHelium = readAttribute(element, "he", 0);
        const int oxygen = std::clamp(readOxygen, MIN_OXYGEN, MAX_OXYGEN);
        int helium = std::clamp(readHelium, MIN_HELIUM, MAX_HELIUM);
        // Oxygen wins over helium. With o2 50 and he 60 each passes its own clamp, the sum is 110,
        // and helium drops to 50. It cannot fall below 0, because oxygen is at most 100 here.
        if (oxygen + helium > 100) {
            helium = 100 - oxygen;
        }
        // Has to come before the gas is appended: the size at this point is the index the gas will
        // get, counting gases the caller's list held already.
        if (changesP != nullptr && (oxygen != readOxygen || helium != readHelium)) {
            changesP->push_back({mixturesP.size(), readOxygen, readHelium, oxygen, helium});
        }
        const int type = readAttribute(element, "cyl_type", 0, &MIN_TYPE, &MAX_TYPE);
        const double size = readAttribute(element, "cyl_size", DEFAULT_SIZE, &MIN_SIZE, &MAX_SIZE);
        const std::string name = readAttribute(element, "cyl_name", std::string());
        mixturesP.emplace_back(state, oxygen, helium, Cylinder(name, type, size, static_cast<int>(pressure)));
    }
}

} // namespace Halvex::Diving
