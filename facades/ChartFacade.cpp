/*
 * Passes each call on to one ChartFacadeImpl, which fills the models and reacts to their changes.
 * The getters return references, so callers work on the very models the implementation uses.
 */
#include "facades/ChartFacade.h"

#include "facades/ChartFacadeImpl.h"

namespace Halvex::Diving {

// The implementation loads the current plan while it is constructed, so serieP must already have
// one.
ChartFacade::ChartFacade(DepthSampleContainer& containerP, DivePlanSerie& serieP, IDiveUnitManager& unitsP,
                         IFathomixSettings& /*settingsP*/)
    : m_impl(std::make_unique<ChartFacadeImpl>(containerP, serieP, unitsP))
{}

// Defined here because unique_ptr needs the complete ChartFacadeImpl to delete it.
ChartFacade::~ChartFacade() = default;

ModelToolkit::IValueModel<IChartFacade::Marks>& ChartFacade::getMarks()
{
    return m_impl->getMarks();
}

// Points the chart sets here become plan samples in the container, and the model is then refilled
// with the points as the plan took them.
ModelToolkit::IValueModel<IChartFacade::Samples>& ChartFacade::getPlanPoints()
{
    return m_impl->getPlanPoints();
}

ModelToolkit::IValueModel<IChartFacade::Samples>& ChartFacade::getProfile()
{
    return m_impl->getProfile();
}

ModelToolkit::IValueModel<IChartFacade::ProfileSamples>& ChartFacade::getActualProfile()
{
    return m_impl->getActualProfile();
}

ModelToolkit::IValueModel<IChartFacade::Samples>& ChartFacade::getAscent()
{
    return m_impl->getAscent();
}

ModelToolkit::IValueModel<IChartFacade::Samples>& ChartFacade::getLostDecoAscent()
{
    return m_impl->getLostDecoAscent();
}

ModelToolkit::IValueModel<IChartFacade::Names>& ChartFacade::getMixtureNames()
{
    return m_impl->getMixtureNames();
}

ModelToolkit::IValueModel<std::uint32_t>& ChartFacade::getSelectedSecond()
{
    return m_impl->getSelectedSecond();
}

ModelToolkit::IValueModel<bool>& ChartFacade::getLostDecoShown()
{
    return m_impl->getLostDecoShown();
}

// The number rises by one when no dive from before a list change is left, after the other models
// have been rebuilt.
ModelToolkit::IValueModel<std::uint32_t>& ChartFacade::getDocument()
{
    return m_impl->getDocument();
}

ModelToolkit::ITextModel& ChartFacade::getTimeAxisTitle()
{
    return m_impl->getTimeAxisTitle();
}

ModelToolkit::ITextModel& ChartFacade::getDepthAxisTitle()
{
    return m_impl->getDepthAxisTitle();
}

ModelToolkit::IUnit& ChartFacade::getLengthUnit()
{
    return m_impl->getLengthUnit();
}

} // namespace Halvex::Diving
