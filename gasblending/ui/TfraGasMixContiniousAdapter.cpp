/*
 * Connects the continuous-flow frame's controls to the models of the gas-mix facade. The
 * initializer list makes one binding per control and property, and the body registers those that
 * take user events: spin boxes for edits, buttons for commands. Captions, results and enabled
 * states get no handler, as the user cannot change them.
 */
#include "gasblending/ui/TfraGasMixContiniousAdapter.h"

#include "gasblending/ui/TfraGasMixContinious.h"
#include "toolkit/EventHandlerMap.h"

#include <utility>

using Halvex::Adapters::EventHandlerMap;

// The frame must have created its controls before this runs, because the initializers dereference
// its pointers. Both pressure captions are bound to one model, so they show the same text.
TfraGasMixContiniousAdapter::TfraGasMixContiniousAdapter(TfraGasMixContinious& frameP,
                                                         Halvex::Diving::IGasMixFacade& facadeP)
    : ViewAdapterBase(facadeP),
      m_leftoverPressureLabel(*frameP.labelLeftoverPressure, facadeP.getPressureLabel()),
      m_pressureLabel(*frameP.labelPressure, facadeP.getPressureLabel()),
      m_leftoverPressure(*frameP.spinLeftoverPressure, facadeP.getLeftoverPressure()),
      m_leftoverO2(*frameP.spinLeftoverO2, facadeP.getLeftoverO2()),
      m_leftoverHe(*frameP.spinLeftoverHe, facadeP.getLeftoverHe()),
      m_wantedPressure(*frameP.spinWantedPressure, facadeP.getWantedPressure()),
      m_fillO2(*frameP.spinFillO2, facadeP.getFillO2()), m_fillHe(*frameP.spinFillHe, facadeP.getFillHe()),
      m_resultO2(*frameP.labelResultO2Value, facadeP.getResultO2()),
      m_resultHe(*frameP.labelResultHeValue, facadeP.getResultHe()),
      m_useGas(*frameP.buttonUseGas, facadeP.getContinuousUseGas()),
      m_print(*frameP.buttonPrint, facadeP.getContinuousPrint()),
      m_useGasEnabled(*frameP.buttonUseGas, facadeP.getContinuousUseGasEnabled()),
      m_printEnabled(*frameP.buttonPrint, facadeP.getContinuousPrintEnabled())
{
    // Pairs each spin box with its own binding; a new input needs a member, an initializer and an
    // entry here, or its edits find no handler.
    const std::pair<QDoubleSpinBox*, Spinner*> spinners[] = {
        {frameP.spinLeftoverPressure, &m_leftoverPressure},
        {frameP.spinLeftoverO2, &m_leftoverO2},
        {frameP.spinLeftoverHe, &m_leftoverHe},
        {frameP.spinWantedPressure, &m_wantedPressure},
        {frameP.spinFillO2, &m_fillO2},
        {frameP.spinFillHe, &m_fillHe}};
    for (const auto& [control, spinner] : spinners) {
        registerHandler(control, EventHandlerMap::EDIT, *spinner);
    }
    registerHandler(frameP.buttonUseGas, EventHandlerMap::COMMAND, m_useGas);
    registerHandler(frameP.buttonPrint, EventHandlerMap::COMMAND, m_print);
}
