/*
 * Finds the first field in which two states of the trimix model differ and describes it as text,
 * with an empty string for equal states. The overloads for tissues, RGBM and ascent each feed
 * their fields in a fixed order through a Differ, which keeps only the first mismatch. The
 * overload for data lists calls these three for each second and stops at the first second that
 * differs. Values are compared exactly, without a tolerance.
 */
#include "ModelDifference.h"

#include <sstream>

namespace Halvex::Diving::Testing {

namespace {

// Collects the name of the first differing field.
class Differ
{
public:
    // Returns itself so that calls can be chained. Later calls are still made after a mismatch,
    // but they no longer change the result.
    template <class T>
    Differ& field(const char* nameP, const T& aP, const T& bP)
    {
        // An empty m_first means nothing has differed yet. Since the test is a negated ==, a NaN
        // counts as different even from another NaN, while 0.0 and -0.0 count as equal.
        if (m_first.empty() && !(aP == bP)) {
            std::ostringstream out;
            // 17 significant digits are enough to tell any two different doubles apart, so a
            // mismatch in the last bit does not print as two equal numbers.
            out.precision(17);
            out << nameP << ": " << aP << " != " << bP;
            m_first = out.str();
        }
        return *this;
    }
    // Puts the given name before each field, as in "mixture.oxygen". The joined strings are
    // temporaries that live until the whole chain has run, so the pointers from c_str() stay
    // valid.
    Differ& gas(const std::string& nameP, const TrimixMixture& aP, const TrimixMixture& bP)
    {
        return field((nameP + ".oxygen").c_str(), aP.getOxygen(), bP.getOxygen())
            .field((nameP + ".helium").c_str(), aP.getHelium(), bP.getHelium())
            .field((nameP + ".altitude").c_str(), aP.getAltitudeFactor(), bP.getAltitudeFactor())
            .field((nameP + ".changed").c_str(), aP.isChanged(), bP.isChanged());
    }
    // Compares the half times and limits as well as the pressure, so two tissues with equal
    // pressure but different parameters are still told apart.
    Differ& sub(const std::string& nameP, const TrimixSubTissue& aP, const TrimixSubTissue& bP)
    {
        return field((nameP + ".pressure").c_str(), aP.pressureM, bP.pressureM)
            .field((nameP + ".outOfBounds").c_str(), aP.outOfBoundsM, bP.outOfBoundsM)
            .field((nameP + ".halfTimeOn").c_str(), aP.getHalfTimeOn(), bP.getHalfTimeOn())
            .field((nameP + ".halfTimeOff").c_str(), aP.getHalfTimeOff(), bP.getHalfTimeOff())
            .field((nameP + ".m0").c_str(), aP.getM0(), bP.getM0())
            .field((nameP + ".slope").c_str(), aP.getSlope(), bP.getSlope())
            .field((nameP + ".bound").c_str(), aP.getBoundFactor(), bP.getBoundFactor());
    }
    std::string result() const { return m_first; }

private:
    std::string m_first;
};

} // namespace

// Goes through the tissues first and then the values of the whole set, so a difference in a tissue
// hides a later one in, say, the ceiling.
std::string difference(const TrimixTissueSet& aP, const TrimixTissueSet& bP)
{
    Differ d;
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        const TrimixTissue& a = aP.tissuesM[i];
        const TrimixTissue& b = bP.tissuesM[i];
        const std::string name = "tissue " + std::to_string(i);
        // The names build up in steps: for tissue 3 the nitrogen pressure is reported as "tissue 3
        // N2.pressure", and the bubble factor as "tissue 3 bubble".
        d.sub(name + " N2", a.nitrogenM, b.nitrogenM)
            .sub(name + " He", a.heliumM, b.heliumM)
            .field((name + " altitude").c_str(), a.altitudeFactorM, b.altitudeFactorM)
            .field((name + " bubble").c_str(), a.bubbleFactorM, b.bubbleFactorM)
            .field((name + " gradient").c_str(), a.gradientFactorM, b.gradientFactorM)
            .field((name + " noDeco").c_str(), a.noDecoTimeM, b.noDecoTimeM)
            .field((name + " mValue").c_str(), a.mValueM, b.mValueM)
            .field((name + " mSlope").c_str(), a.mSlopeM, b.mSlopeM);
    }
    return d.field("cns", aP.oxygenM.cnsM, bP.oxygenM.cnsM)
        .field("otu", aP.oxygenM.otuM, bP.oxygenM.otuM)
        .gas("mixture", aP.mixtureM, bP.mixtureM)
        .gas("reference", aP.referenceMixtureM, bP.referenceMixtureM)
        .field("mValueFactor", aP.mValueFactorM, bP.mValueFactorM)
        .field("gradientFactor", aP.gradientFactorM, bP.gradientFactorM)
        .field("depth", aP.depthM, bP.depthM)
        .field("ceiling", aP.ceilingM, bP.ceilingM)
        .field("noDeco", aP.noDecoTimeM, bP.noDecoTimeM)
        .field("outOfBounds", aP.outOfBoundsM, bP.outOfBoundsM)
        .result();
}

// The inputs such as depths and dive days come before the factors, so when both differ the report
// names an input.
std::string difference(const TrimixRGBM& aP, const TrimixRGBM& bP)
{
    return Differ()
        .field("previousMaxDepth", aP.previousMaxDepthM, bP.previousMaxDepthM)
        .field("maxDepth", aP.maxDepthM, bP.maxDepthM)
        .field("diveDays", aP.diveDaysM, bP.diveDaysM)
        .field("surfaceIntervalMinutes", aP.surfaceIntervalMinutesM, bP.surfaceIntervalMinutesM)
        .field("repetitiveN2", aP.repetitiveN2M, bP.repetitiveN2M)
        .field("reverseN2", aP.reverseN2M, bP.reverseN2M)
        .field("multiDayN2", aP.multiDayN2M, bP.multiDayN2M)
        .field("repetitiveHe", aP.repetitiveHeM, bP.repetitiveHeM)
        .field("reverseHe", aP.reverseHeM, bP.reverseHeM)
        .field("multiDayHe", aP.multiDayHeM, bP.multiDayHeM)
        .field("factorN2", aP.factorN2M, bP.factorN2M)
        .field("factorHe", aP.factorHeM, bP.factorHeM)
        .result();
}

// Covers the speeds and the last stop depth as well as the running state of the stops, in this
// order.
std::string difference(const TrimixAscent& aP, const TrimixAscent& bP)
{
    return Differ()
        .field("stop180On", aP.stop180OnM, bP.stop180OnM)
        .field("descentSpeed", aP.descentSpeedM, bP.descentSpeedM)
        .field("ascentSpeed", aP.ascentSpeedM, bP.ascentSpeedM)
        .field("lastStopDepth", aP.lastStopDepthM, bP.lastStopDepthM)
        .field("depth", aP.depthM, bP.depthM)
        .field("maxDepth", aP.maxDepthM, bP.maxDepthM)
        .field("stop180Remaining", aP.stop180RemainingM, bP.stop180RemainingM)
        .field("deepStopDepth", aP.deepStopDepthM, bP.deepStopDepthM)
        .field("deepStopRemaining", aP.deepStopRemainingM, bP.deepStopRemainingM)
        .field("deepStopCount", aP.deepStopCountM, bP.deepStopCountM)
        .field("deepStopLimit", aP.deepStopLimitM, bP.deepStopLimitM)
        .field("atDeepStop", aP.atDeepStopM, bP.atDeepStopM)
        .result();
}

std::string difference(const TrimixDataList& aP, const TrimixDataList& bP)
{
    // Lists of different length are reported by their sizes alone, and no element is compared.
    if (aP.size() != bP.size()) {
        return "sizes " + std::to_string(aP.size()) + " and " + std::to_string(bP.size());
    }
    for (std::size_t i = 0; i < aP.size(); ++i) {
        // All three parts are compared even if the first already differs. Their texts are joined
        // without a separator, so one second can report up to three fields in a row.
        const std::string diff = difference(aP[i].getTissues(), bP[i].getTissues()) +
                                 difference(aP[i].getRgbm(), bP[i].getRgbm()) +
                                 difference(aP[i].getAscent(), bP[i].getAscent());
        if (!diff.empty()) {
            // The index counts from 0. A difference in the fifth entry might read "second 4:
            // depth: 30 != 31".
            return "second " + std::to_string(i) + ": " + diff;
        }
    }
    return "";
}

} // namespace Halvex::Diving::Testing
