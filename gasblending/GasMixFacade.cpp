/*
 * Works out two blends from the entered pressures and gases: a step-by-step fill through GasMixer
 * and a fill with one ready gas through mixByPressure. Change handlers bring a gas pair within its
 * limit, recalculate, and publish texts, print values and enabled flags. Pressures are held twice,
 * in hPa for calculating and as whole numbers of the current unit for the pickers; takePressure
 * keeps them in step. A mixture of the current plan can be loaded as the wanted gas, and a blend
 * written back. Meanwhile m_updating and m_relabelling tell handlers that a change does not come
 * from the user.
 */
#include "gasblending/GasMixFacade.h"

#include "core/plan/PlannerMixture.h"
#include "gasblending/GasMixer.h"
#include "gasblending/MixByPressure.h"
#include "toolkit/EnglishStrings.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/StringConversion.h"
#include "toolkit/TextIds.h"
#include "trimix/TrimixMixture.h"

#include <memory>

namespace Halvex::Diving {

namespace {

using ModelToolkit::ITextModel;
using ModelToolkit::toString;
using SwToolkit::loadString;
using SwToolkit::RoundTo;

const int NORMAL_COLOR = 0;              // black, 0x00BBGGRR
const int NOT_POSSIBLE_COLOR = 0x8080FF; // light red
const double MAX_PRESSURE = 360000.0;    // hPa: the pressure pickers end at 360 bar
const int GAS_LIMIT = 100;
const int TOPUP_LIMIT = 99; // a top-up gas must bring nitrogen
// Has the shape of formatStep's text, an amount and a final pressure in brackets, with both left
// open.
const char* const NO_STEP = "- (-)";

// Texts of the program's own table: the mixture choice names states and cylinder types in English
// whatever language is loaded. An index outside the table gives an empty name.
std::string englishName(const int (&idsP)[3], int indexP)
{
    if (!VERIFY(indexP >= 0 && indexP < 3)) {
        return std::string();
    }
    const auto& table = SwToolkit::englishStrings();
    const auto text = table.find(idsP[indexP]);
    return text == table.end() ? std::string() : std::string(text->second);
}

std::string stateText(int stateP)
{
    // The order follows the state numbers, which serve as the index: 0 is off, 1 primary, 2
    // secondary.
    static const int ids[3] = {TextId::OFF, TextId::PRIMARY, TextId::SECONDARY};
    return englishName(ids, stateP);
}

std::string typeText(int typeP)
{
    // Indexed by the cylinder's default type: 0 is travel, 1 bottom, 2 deco.
    static const int ids[3] = {TextId::TRAVEL, TextId::BOTTOM, TextId::DECO};
    return englishName(ids, typeP);
}

// What a plan mixture may hold; anything else would stop the program in the gas model.
bool isPlanGas(int oxygenP, int heliumP)
{
    return oxygenP >= TrimixMixture::MINIMUM_OXYGEN_PRECENT && oxygenP <= GAS_LIMIT && heliumP >= 0 &&
           heliumP <= TrimixMixture::MAXIMUM_HELIUM_PRECENT && oxygenP + heliumP <= GAS_LIMIT;
}

// Looser than isPlanGas: a blend may use pure helium or a gas without oxygen. The limit is 100 for
// wanted and leftover gas and 99 for the top-up.
bool isGas(int oxygenP, int heliumP, int limitP)
{
    return oxygenP >= 0 && heliumP >= 0 && oxygenP + heliumP <= limitP;
}

// When a pair adds up to more than its limit, the member that was not just changed gives way.
void keepPairWithin(const ModelToolkit::IValueModel<int>::Event& eventP,
                    ModelToolkit::IValueModel<int>& oxygenP, ModelToolkit::IValueModel<int>& heliumP,
                    int limitP)
{
    if (oxygenP.getValue() + heliumP.getValue() <= limitP) {
        return;
    }
    // With a limit of 100, oxygen set to 50 beside helium 60 brings helium down to 40. The sum is
    // then exactly the limit, so a nested call for the second member returns at once and the two
    // cannot chase each other.
    if (eventP.source == &oxygenP) {
        heliumP.setValue(limitP - oxygenP.getValue());
    } else {
        oxygenP.setValue(limitP - heliumP.getValue());
    }
}

} // namespace

GasMixFacade::GasMixFacade(DivePlanSerie& serieP, IDiveUnitManager& unitsP,
                           ModelToolkit::IValueModel<double>& bottomPpo2LimitP,
                           ModelToolkit::IValueModel<double>& decoPpo2LimitP)
    : m_serie(serieP), m_units(unitsP), m_bottomPpo2Limit(bottomPpo2LimitP), m_decoPpo2Limit(decoPpo2LimitP)
{
    m_printPartialStage.setText(partialStage().c_str());

    m_printLeftoverPressure.setFormatter(&m_formatPressure);
    m_printWantedPressure.setFormatter(&m_formatPressure);
    for (DoubleQuantity* result :
         {&m_printDropResult, &m_printDropFinal, &m_printFirstResult, &m_printFirstFinal,
          &m_printSecondResult, &m_printSecondFinal, &m_printAirResult, &m_printAirFinal}) {
        result->setFormatter(&m_formatPressure);
    }
    for (IntQuantity* percent : {&m_printLeftoverO2, &m_printLeftoverHe, &m_printWantedO2, &m_printWantedHe,
                                 &m_printFillO2, &m_printFillHe}) {
        percent->setFormatter(&m_formatPercent);
    }
    m_printResultO2.setFormatter(&m_formatResultPercent);
    m_printResultHe.setFormatter(&m_formatResultPercent);

    // The results are calculated once the formatters are in place. The continuous stage text comes
    // last because it reads the result models that calculateContinuous fills.
    calculatePartial();
    calculateContinuous();
    updateAddOrderTexts();
    m_printContinuousStage.setText(continuousStage().c_str());
}

GasMixFacade::~GasMixFacade() = default;

// ---- Recalculation

void GasMixFacade::calculatePartial()
{
    const double wantedPressure = m_wantedPressure.getValue();
    const double leftoverPressure = m_leftoverPressure.getValue();
    const int wantedO2 = m_wantedO2Value.getValue();
    const int wantedHe = m_wantedHeValue.getValue();
    const int leftoverO2 = m_leftoverO2Value.getValue();
    const int leftoverHe = m_leftoverHeValue.getValue();
    const int topupO2 = m_topupO2Value.getValue();
    const int topupHe = m_topupHeValue.getValue();
    // The pickers and pair rules keep these true; should they ever fail, the blend is shown as not
    // possible instead of reaching the mixer, which would stop the program.
    if (!VERIFY(isGas(wantedO2, wantedHe, GAS_LIMIT) && isGas(leftoverO2, leftoverHe, GAS_LIMIT) &&
                isGas(topupO2, topupHe, TOPUP_LIMIT) && wantedPressure >= 0.0 && leftoverPressure >= 0.0)) {
        showNotPossible();
        return;
    }
    // The gases go in as whole percentages and the pressures in hPa, wanted gas first, then
    // leftover, then top-up. All three pairs are plain integers, so a swapped argument would still
    // compile.
    const GasMixer mixer(wantedPressure, wantedO2, wantedHe, leftoverPressure, leftoverO2, leftoverHe,
                         topupO2, topupHe);
    // Written so that a result that is not a number counts as not possible.
    const bool possible = mixer.getDropPressure() >= 0.0 && mixer.getO2Addition() >= 0.0 &&
                          mixer.getHeAddition() >= 0.0 && mixer.getTopupAddition() >= 0.0;
    // One negative step is enough to refuse the blend, for example when the leftover and top-up
    // gases bring more oxygen than is wanted.
    if (possible) {
        showDropPressure(mixer);
        showPartialResult(mixer);
    } else {
        showNotPossible();
    }
}

// Mixes the leftover gas with the fill gas up to the wanted pressure. The wanted gas plays no
// part, since the mixture is the result here. The percentages are cast to unsigned, so they must
// not be negative.
void GasMixFacade::calculateContinuous()
{
    const auto [oxygen, helium] =
        mixByPressure(m_wantedPressure.getValue(), static_cast<unsigned int>(m_fillO2Value.getValue()),
                      static_cast<unsigned int>(m_fillHeValue.getValue()), m_leftoverPressure.getValue(),
                      static_cast<unsigned int>(m_leftoverO2Value.getValue()),
                      static_cast<unsigned int>(m_leftoverHeValue.getValue()));
    m_continuousO2.setValue(oxygen);
    m_continuousHe.setValue(helium);
    // Only the shown text is rounded; the models keep the fraction for later use, so 20.6 is shown
    // as 21 but stays 20.6.
    m_resultO2.setText(toString(SwToolkit::nearestWhole(m_continuousO2.getValue())).c_str());
    m_resultHe.setText(toString(SwToolkit::nearestWhole(m_continuousHe.getValue())).c_str());
}

void GasMixFacade::calculateAll()
{
    calculatePartial();
    calculateContinuous();
}

void GasMixFacade::partialInputChanged()
{
    // Values loaded from the chosen mixture leave the command disabled, as there is nothing new to
    // write back. A change by the user enables it if a mixture is chosen. The blend is
    // recalculated in both cases.
    if (!m_updating && chosenMixture()) {
        m_partialUseGasEnabled.setValue(true);
    }
    calculatePartial();
}

void GasMixFacade::updateAddOrderTexts()
{
    // Selection 0 puts oxygen first and anything else helium. The labels belong to the steps and
    // not to the gases, so the blend is shown again below: otherwise the amounts would stand
    // beside the wrong gas.
    const bool oxygenFirst = m_addFirst.getSelection() == 0;
    m_firstGasLabel.setText(loadString(oxygenFirst ? TextId::ADD_O2 : TextId::ADD_HE).c_str());
    m_secondGasLabel.setText(loadString(oxygenFirst ? TextId::ADD_HE : TextId::ADD_O2).c_str());
    m_printFirstGas.setText(oxygenFirst ? "O2" : "He");
    m_printSecondGas.setText(oxygenFirst ? "He" : "O2");
    calculatePartial();
}

// Only a gas that a plan mixture may hold can be written into one.
void GasMixFacade::updateContinuousUseGasEnabled()
{
    // The rounded gas is tested because it is what useContinuousMix writes: a sum or an oxygen
    // share just inside a limit can round to a value outside it.
    m_continuousUseGasEnabled.setValue(chosenMixture().has_value() &&
                                       isPlanGas(SwToolkit::nearestWhole(m_continuousO2.getValue()),
                                                 SwToolkit::nearestWhole(m_continuousHe.getValue())));
}

void GasMixFacade::showDropPressure(const IGasMixer& mixerP)
{
    // Takes back the bold, coloured message that showNotPossible may have left in the same label,
    // and lets the sheet be printed again.
    m_dropLabelBold.setValue(false);
    m_dropLabelColor.setValue(NORMAL_COLOR);
    m_partialPrintEnabled.setValue(true);
    // Gas has to be let out only when the mixer starts below the leftover pressure. At equal
    // pressures there is no drop step, and its label is hidden and emptied.
    const bool drop = mixerP.getDropPressure() < m_leftoverPressure.getValue();
    m_dropVisible.setValue(drop);
    m_dropLabel.setText(drop ? loadString(TextId::DROP_PRESSURE_FINAL).c_str() : "");
    m_printDropAction.setText(drop ? loadString(TextId::DROP_PRESSURE).c_str() : "");
}

void GasMixFacade::showPartialResult(const IGasMixer& mixerP)
{
    const double drop = mixerP.getDropPressure();
    // Zero or negative, as gas is let out: a leftover of 50000 hPa and a drop to 42000 hPa give
    // -8000.
    m_dropResult.setValue(drop - m_leftoverPressure.getValue());
    m_dropFinal.setValue(RoundTo(drop, -1));

    const bool oxygenFirst = m_addFirst.getSelection() == 0;
    const double first = oxygenFirst ? mixerP.getO2Addition() : mixerP.getHeAddition();
    const double second = oxygenFirst ? mixerP.getHeAddition() : mixerP.getO2Addition();
    m_firstResult.setValue(first);
    // The running totals start from the unrounded drop, not from m_dropFinal, so its rounding is
    // not carried on. Each total reads the one before, so the order counts: from 40000, additions
    // of 60000, 80000 and 20000 give 100000, 180000 and 200000 hPa.
    m_firstFinal.setValue(drop + first);
    m_secondResult.setValue(second);
    m_secondFinal.setValue(second + m_firstFinal.getValue());
    m_topupResult.setValue(mixerP.getTopupAddition());
    m_topupFinal.setValue(mixerP.getTopupAddition() + m_secondFinal.getValue());

    // The texts are built from the models set above, so they must come after them.
    m_dropValue.setText(formatStep(m_dropResult, m_dropFinal).c_str());
    m_firstGasValue.setText(formatStep(m_firstResult, m_firstFinal).c_str());
    m_secondGasValue.setText(formatStep(m_secondResult, m_secondFinal).c_str());
    m_topupValue.setText(formatStep(m_topupResult, m_topupFinal).c_str());
}

// The results of the last possible blend stay in the result models, but the sheet cannot be printed
// until a possible blend is entered again.
void GasMixFacade::showNotPossible()
{
    // The message borrows the label of the drop step, which is why that label is made visible even
    // when no gas would be let out.
    m_dropLabel.setText(loadString(TextId::NOT_POSSIBLE_TO_MIX).c_str());
    m_dropLabelBold.setValue(true);
    m_dropVisible.setValue(true);
    m_dropLabelColor.setValue(NOT_POSSIBLE_COLOR);
    m_dropValue.setText("");
    m_partialPrintEnabled.setValue(false);
    m_firstGasValue.setText(NO_STEP);
    m_secondGasValue.setText(NO_STEP);
    m_topupValue.setText(NO_STEP);
}

// ---- Texts

std::string GasMixFacade::pressureUnitName() const
{
    return ITextModel::getString(m_units.getPressureUnitText());
}

// Gives the amount of a step and, in brackets, the pressure reached after it. In bar, -8000 and
// 42000 hPa read "-8.0 (42.0)" followed by the unit's name. Both are converted from hPa only here,
// so the models never depend on the unit.
std::string GasMixFacade::formatStep(const DoubleValue& amountP, const DoubleValue& finalP) const
{
    const ModelToolkit::IUnit& unit = m_units.getPressureUnit();
    return toString(unit.fromBase(amountP.getValue()), 1) + " (" +
           toString(unit.fromBase(finalP.getValue()), 1) + ")" + " " + pressureUnitName();
}

std::string GasMixFacade::topupStepLabel() const
{
    // Selection 1 is the custom gas; anything else counts as air, whatever the top-up values hold
    // at that moment.
    if (m_topupMode.getSelection() != 1) {
        return loadString(TextId::ADD_AIR);
    }
    const std::string oxygen = toString(m_topupO2Value.getValue());
    const int helium = m_topupHeValue.getValue();
    if (helium != 0) {
        return SwToolkit::formatString(loadString(TextId::ADD_TRIMIX), {oxygen, toString(helium)});
    }
    return SwToolkit::formatString(loadString(TextId::ADD_EAN), {oxygen});
}

// Makes the same choice as topupStepLabel, but names the gas for the sheet: 32 with no helium
// gives the nitrox name and "32", while 21 with 35 gives the trimix name and "21/35".
std::string GasMixFacade::topupGasName() const
{
    if (m_topupMode.getSelection() != 1) {
        return loadString(TextId::AIR);
    }
    const std::string oxygen = toString(m_topupO2Value.getValue());
    const int helium = m_topupHeValue.getValue();
    if (helium <= 0) {
        return loadString(TextId::EAN) + " " + oxygen;
    }
    return loadString(TextId::TRIMIX) + " " + oxygen + "/" + toString(helium);
}

std::string GasMixFacade::pressureLabel() const
{
    return SwToolkit::formatString(loadString(TextId::PRESSURE_IN_UNIT), {pressureUnitName()});
}

// "Mix 21/35 : MOD : 56m/1.4 : 66m/1.6": the gas with its deepest depth at each oxygen limit.
std::string GasMixFacade::mixDescription(int oxygenP, int heliumP) const
{
    std::string text = "Mix " + toString(oxygenP);
    if (heliumP > 0) {
        text += "/" + toString(heliumP);
    }
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    const std::string lengthName = ITextModel::getString(m_units.getLengthUnitText());
    // The depth is converted before it is made whole, so that the shown number is a whole one in
    // the diver's own unit.
    const auto atLimit = [&](double limitP) {
        return toString(SwToolkit::wholeLimit(
                   length.fromBase(PlannerMixture::maxOperatingDepth(oxygenP, limitP)))) +
               lengthName + "/" + toString(limitP, 1);
    };
    return text + " : MOD : " + atLimit(m_bottomPpo2Limit.getValue()) + " : " +
           atLimit(m_decoPpo2Limit.getValue());
}

std::string GasMixFacade::partialStage() const
{
    return mixDescription(m_wantedO2Value.getValue(), m_wantedHeValue.getValue());
}

// Describes the last calculated result, so calculateContinuous must have run before.
std::string GasMixFacade::continuousStage() const
{
    return mixDescription(SwToolkit::toWholeNumber(m_continuousO2.getValue()),
                          SwToolkit::toWholeNumber(m_continuousHe.getValue()));
}

std::vector<std::string> GasMixFacade::topupModeTexts()
{
    // The order is fixed by the handlers, which take position 0 as air and position 1 as the
    // custom gas.
    return {loadString(TextId::AIR), loadString(TextId::CUSTOM_TOP_UP_MIX)};
}

std::vector<std::string> GasMixFacade::addFirstTexts()
{
    // Position 0 must stay oxygen: updateAddOrderTexts and showPartialResult read it as oxygen
    // first.
    return {"O2", "He"};
}

std::string GasMixFacade::formatPressure(double valueP)
{
    return toString(valueP, 1) + " " + pressureUnitName();
}

// The whole number a picker shows for a pressure in hPa. takePressure compares against it to tell
// an entered value from a mere display of the kept one.
double GasMixFacade::shownPressure(double pressureP) const
{
    return SwToolkit::nearestWhole(m_units.getPressureUnit().fromBase(pressureP));
}

std::string GasMixFacade::formatPercent(int valueP)
{
    return toString(valueP) + " %";
}

std::string GasMixFacade::formatResultPercent(double valueP)
{
    return toString(valueP, 0) + " %";
}

// ---- The mixture choice

// "Mix 3 : Deco 50 : Secondary : MOD 21 m" for each primary and secondary mixture of the current plan.
std::vector<std::string> GasMixFacade::buildMixList()
{
    // Maps a position in the list to the index of its mixture. Switched-off mixtures are left out,
    // so the two differ: with mixtures 0 and 2 in use, position 2 leads to index 2 and its text
    // says 3. Position 0, the entry for none, gets no mapping.
    m_mixIndex.clear();
    std::vector<std::string> items{loadString(TextId::NONE)};
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
    const std::string lengthName = ITextModel::getString(m_units.getLengthUnitText());
    for (std::size_t i = 0; i < mixtures.size(); ++i) {
        const PlannerMixture& mixture = mixtures[i];
        if (mixture.getState() != PlannerMixture::PRIMARY &&
            mixture.getState() != PlannerMixture::SECONDARY) {
            continue;
        }
        const int type = mixture.getCylinder().defaultType;
        std::string item = loadString(TextId::MIX) + " " + toString(static_cast<int>(i + 1)) + " : " +
                           typeText(type) + " " + toString(mixture.getOxygen());
        if (mixture.getHelium() != 0) {
            item += "/" + toString(mixture.getHelium());
        }
        // Bottom gas is measured against the bottom limit; travel and deco gas both take the deco
        // limit.
        const double limit =
            type == Cylinder::BOTTOM ? m_bottomPpo2Limit.getValue() : m_decoPpo2Limit.getValue();
        const double depth = m_units.getLengthUnit().fromBase(mixture.getMOD(limit));
        item += " : " + stateText(mixture.getState()) + " : MOD " + toString(SwToolkit::wholeLimit(depth)) +
                " " + lengthName;
        // Noted before the item is added, when the size of the list is still the position the item
        // will get.
        m_mixIndex[static_cast<int>(items.size())] = static_cast<int>(i);
        items.push_back(item);
    }
    return items;
}

// The selection keeps its position, not its mixture; past the end nothing is selected.
void GasMixFacade::rebuildMixList()
{
    const int selection = m_selectedMix.getSelection();
    // A negative selection becomes a very large unsigned number and so also counts as past the
    // end.
    m_selectedMix.setItems(buildMixList(), static_cast<unsigned int>(selection));
}

void GasMixFacade::relabel()
{
    m_printPartialStage.setText(partialStage().c_str());
    m_printContinuousStage.setText(continuousStage().c_str());
    // While this is set, selectedMixChanged returns at once. Without it, new depth texts would
    // load the chosen mixture again and overwrite the gas and pressure the user has entered.
    const Updating relabelling(m_relabelling);
    rebuildMixList();
}

// Empty for the entry for none and for a position without a mapping. The index is also held
// against the number of mixtures, since callers use it on the plan's list without a further check.
std::optional<std::size_t> GasMixFacade::chosenMixture() const
{
    const auto entry = m_mixIndex.find(m_selectedMix.getSelection());
    if (entry == m_mixIndex.end() || entry->second < 0 ||
        static_cast<std::size_t>(entry->second) >= DivePlan::NUMBER_OF_MIXTURES) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(entry->second);
}

// The chosen mixture keeps its state and cylinder; the cylinder is filled to the wanted pressure.
void GasMixFacade::writeChosenMixture(int oxygenP, int heliumP)
{
    const std::optional<std::size_t> index = chosenMixture();
    if (!index || !VERIFY(isPlanGas(oxygenP, heliumP))) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    const PlannerMixture& old = plan->getMixtures()[*index];
    // A copy, so the plan sees the new pressure only through setMixture, together with the new
    // gas.
    Cylinder cylinder = old.getCylinder();
    cylinder.setPressure(SwToolkit::nearestWhole(m_wantedPressure.getValue()));
    const PlannerMixture mixture(old.getState(), oxygenP, heliumP, cylinder);
    plan->setMixture(static_cast<std::uint32_t>(*index), mixture);
}

ModelToolkit::ISelectionModel* GasMixFacade::makePressurePicker(DoubleValue& valueP, double basePressureP)
{
    const ModelToolkit::IUnit& unit = m_units.getPressureUnit();
    const int top = SwToolkit::nearestWhole(unit.fromBase(MAX_PRESSURE));
    // Set before the picker is built on it, so the picker starts with a value in the new unit. The
    // value's handler finds it equal to the shown form of the kept pressure and leaves the hPa
    // alone.
    valueP.setValue(shownPressure(basePressureP));
    return new ModelToolkit::TNumberPickerModel<double>(valueP, 0.0, top, top);
}

ModelToolkit::ISelectionModel* GasMixFacade::makeWantedPressurePicker()
{
    return makePressurePicker(m_wantedPressureValue, m_wantedPressure.getValue());
}

ModelToolkit::ISelectionModel* GasMixFacade::makeLeftoverPressurePicker()
{
    return makePressurePicker(m_leftoverPressureValue, m_leftoverPressure.getValue());
}

// ---- Handlers

void GasMixFacade::mixtureChanged(const PlannerMixture&)
{
    rebuildMixList();
}

void GasMixFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    // Other changes of the series leave the list as it is, because it shows the current plan only.
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        rebuildMixList();
    }
}

void GasMixFacade::selectedMixChanged(SelectionEvent)
{
    if (m_relabelling) {
        return;
    }
    // The writes below run the same handlers as user input; this keeps them from enabling the
    // partial command for a gas just read from the plan.
    const Updating updating(m_updating);
    // Both commands are settled before the early return, so that choosing none disables them too.
    m_partialUseGasEnabled.setValue(false);
    updateContinuousUseGasEnabled();
    const std::optional<std::size_t> index = chosenMixture();
    if (!index) {
        return;
    }
    // Copied first: each write below recalculates.
    const PlannerMixture mixture = m_serie.getCurrentPlan()->getMixtures()[*index];
    // The exact hPa are stored before the picker's value changes. In the other order, takePressure
    // would replace them with the rounded number converted back.
    m_wantedPressure.setValue(mixture.getCylinder().pressure);
    const double shown = shownPressure(m_wantedPressure.getValue());
    if (m_wantedPressureValue.getValue() != shown) {
        m_wantedPressureValue.setValue(shown);
    } else {
        // The picker may already show the right number: 200000 and 200400 hPa are both 200 bar.
        // Its value then stays as it is, so the recalculation for the new exact pressure is
        // started here.
        wantedPressureTaken();
    }
    // The pair rule may cut the old helium in between, which does no harm: going from 10/70 to
    // 50/0, helium first falls to 50 and is then set to 0.
    m_wantedO2Value.setValue(mixture.getOxygen());
    m_wantedHeValue.setValue(mixture.getHelium());
}

// The pressures live on in hPa; new pickers show them in the new unit. Setting their values recomputes
// without enabling the partial use-gas command. The depths follow the unit at once.
void GasMixFacade::unitSystemChanged(SelectionEvent)
{
    const Updating updating(m_updating);
    m_pressureLabel.setText(pressureLabel().c_str());
    // The old pickers have a range in the old unit, so they are taken away before the values
    // change to the new one.
    m_wantedPressurePicker.setModel(nullptr, false);
    m_leftoverPressurePicker.setModel(nullptr, false);
    m_wantedPressurePicker.setModel(makeWantedPressurePicker(), true);
    m_leftoverPressurePicker.setModel(makeLeftoverPressurePicker(), true);
    relabel();
}

void GasMixFacade::wantedPressureChanged(DoubleEvent)
{
    takePressure(m_wantedPressureValue, m_wantedPressure);
    wantedPressureTaken();
}

// The continuous command is checked here as well as after a new result, because the pressure is
// written into the cylinder too: a new pressure is worth writing even when the mixed gas stays the
// same.
void GasMixFacade::wantedPressureTaken()
{
    updateContinuousUseGasEnabled();
    partialInputChanged();
    calculateContinuous();
}

void GasMixFacade::leftoverPressureChanged(DoubleEvent)
{
    takePressure(m_leftoverPressureValue, m_leftoverPressure);
    // Both blends start from the leftover gas. The partial command is not enabled, since it writes
    // only the wanted gas and the wanted pressure.
    calculateAll();
}

void GasMixFacade::takePressure(const DoubleValue& shownP, DoubleValue& keptP)
{
    // Converts back only a number that differs from the one the kept pressure shows. Otherwise a
    // change of unit would shift it: 200000 hPa show as 2901 psi, and converting that back would
    // give about 200017 hPa.
    if (shownP.getValue() != shownPressure(keptP.getValue())) {
        keptP.setValue(m_units.getPressureUnit().toBase(shownP.getValue()));
    }
}

void GasMixFacade::wantedMixChanged(IntEvent eventP)
{
    // Comes first, so that the description and the blend see a pair within the limit.
    keepPairWithin(eventP, m_wantedO2Value, m_wantedHeValue, GAS_LIMIT);
    m_printPartialStage.setText(partialStage().c_str());
    partialInputChanged();
}

void GasMixFacade::addFirstChanged(SelectionEvent)
{
    updateAddOrderTexts();
}

void GasMixFacade::leftoverMixChanged(IntEvent eventP)
{
    keepPairWithin(eventP, m_leftoverO2Value, m_leftoverHeValue, GAS_LIMIT);
    calculateAll();
}

void GasMixFacade::fillMixChanged(IntEvent eventP)
{
    // The fill gas belongs to the continuous blend alone, so the partial one is not recalculated.
    keepPairWithin(eventP, m_fillO2Value, m_fillHeValue, GAS_LIMIT);
    calculateContinuous();
}

void GasMixFacade::continuousResultChanged(DoubleEvent)
{
    // Follows each new result, because a changed gas may move into or out of what a plan mixture
    // can hold.
    updateContinuousUseGasEnabled();
    m_printContinuousStage.setText(continuousStage().c_str());
}

void GasMixFacade::topupModeChanged(SelectionEvent)
{
    m_topupLabel.setText(topupStepLabel().c_str());
    m_printTopupGas.setText(topupGasName().c_str());
    if (m_topupMode.getSelection() == 0) {
        // Air is fixed, so the two values are locked and set back; their own handler then
        // recalculates the blend. Switching to the custom gas keeps the values, so the blend stays
        // as it is until one is edited.
        m_topupEnabled.setValue(false);
        m_topupO2Value.setValue(21);
        m_topupHeValue.setValue(0);
    } else {
        m_topupEnabled.setValue(true);
    }
}

void GasMixFacade::topupMixChanged(IntEvent eventP)
{
    // With the limit of 99, oxygen set to 60 beside helium 50 leaves helium at 39.
    keepPairWithin(eventP, m_topupO2Value, m_topupHeValue, TOPUP_LIMIT);
    m_topupLabel.setText(topupStepLabel().c_str());
    m_printTopupGas.setText(topupGasName().c_str());
    calculatePartial();
}

void GasMixFacade::pO2LimitChanged(DoubleEvent)
{
    // The oxygen limits change depths in texts only; neither blend depends on them.
    relabel();
}

// ---- Commands

void GasMixFacade::usePartialMix()
{
    writeChosenMixture(m_wantedO2Value.getValue(), m_wantedHeValue.getValue());
    // Cleared after the write, whatever the handlers did meanwhile. The next change of the wanted
    // gas or pressure enables it again.
    m_partialUseGasEnabled.setValue(false);
}

// The sheets are previewed by the pages themselves.
void GasMixFacade::printPartial() {}

// Also when run while its button is disabled: a result that no plan mixture may hold is not written.
void GasMixFacade::useContinuousMix()
{
    const int oxygen = SwToolkit::nearestWhole(m_continuousO2.getValue());
    const int helium = SwToolkit::nearestWhole(m_continuousHe.getValue());
    // Tested before the call because a result outside the range can come from ordinary input,
    // while writeChosenMixture treats such a gas as a broken condition.
    if (isPlanGas(oxygen, helium)) {
        writeChosenMixture(oxygen, helium);
    }
    m_continuousUseGasEnabled.setValue(false);
}

void GasMixFacade::printContinuous() {}

} // namespace Halvex::Diving
