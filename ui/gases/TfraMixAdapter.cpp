/*
 * Connects the controls of one gas editor with the facade's models for the same gas index. The
 * initializer list pairs each control with its model; the constructor body then registers the
 * controls that the user can change, so that an EDIT event finds its binding by the control's
 * address. The frame must have created its controls before this runs.
 */
#include "ui/gases/TfraMixAdapter.h"

#include "facades/IAdjusterFacade.h"
#include "toolkit/EventHandlerMap.h"
#include "ui/gases/TfraMix.h"

using Halvex::Adapters::EventHandlerMap;

// Some controls and models appear more than once. The gauge has three bindings, for level, colour
// and enabled state, and the consumption label has two, for text and colour. Oxygen and helium are
// each bound to a spin edit and a slider through the same facade call, so both controls work on
// one value.
TfraMixAdapter::TfraMixAdapter(TfraMix& frameP, Halvex::Diving::IAdjusterFacade& facadeP, int mixIndexP)
    : ViewAdapterBase(facadeP), m_mixIndex(mixIndexP),
      m_cylinder(*frameP.comboCylinder, facadeP.getCylinder(mixIndexP)),
      m_gasType(*frameP.comboGas, facadeP.getGasType(mixIndexP)),
      m_state(*frameP.comboState, facadeP.getState(mixIndexP)),
      m_size(*frameP.spinSize, facadeP.getCylinderSize(mixIndexP)),
      m_sizeUnit(*frameP.labelSizeUnit, facadeP.getVolumeUnitText(mixIndexP)),
      m_pressure(*frameP.spinPressure, facadeP.getCylinderPressure(mixIndexP)),
      m_pressureUnit(*frameP.labelPressureUnit, facadeP.getPressureUnitText(mixIndexP)),
      m_volume(*frameP.labelVolumeValue, facadeP.getGasVolume(mixIndexP)),
      m_mod(*frameP.labelMODValue, facadeP.getMod(mixIndexP)),
      m_end(*frameP.labelENDValue, facadeP.getEnd(mixIndexP)),
      m_consumption(*frameP.labelGasConsumptionValue, facadeP.getGasConsumption(mixIndexP)),
      m_oxygen(*frameP.spinO2, facadeP.getOxygen(mixIndexP)),
      m_helium(*frameP.spinHe, facadeP.getHelium(mixIndexP)),
      m_tankLevel(*frameP.gaugeTank, facadeP.getTankLevel(mixIndexP)),
      m_oxygenTrack(*frameP.trackO2, facadeP.getOxygen(mixIndexP)),
      m_heliumTrack(*frameP.trackHe, facadeP.getHelium(mixIndexP)),
      m_gaugeColor(*frameP.gaugeTank, facadeP.getGaugeColor(mixIndexP)),
      m_gaugeEnabled(*frameP.gaugeTank, facadeP.getEnabled(mixIndexP)),
      m_consumptionColor(*frameP.labelGasConsumptionValue, facadeP.getGasConsumptionColor(mixIndexP))
{
    // These nine controls are the ones whose commits TfraMix forwards. A new editable control
    // needs both: the forwarding there and a registration here.
    registerHandler(frameP.spinO2, EventHandlerMap::EDIT, m_oxygen);
    registerHandler(frameP.spinHe, EventHandlerMap::EDIT, m_helium);
    registerHandler(frameP.trackO2, EventHandlerMap::EDIT, m_oxygenTrack);
    registerHandler(frameP.trackHe, EventHandlerMap::EDIT, m_heliumTrack);
    registerHandler(frameP.spinSize, EventHandlerMap::EDIT, m_size);
    registerHandler(frameP.spinPressure, EventHandlerMap::EDIT, m_pressure);
    registerHandler(frameP.comboCylinder, EventHandlerMap::EDIT, m_cylinder);
    registerHandler(frameP.comboGas, EventHandlerMap::EDIT, m_gasType);
    registerHandler(frameP.comboState, EventHandlerMap::EDIT, m_state);
}
