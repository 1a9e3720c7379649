#include "facades/TissueFacade.h"

#include "core/simulation/DepthSampleContainer.h"

namespace Halvex::Diving {

TissueFacade::TissueFacade(DepthSampleContainer& samplesP)
    : m_samples(samplesP),
      m_secondObserver(samplesP.getSelectedSecond(), *this, &TissueFacade::secondChanged),
      m_samplesObserver(samplesP, *this, &TissueFacade::samplesChanged)
{
    update(m_samples.getSelectedSecond().getValue());
}

TissueFacade::~TissueFacade() = default;

// The model tells its observers only when a byte differs.
void TissueFacade::update(std::uint32_t secondP)
{
    TissueSetData loads{};
    m_samples.getTissueLoads(secondP, loads.nitrogen, loads.helium);
    m_loads.setValue(loads);
}

void TissueFacade::secondChanged(SecondEvent eventP)
{
    update(eventP.source->getValue());
}

// The second stays; the dive under it changed.
void TissueFacade::samplesChanged(const DepthSampleContainer&)
{
    update(m_samples.getSelectedSecond().getValue());
}

} // namespace Halvex::Diving
