#pragma once

#include "gasblending/IGasMixer.h"

namespace Halvex::Diving {

// Partial-pressure blending of one cylinder: from what is left in it to the wanted fill, with pure
// helium, pure oxygen and a top-up gas (air or a nitrox or trimix that holds nitrogen). Everything is
// computed on construction; pressures may be in any one unit, and the oxygen and helium additions are
// rounded to hundredths of it.
//
// An addition below zero means the wanted gas cannot be blended from this leftover with this top-up
// gas, not even after bleeding it down. Drop pressure and top-up addition are never negative.
//
// The inputs must be possible gases (oxygen + helium at most 100, the top-up gas below 100) at
// pressures of at least 0: anything else ends the program. Callers check them first.
class GasMixer : public IGasMixer
{
public:
    GasMixer(double wantedPressureP, unsigned int wantedO2P, unsigned int wantedHeP, double leftoverPressureP,
             unsigned int leftoverO2P, unsigned int leftoverHeP, unsigned int topupO2P,
             unsigned int topupHeP);

    double getO2Addition() const override { return m_o2Addition; }
    double getHeAddition() const override { return m_heAddition; }
    double getTopupAddition() const override { return m_topupAddition; }
    int getAddedO2() const override { return m_addedO2; }
    int getAddedHe() const override { return m_addedHe; }
    double getDropPressure() const override { return m_dropPressure; }

private:
    double m_o2Addition = 0.0;
    double m_heAddition = 0.0;
    double m_topupAddition = 0.0;
    int m_addedO2 = 0;
    int m_addedHe = 0;
    double m_dropPressure = 0.0;
};

} // namespace Halvex::Diving
