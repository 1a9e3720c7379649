/*
 * Ties each value label of the properties panel to the facade model whose text it shows, and the
 * labels of the two reserve rows to a colour model as well. All of this happens in the member
 * initialisers, one label and one model each, so the constructor body stays empty.
 */
#include "ui/panels/TfraDivePropertiesAdapter.h"

#include "facades/IPropertiesFacade.h"
#include "ui/panels/TfraDiveProperties.h"

// The labels of the frame must exist before the adapter is made, because their pointers are
// dereferenced here. Each reserve colour model goes into two bindings, caption and value, which
// keeps both labels of a row in one colour.
TfraDivePropertiesAdapter::TfraDivePropertiesAdapter(TfraDiveProperties& frameP,
                                                     Halvex::Diving::IPropertiesFacade& facadeP)
    : ViewAdapterBase(facadeP), m_diveTime(*frameP.labelDiveTimeVal, facadeP.getDiveTime()),
      m_maxDepth(*frameP.labelMaxDepthVal, facadeP.getMaxDepth()),
      m_personalMode(*frameP.labelPersonalModeVal, facadeP.getPersonalMode()),
      m_altitudeMode(*frameP.labelAltitudeModeVal, facadeP.getAltitudeMode()),
      m_bottomSac(*frameP.labelSACBottomVal, facadeP.getBottomSac()),
      m_decoSac(*frameP.labelSACDecoVal, facadeP.getDecoSac()),
      m_maxPpo2Bottom(*frameP.labelPPO2BottomVal, facadeP.getMaxPpo2Bottom()),
      m_maxPpo2Deco(*frameP.labelPPO2DecoVal, facadeP.getMaxPpo2Deco()),
      m_gasReserveBottom(*frameP.labelReserveBottomVal, facadeP.getGasReserveBottom()),
      m_gasReserveDeco(*frameP.labelReserveDecoVal, facadeP.getGasReserveDeco()),
      m_maxEnd(*frameP.labelMaxENDVal, facadeP.getMaxEnd()),
      m_gasSwitchStop(*frameP.labelGasSwitchStopVal, facadeP.getGasSwitchStop()),
      m_descentRate(*frameP.labelDescentRateVal, facadeP.getDescentRate()),
      m_reserveBottomCaptionColor(*frameP.labelReserveBottom, facadeP.getGasReserveBottomColor()),
      m_reserveBottomValueColor(*frameP.labelReserveBottomVal, facadeP.getGasReserveBottomColor()),
      m_reserveDecoCaptionColor(*frameP.labelReserveDeco, facadeP.getGasReserveDecoColor()),
      m_reserveDecoValueColor(*frameP.labelReserveDecoVal, facadeP.getGasReserveDecoColor())
{}
