#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/IDiveUnitManager.h"
#include "gasblending/IGasMixFacade.h"
#include "toolkit/TMemberFunction1.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TQuantityTextModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Halvex::Diving {

class IGasMixer;

// Keeps both blending calculators current. Every input is a picker over a value model; a change of
// any input recomputes the partial-pressure blend, the continuous-flow result or both at once, so the
// pages and sheets always show the answer for what is entered. Pressures are kept in hectopascals and
// only shown in the user's unit: a change of unit system rebuilds the pressure pickers from the kept
// values. A plan mixture can be chosen as the target; its cylinder pressure and gas are then copied
// into the wanted inputs, and the use-gas commands write a blend back into it.
//
// Gas pairs are kept possible as they are entered (oxygen + helium at most 100, a top-up gas at most
// 99: it must bring nitrogen), so every blend handed to the arithmetic is one it accepts.
//
// Main thread only. Everything passed in outlives the facade.
class GasMixFacade : public IGasMixFacade
{
public:
    // The limits are the settings' maximum oxygen partial pressures in bar, bottom and deco.
    GasMixFacade(DivePlanSerie& serieP, IDiveUnitManager& unitsP,
                 ModelToolkit::IValueModel<double>& bottomPpo2LimitP,
                 ModelToolkit::IValueModel<double>& decoPpo2LimitP);
    ~GasMixFacade() override;

    GasMixFacade(const GasMixFacade&) = delete;
    GasMixFacade& operator=(const GasMixFacade&) = delete;

    ModelToolkit::ISelectionModel& getSelectedMix() override { return m_selectedMix; }
    ModelToolkit::ITextModel& getPressureLabel() override { return m_pressureLabel; }
    ModelToolkit::ISelectionModel& getLeftoverPressure() override { return m_leftoverPressurePicker; }
    ModelToolkit::ISelectionModel& getLeftoverO2() override { return m_leftoverO2Picker; }
    ModelToolkit::ISelectionModel& getLeftoverHe() override { return m_leftoverHePicker; }
    ModelToolkit::ISelectionModel& getWantedPressure() override { return m_wantedPressurePicker; }
    ModelToolkit::ISelectionModel& getWantedO2() override { return m_wantedO2Picker; }
    ModelToolkit::ISelectionModel& getWantedHe() override { return m_wantedHePicker; }
    ModelToolkit::ISelectionModel& getTopupMode() override { return m_topupMode; }
    ModelToolkit::IValueModel<bool>& getTopupEnabled() override { return m_topupEnabled; }
    ModelToolkit::ISelectionModel& getTopupO2() override { return m_topupO2Picker; }
    ModelToolkit::ISelectionModel& getTopupHe() override { return m_topupHePicker; }
    ModelToolkit::ISelectionModel& getAddFirst() override { return m_addFirst; }
    ModelToolkit::IValueModel<bool>& getDropVisible() override { return m_dropVisible; }
    ModelToolkit::ITextModel& getDropLabel() override { return m_dropLabel; }
    ModelToolkit::IValueModel<bool>& getDropLabelBold() override { return m_dropLabelBold; }
    ModelToolkit::IValueModel<int>& getDropLabelColor() override { return m_dropLabelColor; }
    ModelToolkit::ITextModel& getDropValue() override { return m_dropValue; }
    ModelToolkit::ITextModel& getFirstGasLabel() override { return m_firstGasLabel; }
    ModelToolkit::ITextModel& getFirstGasValue() override { return m_firstGasValue; }
    ModelToolkit::ITextModel& getSecondGasLabel() override { return m_secondGasLabel; }
    ModelToolkit::ITextModel& getSecondGasValue() override { return m_secondGasValue; }
    ModelToolkit::ITextModel& getTopupValue() override { return m_topupValue; }
    ModelToolkit::ITextModel& getTopupLabel() override { return m_topupLabel; }
    SwToolkit::FunctorAbs& getPartialUseGas() override { return m_partialUseGas; }
    SwToolkit::FunctorAbs& getPartialPrint() override { return m_partialPrint; }
    ModelToolkit::IValueModel<bool>& getPartialUseGasEnabled() override { return m_partialUseGasEnabled; }
    ModelToolkit::IValueModel<bool>& getPartialPrintEnabled() override { return m_partialPrintEnabled; }
    ModelToolkit::ISelectionModel& getFillO2() override { return m_fillO2Picker; }
    ModelToolkit::ISelectionModel& getFillHe() override { return m_fillHePicker; }
    ModelToolkit::ITextModel& getResultO2() override { return m_resultO2; }
    ModelToolkit::ITextModel& getResultHe() override { return m_resultHe; }
    SwToolkit::FunctorAbs& getContinuousUseGas() override { return m_continuousUseGas; }
    SwToolkit::FunctorAbs& getContinuousPrint() override { return m_continuousPrint; }
    ModelToolkit::IValueModel<bool>& getContinuousUseGasEnabled() override
    {
        return m_continuousUseGasEnabled;
    }
    ModelToolkit::IValueModel<bool>& getContinuousPrintEnabled() override { return m_continuousPrintEnabled; }

    ModelToolkit::ITextModel& getPrintLeftoverPressure() override { return m_printLeftoverPressure; }
    ModelToolkit::ITextModel& getPrintLeftoverO2() override { return m_printLeftoverO2; }
    ModelToolkit::ITextModel& getPrintLeftoverHe() override { return m_printLeftoverHe; }
    ModelToolkit::ITextModel& getPrintWantedPressure() override { return m_printWantedPressure; }
    ModelToolkit::ITextModel& getPrintPartialStage() override { return m_printPartialStage; }
    ModelToolkit::ITextModel& getPrintWantedO2() override { return m_printWantedO2; }
    ModelToolkit::ITextModel& getPrintWantedHe() override { return m_printWantedHe; }
    ModelToolkit::ITextModel& getPrintDropAction() override { return m_printDropAction; }
    ModelToolkit::ITextModel& getPrintDropResult() override { return m_printDropResult; }
    ModelToolkit::ITextModel& getPrintDropFinal() override { return m_printDropFinal; }
    ModelToolkit::ITextModel& getPrintFirstGas() override { return m_printFirstGas; }
    ModelToolkit::ITextModel& getPrintFirstResult() override { return m_printFirstResult; }
    ModelToolkit::ITextModel& getPrintFirstFinal() override { return m_printFirstFinal; }
    ModelToolkit::ITextModel& getPrintSecondGas() override { return m_printSecondGas; }
    ModelToolkit::ITextModel& getPrintSecondResult() override { return m_printSecondResult; }
    ModelToolkit::ITextModel& getPrintSecondFinal() override { return m_printSecondFinal; }
    ModelToolkit::ITextModel& getPrintTopupGas() override { return m_printTopupGas; }
    ModelToolkit::ITextModel& getPrintAirResult() override { return m_printAirResult; }
    ModelToolkit::ITextModel& getPrintAirFinal() override { return m_printAirFinal; }
    ModelToolkit::ITextModel& getPrintContinuousStage() override { return m_printContinuousStage; }
    ModelToolkit::ITextModel& getPrintFillO2() override { return m_printFillO2; }
    ModelToolkit::ITextModel& getPrintFillHe() override { return m_printFillHe; }
    ModelToolkit::ITextModel& getPrintResultO2() override { return m_printResultO2; }
    ModelToolkit::ITextModel& getPrintResultHe() override { return m_printResultHe; }

private:
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<GasMixFacade, E>;
    using DoubleFormatter = SwToolkit::TMemberFunction1<GasMixFacade, std::string, double>;
    using IntFormatter = SwToolkit::TMemberFunction1<GasMixFacade, std::string, int>;
    using DoubleValue = ModelToolkit::TValueModel<double>;
    using IntValue = ModelToolkit::TValueModel<int>;
    using BoolValue = ModelToolkit::TValueModel<bool>;
    using IntPicker = ModelToolkit::TNumberPickerModel<int>;
    using DoubleQuantity = ModelToolkit::TQuantityTextModel<double>;
    using IntQuantity = ModelToolkit::TQuantityTextModel<int>;
    using Command = SwToolkit::TMemberFunctor0<GasMixFacade, void>;

    // Sets the flag for its lifetime, so that handlers re-entered meanwhile know the facade itself is
    // rewriting the inputs.
    class Updating
    {
    public:
        explicit Updating(bool& flagP) : m_flag(flagP) { m_flag = true; }
        ~Updating() { m_flag = false; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        bool& m_flag;
    };

    // Recalculation.
    void calculatePartial();
    void calculateContinuous();
    void calculateAll();
    void partialInputChanged();
    void wantedPressureTaken();
    void updateAddOrderTexts();
    void updateContinuousUseGasEnabled();
    void showDropPressure(const IGasMixer& mixerP);
    void showPartialResult(const IGasMixer& mixerP);
    void showNotPossible();

    // Texts.
    std::string formatStep(const DoubleValue& amountP, const DoubleValue& finalP) const;
    std::string topupStepLabel() const;
    std::string topupGasName() const;
    std::string pressureLabel() const;
    std::string mixDescription(int oxygenP, int heliumP) const;
    // The wanted mix and the continuous-flow result described for the sheets.
    std::string partialStage() const;
    std::string continuousStage() const;
    std::string pressureUnitName() const;
    static std::vector<std::string> topupModeTexts();
    static std::vector<std::string> addFirstTexts();
    std::string formatPressure(double valueP);
    // A pressure kept in hPa as its field shows it: in whole units of the user's unit.
    double shownPressure(double pressureP) const;
    // The pressure a field shows, kept in hPa: a new number as entered, the echo of the kept one (a unit
    // switched, a mixture chosen) as it was, so that no rounding for the field changes it.
    void takePressure(const DoubleValue& shownP, DoubleValue& keptP);
    std::string formatPercent(int valueP);
    std::string formatResultPercent(double valueP);

    // The mixture choice.
    std::vector<std::string> buildMixList();
    void rebuildMixList();
    // The texts that show depths and pressures, in the units and at the limits now set; the mixture
    // choice keeps its mixtures and its selection.
    void relabel();
    // The index (0 to 7) of the plan mixture behind the selected item; none for "None" or no selection.
    std::optional<std::size_t> chosenMixture() const;
    void writeChosenMixture(int oxygenP, int heliumP);

    ModelToolkit::ISelectionModel* makePressurePicker(DoubleValue& valueP, double basePressureP);
    ModelToolkit::ISelectionModel* makeWantedPressurePicker();
    ModelToolkit::ISelectionModel* makeLeftoverPressurePicker();

    // Handlers.
    void mixtureChanged(const PlannerMixture& mixtureP);
    void selectedMixChanged(SelectionEvent eventP);
    void unitSystemChanged(SelectionEvent eventP);
    void wantedPressureChanged(DoubleEvent eventP);
    void leftoverPressureChanged(DoubleEvent eventP);
    void wantedMixChanged(IntEvent eventP);
    void addFirstChanged(SelectionEvent eventP);
    void leftoverMixChanged(IntEvent eventP);
    void fillMixChanged(IntEvent eventP);
    void continuousResultChanged(DoubleEvent eventP);
    void topupModeChanged(SelectionEvent eventP);
    void topupMixChanged(IntEvent eventP);
    void pO2LimitChanged(DoubleEvent eventP);
    void serieChanged(DivePlanSerie::Changed eventP);

    // Commands.
    void usePartialMix();
    void printPartial();
    void useContinuousMix();
    void printContinuous();

    DivePlanSerie& m_serie;
    IDiveUnitManager& m_units;
    ModelToolkit::IValueModel<double>& m_bottomPpo2Limit;
    ModelToolkit::IValueModel<double>& m_decoPpo2Limit;

    bool m_updating = false;
    bool m_relabelling = false;
    DoubleValue m_wantedPressure{232000.0};   // hPa
    DoubleValue m_leftoverPressure{100000.0}; // hPa

    DoubleFormatter m_formatPressure{*this, &GasMixFacade::formatPressure};
    IntFormatter m_formatPercent{*this, &GasMixFacade::formatPercent};
    DoubleFormatter m_formatResultPercent{*this, &GasMixFacade::formatResultPercent};

    // Item of the mixture choice to the plan mixture it stands for; "None" has no entry.
    std::map<int, int> m_mixIndex;

    // Results of the partial blend in hPa: the amount of each step and the pressure it ends at.
    DoubleValue m_dropResult{0.0};
    DoubleValue m_dropFinal{0.0};
    DoubleValue m_firstResult{0.0};
    DoubleValue m_firstFinal{0.0};
    DoubleValue m_secondResult{0.0};
    DoubleValue m_secondFinal{0.0};
    DoubleValue m_topupResult{0.0};
    DoubleValue m_topupFinal{0.0};
    // The continuous-flow result in whole percent.
    DoubleValue m_continuousO2{0.0};
    DoubleValue m_continuousHe{0.0};

    ModelToolkit::TextModel m_pressureLabel{pressureLabel().c_str()};
    ModelToolkit::SelectionModel m_selectedMix{buildMixList(), 0};
    ModelToolkit::SelectionModel m_topupMode{topupModeTexts(), 0};
    ModelToolkit::SelectionModel m_addFirst{addFirstTexts(), 0};
    BoolValue m_topupEnabled{false};
    BoolValue m_partialUseGasEnabled{false};
    BoolValue m_partialPrintEnabled{true};
    BoolValue m_dropVisible{false};
    ModelToolkit::TextModel m_dropValue;
    ModelToolkit::TextModel m_dropLabel;
    BoolValue m_dropLabelBold{false};
    IntValue m_dropLabelColor{0};
    ModelToolkit::TextModel m_firstGasLabel;
    ModelToolkit::TextModel m_firstGasValue;
    ModelToolkit::TextModel m_secondGasLabel;
    ModelToolkit::TextModel m_secondGasValue;
    ModelToolkit::TextModel m_topupLabel{topupStepLabel().c_str()};
    ModelToolkit::TextModel m_topupValue;
    ModelToolkit::TextModel m_resultO2;
    ModelToolkit::TextModel m_resultHe;
    BoolValue m_continuousUseGasEnabled{false};
    BoolValue m_continuousPrintEnabled{true};

    // The inputs; the two pressures in whole units of the unit shown.
    DoubleValue m_wantedPressureValue;
    IntValue m_wantedO2Value{21};
    IntValue m_wantedHeValue{0};
    DoubleValue m_leftoverPressureValue;
    IntValue m_leftoverO2Value{21};
    IntValue m_leftoverHeValue{0};
    IntValue m_topupO2Value{21};
    IntValue m_topupHeValue{0};
    IntValue m_fillO2Value{21};
    IntValue m_fillHeValue{0};

    ModelToolkit::PluggableSelectionModel m_wantedPressurePicker{makeWantedPressurePicker(), true};
    IntPicker m_wantedO2Picker{m_wantedO2Value, 8, 99, 91};
    IntPicker m_wantedHePicker{m_wantedHeValue, 0, 92, 92};
    ModelToolkit::PluggableSelectionModel m_leftoverPressurePicker{makeLeftoverPressurePicker(), true};
    IntPicker m_leftoverO2Picker{m_leftoverO2Value, 0, 100, 100};
    IntPicker m_leftoverHePicker{m_leftoverHeValue, 0, 100, 100};
    IntPicker m_topupO2Picker{m_topupO2Value, 0, 99, 99};
    IntPicker m_topupHePicker{m_topupHeValue, 0, 99, 99};
    IntPicker m_fillO2Picker{m_fillO2Value, 0, 100, 100};
    IntPicker m_fillHePicker{m_fillHeValue, 0, 100, 100};

    ModelToolkit::TextModel m_printPartialStage;
    ModelToolkit::TextModel m_printContinuousStage;
    DoubleQuantity m_printLeftoverPressure{m_leftoverPressure, m_units.getPressureUnit()};
    IntQuantity m_printLeftoverO2{m_leftoverO2Value};
    IntQuantity m_printLeftoverHe{m_leftoverHeValue};
    DoubleQuantity m_printWantedPressure{m_wantedPressure, m_units.getPressureUnit()};
    IntQuantity m_printWantedO2{m_wantedO2Value};
    IntQuantity m_printWantedHe{m_wantedHeValue};
    ModelToolkit::TextModel m_printDropAction;
    DoubleQuantity m_printDropResult{m_dropResult, m_units.getPressureUnit()};
    DoubleQuantity m_printDropFinal{m_dropFinal, m_units.getPressureUnit()};
    ModelToolkit::TextModel m_printFirstGas;
    DoubleQuantity m_printFirstResult{m_firstResult, m_units.getPressureUnit()};
    DoubleQuantity m_printFirstFinal{m_firstFinal, m_units.getPressureUnit()};
    ModelToolkit::TextModel m_printSecondGas;
    DoubleQuantity m_printSecondResult{m_secondResult, m_units.getPressureUnit()};
    DoubleQuantity m_printSecondFinal{m_secondFinal, m_units.getPressureUnit()};
    ModelToolkit::TextModel m_printTopupGas{topupGasName().c_str()};
    DoubleQuantity m_printAirResult{m_topupResult, m_units.getPressureUnit()};
    DoubleQuantity m_printAirFinal{m_topupFinal, m_units.getPressureUnit()};
    IntQuantity m_printFillO2{m_fillO2Value};
    IntQuantity m_printFillHe{m_fillHeValue};
    DoubleQuantity m_printResultO2{m_continuousO2};
    DoubleQuantity m_printResultHe{m_continuousHe};

    Command m_partialUseGas{*this, &GasMixFacade::usePartialMix};
    Command m_partialPrint{*this, &GasMixFacade::printPartial};
    Command m_continuousUseGas{*this, &GasMixFacade::useContinuousMix};
    Command m_continuousPrint{*this, &GasMixFacade::printContinuous};

    // Attached after every model above, so a model's own pickers and texts are up to date before the
    // facade reacts, and detached before any of them goes.
    Subscription<const PlannerMixture&> m_mixtureObserver{DivePlan::getMixturePublisher(), *this,
                                                          &GasMixFacade::mixtureChanged};
    Subscription<SelectionEvent> m_selectedMixObserver{m_selectedMix, *this,
                                                       &GasMixFacade::selectedMixChanged};
    Subscription<SelectionEvent> m_unitSystemObserver{m_units.getUnitSystem(), *this,
                                                      &GasMixFacade::unitSystemChanged};
    Subscription<DoubleEvent> m_wantedPressureObserver{m_wantedPressureValue, *this,
                                                       &GasMixFacade::wantedPressureChanged};
    Subscription<DoubleEvent> m_leftoverPressureObserver{m_leftoverPressureValue, *this,
                                                         &GasMixFacade::leftoverPressureChanged};
    Subscription<IntEvent> m_wantedO2Observer{m_wantedO2Value, *this, &GasMixFacade::wantedMixChanged};
    Subscription<IntEvent> m_wantedHeObserver{m_wantedHeValue, *this, &GasMixFacade::wantedMixChanged};
    Subscription<SelectionEvent> m_addFirstObserver{m_addFirst, *this, &GasMixFacade::addFirstChanged};
    Subscription<IntEvent> m_leftoverO2Observer{m_leftoverO2Value, *this, &GasMixFacade::leftoverMixChanged};
    Subscription<IntEvent> m_leftoverHeObserver{m_leftoverHeValue, *this, &GasMixFacade::leftoverMixChanged};
    Subscription<IntEvent> m_fillO2Observer{m_fillO2Value, *this, &GasMixFacade::fillMixChanged};
    Subscription<IntEvent> m_fillHeObserver{m_fillHeValue, *this, &GasMixFacade::fillMixChanged};
    Subscription<DoubleEvent> m_continuousO2Observer{m_continuousO2, *this,
                                                     &GasMixFacade::continuousResultChanged};
    Subscription<DoubleEvent> m_continuousHeObserver{m_continuousHe, *this,
                                                     &GasMixFacade::continuousResultChanged};
    Subscription<SelectionEvent> m_topupModeObserver{m_topupMode, *this, &GasMixFacade::topupModeChanged};
    Subscription<IntEvent> m_topupO2Observer{m_topupO2Value, *this, &GasMixFacade::topupMixChanged};
    Subscription<IntEvent> m_topupHeObserver{m_topupHeValue, *this, &GasMixFacade::topupMixChanged};
    Subscription<DivePlanSerie::Changed> m_serieObserver{DivePlanSerie::getPublisher(), *this,
                                                         &GasMixFacade::serieChanged};
    Subscription<DoubleEvent> m_bottomLimitObserver{m_bottomPpo2Limit, *this, &GasMixFacade::pO2LimitChanged};
    Subscription<DoubleEvent> m_decoLimitObserver{m_decoPpo2Limit, *this, &GasMixFacade::pO2LimitChanged};
};

} // namespace Halvex::Diving
