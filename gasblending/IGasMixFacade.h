#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

namespace Halvex::Diving {

// What the two blending pages and their printed sheets bind to: the inputs of a partial-pressure blend
// and of a continuous-flow fill as pickers, the results as ready-made texts in the user's pressure
// unit, the enablings of the buttons, the plan mixture being blended for, and the commands that write
// a blend into that mixture. The facade never publishes its own event: views follow the models.
class IGasMixFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // "None", then the current plan's primary and secondary mixtures.
    virtual ModelToolkit::ISelectionModel& getSelectedMix() = 0;
    virtual ModelToolkit::ITextModel& getPressureLabel() = 0;
    virtual ModelToolkit::ISelectionModel& getLeftoverPressure() = 0;
    virtual ModelToolkit::ISelectionModel& getLeftoverO2() = 0;
    virtual ModelToolkit::ISelectionModel& getLeftoverHe() = 0;
    virtual ModelToolkit::ISelectionModel& getWantedPressure() = 0;
    virtual ModelToolkit::ISelectionModel& getWantedO2() = 0;
    virtual ModelToolkit::ISelectionModel& getWantedHe() = 0;
    // Air or a custom top-up mix.
    virtual ModelToolkit::ISelectionModel& getTopupMode() = 0;
    virtual ModelToolkit::IValueModel<bool>& getTopupEnabled() = 0;
    virtual ModelToolkit::ISelectionModel& getTopupO2() = 0;
    virtual ModelToolkit::ISelectionModel& getTopupHe() = 0;
    // "O2" or "He" first.
    virtual ModelToolkit::ISelectionModel& getAddFirst() = 0;
    virtual ModelToolkit::IValueModel<bool>& getDropVisible() = 0;
    virtual ModelToolkit::ITextModel& getDropLabel() = 0;
    virtual ModelToolkit::IValueModel<bool>& getDropLabelBold() = 0;
    // 0x00BBGGRR.
    virtual ModelToolkit::IValueModel<int>& getDropLabelColor() = 0;
    virtual ModelToolkit::ITextModel& getDropValue() = 0;
    virtual ModelToolkit::ITextModel& getFirstGasLabel() = 0;
    virtual ModelToolkit::ITextModel& getFirstGasValue() = 0;
    virtual ModelToolkit::ITextModel& getSecondGasLabel() = 0;
    virtual ModelToolkit::ITextModel& getSecondGasValue() = 0;
    virtual ModelToolkit::ITextModel& getTopupValue() = 0;
    virtual ModelToolkit::ITextModel& getTopupLabel() = 0;
    virtual SwToolkit::FunctorAbs& getPartialUseGas() = 0;
    virtual SwToolkit::FunctorAbs& getPartialPrint() = 0;
    virtual ModelToolkit::IValueModel<bool>& getPartialUseGasEnabled() = 0;
    virtual ModelToolkit::IValueModel<bool>& getPartialPrintEnabled() = 0;
    virtual ModelToolkit::ISelectionModel& getFillO2() = 0;
    virtual ModelToolkit::ISelectionModel& getFillHe() = 0;
    virtual ModelToolkit::ITextModel& getResultO2() = 0;
    virtual ModelToolkit::ITextModel& getResultHe() = 0;
    virtual SwToolkit::FunctorAbs& getContinuousUseGas() = 0;
    virtual SwToolkit::FunctorAbs& getContinuousPrint() = 0;
    virtual ModelToolkit::IValueModel<bool>& getContinuousUseGasEnabled() = 0;
    virtual ModelToolkit::IValueModel<bool>& getContinuousPrintEnabled() = 0;

    // The fields of the printed sheets.
    virtual ModelToolkit::ITextModel& getPrintLeftoverPressure() = 0;
    virtual ModelToolkit::ITextModel& getPrintLeftoverO2() = 0;
    virtual ModelToolkit::ITextModel& getPrintLeftoverHe() = 0;
    virtual ModelToolkit::ITextModel& getPrintWantedPressure() = 0;
    virtual ModelToolkit::ITextModel& getPrintPartialStage() = 0;
    virtual ModelToolkit::ITextModel& getPrintWantedO2() = 0;
    virtual ModelToolkit::ITextModel& getPrintWantedHe() = 0;
    virtual ModelToolkit::ITextModel& getPrintDropAction() = 0;
    virtual ModelToolkit::ITextModel& getPrintDropResult() = 0;
    virtual ModelToolkit::ITextModel& getPrintDropFinal() = 0;
    virtual ModelToolkit::ITextModel& getPrintFirstGas() = 0;
    virtual ModelToolkit::ITextModel& getPrintFirstResult() = 0;
    virtual ModelToolkit::ITextModel& getPrintFirstFinal() = 0;
    virtual ModelToolkit::ITextModel& getPrintSecondGas() = 0;
    virtual ModelToolkit::ITextModel& getPrintSecondResult() = 0;
    virtual ModelToolkit::ITextModel& getPrintSecondFinal() = 0;
    virtual ModelToolkit::ITextModel& getPrintTopupGas() = 0;
    virtual ModelToolkit::ITextModel& getPrintAirResult() = 0;
    virtual ModelToolkit::ITextModel& getPrintAirFinal() = 0;
    virtual ModelToolkit::ITextModel& getPrintContinuousStage() = 0;
    virtual ModelToolkit::ITextModel& getPrintFillO2() = 0;
    virtual ModelToolkit::ITextModel& getPrintFillHe() = 0;
    virtual ModelToolkit::ITextModel& getPrintResultO2() = 0;
    virtual ModelToolkit::ITextModel& getPrintResultHe() = 0;
};

} // namespace Halvex::Diving
