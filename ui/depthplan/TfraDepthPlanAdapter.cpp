/*
 * Holds references to the facade's models rather than copies of their values, so each getter
 * returns what the facade holds at the moment of the call.
 */
#include "ui/depthplan/TfraDepthPlanAdapter.h"

#include "toolkit/EventHandlerMap.h"
#include "ui/depthplan/TfraDepthPlan.h"

// The table must already exist here, since dxPlan is dereferenced while the members are
// initialised.
TfraDepthPlanAdapter::TfraDepthPlanAdapter(TfraDepthPlan& frameP, Halvex::Diving::IDepthPlanFacade& facadeP)
    : ViewAdapterBase(facadeP), m_rows(facadeP.getRows()), m_mixtureNames(facadeP.getMixtureNames()),
      m_apply(*frameP.dxPlan, facadeP.getApplyCommand()), m_maxDepthLimit(facadeP.getMaxDepthLimit())
{
    registerHandler(frameP.dxPlan, Halvex::Adapters::EventHandlerMap::COMMAND, m_apply);
}

std::vector<std::string> TfraDepthPlanAdapter::getMixtureNames() const
{
    return *m_mixtureNames.getValue();
}

int TfraDepthPlanAdapter::getMaxDepthLimit() const
{
    return m_maxDepthLimit.getValue();
}
