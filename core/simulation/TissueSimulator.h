#pragma once

#include "core/plan/PlanSample.h"
#include "core/plan/PlannerMixture.h"
#include "core/plan/ProfileSample.h"
#include "core/simulation/SimulationResult.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/Tissues.h"
#include "os/FunctorThread.h"
#include "os/TSynchronized.h"
#include "trimix/TrimixTissueSet.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class DivePlan;
class IFathomixSettings;

// Runs the simulation of the dives of a series on its own worker thread: one job per dive, in series
// order, the tissues at the end of each dive carried into the next, and a completion call posted to
// the container on the main thread. The very first run after construction is carried out at once on
// the calling thread, so that the program starts with a complete result.
//
// A job carries copies of everything the simulation reads: the settings, the plan's eight gases (its
// samples and deco lists point at those copies), the samples and the start tissues. The worker reads
// nothing the main thread may change meanwhile. The result points at the copies until the container
// maps it back onto the plans' own gases on the main thread.
//
// Locks: the job lock, then the result lock, both held by the worker for a whole run; the main thread
// takes the job lock to hand over jobs and the result lock to take the result, so it waits while a run
// executes.
class TissueSimulator
{
public:
    // One dive of a run.
    struct DataForSimulation
    {
        std::shared_ptr<DivePlan> plan; // keeps the plan alive while the job exists
        std::shared_ptr<const std::vector<PlannerMixture>> mixtures;
        std::vector<PlanSample> samples;
        std::vector<const PlannerMixture*> decoMixtures;
        std::vector<const PlannerMixture*> decoMixturesWithoutLost;
        std::uint32_t surfaceInterval = 0; // s, before this dive
        double previousMaxDepth = 0.0;     // m; 0 without a previous dive
        bool hasProfileSamples = false;
        // An empty dive before the dives to simulate: it only counts as time at the surface and leaves
        // no plan data, so that a run of one dive cannot write the samples of those before it.
        bool surfaceOnly = false;
        TrimixTissueSet startTissues;
        SimulationSettings settings;

        // Fills the job from the plan, the plan before it (may be null) and the samples to simulate,
        // which point at the plan's own gases. Main thread.
        void set(const std::shared_ptr<DivePlan>& planP, const std::shared_ptr<DivePlan>& previousP,
                 const std::vector<PlanSample>& samplesP);
    };

    // The worker is started last.
    TissueSimulator(IFathomixSettings& settingsP, DepthSampleContainer& containerP);
    // Stops the worker and waits for it; a run in progress ends first, runs still queued are dropped.
    ~TissueSimulator();
    TissueSimulator(const TissueSimulator&) = delete;
    TissueSimulator& operator=(const TissueSimulator&) = delete;

    // No run waits to start. A run that executes (holds the jobs) has already left the queue.
    bool isIdle() const;
    // Returns once no run waits to start.
    void waitUntilIdle() const;

    // Hands over the results of the runs completed since the last call, oldest first, each once: empty
    // when no run completed meanwhile. Waits while a run executes.
    std::vector<std::shared_ptr<SimulationResult>> takeResults();
    // The latest of them; null when none.
    std::shared_ptr<SimulationResult> getResult();
    // Takes back a result that the main thread no longer reads, so that a later run refills its
    // storage instead of new memory. The caller holds the only reference. The result lets go of its
    // plans here, on the main thread. Main thread.
    void giveBack(std::shared_ptr<SimulationResult> resultP);

    // Replaces the jobs by one per plan, in order; the last plan's samples are the container's edited
    // samples, the others' their stored ones. previousP is the plan before the first one (may be null).
    // The first surfaceOnlyP plans (never the last) are empty dives that only count as time at the
    // surface. Then starts a run: at once on this thread the first time, else on the worker. Waits
    // while a run executes.
    void update(const std::vector<std::shared_ptr<DivePlan>>& plansP,
                const std::shared_ptr<DivePlan>& previousP, std::size_t surfaceOnlyP = 0);

    // Seconds of the last ascent of each variant; the next one's lists are reserved for as many, since
    // an edit rarely changes it much.
    using AscentLengths = std::array<std::size_t, 2>;

    // What a run keeps for the next one besides its result: the lists a dive fills before they go into
    // the result, whose storage is reused from dive to dive and run to run, and the ascents' lengths.
    struct Workspace
    {
        Tissues::Lists planned;
        std::vector<double> ascentDepths[2];
        std::vector<GasChange> ascentGasChanges[2];
        Tissues::GasSwitches gasSwitches[2];
        std::vector<ProfileSample> corners;
        AscentLengths ascentSeconds{};
    };

    // The dives of a run, in order, into a result emptied of plan data first: each planned dive starts
    // from the tissues at the end of the one before it. A dive with an actual profile passes on
    // nothing: the next one starts from the tissue state stored with that profile. A dive with nothing
    // simulated (no level yet) counts as time at the surface: the next dive starts from the state and
    // the previous depth this one started from, after both surface intervals (none when no dive came
    // before). Only a dive with an actual profile keeps a new tissue set in its plan data.
    static void simulateJobs(const std::vector<DataForSimulation>& jobsP, SimulationResult& resultP,
                             Workspace& workspaceP);
    // The same with a workspace for this call alone.
    static void simulateJobs(const std::vector<DataForSimulation>& jobsP, SimulationResult& resultP,
                             AscentLengths& ascentSecondsP);

    // One dive of a run into the result: the planned part with its events and corner samples, the
    // ascent with all deco gases and, when the lost gases change that list, the ascent without them.
    // Returns the tissues at the end of the dive: of the ascent with all deco gases, else of the
    // planned part, else (nothing simulated) the start after the surface interval.
    static TrimixTissueSet simulatePlan(const DataForSimulation& jobP, const Tissues::RgbmData& startP,
                                        SimulationResult& resultP, Workspace& workspaceP);
    // The same with a workspace for this call alone.
    static TrimixTissueSet simulatePlan(const DataForSimulation& jobP, const Tissues::RgbmData& startP,
                                        SimulationResult& resultP, AscentLengths& ascentSecondsP);

private:
    void run();
    // queuedP: a run taken from the queue, which leaves the count of waiting runs once it holds the
    // jobs.
    void runJobs(bool queuedP);
    void leaveQueue();

    IFathomixSettings& m_settings;
    DepthSampleContainer& m_container;
    Os::TSynchronized<std::vector<DataForSimulation>> m_jobs;
    // The last result, and those the main thread has not taken yet because a later run completed first;
    // the main thread takes them all, so a plan held by no one else ends on the main thread.
    struct Results
    {
        std::shared_ptr<SimulationResult> last;
        std::vector<std::shared_ptr<SimulationResult>> untaken;
    };
    Os::TSynchronized<Results> m_result;
    // Results handed back for reuse; a run takes one of them before it makes a new one. Their own lock,
    // so that handing one back never waits for a run.
    std::mutex m_spareLock;
    std::vector<std::shared_ptr<SimulationResult>> m_spare;
    bool m_runAtOnce = true;
    // Only the thread that runs the jobs touches it.
    Workspace m_workspace;
    // Runs queued that do not hold the jobs yet.
    mutable std::mutex m_queuedLock;
    mutable std::condition_variable m_queuedChanged;
    int m_queued = 0;
    Os::FunctorThread<4> m_thread;
};

} // namespace Halvex::Diving
