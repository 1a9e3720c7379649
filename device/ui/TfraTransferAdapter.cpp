/*
 * Connects each control of the page to its model in the facade, then registers the controls that
 * take input as event handlers. The page's forwarded events are matched against these
 * registrations by control and event kind. The page's controls must already exist, because the
 * constructor dereferences them.
 */
#include "device/ui/TfraTransferAdapter.h"

#include "device/ui/TfraTransfer.h"

using Halvex::Adapters::EventHandlerMap;
using Halvex::Diving::ITransferFacade;

// The switches take part in the page's commits of scope 0, which only the transfer button makes.
TfraTransferAdapter::TfraTransferAdapter(TfraTransfer& frameP, ITransferFacade& facadeP)
    : ViewAdapterBase(facadeP), m_rows(facadeP.getTransferData()),
      m_depthAlarmEnabled(*frameP.checkDepthAlarm, facadeP.getDepthAlarmEnabled(), 0),
      m_timeAlarmEnabled(*frameP.checkTimeAlarm, facadeP.getTimeAlarmEnabled(), 0),
      m_depthAlarm(*frameP.spinDepthAlarm, facadeP.getDepthAlarm()),
      m_timeAlarm(*frameP.spinTimeAlarm, facadeP.getTimeAlarm()),
      m_personalMode(*frameP.labelPersonalModeVal, facadeP.getPersonalMode()),
      m_altitudeMode(*frameP.labelAltitudeModeVal, facadeP.getAltitudeMode()),
      m_depthUnit(*frameP.labelDepthUnit, facadeP.getDepthUnit()),
      m_buttonCaption(*frameP.buttonTransfer, facadeP.getStatusText()),
      m_button(*frameP.buttonTransfer, facadeP.getTransferCommand()),
      m_connected(*frameP.panelConnected, facadeP.getConnected()),
      m_statusLine(*frameP.labelStatus, facadeP.getStatusLine()),
      m_notice(*frameP.labelNotice, facadeP.getStatusLine())
{
    // The pairs must agree with what the page relays: EDIT for the spin boxes and switches,
    // COMMAND for the button. Labels take no input and are therefore not registered.
    registerHandler(frameP.spinDepthAlarm, EventHandlerMap::EDIT, m_depthAlarm);
    registerHandler(frameP.spinTimeAlarm, EventHandlerMap::EDIT, m_timeAlarm);
    registerHandler(frameP.checkDepthAlarm, EventHandlerMap::EDIT, m_depthAlarmEnabled);
    registerHandler(frameP.checkTimeAlarm, EventHandlerMap::EDIT, m_timeAlarmEnabled);
    registerHandler(frameP.buttonTransfer, EventHandlerMap::COMMAND, m_button);
}

// Returns a copy, so the caller can walk the rows while the model changes.
ITransferFacade::Rows TfraTransferAdapter::getTransferData() const
{
    return m_rows.getValue();
}

// Hands out the facade's own model, which the page subscribes to for row changes.
Halvex::ModelToolkit::IValueModel<ITransferFacade::Rows>& TfraTransferAdapter::getTransferDataModel()
{
    return m_rows;
}
