/*
 * Pairs each label of the display panel with the facade text it shows, leaving the work to the
 * member adapters.
 */
#include "ui/panels/TfraDisplayAdapter.h"

#include "facades/IDisplayFacade.h"
#include "ui/panels/TfraDisplay.h"

// The labels are dereferenced here, so the frame must have created all ten before it makes this
// adapter, as TfraDisplay does by calling buildControls first.
TfraDisplayAdapter::TfraDisplayAdapter(TfraDisplay& frameP, Halvex::Diving::IDisplayFacade& facadeP)
    : ViewAdapterBase(facadeP), m_depth(*frameP.lblDepthValue, facadeP.getDepth()),
      m_depthUnit(*frameP.lblDepthUnit, facadeP.getDepthUnit()),
      m_ceiling(*frameP.lblCeilingValue, facadeP.getCeiling()),
      m_ceilingCaption(*frameP.lblCeiling, facadeP.getCeilingCaption()),
      m_ascentTime(*frameP.lblAscTimeValue, facadeP.getAscentTime()),
      m_ascentTimeCaption(*frameP.lblAscTime, facadeP.getAscentTimeCaption()),
      m_leftCaption(*frameP.lblLeftCaption, facadeP.getLeftCaption()),
      m_leftValue(*frameP.lblLeftValue, facadeP.getLeftValue()),
      m_rightCaption(*frameP.lblRightCaption, facadeP.getRightCaption()),
      m_rightValue(*frameP.lblRightValue, facadeP.getRightValue())
{}
