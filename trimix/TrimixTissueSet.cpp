/*
 * Combines the compartments, oxygen doses, breathed gas and reference gas of one diver into a
 * single model state. init must come first: it supplies the bubble model, the altitude and the
 * first M-values that later calls build on. A gas change goes through updateReferenceMixture,
 * which recomputes the M-values only when the reference gas has to follow. Each step lets
 * beginStep handle the whole-set part, then advances the compartments and reduces their results to
 * one ceiling, one no-decompression time and one bounds flag.
 */
#include "trimix/TrimixTissueSet.h"

#include "trimix/TrimixAssert.h"
#include "trimix/TrimixParameters.h"
#include "trimix/TrimixRGBM.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

static_assert(TRIMIX_COMPARTMENTS == TrimixTissueSet::NUMBER_OF_TISSUES);

// Scaling factors handed to every compartment's recompute. Both shrink as the level rises: the
// default level 2 gives 1.0 and 0.8, level 4 gives 0.95 and 0.6.
struct ConservatismFactors
{
    double mValue;
    double gradient;
};

// By level, P-2 (least conservative) to P2.
constexpr ConservatismFactors CONSERVATISM[TrimixTissueSet::CONSERVATISM_LEVELS] = {
    {1.05, 1.0}, {1.025, 0.9}, {1.0, 0.8}, {0.975, 0.7}, {0.95, 0.6},
};

} // namespace

TrimixTissueSet::TrimixTissueSet()
{
    setConservatism(DEFAULT_CONSERVATISM);
}

TrimixTissueSet::TrimixTissueSet(const TrimixTissueSet& otherP, TrimixRGBM* rgbmP)
    : oxygenM(otherP.oxygenM), mixtureM(otherP.mixtureM), referenceMixtureM(otherP.referenceMixtureM),
      mValueFactorM(otherP.mValueFactorM), gradientFactorM(otherP.gradientFactorM), depthM(otherP.depthM),
      ceilingM(otherP.ceilingM), noDecoTimeM(otherP.noDecoTimeM), outOfBoundsM(otherP.outOfBoundsM),
      pRgbmM(rgbmP)
{
    std::copy(std::begin(otherP.tissuesM), std::end(otherP.tissuesM), std::begin(tissuesM));
}

TrimixTissueSet& TrimixTissueSet::operator=(const TrimixTissueSet& otherP)
{
    std::copy(std::begin(otherP.tissuesM), std::end(otherP.tissuesM), std::begin(tissuesM));
    oxygenM = otherP.oxygenM;
    mixtureM = otherP.mixtureM;
    referenceMixtureM = otherP.referenceMixtureM;
    mValueFactorM = otherP.mValueFactorM;
    gradientFactorM = otherP.gradientFactorM;
    depthM = otherP.depthM;
    ceilingM = otherP.ceilingM;
    noDecoTimeM = otherP.noDecoTimeM;
    outOfBoundsM = otherP.outOfBoundsM;
    // The target loses even a model it had before, so init has to supply one before a recompute is
    // needed again; recompute asserts on null.
    pRgbmM = nullptr;
    return *this;
}

void TrimixTissueSet::setConservatism(unsigned char conservatismP)
{
    TRIMIX_ASSERT(conservatismP < CONSERVATISM_LEVELS);
    mValueFactorM = CONSERVATISM[conservatismP].mValue;
    gradientFactorM = CONSERVATISM[conservatismP].gradient;
    // Loads the gas parameters only. The M-values follow the new factors at the next recompute,
    // which init runs itself.
    for (int i = 0; i < NUMBER_OF_TISSUES; ++i) {
        const TrimixGasParameters& n = TRIMIX_NITROGEN_PARAMETERS[i];
        const TrimixGasParameters& he = TRIMIX_HELIUM_PARAMETERS[i];
        tissuesM[i].setNitrogenParameters(n.halfTimeOn, n.halfTimeOff, n.m0, n.slope, n.boundFactor);
        tissuesM[i].setHeliumParameters(he.halfTimeOn, he.halfTimeOff, he.m0, he.slope, he.boundFactor);
    }
}

void TrimixTissueSet::init(bool resetP, unsigned char conservatismP, double altitudeMetersP,
                           TrimixRGBM* rgbmP)
{
    // Stored before setAir, because setAir can reach recompute, which needs the model.
    pRgbmM = rgbmP;
    TRIMIX_ASSERT(conservatismP < CONSERVATISM_LEVELS);
    setConservatism(conservatismP);
    TRIMIX_ASSERT(altitudeMetersP >= 0);
    // Must precede setAir, which copies the breathed gas, altitude factor included, into the
    // reference gas.
    mixtureM.setAltitude(altitudeMetersP);
    setAir();
    TRIMIX_ASSERT(pRgbmM != NULL);
    for (TrimixTissue& tissue : tissuesM) {
        tissue.init(altitudeMetersP);
        tissue.recompute(mValueFactorM, gradientFactorM, rgbmP, referenceMixtureM);
    }
    // Without a reset the oxygen doses carry over into the next dive, although the gas is air
    // again and the bounds flag is cleared either way.
    if (resetP) {
        reset();
    }
    outOfBoundsM = false;
}

void TrimixTissueSet::reset()
{
    oxygenM.clear();
    setAir();
    for (TrimixTissue& tissue : tissuesM) {
        tissue.reset();
    }
}

void TrimixTissueSet::setAir()
{
    setMixture(21, 0);
    // Forces air as the reference even if the old one held more helium. The mark then makes the
    // next setMixture take its gas as the reference whatever its helium share, so a dive started
    // on 50/0 gets the M-values of that gas.
    referenceMixtureM = mixtureM;
    referenceMixtureM.markChanged();
}

void TrimixTissueSet::setMixture(const TrimixMixture& gasP)
{
    mixtureM.setGas(gasP);
    updateReferenceMixture();
}

void TrimixTissueSet::setMixture(int oxygenPercentP, int heliumPercentP)
{
    mixtureM.set(oxygenPercentP, heliumPercentP);
    updateReferenceMixture();
}

// Overwrites the pressures alone; the ceiling and no-decompression time stay those of the last
// step until the next one.
void TrimixTissueSet::setTissuePressures(int tissueNrP, double nitrogenP, double heliumP)
{
    TRIMIX_ASSERT((tissueNrP >= 0) && (tissueNrP < NUMBER_OF_TISSUES));
    tissuesM[tissueNrP].nitrogenM.pressureM = nitrogenP;
    tissuesM[tissueNrP].heliumM.pressureM = heliumP;
}

void TrimixTissueSet::setOxygenToxicity(double cnsP, double otuP)
{
    oxygenM.cnsM = cnsP;
    oxygenM.otuM = otuP;
}

void TrimixTissueSet::step(int secondsP, double depthMetersP)
{
    // Has to run before the loop, since a new deepest depth recomputes the M-values that the
    // compartments are measured against.
    const Inspired inspired = beginStep(secondsP, depthMetersP);
    // Gathered in locals, which the compartments' stores cannot touch, and stored once.
    double ceiling = 0;
    int noDecoTime = TrimixTissue::NO_DECO_LIMIT;
    // Starts from the stored flag, so one excursion stays recorded through later steps.
    bool outOfBounds = outOfBoundsM;
    for (TrimixTissue& tissue : tissuesM) {
        tissue.step(secondsP, inspired.nitrogen, inspired.helium);
        ceiling = std::max(ceiling, tissue.getCeiling());
        // The minimum also lets a single compartment's -1 decide for the whole set.
        noDecoTime = std::min(noDecoTime, tissue.noDecoTimeM);
        if (tissue.nitrogenM.outOfBoundsM || tissue.heliumM.outOfBoundsM) {
            outOfBounds = true;
        }
    }
    ceilingM = ceiling;
    noDecoTimeM = noDecoTime;
    outOfBoundsM = outOfBounds;
}

// needsUpdate consumes the reference gas's mark, so asking has a side effect and must happen once
// per gas change.
void TrimixTissueSet::updateReferenceMixture()
{
    // A leaner gas keeps the M-values of the more helium-rich one breathed before.
    if (referenceMixtureM.needsUpdate(mixtureM)) {
        referenceMixtureM = mixtureM;
        recompute();
    }
}

void TrimixTissueSet::recompute()
{
    TRIMIX_ASSERT(pRgbmM != NULL);
    for (TrimixTissue& tissue : tissuesM) {
        tissue.recompute(mValueFactorM, gradientFactorM, pRgbmM, referenceMixtureM);
    }
}
