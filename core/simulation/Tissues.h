#pragma once

#include "core/plan/PlanSample.h"
#include "core/simulation/SimulationData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Halvex::Diving {

class PlannerMixture;
class TrimixStepper;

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

    using GasSwitches = std::vector<std::pair<double, const PlannerMixture*>>;

    // Lists a simulation fills instead of new ones, lent by a caller that keeps them from dive to
    // dive and run to run. Only their storage matters; they are emptied before use.
    struct Lists
    {
        std::vector<double> depths;
        std::vector<Alarm> alarms;
        std::vector<GasChange> gasChanges;
        GasSwitches gasSwitches;
    };

    // The lists one ascent appends to. The depths start empty: the ascent's first second is the last
    // second of the planned part.
    struct Ascent
    {
        std::vector<double>& depths;
        std::vector<Alarm>& alarms;
        std::vector<GasChange>& gasChanges;
        TrimixDataList& snapshots;
    };

    // Appends one snapshot per simulated second and rewrites each sample's time to the second at which
    // the simulation finished it. With listsP, the planned part's depths, events and gas changes fill
    // those lists, which go back to the lender when the simulation goes.
    Tissues(const SimulationSettings& settingsP, std::vector<PlanSample>& samplesP,
            TrimixDataList& snapshotsP, const RgbmData& startP, Lists* listsP = nullptr);
    ~Tissues();
    Tissues(const Tissues&) = delete;
    Tissues& operator=(const Tissues&) = delete;

    // Appends the ascent's per-second depths, events, gas changes and snapshots.
    void simulateAscent(std::vector<double>& depthsP, std::vector<Alarm>& alarmsP,
                        std::vector<GasChange>& gasChangesP, TrimixDataList& snapshotsP,
                        const std::vector<const PlannerMixture*>& decoMixturesP) const;
    // The same into the lists, with storage for the gas switches.
    void simulateAscent(const Ascent& listsP, const std::vector<const PlannerMixture*>& decoMixturesP,
                        GasSwitches& switchesP) const;
    // Two ascents with two lists of decompression gases at once, each as simulateAscent gives it. The
    // seconds before their gas switches first differ are simulated once; the other ascent's lists,
    // which start empty, take copies of them. switchesP holds storage for the two switch lists.
    void simulateAscents(const Ascent& firstP, const std::vector<const PlannerMixture*>& firstDecoP,
                         const Ascent& otherP, const std::vector<const PlannerMixture*>& otherDecoP,
                         GasSwitches (&switchesP)[2]) const;

    // Seconds from that state to the surface without the 180 s stop; 0 when the state is not in
    // decompression, or when the ascent leaves the model's range or does not end within ten hours.
    static int calculateAscentTime(const SimulationSettings& settingsP, const TrimixData& snapshotP,
                                   const std::vector<const PlannerMixture*>& decoMixturesP);

    // Seconds of simulation after which every stepping loop stops with "Out of bounds".
    static constexpr std::uint32_t MAX_SECONDS = 36000;

private:
    class AscentRun;

    void applySettings(const RgbmData& startP);
    bool simulateSample(PlanSample& sampleP, bool descendingP, TrimixDataList& snapshotsP,
                        TrimixStepper& stepperP);
    bool travel(double targetP, TrimixDataList& snapshotsP, TrimixStepper& stepperP);
    void simulateSecond(double depthP, TrimixDataList& snapshotsP, TrimixStepper& stepperP);
    bool recordGasChange(const PlannerMixture* mixtureP, std::uint32_t secondP, TrimixStepper& stepperP);
    // Whether an ascent can start from the end of the planned part.
    bool canAscend() const;

    static void buildGasSwitches(double ppO2P, const std::vector<const PlannerMixture*>& decoMixturesP,
                                 GasSwitches& switchesP);
    // Breathes every gas whose switch depth the diver has reached; whether there was one.
    static bool applyGasSwitches(GasSwitches::const_iterator& positionP, GasSwitches::const_iterator endP,
                                 TrimixStepper& stepperP, double depthP);

    Lists* m_lent;
};

} // namespace Halvex::Diving
