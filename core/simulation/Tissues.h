#pragma once

#include "core/plan/PlanSample.h"
#include "core/simulation/SimulationData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Halvex::Diving {

class PlannerMixture;

// Simulates one dive second by second. The constructor simulates the planned part from the surface
// through every plan sample; simulateAscent continues from its end to the surface with deep stops,
// decompression stops and switches to decompression gases, without changing this object, so it can
// run once per list of decompression gases. Runs on a worker thread; reads only its own copy of the
// settings and the planner mixtures it is given, which the caller keeps unchanged while it runs.
class Tissues : public SimulationData
{
public:
    // The start of one dive.
    struct RgbmData
    {
        std::uint32_t surfaceInterval = 0; // s, before this dive
        double previousMaxDepth = 0.0;     // m, of the previous dive; 0 when none
        TrimixTissueSet tissues;           // at the end of the previous dive, or a new set
    };

    // Appends one snapshot per simulated second and rewrites each sample's time to the second at which
    // the simulation finished it.
    Tissues(const SimulationSettings& settingsP, std::vector<PlanSample>& samplesP,
            TrimixDataList& snapshotsP, const RgbmData& startP);
    Tissues(const Tissues&) = delete;
    Tissues& operator=(const Tissues&) = delete;

    // Appends the ascent's per-second depths, events, gas changes and snapshots. The depths start
    // empty: the ascent's first second is the last second of the planned part.
    void simulateAscent(std::vector<double>& depthsP, std::vector<Alarm>& alarmsP,
                        std::vector<GasChange>& gasChangesP, TrimixDataList& snapshotsP,
                        const std::vector<const PlannerMixture*>& decoMixturesP) const;

    // Seconds from that state to the surface without the 180 s stop; 0 when the state is not in
    // decompression, or when the ascent leaves the model's range or does not end within ten hours.
    static int calculateAscentTime(const SimulationSettings& settingsP, const TrimixData& snapshotP,
                                   const std::vector<const PlannerMixture*>& decoMixturesP);

    // Seconds of simulation after which every stepping loop stops with "Out of bounds".
    static constexpr std::uint32_t MAX_SECONDS = 36000;

private:
    using GasSwitches = std::vector<std::pair<double, const PlannerMixture*>>;

    void applySettings(const RgbmData& startP);
    bool simulateSample(PlanSample& sampleP, bool descendingP, TrimixDataList& snapshotsP);
    bool travel(double targetP, TrimixDataList& snapshotsP);
    void simulateSecond(double depthP, TrimixDataList& snapshotsP);
    bool recordGasChange(const PlannerMixture* mixtureP, std::uint32_t secondP);

    static GasSwitches buildGasSwitches(double ppO2P,
                                        const std::vector<const PlannerMixture*>& decoMixturesP);
    static bool applyGasSwitches(GasSwitches::const_iterator& positionP, GasSwitches::const_iterator endP,
                                 TrimixTissueSet& tissuesP, double depthP);
};

} // namespace Halvex::Diving
