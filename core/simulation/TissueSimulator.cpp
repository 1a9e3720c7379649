#include "core/simulation/TissueSimulator.h"

#include "core/plan/DepthSampler.h"
#include "core/plan/DivePlan.h"
#include "core/simulation/DepthSampleContainer.h"
#include "os/FunctorMgr.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/TMemberFunctor.h"

#include <limits>
#include <optional>

namespace Halvex::Diving {

namespace {

// The copy of a plan's gas. Samples of the plan point at its own gases; anything else is a fault
// upstream, and the plan's first gas stands in for it, as everywhere a gas is looked up by index.
const PlannerMixture* copyOf(const PlannerMixture* mixtureP, const std::vector<PlannerMixture>& ownP,
                             const std::vector<PlannerMixture>& copiesP)
{
    if (mixtureP == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < ownP.size(); ++i) {
        if (&ownP[i] == mixtureP) {
            return &copiesP[i];
        }
    }
    VERIFY(!"a sample's gas is not one of its plan's");
    return &copiesP.front();
}

// Points the gases of the list at their copies.
void toCopies(std::vector<const PlannerMixture*>& mixturesP, const std::vector<PlannerMixture>& ownP,
              const std::vector<PlannerMixture>& copiesP)
{
    for (const PlannerMixture*& mixture : mixturesP) {
        mixture = copyOf(mixture, ownP, copiesP);
    }
}

// Two surface intervals as one. The simulation reads an interval as signed seconds, so the sum stops
// at the largest it takes; anything beyond three days resets the tissues anyway.
std::uint32_t addIntervals(std::uint32_t aP, std::uint32_t bP)
{
    constexpr std::uint32_t LARGEST = std::numeric_limits<std::int32_t>::max();
    return aP >= LARGEST || bP >= LARGEST - aP ? LARGEST : aP + bP;
}

} // namespace

void TissueSimulator::DataForSimulation::set(const std::shared_ptr<DivePlan>& planP,
                                             const std::shared_ptr<DivePlan>& previousP,
                                             const std::vector<PlanSample>& samplesP)
{
    plan = planP;
    const std::vector<PlannerMixture>& own = planP->getMixtures();
    auto copies = std::make_shared<const std::vector<PlannerMixture>>(own);
    // Every field is set: a job is refilled from edit to edit, keeping the storage of its lists.
    samples = samplesP;
    for (PlanSample& sample : samples) {
        sample.mixture = copyOf(sample.mixture, own, *copies);
    }
    planP->getDecoMixtures(&decoMixtures, &decoMixturesWithoutLost);
    toCopies(decoMixtures, own, *copies);
    toCopies(decoMixturesWithoutLost, own, *copies);
    mixtures = std::move(copies);
    surfaceInterval = planP->getSurfaceInterval();
    hasProfileSamples = !planP->getProfileSamples().empty();
    previousMaxDepth = previousP ? previousP->getMaxDepth() : 0.0;
    startTissues = previousP ? previousP->getTissueSet() : TrimixTissueSet();
}

TissueSimulator::TissueSimulator(IFathomixSettings& settingsP, DepthSampleContainer& containerP)
    : m_settings(settingsP), m_container(containerP)
{
    VERIFY(m_thread.start());
}

TissueSimulator::~TissueSimulator()
{
    m_thread.stop();
    m_thread.join();
}

bool TissueSimulator::isIdle() const
{
    std::lock_guard lock(m_queuedLock);
    return m_queued == 0;
}

void TissueSimulator::waitUntilIdle() const
{
    std::unique_lock lock(m_queuedLock);
    m_queuedChanged.wait(lock, [this] { return m_queued == 0; });
}

std::vector<std::shared_ptr<SimulationResult>> TissueSimulator::takeResults()
{
    Os::TSynchronized<Results>::Lock results(m_result);
    std::vector<std::shared_ptr<SimulationResult>> taken;
    taken.swap(results->untaken);
    if (results->last) {
        taken.push_back(std::move(results->last));
    }
    return taken;
}

std::shared_ptr<SimulationResult> TissueSimulator::getResult()
{
    std::vector<std::shared_ptr<SimulationResult>> taken = takeResults();
    return taken.empty() ? nullptr : std::move(taken.back());
}

void TissueSimulator::giveBack(std::shared_ptr<SimulationResult> resultP)
{
    if (!resultP || resultP.use_count() != 1) {
        return;
    }
    resultP->dropPlans();
    // Two are enough: the one the main thread shows and the one a run fills take turns.
    constexpr std::size_t KEPT = 2;
    std::lock_guard lock(m_spareLock);
    if (m_spare.size() < KEPT) {
        m_spare.push_back(std::move(resultP));
    }
}

void TissueSimulator::update(const std::vector<std::shared_ptr<DivePlan>>& plansP,
                             const std::shared_ptr<DivePlan>& previousP, std::size_t surfaceOnlyP)
{
    {
        Os::TSynchronized<std::vector<DataForSimulation>>::Lock jobs(m_jobs);
        // The jobs of the last run are refilled rather than made anew.
        std::size_t count = 0;
        const SimulationSettings settings = SimulationSettings::read(m_settings);
        for (std::size_t i = 0; i < plansP.size(); ++i) {
            if (!VERIFY(plansP[i] != nullptr)) {
                continue;
            }
            if (count == jobs->size()) {
                jobs->emplace_back();
            }
            DataForSimulation& job = (*jobs)[count++];
            const bool last = i + 1 == plansP.size();
            const std::vector<PlanSample>& samples =
                last ? *m_container.getSamples().getValue() : plansP[i]->getSamples();
            job.set(plansP[i], i == 0 ? previousP : plansP[i - 1], samples);
            job.settings = settings;
            job.surfaceOnly = i < surfaceOnlyP && !last;
        }
        jobs->resize(count);
    }
    if (m_runAtOnce) {
        // Cleared first: a request made from the completion itself goes to the worker.
        m_runAtOnce = false;
        runJobs(false);
        m_container.simulationDone();
        return;
    }
    if (m_thread.isStopRequested()) {
        return;
    }
    {
        std::lock_guard lock(m_queuedLock);
        ++m_queued;
    }
    m_thread.getQueue().push(
        {new SwToolkit::TMemberFunctor0<TissueSimulator, void>(*this, &TissueSimulator::run), true});
}

void TissueSimulator::run()
{
    // A run still queued when the simulator goes would only post to a container that is going too.
    if (m_thread.isStopRequested()) {
        leaveQueue();
        return;
    }
    runJobs(true);
    // Nor does a run that ends while the simulator goes: its completion could only reach a container
    // that is being destroyed.
    if (m_thread.isStopRequested()) {
        return;
    }
    Os::FunctorMgr::instance().postAndDelete(new SwToolkit::TMemberFunctor0<DepthSampleContainer, void>(
        m_container, &DepthSampleContainer::simulationDone));
}

void TissueSimulator::leaveQueue()
{
    {
        std::lock_guard lock(m_queuedLock);
        --m_queued;
    }
    m_queuedChanged.notify_all();
}

void TissueSimulator::runJobs(bool queuedP)
{
    Os::TSynchronized<std::vector<DataForSimulation>>::Lock jobs(m_jobs);
    Os::TSynchronized<Results>::Lock results(m_result);
    // Only now, holding the jobs: an update from here on waits for this run and queues the next, and
    // cannot slip new jobs in under a run that has not yet taken them.
    if (queuedP) {
        leaveQueue();
    }
    // Never the result the main thread reads: only one it handed back, or a new one.
    std::shared_ptr<SimulationResult> out;
    {
        std::lock_guard lock(m_spareLock);
        if (!m_spare.empty()) {
            out = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    if (out) {
        out->clear();
    } else {
        out = std::make_shared<SimulationResult>();
    }
    simulateJobs(*jobs, *out, m_workspace);
    if (results->last) {
        results->untaken.push_back(std::move(results->last));
    }
    results->last = std::move(out);
}

void TissueSimulator::simulateJobs(const std::vector<DataForSimulation>& jobsP, SimulationResult& resultP,
                                   AscentLengths& ascentSecondsP)
{
    Workspace workspace;
    workspace.ascentSeconds = ascentSecondsP;
    simulateJobs(jobsP, resultP, workspace);
    ascentSecondsP = workspace.ascentSeconds;
}

TrimixTissueSet TissueSimulator::simulatePlan(const DataForSimulation& jobP, const Tissues::RgbmData& startP,
                                              SimulationResult& resultP, AscentLengths& ascentSecondsP)
{
    Workspace workspace;
    workspace.ascentSeconds = ascentSecondsP;
    TrimixTissueSet end = simulatePlan(jobP, startP, resultP, workspace);
    ascentSecondsP = workspace.ascentSeconds;
    return end;
}

void TissueSimulator::simulateJobs(const std::vector<DataForSimulation>& jobsP, SimulationResult& resultP,
                                   Workspace& workspaceP)
{
    resultP.clearPlanData();
    // What the dive before hands on to the next one.
    struct Handover
    {
        TrimixTissueSet tissues;
        // Nothing was simulated: the surface interval and the previous depth go on too.
        bool surfaceTime = false;
        std::uint32_t surfaceInterval = 0;
        double previousMaxDepth = 0.0;
    };
    std::optional<Handover> handover;
    for (const DataForSimulation& job : jobsP) {
        Tissues::RgbmData start{job.surfaceInterval, job.previousMaxDepth, job.startTissues};
        if (handover) {
            start.tissues = handover->tissues;
            if (handover->surfaceTime) {
                start.previousMaxDepth = handover->previousMaxDepth;
                // Time at the surface with no dive before it is no surface interval.
                start.surfaceInterval = handover->previousMaxDepth > 0
                                            ? addIntervals(handover->surfaceInterval, job.surfaceInterval)
                                            : 0;
            }
        }
        if (job.surfaceOnly) {
            handover = Handover{start.tissues, true, start.surfaceInterval, start.previousMaxDepth};
            continue;
        }
        const TrimixTissueSet end = simulatePlan(job, start, resultP, workspaceP);
        if (job.hasProfileSamples) {
            handover.reset();
            continue;
        }
        resultP.getLastPlanData().tissues = end;
        if (resultP.getTrimixData().empty()) {
            handover = Handover{start.tissues, true, start.surfaceInterval, start.previousMaxDepth};
        } else {
            handover = Handover{end};
        }
    }
}

TrimixTissueSet TissueSimulator::simulatePlan(const DataForSimulation& jobP, const Tissues::RgbmData& startP,
                                              SimulationResult& resultP, Workspace& workspaceP)
{
    resultP.beginPlan(jobP.plan, jobP.samples);
    SimulationResult::PlanData& data = resultP.getLastPlanData();
    data.mixtures = jobP.mixtures;
    const Tissues tissues(jobP.settings, data.samples, resultP.getTrimixData(), startP, &workspaceP.planned);
    resultP.getAlarms() = tissues.m_alarms;
    // Without a gas there is nothing to sample: a plan without samples.
    const bool sampled = !tissues.m_gasChanges.empty() && !tissues.m_depths.empty();
    if (sampled) {
        DepthSampler::applyGasChanges(resultP.getSamples(), tissues.m_depths, tissues.m_gasChanges, nullptr,
                                      0, workspaceP.corners);
    }

    // Both ascents start from the end of the planned part; the one without the lost gases only when
    // they change the list.
    resultP.setLostDecoVariant(jobP.decoMixtures != jobP.decoMixturesWithoutLost);
    const int variants = resultP.hasLostDecoVariant() ? 2 : 1;
    for (int v = 0; v < variants; ++v) {
        TrimixDataList& snapshots = resultP.getAscentTrimixData(v == 1);
        const std::size_t expected = workspaceP.ascentSeconds[v];
        snapshots.reserve(expected + expected / 8);
        workspaceP.ascentDepths[v].clear();
        workspaceP.ascentDepths[v].reserve(snapshots.capacity());
        workspaceP.ascentGasChanges[v].clear();
    }
    const auto lists = [&](int variantP) {
        return Tissues::Ascent{workspaceP.ascentDepths[variantP], resultP.getAscentAlarms(variantP == 1),
                               workspaceP.ascentGasChanges[variantP],
                               resultP.getAscentTrimixData(variantP == 1)};
    };
    if (variants == 2) {
        tissues.simulateAscents(lists(0), jobP.decoMixtures, lists(1), jobP.decoMixturesWithoutLost,
                                workspaceP.gasSwitches);
    } else {
        tissues.simulateAscent(lists(0), jobP.decoMixtures, workspaceP.gasSwitches[0]);
    }
    for (int v = 0; v < variants; ++v) {
        workspaceP.ascentSeconds[v] = resultP.getAscentTrimixData(v == 1).size();
        if (sampled) {
            DepthSampler::applyGasChanges(resultP.getAscentSamples(v == 1), workspaceP.ascentDepths[v],
                                          workspaceP.ascentGasChanges[v], tissues.m_gasChanges.back().mixture,
                                          static_cast<std::uint32_t>(tissues.m_depths.size() - 1),
                                          workspaceP.corners);
        }
    }
    const TrimixDataList& ascent = resultP.getAscentTrimixData(false);
    if (!ascent.empty()) {
        return ascent.back().getTissues();
    }
    const TrimixDataList& planned = resultP.getTrimixData();
    return planned.empty() ? TrimixTissueSet(tissues.m_tissues) : planned.back().getTissues();
}

} // namespace Halvex::Diving
