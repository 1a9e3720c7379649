/*
 * Ties the dialog's controls to the facade's models in a single constructor and does nothing else
 * afterwards. The initialiser list builds one binding per pairing of a control and a model, so
 * model values can reach the controls; the body then registers the bindings that take user input,
 * keyed by control and kind of event. An edit or click relayed by the dialog can so be matched to
 * its binding. The colour and unit bindings are left unregistered because they carry data towards
 * the screen only.
 */
#include "ui/configuration/TfrmConfigurationAdapter.h"

#include "toolkit/EventHandlerMap.h"
#include "ui/configuration/TfrmConfiguration.h"

using Halvex::Adapters::EventHandlerMap;

namespace {

// The commit scope of the dialog's check boxes.
const int SCOPE = 0;

} // namespace

// The form's control pointers are dereferenced here, so the dialog must have created its controls
// before it builds this adapter. The two cylinder members are references into the facade, which
// therefore has to outlive the adapter. Each reserve field gets two bindings, one for its number
// and one for its background.
TfrmConfigurationAdapter::TfrmConfigurationAdapter(TfrmConfiguration& formP,
                                                   Halvex::Diving::IConfigurationFacade& facadeP)
    : ViewAdapterBase(facadeP), m_unitSystem(*formP.radioUnits, facadeP.getUnitSystem()),
      m_bottomSac(*formP.spinBottomSAC, facadeP.getBottomSac()),
      m_decoSac(*formP.spinDecoSAC, facadeP.getDecoSac()), m_maxEnd(*formP.spinMaxEnd, facadeP.getMaxEnd()),
      m_gasSwitchStop(*formP.spinGasSwitch, facadeP.getGasSwitchStop()),
      m_lastDecoStop(*formP.spinLastDeco, facadeP.getLastDecoStop()),
      m_descentRate(*formP.spinDescent, facadeP.getDescentRate()),
      m_maxPpo2Bottom(*formP.spinPPO2Bottom, facadeP.getMaxPpo2Bottom()),
      m_maxPpo2Deco(*formP.spinPPO2Deco, facadeP.getMaxPpo2Deco()),
      m_gasReserveBottom(*formP.spinGasReserveBottom, facadeP.getGasReserveBottom()),
      m_gasReserveDeco(*formP.spinGasReserveDeco, facadeP.getGasReserveDeco()),
      m_personalMode(*formP.comboPersonalMode, facadeP.getPersonalMode()),
      m_altitudeMode(*formP.comboAltitudeMode, facadeP.getAltitudeMode()),
      m_includesDescent(*formP.checkIncludes, facadeP.getIncludesDescent(), SCOPE),
      m_showAutomatically(*formP.checkShowAutomatically, facadeP.getShowAutomatically(), SCOPE),
      m_gasReserveBottomColor(*formP.spinGasReserveBottom, facadeP.getGasReserveBottomColor()),
      m_gasReserveDecoColor(*formP.spinGasReserveDeco, facadeP.getGasReserveDecoColor()),
      m_ok(*formP.buttonOK, facadeP.getOkCommand()),
      m_addCylinder(*formP.buttonAddNew, facadeP.getAddCylinderCommand()),
      m_cancel(*formP.buttonCancel, facadeP.getCancelCommand()),
      m_maxEndUnit(*formP.labelMaxENDUnit, facadeP.getLengthUnitText()),
      m_lastDecoStopUnit(*formP.labelLastDecoUnit, facadeP.getLengthUnitText()),
      m_descentRateUnit(*formP.labelDescentRateUnit, facadeP.getSpeedUnitText()),
      m_bottomSacUnit(*formP.labelBottomSacUnit, facadeP.getVolumePerTimeUnitText()),
      m_decoSacUnit(*formP.labelDecoSACUnit, facadeP.getVolumePerTimeUnitText()),
      m_cylinders(facadeP.getCylinders()), m_cylinderMinMax(facadeP.getCylinderMinMax())
{
    registerHandler(formP.radioUnits, EventHandlerMap::EDIT, m_unitSystem);
    // A row pairs a field with the binding built on that same field above; a mismatched row would
    // send one field's edit to another's model.
    const std::pair<QDoubleSpinBox*, Spinner*> spinners[] = {
        {formP.spinBottomSAC, &m_bottomSac},
        {formP.spinDecoSAC, &m_decoSac},
        {formP.spinMaxEnd, &m_maxEnd},
        {formP.spinGasSwitch, &m_gasSwitchStop},
        {formP.spinLastDeco, &m_lastDecoStop},
        {formP.spinDescent, &m_descentRate},
        {formP.spinPPO2Bottom, &m_maxPpo2Bottom},
        {formP.spinPPO2Deco, &m_maxPpo2Deco},
        {formP.spinGasReserveBottom, &m_gasReserveBottom},
        {formP.spinGasReserveDeco, &m_gasReserveDeco}};
    for (const auto& [control, binding] : spinners) {
        registerHandler(control, EventHandlerMap::EDIT, *binding);
    }
    registerHandler(formP.comboPersonalMode, EventHandlerMap::EDIT, m_personalMode);
    registerHandler(formP.comboAltitudeMode, EventHandlerMap::EDIT, m_altitudeMode);
    registerHandler(formP.checkIncludes, EventHandlerMap::EDIT, m_includesDescent);
    registerHandler(formP.checkShowAutomatically, EventHandlerMap::EDIT, m_showAutomatically);
    // Buttons register as COMMAND, not EDIT. Delete and Help have no binding here.
    registerHandler(formP.buttonOK, EventHandlerMap::COMMAND, m_ok);
    registerHandler(formP.buttonAddNew, EventHandlerMap::COMMAND, m_addCylinder);
    registerHandler(formP.buttonCancel, EventHandlerMap::COMMAND, m_cancel);
}
