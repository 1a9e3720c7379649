/*
 * Connects the partial-pressure frame's controls to the models of the gas-mix facade. The
 * initializer list creates the bindings, and the body registers the ten inputs for edit events and
 * the two buttons for commands. An event is matched by the control's pointer together with its
 * kind, which is what the frame passes on. Bindings without a handler show facade state: captions,
 * step values, visibility, font and enabled states.
 */
#include "gasblending/ui/TfraGasMixPartialAdapter.h"

#include "gasblending/ui/TfraGasMixPartial.h"
#include "toolkit/EventHandlerMap.h"

#include <utility>

using Halvex::Adapters::EventHandlerMap;

// Several controls share a model: both pressure captions use the pressure label, the drop row's
// caption and value use one visible flag, and both top-up spin boxes use one enabled flag. Each
// pair therefore follows one facade value. The frame's controls must exist before this constructor
// runs, since their pointers are dereferenced here.
TfraGasMixPartialAdapter::TfraGasMixPartialAdapter(TfraGasMixPartial& frameP,
                                                   Halvex::Diving::IGasMixFacade& facadeP)
    : ViewAdapterBase(facadeP),
      m_leftoverPressureLabel(*frameP.labelLeftoverPressure, facadeP.getPressureLabel()),
      m_newMixPressureLabel(*frameP.labelNewMixPressure, facadeP.getPressureLabel()),
      m_leftoverPressure(*frameP.spinLeftoverPressure, facadeP.getLeftoverPressure()),
      m_leftoverO2(*frameP.spinLeftoverO2, facadeP.getLeftoverO2()),
      m_leftoverHe(*frameP.spinLeftoverHe, facadeP.getLeftoverHe()),
      m_newPressure(*frameP.spinNewPressure, facadeP.getWantedPressure()),
      m_newO2(*frameP.spinNewO2, facadeP.getWantedO2()), m_newHe(*frameP.spinNewHe, facadeP.getWantedHe()),
      m_topupO2(*frameP.spinTopupO2, facadeP.getTopupO2()),
      m_topupHe(*frameP.spinTopupHe, facadeP.getTopupHe()),
      m_addFirst(*frameP.comboAddFirst, facadeP.getAddFirst()),
      m_mixingMode(*frameP.comboMixingMode, facadeP.getTopupMode()),
      m_dropLabelVisible(*frameP.labelDropPressure, facadeP.getDropVisible()),
      m_dropValueVisible(*frameP.labelDropPressureValue, facadeP.getDropVisible()),
      m_dropValue(*frameP.labelDropPressureValue, facadeP.getDropValue()),
      m_firstLabel(*frameP.labelResultFirst, facadeP.getFirstGasLabel()),
      m_firstValue(*frameP.labelAddFirstValue, facadeP.getFirstGasValue()),
      m_secondLabel(*frameP.labelResultSecond, facadeP.getSecondGasLabel()),
      m_secondValue(*frameP.labelAddSecondValue, facadeP.getSecondGasValue()),
      m_topupValue(*frameP.labelAddAirValue, facadeP.getTopupValue()),
      m_dropLabel(*frameP.labelDropPressure, facadeP.getDropLabel()),
      m_dropLabelBold(*frameP.labelDropPressure, facadeP.getDropLabelBold()),
      m_dropLabelColor(*frameP.labelDropPressure, facadeP.getDropLabelColor()),
      m_useGas(*frameP.buttonUseGas, facadeP.getPartialUseGas()),
      m_print(*frameP.buttonPrint, facadeP.getPartialPrint()),
      m_useGasEnabled(*frameP.buttonUseGas, facadeP.getPartialUseGasEnabled()),
      m_printEnabled(*frameP.buttonPrint, facadeP.getPartialPrintEnabled()),
      m_topupO2Enabled(*frameP.spinTopupO2, facadeP.getTopupEnabled()),
      m_topupHeEnabled(*frameP.spinTopupHe, facadeP.getTopupEnabled()),
      m_topupLabel(*frameP.labelResultAir, facadeP.getTopupLabel())
{
    // The table keeps control and binding together, so one loop registers them all. A mismatched
    // pair would still compile, as the types are alike, but would send one box's edit to another
    // box's binding.
    const std::pair<QDoubleSpinBox*, Spinner*> spinners[] = {
        {frameP.spinLeftoverPressure, &m_leftoverPressure},
        {frameP.spinLeftoverO2, &m_leftoverO2},
        {frameP.spinLeftoverHe, &m_leftoverHe},
        {frameP.spinNewPressure, &m_newPressure},
        {frameP.spinNewO2, &m_newO2},
        {frameP.spinNewHe, &m_newHe},
        {frameP.spinTopupO2, &m_topupO2},
        {frameP.spinTopupHe, &m_topupHe}};
    for (const auto& [control, spinner] : spinners) {
        registerHandler(control, EventHandlerMap::EDIT, *spinner);
    }
    // The combo boxes stand outside the table because their bindings are of the Selection type,
    // not Spinner.
    registerHandler(frameP.comboAddFirst, EventHandlerMap::EDIT, m_addFirst);
    registerHandler(frameP.comboMixingMode, EventHandlerMap::EDIT, m_mixingMode);
    // Commands need a registration apart from the enabling: m_useGas handles the click, while
    // m_useGasEnabled is bound to the button's enabled state.
    registerHandler(frameP.buttonUseGas, EventHandlerMap::COMMAND, m_useGas);
    registerHandler(frameP.buttonPrint, EventHandlerMap::COMMAND, m_print);
}
