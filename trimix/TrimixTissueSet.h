#pragma once

#include "trimix/TrimixAssert.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixOxygen.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissue.h"

// The whole state of the decompression model for one diver: nine compartments, the oxygen doses,
// the breathed gas, the reference gas of the M-values, the conservatism factors and the results of
// the last step. A plain value, copied into every per-second snapshot.
class TrimixTissueSet
{
public:
    static constexpr int NUMBER_OF_TISSUES = 9;
    static constexpr int CONSERVATISM_LEVELS = 5;
    static constexpr unsigned char DEFAULT_CONSERVATISM = 2;

    TrimixTissueSet();
    // A copy that uses rgbmP as its bubble model; without one (the plain copy) it has none.
    TrimixTissueSet(const TrimixTissueSet& otherP, TrimixRGBM* rgbmP = nullptr);
    // Copies the state but not the bubble model, which belongs to the simulation that set it, nor
    // the reference gas's recompute mark.
    TrimixTissueSet& operator=(const TrimixTissueSet& otherP);

    void setConservatism(unsigned char conservatismP);
    void init(bool resetP, unsigned char conservatismP, double altitudeMetersP, TrimixRGBM* rgbmP);
    void reset();
    void setAir();
    void setMixture(const TrimixMixture& gasP);
    void setMixture(int oxygenPercentP, int heliumPercentP);
    void setTissuePressures(int tissueNrP, double nitrogenP, double heliumP);
    void setOxygenToxicity(double cnsP, double otuP);
    void step(int secondsP, double depthMetersP);

    // The whole-set part of step, which then steps the compartments at the inspired pressures: the
    // depth, the breathed gas's inspired pressures there, the bubble model's new deepest depth (which
    // recomputes the M-values) and the oxygen doses; the ceiling and no-decompression time start
    // over. The per-second step over arrays (TrimixCompartments) steps the compartments instead.
    struct Inspired
    {
        double nitrogen; // mbar
        double helium;   // mbar
        bool recomputed; // the M-values changed
    };
    Inspired beginStep(int secondsP, double depthMetersP)
    {
        // Checked before the gas is asked for its fractions.
        TRIMIX_ASSERT(secondsP >= 0);
        TRIMIX_ASSERT(depthMetersP >= 0);
        return beginStep(secondsP, depthMetersP, mixtureM.getFractions());
    }
    // The same with the fractions of the breathed gas taken before. Every simulated second begins
    // here, hence inline.
    Inspired beginStep(int secondsP, double depthMetersP, const TrimixMixture::Fractions& gasP)
    {
        TRIMIX_ASSERT(secondsP >= 0);
        TRIMIX_ASSERT(depthMetersP >= 0);
        depthM = depthMetersP;
        ceilingM = 0;
        noDecoTimeM = TrimixTissue::NO_DECO_LIMIT;
        const double ppO2 = gasP.getPPO2(depthMetersP);
        const Inspired inspired{gasP.getPN2(depthMetersP), gasP.getPHe(depthMetersP),
                                pRgbmM != nullptr && pRgbmM->update(depthMetersP)};
        if (inspired.recomputed) {
            recompute();
        }
        if (depthMetersP > 0) {
            // The 5 mbar keep a ppO2 of exactly a row's limit in the row below.
            oxygenM.add(secondsP, ppO2 - 5);
        } else {
            oxygenM.surfaceDecay(secondsP);
        }
        return inspired;
    }

    TrimixRGBM* getRgbm() const { return pRgbmM; }

    TrimixTissue tissuesM[NUMBER_OF_TISSUES];
    TrimixOxygen oxygenM;
    TrimixMixture mixtureM;
    TrimixMixture referenceMixtureM;
    double mValueFactorM = 1.0;
    double gradientFactorM = 1.0;
    double depthM = 0.0;
    double ceilingM = 0.0;
    // At most TrimixTissue::NO_DECO_LIMIT; -1 when a compartment is above its M-value.
    int noDecoTimeM = 0;
    // A compartment's tension left the device range; cleared by init only.
    bool outOfBoundsM = false;

private:
    void updateReferenceMixture();
    void recompute();

    // Not owned: the bubble model of the simulation that initialised this set.
    TrimixRGBM* pRgbmM = nullptr;
};
