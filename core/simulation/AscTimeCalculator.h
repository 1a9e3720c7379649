#pragma once

#include "core/plan/PlannerMixture.h"
#include "core/simulation/SimulationSettings.h"
#include "core/simulation/TrimixDataList.h"
#include "os/FunctorThread.h"
#include "os/TSynchronized.h"
#include "toolkit/IObserver.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <cstdint>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class IFathomixSettings;

// The time to the surface from the second selected in the profile, computed on its own worker
// whenever the selection moves to a second in decompression; outside decompression the container
// gets the no-decompression time at once. Only the latest request is kept: requests that come
// faster than the worker computes collapse into one waiting computation, and a pause after each
// result limits their rate. Results reach the container on the main thread.
class AscTimeCalculator : public SwToolkit::IObserver<const ModelToolkit::IValueModel<std::uint32_t>::Event&>
{
public:
    // One request: copies of everything the ascent simulation reads, so the worker never reads the
    // plan, whose gases may change or go while it computes.
    struct DataForCalculation
    {
        // The snapshot of the second with its own copy of its base: the result it came from may be
        // replaced while the request waits.
        TrimixDataList data;
        std::vector<PlannerMixture> decoMixtures;
        std::int32_t noDecoTime = 0; // s; negative in decompression
        SimulationSettings settings;
    };

    // Observes the container's selected second; the worker is started last.
    AscTimeCalculator(IFathomixSettings& settingsP, DepthSampleContainer& containerP);
    // Stops the worker and waits for it; a computation in progress and its pause end first.
    ~AscTimeCalculator();
    AscTimeCalculator(const AscTimeCalculator&) = delete;
    AscTimeCalculator& operator=(const AscTimeCalculator&) = delete;

    // The selected second changed. Main thread.
    void notify(const ModelToolkit::IValueModel<std::uint32_t>::Event& eventP) override;

    // Pause after each computation.
    static constexpr int PAUSE_MS = 200;

private:
    void run();

    IFathomixSettings& m_settings;
    DepthSampleContainer& m_container;
    Os::TSynchronized<DataForCalculation> m_data;
    Os::FunctorThread<4> m_thread;
    SwToolkit::TSubscription<AscTimeCalculator, const ModelToolkit::IValueModel<std::uint32_t>::Event&>
        m_selectedSecond;
};

} // namespace Halvex::Diving
