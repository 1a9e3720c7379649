/*
 * Hands the selected second from the main thread to a worker through one shared request. A
 * selection change fills the request under its lock and queues a run if none waits; the run copies
 * the request out, simulates the ascent without the lock and posts the seconds back to the
 * container.
 */
#include "core/simulation/AscTimeCalculator.h"

#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/Tissues.h"
#include "os/FunctorMgr.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/TMemberFunctor.h"

#include <chrono>
#include <thread>

namespace Halvex::Diving {

AscTimeCalculator::AscTimeCalculator(IFathomixSettings& settingsP, DepthSampleContainer& containerP)
    : m_settings(settingsP), m_container(containerP),
      m_selectedSecond(containerP.getSelectedSecond(), *this, &AscTimeCalculator::notify)
{
    VERIFY(m_thread.start());
}

AscTimeCalculator::~AscTimeCalculator()
{
    // Joined in the body, before the members are destroyed, because a run still uses m_data and
    // m_container.
    m_thread.stop();
    m_thread.join();
}

void AscTimeCalculator::notify(const ModelToolkit::IValueModel<std::uint32_t>::Event& eventP)
{
    // Held until the method returns, so the worker can't copy a half-filled request.
    Os::TSynchronized<DataForCalculation>::Lock request(m_data);
    const std::uint32_t second = eventP.source->getValue();
    request->noDecoTime = m_container.getNoDecoTime(second);
    request->decoMixtures.clear();
    if (request->noDecoTime >= 0) {
        // Answered at once; a computation queued before finds no decompression and posts nothing.
        m_container.ascentTimeDone(request->noDecoTime, true);
        return;
    }
    request->data.assignCopy(m_container.getTrimixData(second));
    std::vector<const PlannerMixture*> deco;
    std::vector<const PlannerMixture*> decoWithoutLost;
    m_container.getDecoMixtures(&deco, &decoWithoutLost);
    for (const PlannerMixture* mixture : m_container.getLostDecoShown().getValue() ? decoWithoutLost : deco) {
        request->decoMixtures.push_back(*mixture);
    }
    request->settings = SimulationSettings::read(m_settings);
    // A computation already waiting reads this newer request when it starts.
    if (m_thread.getQueue().empty() && !m_thread.isStopRequested()) {
        m_thread.getQueue().push(
            {new SwToolkit::TMemberFunctor0<AscTimeCalculator, void>(*this, &AscTimeCalculator::run), true});
    }
}

void AscTimeCalculator::run()
{
    // Not for a container that is going.
    if (m_thread.isStopRequested()) {
        return;
    }
    DataForCalculation request;
    {
        // Locked for the copy alone; otherwise a selection change would block the main thread for
        // the whole ascent simulation.
        Os::TSynchronized<DataForCalculation>::Lock latest(m_data);
        request = *latest;
    }
    if (request.noDecoTime < 0 && !request.data.empty()) {
        // These pointers lead into the local request, whose mixtures must stay unchanged until the
        // calculation returns.
        std::vector<const PlannerMixture*> deco;
        deco.reserve(request.decoMixtures.size());
        for (const PlannerMixture& mixture : request.decoMixtures) {
            deco.push_back(&mixture);
        }
        const int seconds = Tissues::calculateAscentTime(request.settings, request.data.back(), deco);
        // Asked again because a stop may have been requested during the calculation; its result is
        // then dropped.
        if (m_thread.isStopRequested()) {
            return;
        }
        Os::FunctorMgr::instance().postAndDelete(
            new SwToolkit::TMemberFunctor2<DepthSampleContainer, void, std::int32_t, bool>(
                m_container, &DepthSampleContainer::ascentTimeDone, seconds, false));
    }
    // Also reached when nothing was computed. With 200 ms after each such run, the worker does at
    // most five a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_MS));
}

} // namespace Halvex::Diving
