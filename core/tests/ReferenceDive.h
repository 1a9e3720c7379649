#pragma once

#include "core/plan/GasChange.h"
#include "core/plan/PlanSample.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/Tissues.h"
#include "trimix/TrimixAscent.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// A full copy of the model at one second.
struct FullSnapshot
{
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    TrimixAscent ascent;
};

// The per-second simulation written down as plainly as possible, keeping a full copy of the model
// every second: the yardstick for the compact snapshots of Tissues. Settings must be in range.
class ReferenceDive
{
public:
    ReferenceDive(IFathomixSettings& settingsP, std::vector<PlanSample>& samplesP,
                  const Tissues::RgbmData& startP);
    ReferenceDive(const ReferenceDive&) = delete;
    ReferenceDive& operator=(const ReferenceDive&) = delete;

    struct Ascent
    {
        std::vector<double> depths;
        std::vector<Alarm> alarms;
        std::vector<GasChange> gasChanges;
        std::vector<FullSnapshot> snapshots;
    };
    Ascent ascend(const std::vector<const PlannerMixture*>& decoP) const;
    static int ascentTime(IFathomixSettings& settingsP, const FullSnapshot& snapshotP,
                          const std::vector<const PlannerMixture*>& decoP);

    IFathomixSettings& settings;
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    TrimixAscent ascent;
    std::vector<double> depths;
    std::vector<Alarm> alarms;
    std::vector<GasChange> gasChanges;
    bool raised = false;
    std::vector<FullSnapshot> snapshots;

private:
    bool sample(PlanSample& sampleP, bool descendingP);
    bool travel(double targetP);
    void second(double depthP);
    void change(const PlannerMixture* mixtureP);
};

// The first field in which two copies of the model differ, or "" when every field is equal.
std::string difference(const TrimixTissueSet& aP, const TrimixTissueSet& bP);
std::string difference(const TrimixRGBM& aP, const TrimixRGBM& bP);
std::string difference(const TrimixAscent& aP, const TrimixAscent& bP);

} // namespace Halvex::Diving::Testing
