#include "trimix/TrimixCompartments.h"
#include "trimix/TrimixMixture.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The tissue set's step against the model's formulas written out as plainly as possible: every
// exponential computed on the spot, the no-decompression bisection over whole seconds, the ceiling
// by division. The step caches factors, searches on table slots from the last result and skips
// divisions; none of that may change a single bit of any value it produces.

namespace {

double change(double halfTimeP, int secondsP, double deltaP)
{
    return (1 - std::exp(std::log(0.5) / halfTimeP * secondsP)) * deltaP;
}

void plainSubStep(TrimixSubTissue& subP, int secondsP, double inspiredP)
{
    const double delta = inspiredP - subP.pressureM;
    subP.pressureM += change(delta >= 0 ? subP.getHalfTimeOn() : subP.getHalfTimeOff(), secondsP, delta);
    if (subP.getBoundFactor() * subP.pressureM > 65000) {
        subP.outOfBoundsM = true;
    }
}

int plainNoDecoTime(const TrimixTissue& tissueP, double pN2P, double pHeP)
{
    const double tension = tissueP.nitrogenM.pressureM + tissueP.heliumM.pressureM;
    if (tension >= tissueP.mValueM) {
        return -1;
    }
    if (pN2P + pHeP <= tissueP.mValueM) {
        return 6000;
    }
    const double margin = tissueP.mValueM - tension;
    const double dN2 = pN2P - tissueP.nitrogenM.pressureM;
    const double dHe = pHeP - tissueP.heliumM.pressureM;
    const double tN2 = dN2 >= 0 ? tissueP.nitrogenM.getHalfTimeOn() : tissueP.nitrogenM.getHalfTimeOff();
    const double tHe = dHe >= 0 ? tissueP.heliumM.getHalfTimeOn() : tissueP.heliumM.getHalfTimeOff();
    int low = 0;
    int high = 7680;
    while (high - low > 60) {
        const int middle = (low + high) / 2;
        if (change(tN2, middle, dN2) + change(tHe, middle, dHe) >= margin) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return (low + high) / 2;
}

double plainCeiling(const TrimixTissue& tissueP)
{
    const double c =
        (tissueP.nitrogenM.pressureM + tissueP.heliumM.pressureM - tissueP.mValueM) / tissueP.mSlopeM;
    return c > 0 ? 0.01 * c : 0;
}

void plainStep(TrimixTissueSet& setP, TrimixRGBM& rgbmP, int secondsP, double depthP)
{
    setP.depthM = depthP;
    setP.ceilingM = 0;
    setP.noDecoTimeM = 6000;
    const TrimixMixture& gas = setP.mixtureM;
    const double ambient = 10 * gas.getAltitudeFactor() + depthP;
    const double ppO2 = TrimixMixture::adjustPercent(gas.getOxygen()) * (10 + depthP);
    const double pN2 = (100 - gas.getOxygen() - gas.getHelium()) * ambient;
    const double pHe = TrimixMixture::adjustPercent(gas.getHelium()) * ambient;
    if (rgbmP.update(depthP)) {
        for (TrimixTissue& tissue : setP.tissuesM) {
            tissue.recompute(setP.mValueFactorM, setP.gradientFactorM, &rgbmP, setP.referenceMixtureM);
        }
    }
    if (depthP > 0) {
        setP.oxygenM.add(secondsP, ppO2 - 5);
    } else {
        setP.oxygenM.surfaceDecay(secondsP);
    }
    for (TrimixTissue& tissue : setP.tissuesM) {
        plainSubStep(tissue.nitrogenM, secondsP, pN2);
        plainSubStep(tissue.heliumM, secondsP, pHe);
        tissue.noDecoTimeM = plainNoDecoTime(tissue, pN2, pHe);
        setP.ceilingM = std::max(setP.ceilingM, plainCeiling(tissue));
        setP.noDecoTimeM = std::min(setP.noDecoTimeM, tissue.noDecoTimeM);
        if (tissue.nitrogenM.outOfBoundsM || tissue.heliumM.outOfBoundsM) {
            setP.outOfBoundsM = true;
        }
    }
}

bool same(double aP, double bP)
{
    return std::bit_cast<std::uint64_t>(aP) == std::bit_cast<std::uint64_t>(bP);
}

// The first value in which the two sets differ, or "".
std::string difference(const TrimixTissueSet& aP, const TrimixTissueSet& bP)
{
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        const TrimixTissue& a = aP.tissuesM[i];
        const TrimixTissue& b = bP.tissuesM[i];
        const std::string at = " of compartment " + std::to_string(i);
        if (!same(a.nitrogenM.pressureM, b.nitrogenM.pressureM))
            return "nitrogen" + at;
        if (!same(a.heliumM.pressureM, b.heliumM.pressureM))
            return "helium" + at;
        if (a.nitrogenM.outOfBoundsM != b.nitrogenM.outOfBoundsM)
            return "nitrogen bound" + at;
        if (a.heliumM.outOfBoundsM != b.heliumM.outOfBoundsM)
            return "helium bound" + at;
        if (a.noDecoTimeM != b.noDecoTimeM)
            return "no-deco time" + at;
        if (!same(a.mValueM, b.mValueM))
            return "M-value" + at;
        if (!same(a.mSlopeM, b.mSlopeM))
            return "slope" + at;
        if (!same(a.bubbleFactorM, b.bubbleFactorM))
            return "bubble factor" + at;
        if (!same(a.getCeiling(), plainCeiling(b)))
            return "ceiling" + at;
    }
    if (!same(aP.depthM, bP.depthM))
        return "depth";
    if (!same(aP.ceilingM, bP.ceilingM))
        return "ceiling";
    if (aP.noDecoTimeM != bP.noDecoTimeM)
        return "no-deco time";
    if (aP.outOfBoundsM != bP.outOfBoundsM)
        return "bound";
    if (!same(aP.oxygenM.cnsM, bP.oxygenM.cnsM))
        return "CNS";
    if (!same(aP.oxygenM.otuM, bP.oxygenM.otuM))
        return "OTU";
    return "";
}

// One part of a dive: breathe a gas (oxygen > 0), or go from one depth to another in steps of the
// given length (the last step may be shorter), stepping at the depth where each step starts.
struct Leg
{
    int oxygen;
    int helium;
    double from;
    double to;
    int seconds;
    int step;
};

Leg gas(int oxygenP, int heliumP)
{
    return {oxygenP, heliumP, 0, 0, 0, 0};
}

Leg move(double fromP, double toP, int secondsP, int stepP = 1)
{
    return {0, 0, fromP, toP, secondsP, stepP};
}

struct Dive
{
    const char* name;
    unsigned char conservatism;
    double altitude;
    int surfaceInterval; // s before the dive, stepped at once at the surface; 0 for a first dive
    double previousMaxDepth;
    std::vector<Leg> legs;
    bool oddHalfTimes = false;
};

// Every second of every dive, every value; the last dive alone leaves the device range.
std::vector<Dive> dives()
{
    return {
        {"trimix 21/35 to 40 m, ascent on the bottom gas and 50 %",
         2,
         0,
         0,
         0,
         {gas(21, 35), move(0, 40, 200), move(40, 40, 1300), move(40, 21, 114), gas(50, 0),
          move(21, 21, 60, 60), move(21, 6, 600), move(6, 6, 1500), move(6, 0, 36)}},
        {"trimix 10/70 to 100 m at 3000 m, switches to leaner gases while helium leaves",
         4,
         3000,
         0,
         0,
         {gas(10, 70), move(0, 100, 500), move(100, 100, 700), move(100, 60, 240), gas(18, 45),
          move(60, 60, 60, 60), move(60, 21, 900), gas(50, 0), move(21, 9, 1800), gas(100, 0),
          move(6, 6, 2400), move(6, 0, 36)}},
        {"repetitive air dive at 1500 m, deeper than the first, after 40 minutes",
         0,
         1500,
         2400,
         25,
         {gas(21, 0), move(0, 38, 190), move(38, 38, 1500), move(38, 3, 900), move(3, 3, 900),
          move(3, 0, 18)}},
        {"nitrox with long steps and empty ones",
         1,
         0,
         7200,
         60,
         {gas(32, 0), move(0, 30, 150), move(30, 30, 1800, 60), move(30, 30, 100, 7), move(30, 30, 3, 0),
          move(30, 0, 180), move(0, 0, 20000, 5000), move(0, 12, 60), move(12, 12, 7680, 7680)}},
        {"sawtooth on trimix 18/45 through the surface",
         3,
         1500,
         0,
         0,
         {gas(18, 45), move(0, 30, 150), move(30, 5, 150), move(5, 45, 200), move(45, 0, 270),
          move(0, 0, 300), move(0, 55, 275), move(55, 10, 270), gas(21, 0), move(10, 35, 125),
          move(35, 0, 210)}},
        {"odd half-times without cached factors on trimix 15/55",
         2,
         0,
         0,
         0,
         {gas(15, 55), move(0, 60, 300), move(60, 60, 900), move(60, 20, 240), move(20, 20, 1200, 1),
          move(20, 0, 120)},
         true},
        {"pure oxygen deep and heliox far beyond the device range",
         2,
         0,
         0,
         0,
         {gas(100, 0), move(0, 12, 60), move(12, 12, 600), gas(8, 92), move(12, 250, 950),
          move(250, 250, 5000)}},
    };
}

const int STALE_HINTS[] = {-1, 0, 29, 30, 7649, 7650, 7679, 7680, 6000, INT_MAX, INT_MIN, 3030};

// The model after the dive's surface interval, if any.
void prepare(const Dive& diveP, TrimixRGBM& rgbmP, TrimixTissueSet& tissuesP)
{
    tissuesP.init(true, diveP.conservatism, diveP.altitude, &rgbmP);
    if (diveP.surfaceInterval != 0) {
        // The end of an earlier dive: 30 minutes at 30 m on air, then the interval in one step.
        tissuesP.step(1800, 30);
        tissuesP.step(diveP.surfaceInterval, 0);
        rgbmP.setSurfaceInterval(diveP.surfaceInterval, diveP.previousMaxDepth);
        tissuesP.init(false, diveP.conservatism, diveP.altitude, &rgbmP);
    }
    if (diveP.oddHalfTimes) {
        // Half-times of no compartment of the model, so without cached factors.
        tissuesP.tissuesM[2].setNitrogenParameters(601, 959, 2476, 1.8241, 8);
        tissuesP.tissuesM[4].setHeliumParameters(904, 1087, 1633, 1.3418, 4);
    }
}

TEST(TrimixStepEquivalenceTest, EveryValueOfEverySecondAsThePlainFormulasGiveIt)
{
    const std::vector<Dive> all = dives();
    for (const Dive& dive : all) {
        SCOPED_TRACE(dive.name);
        TrimixRGBM rgbm;
        TrimixTissueSet tissues;
        prepare(dive, rgbm, tissues);
        TrimixRGBM plainRgbm(rgbm);
        TrimixTissueSet plain(tissues, &plainRgbm);

        int second = 0;
        bool inDecompression = false;
        bool reachedBounds = false;
        for (const Leg& leg : dive.legs) {
            if (leg.oxygen > 0) {
                tissues.setMixture(leg.oxygen, leg.helium);
                plain.setMixture(leg.oxygen, leg.helium);
                continue;
            }
            for (int t = 0; t < leg.seconds; t += std::max(leg.step, 1)) {
                const int length = std::min(leg.step, leg.seconds - t);
                const double depth = leg.from + (leg.to - leg.from) * t / leg.seconds;
                if (second % 97 == 0) {
                    // The last result only guides the search: a state resumed from elsewhere may
                    // hold any value there.
                    for (TrimixTissue& tissue : tissues.tissuesM) {
                        tissue.noDecoTimeM = STALE_HINTS[(second / 97 + &tissue - tissues.tissuesM) % 12];
                    }
                }
                tissues.step(length, depth);
                plainStep(plain, plainRgbm, length, depth);
                const std::string diff = difference(tissues, plain);
                ASSERT_EQ(diff, "") << "second " << second << " at " << depth << " m";
                inDecompression = inDecompression || tissues.noDecoTimeM < 0;
                reachedBounds = reachedBounds || tissues.outOfBoundsM;
                ++second;
            }
        }
        // Every dive goes into decompression (ceilings above 0); only the last leaves the device range.
        EXPECT_TRUE(inDecompression);
        EXPECT_EQ(reachedBounds, &dive == &all.back());
    }
}

} // namespace

namespace {

// The per-second step over arrays against the tissue set's own step, dive by dive: the set runs the
// whole-set part of each second and the arrays the compartments; a gas switch or a new deepest
// depth reloads the M-values, a longer step goes through the set. Not one bit may differ, whichever
// arithmetic the arrays use.
void stepOverArrays(TrimixCompartments::Arithmetic arithmeticP)
{
    int recomputed = 0;
    for (const Dive& dive : dives()) {
        SCOPED_TRACE(dive.name);
        TrimixRGBM rgbm;
        TrimixTissueSet tissues;
        prepare(dive, rgbm, tissues);
        TrimixRGBM shellRgbm(rgbm);
        TrimixTissueSet shell(tissues, &shellRgbm);
        TrimixCompartments arrays;
        arrays.setArithmetic(arithmeticP);
        arrays.load(shell);

        int second = 0;
        for (const Leg& leg : dive.legs) {
            if (leg.oxygen > 0) {
                tissues.setMixture(leg.oxygen, leg.helium);
                shell.setMixture(leg.oxygen, leg.helium);
                arrays.loadLimits(shell);
                continue;
            }
            for (int t = 0; t < leg.seconds; t += std::max(leg.step, 1)) {
                const int length = std::min(leg.step, leg.seconds - t);
                const double depth = leg.from + (leg.to - leg.from) * t / leg.seconds;
                if (second % 89 == 0) {
                    // Stale last results, in the set and through it in the arrays.
                    arrays.store(shell);
                    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
                        const int hint = STALE_HINTS[(second / 89 + i) % 12];
                        tissues.tissuesM[i].noDecoTimeM = hint;
                        shell.tissuesM[i].noDecoTimeM = hint;
                    }
                    arrays.load(shell);
                }
                tissues.step(length, depth);
                if (length == 1) {
                    const TrimixTissueSet::Inspired inspired = shell.beginStep(1, depth);
                    if (inspired.recomputed) {
                        arrays.loadLimits(shell);
                        ++recomputed;
                    }
                    arrays.step(inspired.nitrogen, inspired.helium);
                } else {
                    arrays.store(shell);
                    shell.step(length, depth);
                    arrays.load(shell);
                }
                TrimixTissueSet stepped(shell);
                arrays.store(stepped);
                ASSERT_EQ(difference(stepped, tissues), "") << "second " << second << " at " << depth << " m";
                ASSERT_EQ(arrays.getCeiling(), tissues.ceilingM);
                ASSERT_EQ(arrays.getNoDecoTime(), tissues.noDecoTimeM);
                ASSERT_EQ(arrays.isOutOfBounds(), tissues.outOfBoundsM);
                ++second;
            }
        }
    }
    // The reverse profile recomputes the M-values at every new deepest second of its descent.
    EXPECT_GT(recomputed, 0);
}

TEST(TrimixStepEquivalenceTest, TheStepOverArraysGivesEveryValueOfTheSetsStepWithEveryArithmetic)
{
    const auto& kinds = TrimixCompartments::supportedArithmetic();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), TrimixCompartments::Arithmetic::PLAIN);
    EXPECT_EQ(TrimixCompartments().getArithmetic(), kinds.back());
    for (const TrimixCompartments::Arithmetic arithmetic : kinds) {
        SCOPED_TRACE(static_cast<int>(arithmetic));
        stepOverArrays(arithmetic);
    }
}

} // namespace
