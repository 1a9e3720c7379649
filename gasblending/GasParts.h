#pragma once

namespace Halvex::Diving {

// A gas of some pressure split into the pure helium, the pure oxygen and the top-up gas it is blended
// from. The top-up gas is the only source of nitrogen, so its part is fixed by the gas's nitrogen and
// it also brings its own oxygen and helium: a part can be negative when the top-up gas alone already
// brings more of that gas than wanted. The three parts add up to the pressure.
class GasParts
{
public:
    // Note helium before oxygen. The top-up gas must hold nitrogen (oxygen + helium below 100).
    GasParts(double pressureP, unsigned int heliumP, unsigned int oxygenP, unsigned int topupO2P,
             unsigned int topupHeP);

    double getHe() const { return m_he; }
    double getO2() const { return m_o2; }
    double getTopup() const { return m_topup; }

private:
    double m_he;
    double m_o2;
    double m_topup;
};

} // namespace Halvex::Diving
