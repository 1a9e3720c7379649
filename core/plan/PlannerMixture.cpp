#include "core/plan/PlannerMixture.h"

#include "trimix/TrimixMixture.h"

namespace Halvex::Diving {

PlannerMixture::PlannerMixture(int stateP, int oxygenP, int heliumP, const Cylinder& cylinderP)
    : m_state(stateP), m_mixture(std::make_unique<TrimixMixture>(oxygenP, heliumP)), m_cylinder(cylinderP)
{}

PlannerMixture::PlannerMixture(const PlannerMixture& otherP)
    : m_state(otherP.m_state),
      m_mixture(std::make_unique<TrimixMixture>(otherP.getOxygen(), otherP.getHelium())),
      m_cylinder(otherP.m_cylinder)
{}

PlannerMixture& PlannerMixture::operator=(const PlannerMixture& otherP)
{
    m_state = otherP.m_state;
    m_cylinder = otherP.m_cylinder;
    // Oxygen first: that step may lower the old helium, and the helium step then sets the other's
    // helium, whose sum with the new oxygen is at most 100; any valid gas comes out exactly.
    m_mixture->setOxygen(otherP.getOxygen());
    m_mixture->setHelium(otherP.getHelium());
    return *this;
}

PlannerMixture::~PlannerMixture() = default;

int PlannerMixture::getOxygen() const
{
    return m_mixture->getOxygen();
}

int PlannerMixture::getHelium() const
{
    return m_mixture->getHelium();
}

void PlannerMixture::setOxygen(int oxygenP)
{
    m_mixture->setOxygen(oxygenP);
}

void PlannerMixture::setHelium(int heliumP)
{
    m_mixture->setHelium(heliumP);
}

double PlannerMixture::getEND(double depthP) const
{
    return m_mixture->getEND(depthP);
}

double PlannerMixture::getMOD(double ppO2P) const
{
    return maxOperatingDepth(getOxygen(), ppO2P);
}

double PlannerMixture::maxOperatingDepth(int oxygenP, double ppO2P)
{
    // The gas works in the model's millibar.
    return TrimixMixture::maxOperatingDepth(oxygenP, ppO2P * 1000);
}

} // namespace Halvex::Diving
