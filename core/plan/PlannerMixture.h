#pragma once

#include "core/plan/Cylinder.h"

#include <memory>

class TrimixMixture;

namespace Halvex::Diving {

// One of the eight planner gases of a dive plan: its state, its gas and its cylinder. Plan samples
// and gas changes point at these elements, so a copy never shares the gas of its source.
class PlannerMixture
{
public:
    enum State
    {
        OFF = 0,
        PRIMARY = 1,
        SECONDARY = 2
    };

    // The gas percentages must be in the ranges of TrimixMixture::set.
    PlannerMixture(int stateP, int oxygenP, int heliumP, const Cylinder& cylinderP);
    PlannerMixture(const PlannerMixture& otherP);
    PlannerMixture& operator=(const PlannerMixture& otherP);
    ~PlannerMixture();

    int getState() const { return m_state; }
    void setState(int stateP) { m_state = stateP; }

    const Cylinder& getCylinder() const { return m_cylinder; }
    void setCylinder(const Cylinder& cylinderP) { m_cylinder = cylinderP; }
    void setPressure(int pressureP) { m_cylinder.setPressure(pressureP); }

    const TrimixMixture& getMixture() const { return *m_mixture; }

    int getOxygen() const;
    int getHelium() const;
    // Each keeps the sum at most 100 by lowering the other gas.
    void setOxygen(int oxygenP);
    void setHelium(int heliumP);

    double getEND(double depthP) const;
    // ppO2P in bar.
    double getMOD(double ppO2P) const;
    // The same for any gas of that oxygen percent (0 to 100), a blend's included: the one maximum
    // operating depth of the program, in metres, with ppO2P in bar.
    static double maxOperatingDepth(int oxygenP, double ppO2P);

private:
    int m_state;
    std::unique_ptr<TrimixMixture> m_mixture;
    Cylinder m_cylinder;
};

} // namespace Halvex::Diving
