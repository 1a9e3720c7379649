/*
 * Works out the top-up part first, because the helium and oxygen parts subtract what it brings.
 */
#include "gasblending/GasParts.h"

namespace Halvex::Diving {

GasParts::GasParts(double pressureP, unsigned int heliumP, unsigned int oxygenP, unsigned int topupO2P,
                   unsigned int topupHeP)
{
    const long double pressure = pressureP;
    const long double nitrogen = 100.0L - heliumP - oxygenP;
    // 200 bar of 21/35 with air: 200 * 44 / 79 = 111.39, leaving 70 helium and 18.61 oxygen.
    const long double topup = pressure * nitrogen / (100.0L - topupHeP - topupO2P);
    m_topup = static_cast<double>(topup);
    m_he = static_cast<double>(0.01L * heliumP * pressure - 0.01L * topupHeP * topup);
    m_o2 = static_cast<double>(0.01L * oxygenP * pressure - 0.01L * topupO2P * topup);
}

} // namespace Halvex::Diving
