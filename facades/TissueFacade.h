#pragma once

#include "facades/ITissueFacade.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <cstdint>

namespace Halvex::Diving {

class DepthSampleContainer;

// Keeps the loads at the container's selected second: at every new second and every new result.
// Main thread only; the container outlives it.
class TissueFacade : public ITissueFacade
{
public:
    explicit TissueFacade(DepthSampleContainer& samplesP);
    ~TissueFacade() override;

    TissueFacade(const TissueFacade&) = delete;
    TissueFacade& operator=(const TissueFacade&) = delete;

    ModelToolkit::IValueModel<TissueSetData>& getTissueLoads() override { return m_loads; }

    void update(std::uint32_t secondP);

private:
    using SecondEvent = const ModelToolkit::IValueModel<std::uint32_t>::Event&;

    void secondChanged(SecondEvent eventP);
    void samplesChanged(const DepthSampleContainer& samplesP);

    DepthSampleContainer& m_samples;
    ModelToolkit::TValueModel<TissueSetData> m_loads{TissueSetData{}};

    // Last: they attach once the model exists, and detach first.
    SwToolkit::TSubscription<TissueFacade, SecondEvent> m_secondObserver;
    SwToolkit::TSubscription<TissueFacade, const DepthSampleContainer&> m_samplesObserver;
};

} // namespace Halvex::Diving
