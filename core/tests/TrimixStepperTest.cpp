#include "core/simulation/TrimixStepper.h"
#include "ModelDifference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;

namespace {

// One part of a dive: breathe a gas (oxygen > 0); or move toward a depth second by second, recording
// each second; or step the tissues at a depth in one longer step.
struct Leg
{
    int oxygen;
    int helium;
    double depth;
    int seconds;
    bool oneStep;
};

Leg gas(int oxygenP, int heliumP)
{
    return {oxygenP, heliumP, 0, 0, false};
}

Leg toward(double depthP, int secondsP)
{
    return {0, 0, depthP, secondsP, false};
}

Leg longStep(double depthP, int secondsP)
{
    return {0, 0, depthP, secondsP, true};
}

struct StepperCase
{
    std::string name;
    double altitude;
    int conservatism;
    // After an earlier dive to 30 m this long ago (s); 0 for a first dive.
    int surfaceInterval;
    std::vector<Leg> legs;
};

// A new model, or one after an earlier dive and the interval.
void start(const StepperCase& caseP, TrimixState& stateP)
{
    TrimixTissueSet& tissues = stateP.m_tissues;
    tissues.init(true, static_cast<unsigned char>(caseP.conservatism), caseP.altitude, &stateP.m_rgbm);
    if (caseP.surfaceInterval != 0) {
        tissues.step(2400, 30);
        tissues.step(caseP.surfaceInterval, 0);
        stateP.m_rgbm.setSurfaceInterval(caseP.surfaceInterval, 30);
        tissues.init(false, static_cast<unsigned char>(caseP.conservatism), caseP.altitude, &stateP.m_rgbm);
    }
}

class TrimixStepperTest : public ::testing::TestWithParam<StepperCase>
{};

// The stepper against the state's own objects, second by second: the same snapshots, the same
// answers on the way, and the same state once it is gone.
TEST_P(TrimixStepperTest, StepsAndRecordsAsTheModelsOwnObjectsDo)
{
    const StepperCase& c = GetParam();
    TrimixState plain;
    start(c, plain);
    TrimixState fast(plain);
    TrimixDataList plainList;
    TrimixDataList fastList;
    {
        TrimixStepper stepper(fast);
        for (const Leg& leg : c.legs) {
            if (leg.oxygen > 0) {
                const TrimixMixture breathed(leg.oxygen, leg.helium);
                plain.m_tissues.setMixture(breathed);
                stepper.setMixture(breathed);
            } else if (leg.oneStep) {
                plain.m_tissues.step(leg.seconds, leg.depth);
                stepper.stepTissues(leg.seconds, leg.depth);
            } else {
                for (int second = 0; second < leg.seconds; ++second) {
                    plain.m_tissues.step(1, plain.m_ascent.depthM);
                    stepper.stepTissues(1, stepper.getAscent().depthM);
                    ASSERT_EQ(stepper.getCeiling(), plain.m_tissues.ceilingM);
                    ASSERT_EQ(stepper.getNoDecoTime(), plain.m_tissues.noDecoTimeM);
                    ASSERT_EQ(stepper.isOutOfBounds(), plain.m_tissues.outOfBoundsM);
                    plain.record(plainList);
                    stepper.record(fastList);
                    ASSERT_EQ(stepper.stepAscent(leg.depth),
                              plain.m_ascent.step(plain.m_tissues, leg.depth, 1));
                }
            }
        }
    }
    EXPECT_EQ(difference(fastList, plainList), "");
    EXPECT_EQ(difference(fast.m_tissues, plain.m_tissues), "");
    EXPECT_EQ(difference(fast.m_rgbm, plain.m_rgbm), "");
    EXPECT_EQ(difference(fast.m_ascent, plain.m_ascent), "");
}

INSTANTIATE_TEST_SUITE_P(
    Dives, TrimixStepperTest,
    ::testing::Values(StepperCase{"TrimixWithSwitchesOnTheWayUp",
                                  0,
                                  2,
                                  0,
                                  {gas(18, 45), toward(70, 1500), gas(50, 0), toward(0, 400), gas(100, 0),
                                   toward(0, 1500)}},
                      // Deeper than the dive before: every new deepest second recomputes the M-values.
                      StepperCase{"RepetitiveReverseProfileAtAltitude",
                                  1500,
                                  4,
                                  3600,
                                  {gas(21, 0), toward(45, 1300), toward(0, 2500)}},
                      StepperCase{"LongStepsBetweenSeconds",
                                  0,
                                  0,
                                  0,
                                  {gas(32, 0), toward(30, 900), longStep(30, 600), toward(15, 300),
                                   gas(80, 0), longStep(12, 60), toward(0, 1200), longStep(0, 5000),
                                   toward(20, 200)}}),
    [](const auto& infoP) { return infoP.param.name; });

} // namespace
