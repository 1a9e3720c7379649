#include "gasblending/GasMixFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/FathomixSettings.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PickerItems.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::items;
using Halvex::Diving::Testing::pick;
using Halvex::Diving::Testing::selected;
using Halvex::ModelToolkit::ISelectionModel;
using Halvex::ModelToolkit::ITextModel;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::TempDir;

namespace {

const int LIGHT_RED = 0x8080FF;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

// Default settings (metric, ppO2 limits 1.4 and 1.6), a plan series without a default-gas file and the
// unit manager, as the root hands them to the facade. The inputs are set through the pickers, as the
// pages' spin edits do.
class GasMixFacadeTest : public ::testing::Test
{
protected:
    void build()
    {
        facade = std::make_unique<GasMixFacade>(serie, units, settings.getMaxPPO2Bottom(),
                                                settings.getMaxPPO2Deco());
    }

    std::shared_ptr<DivePlan> plan() const { return serie.getCurrentPlan(); }

    void setMixture(std::uint32_t indexP, int stateP, int oxygenP, int heliumP, int typeP, int pressureP)
    {
        plan()->setMixture(
            indexP, PlannerMixture(stateP, oxygenP, heliumP,
                                   Cylinder("Cyl " + std::to_string(indexP + 1), typeP, 0.012, pressureP)));
    }

    // Primary bottom gas 21/35 in mixture 1, secondary deco gas 50/0 in mixture 3.
    void trimixPlan()
    {
        setMixture(0, PlannerMixture::PRIMARY, 21, 35, Cylinder::BOTTOM, 207000);
        setMixture(2, PlannerMixture::SECONDARY, 50, 0, Cylinder::DECO, 180000);
    }

    void wanted(const char* pressureP, const char* oxygenP, const char* heliumP)
    {
        pick(facade->getWantedPressure(), pressureP);
        pick(facade->getWantedHe(), "0");
        pick(facade->getWantedO2(), oxygenP);
        pick(facade->getWantedHe(), heliumP);
    }

    void leftover(const char* pressureP, const char* oxygenP, const char* heliumP)
    {
        pick(facade->getLeftoverPressure(), pressureP);
        pick(facade->getLeftoverHe(), "0");
        pick(facade->getLeftoverO2(), oxygenP);
        pick(facade->getLeftoverHe(), heliumP);
    }

    void fill(const char* oxygenP, const char* heliumP)
    {
        pick(facade->getFillHe(), "0");
        pick(facade->getFillO2(), oxygenP);
        pick(facade->getFillHe(), heliumP);
    }

    void customTopup(const char* oxygenP, const char* heliumP)
    {
        facade->getTopupMode().setSelection(1);
        pick(facade->getTopupHe(), "0");
        pick(facade->getTopupO2(), oxygenP);
        pick(facade->getTopupHe(), heliumP);
    }

    std::vector<std::string> steps()
    {
        return {text(facade->getDropValue()), text(facade->getFirstGasValue()),
                text(facade->getSecondGasValue()), text(facade->getTopupValue())};
    }

    bool partialUseGas() { return facade->getPartialUseGasEnabled().getValue(); }
    bool continuousUseGas() { return facade->getContinuousUseGasEnabled().getValue(); }

    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    DiveUnitManager units{settings};
    std::unique_ptr<GasMixFacade> facade;
};

} // namespace

TEST_F(GasMixFacadeTest, StartsWithAirFromAHundredToTwoHundredThirtyTwoBar)
{
    trimixPlan();
    build();
    EXPECT_EQ(text(facade->getPressureLabel()), "Pressure (bar):");
    struct Picker
    {
        const char* name;
        ISelectionModel& model;
        int count;
        const char* first;
        const char* last;
        const char* selected;
    };
    const Picker pickers[] = {
        {"wanted pressure", facade->getWantedPressure(), 361, "0", "360", "232"},
        {"leftover pressure", facade->getLeftoverPressure(), 361, "0", "360", "100"},
        {"wanted O2", facade->getWantedO2(), 92, "8", "99", "21"},
        {"wanted He", facade->getWantedHe(), 93, "0", "92", "0"},
        {"leftover O2", facade->getLeftoverO2(), 101, "0", "100", "21"},
        {"leftover He", facade->getLeftoverHe(), 101, "0", "100", "0"},
        {"top-up O2", facade->getTopupO2(), 100, "0", "99", "21"},
        {"top-up He", facade->getTopupHe(), 100, "0", "99", "0"},
        {"fill O2", facade->getFillO2(), 101, "0", "100", "21"},
        {"fill He", facade->getFillHe(), 101, "0", "100", "0"},
    };
    for (const Picker& p : pickers) {
        SCOPED_TRACE(p.name);
        const std::vector<std::string> texts = items(p.model);
        ASSERT_EQ(static_cast<int>(texts.size()), p.count);
        EXPECT_EQ(texts.front(), p.first);
        EXPECT_EQ(texts.back(), p.last);
        EXPECT_EQ(selected(p.model), p.selected);
    }

    // The plan's mixtures are offered, but none is chosen.
    EXPECT_EQ(facade->getSelectedMix().getCount(), 3);
    EXPECT_EQ(facade->getSelectedMix().getSelection(), 0);
    EXPECT_FALSE(partialUseGas());
    EXPECT_FALSE(continuousUseGas());
    EXPECT_TRUE(facade->getPartialPrintEnabled().getValue());
    EXPECT_TRUE(facade->getContinuousPrintEnabled().getValue());
    EXPECT_FALSE(facade->getTopupEnabled().getValue());
    EXPECT_EQ(selected(facade->getTopupMode()), "Air");
    EXPECT_EQ(items(facade->getTopupMode()), (std::vector<std::string>{"Air", "Custom top up mix"}));
    EXPECT_EQ(items(facade->getAddFirst()), (std::vector<std::string>{"O2", "He"}));

    // Air on air: nothing to bleed or add but the top-up.
    EXPECT_FALSE(facade->getDropVisible().getValue());
    EXPECT_EQ(steps(), (std::vector<std::string>{"0.0 (100.0) bar", "0.0 (100.0) bar", "0.0 (100.0) bar",
                                                 "132.0 (232.0) bar"}));
    EXPECT_EQ(text(facade->getFirstGasLabel()), "Add O2:");
    EXPECT_EQ(text(facade->getSecondGasLabel()), "Add He:");
    EXPECT_EQ(text(facade->getTopupLabel()), "Add air:");
    EXPECT_EQ(text(facade->getResultO2()), "21");
    EXPECT_EQ(text(facade->getResultHe()), "0");

    const std::pair<ITextModel&, const char*> sheet[] = {
        {facade->getPrintLeftoverPressure(), "100.0 bar"},
        {facade->getPrintLeftoverO2(), "21 %"},
        {facade->getPrintLeftoverHe(), "0 %"},
        {facade->getPrintWantedPressure(), "232.0 bar"},
        {facade->getPrintWantedO2(), "21 %"},
        {facade->getPrintWantedHe(), "0 %"},
        {facade->getPrintPartialStage(), "Mix 21 : MOD : 53m/1.4 : 62m/1.6"},
        {facade->getPrintDropAction(), ""},
        {facade->getPrintFirstGas(), "O2"},
        {facade->getPrintFirstResult(), "0.0 bar"},
        {facade->getPrintFirstFinal(), "100.0 bar"},
        {facade->getPrintSecondGas(), "He"},
        {facade->getPrintTopupGas(), "Air"},
        {facade->getPrintAirResult(), "132.0 bar"},
        {facade->getPrintAirFinal(), "232.0 bar"},
        {facade->getPrintContinuousStage(), "Mix 21 : MOD : 53m/1.4 : 62m/1.6"},
        {facade->getPrintFillO2(), "21 %"},
        {facade->getPrintFillHe(), "0 %"},
        {facade->getPrintResultO2(), "21 %"},
        {facade->getPrintResultHe(), "0 %"},
    };
    for (const auto& [model, expected] : sheet) {
        EXPECT_EQ(text(model), expected);
    }

    // The print commands leave everything as it is: the pages preview their sheets themselves.
    facade->getPartialPrint()();
    facade->getContinuousPrint()();
    EXPECT_EQ(text(facade->getPrintAirResult()), "132.0 bar");
}

// Each step reads "amount (pressure after it) unit".
TEST_F(GasMixFacadeTest, PartialBlendTexts)
{
    build();
    struct Case
    {
        const char* name;
        std::function<void()> enter;
        bool dropVisible;
        const char* dropLabel;
        const char* printDropAction;
        std::vector<std::string> steps;
        const char* firstLabel;
        const char* printFirstGas;
    };
    const Case cases[] = {
        {"the leftover is kept",
         [&] {
             leftover("50", "21", "35");
             wanted("200", "21", "35");
         },
         false,
         "",
         "",
         {"0.0 (50.0) bar", "14.0 (64.0) bar", "52.5 (116.5) bar", "83.5 (200.0) bar"},
         "Add O2:",
         "O2"},
        {"helium first",
         [&] { facade->getAddFirst().setSelection(1); },
         false,
         "",
         "",
         {"0.0 (50.0) bar", "52.5 (102.5) bar", "14.0 (116.5) bar", "83.5 (200.0) bar"},
         "Add He:",
         "He"},
        {"bled down first",
         [&] {
             facade->getAddFirst().setSelection(0);
             leftover("250", "32", "0");
             wanted("200", "32", "0");
         },
         true,
         "Drop pressure (final):",
         "Drop pressure:",
         {"-50.0 (200.0) bar", "0.0 (200.0) bar", "0.0 (200.0) bar", "0.0 (200.0) bar"},
         "Add O2:",
         "O2"},
        {"custom nitrox top-up",
         [&] {
             leftover("0", "21", "0");
             wanted("200", "32", "0");
             customTopup("32", "0");
         },
         false,
         "",
         "",
         {"0.0 (0.0) bar", "0.0 (0.0) bar", "0.0 (0.0) bar", "200.0 (200.0) bar"},
         "Add O2:",
         "O2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        EXPECT_EQ(facade->getDropVisible().getValue(), c.dropVisible);
        EXPECT_EQ(text(facade->getDropLabel()), c.dropLabel);
        EXPECT_EQ(text(facade->getPrintDropAction()), c.printDropAction);
        EXPECT_FALSE(facade->getDropLabelBold().getValue());
        EXPECT_EQ(facade->getDropLabelColor().getValue(), 0);
        EXPECT_TRUE(facade->getPartialPrintEnabled().getValue());
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(text(facade->getFirstGasLabel()), c.firstLabel);
        EXPECT_EQ(text(facade->getPrintFirstGas()), c.printFirstGas);
        EXPECT_EQ(text(facade->getPrintAirFinal()), "200.0 bar");
    }
}

// A gas that cannot be blended shows in the drop row and blocks the sheet until a possible one is
// entered; the sheet keeps the last possible blend meanwhile.
TEST_F(GasMixFacadeTest, ImpossibleBlendIsShownAndCannotBePrinted)
{
    build();
    leftover("0", "21", "0");
    wanted("200", "21", "35");
    const std::string lastHelium = text(facade->getPrintSecondResult());

    for (const std::function<void()>& impossible :
         std::vector<std::function<void()>>{[&] { pick(facade->getWantedO2(), "8"); }, // air brings more O2
                                            [&] { customTopup("18", "45"); }}) {       // too much helium
        impossible();
        EXPECT_EQ(text(facade->getDropLabel()), "Not possible to mix");
        EXPECT_TRUE(facade->getDropLabelBold().getValue());
        EXPECT_EQ(facade->getDropLabelColor().getValue(), LIGHT_RED);
        EXPECT_TRUE(facade->getDropVisible().getValue());
        EXPECT_EQ(steps(), (std::vector<std::string>{"", "- (-)", "- (-)", "- (-)"}));
        EXPECT_FALSE(facade->getPartialPrintEnabled().getValue());
        EXPECT_EQ(text(facade->getPrintSecondResult()), lastHelium);

        // Back to a possible gas: the normal look returns.
        facade->getTopupMode().setSelection(0);
        pick(facade->getWantedO2(), "21");
        pick(facade->getWantedHe(), "35");
        EXPECT_FALSE(facade->getDropLabelBold().getValue());
        EXPECT_EQ(facade->getDropLabelColor().getValue(), 0);
        EXPECT_FALSE(facade->getDropVisible().getValue());
        EXPECT_TRUE(facade->getPartialPrintEnabled().getValue());
        EXPECT_EQ(text(facade->getSecondGasValue()), "70.0 (88.6) bar");
    }
}

// Changing one gas of a pair lowers the other when the two would exceed the limit.
TEST_F(GasMixFacadeTest, GasPairsStayWithinTheirLimit)
{
    build();
    facade->getTopupMode().setSelection(1);
    struct Case
    {
        const char* name;
        ISelectionModel& changed;
        const char* otherBefore;
        ISelectionModel& other;
        const char* value;
        const char* otherAfter;
    };
    const Case cases[] = {
        {"leftover O2", facade->getLeftoverO2(), "35", facade->getLeftoverHe(), "80", "20"},
        {"leftover He", facade->getLeftoverHe(), "21", facade->getLeftoverO2(), "100", "0"},
        {"wanted O2", facade->getWantedO2(), "35", facade->getWantedHe(), "99", "1"},
        {"wanted He", facade->getWantedHe(), "21", facade->getWantedO2(), "92", "8"},
        {"fill O2", facade->getFillO2(), "35", facade->getFillHe(), "70", "30"},
        {"fill He", facade->getFillHe(), "50", facade->getFillO2(), "60", "40"},
        {"top-up He, limit 99", facade->getTopupHe(), "21", facade->getTopupO2(), "90", "9"},
        {"top-up O2, limit 99", facade->getTopupO2(), "45", facade->getTopupHe(), "99", "0"},
        {"within the limit", facade->getFillO2(), "30", facade->getFillHe(), "70", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pick(c.other, items(c.other).front());
        pick(c.changed, items(c.changed).front());
        pick(c.other, c.otherBefore);
        pick(c.changed, c.value);
        EXPECT_EQ(selected(c.changed), c.value);
        EXPECT_EQ(selected(c.other), c.otherAfter);
    }
}

TEST_F(GasMixFacadeTest, TopupGasNamesItsMix)
{
    build();
    const struct
    {
        const char* oxygen;
        const char* helium;
        const char* label;
        const char* name;
    } cases[] = {
        {"32", "0", "Add EAN 32:", "EAN 32"},
        {"18", "45", "Add Trimix 18/45:", "Trimix 18/45"},
    };
    for (const auto& c : cases) {
        customTopup(c.oxygen, c.helium);
        EXPECT_TRUE(facade->getTopupEnabled().getValue());
        EXPECT_EQ(text(facade->getTopupLabel()), c.label);
        EXPECT_EQ(text(facade->getPrintTopupGas()), c.name);
    }

    // Back to air: the custom gas is reset and its pickers disabled.
    facade->getTopupMode().setSelection(0);
    EXPECT_FALSE(facade->getTopupEnabled().getValue());
    EXPECT_EQ(selected(facade->getTopupO2()), "21");
    EXPECT_EQ(selected(facade->getTopupHe()), "0");
    EXPECT_EQ(text(facade->getTopupLabel()), "Add air:");
    EXPECT_EQ(text(facade->getPrintTopupGas()), "Air");
}

TEST_F(GasMixFacadeTest, ContinuousFlowResult)
{
    build();
    leftover("50", "21", "35");
    pick(facade->getWantedPressure(), "200");
    fill("32", "0");
    // 29.25 % oxygen and 8.75 % helium, truncated.
    EXPECT_EQ(text(facade->getResultO2()), "29");
    EXPECT_EQ(text(facade->getResultHe()), "8");
    EXPECT_EQ(text(facade->getPrintResultO2()), "29 %");
    EXPECT_EQ(text(facade->getPrintResultHe()), "8 %");
    EXPECT_EQ(text(facade->getPrintContinuousStage()), "Mix 29/8 : MOD : 36m/1.4 : 43m/1.6");

    // Nothing left to fill: the leftover stays as it is.
    pick(facade->getWantedPressure(), "50");
    EXPECT_EQ(text(facade->getResultO2()), "21");
    EXPECT_EQ(text(facade->getResultHe()), "35");
    // An empty cylinder takes the fill gas.
    pick(facade->getWantedPressure(), "200");
    pick(facade->getLeftoverPressure(), "0");
    EXPECT_EQ(text(facade->getResultO2()), "32");
    EXPECT_EQ(text(facade->getResultHe()), "0");
    // Nothing wanted and nothing left: the leftover gas.
    pick(facade->getWantedPressure(), "0");
    EXPECT_EQ(text(facade->getResultO2()), "21");
    EXPECT_EQ(text(facade->getResultHe()), "35");
}

// The sheet descriptions and the mixture choice carry the planner's maximum operating depths, which the
// gas plan page shows too (21/35 at 1.4 bar: 53 m, 175 ft, never the 56 m of 1400 / 21 - 10), and follow
// the limits and the unit as soon as they change, the mixtures and the choice staying as they were.
TEST_F(GasMixFacadeTest, StageTextsAndChoicesShowThePlannersModInTheUnitSet)
{
    trimixPlan();
    build();
    facade->getSelectedMix().setSelection(1);
    wanted("200", "21", "35");
    leftover("50", "21", "35");
    fill("32", "0");
    facade->getPartialUseGas()();
    const struct
    {
        const char* name;
        std::function<void()> change;
        const char* wantedPressure; // as entered, not the chosen mixture's 207 bar
        const char* partial;
        const char* continuous; // 29/8 from 50 bar of 21/35 filled with nitrox 32 to 200 bar
        std::vector<std::string> choices;
    } cases[] = {
        {"metric, 1.4 and 1.6 bar",
         [] {},
         "200.0 bar",
         "Mix 21/35 : MOD : 53m/1.4 : 62m/1.6",
         "Mix 29/8 : MOD : 36m/1.4 : 43m/1.6",
         {"None", "Mix 1 : Bottom 21/35 : Primary : MOD 53 m", "Mix 3 : Deco 50 : Secondary : MOD 21 m"}},
        {"imperial",
         [&] { settings.getUnit().setValue(IMPERIAL_SYSTEM); },
         "2900.8 psi",
         "Mix 21/35 : MOD : 175ft/1.4 : 205ft/1.6",
         "Mix 29/8 : MOD : 120ft/1.4 : 142ft/1.6",
         {"None", "Mix 1 : Bottom 21/35 : Primary : MOD 175 ft", "Mix 3 : Deco 50 : Secondary : MOD 70 ft"}},
        {"imperial, 1.2 and 1.5 bar",
         [&] {
             settings.getMaxPPO2Bottom().setValue(1.2);
             settings.getMaxPPO2Deco().setValue(1.5);
         },
         "2900.8 psi",
         "Mix 21/35 : MOD : 146ft/1.2 : 190ft/1.5",
         "Mix 29/8 : MOD : 98ft/1.2 : 131ft/1.5",
         {"None", "Mix 1 : Bottom 21/35 : Primary : MOD 146 ft", "Mix 3 : Deco 50 : Secondary : MOD 63 ft"}},
        {"metric again",
         [&] { settings.getUnit().setValue(METRIC_SYSTEM); },
         "200.0 bar",
         "Mix 21/35 : MOD : 44m/1.2 : 58m/1.5",
         "Mix 29/8 : MOD : 30m/1.2 : 40m/1.5",
         {"None", "Mix 1 : Bottom 21/35 : Primary : MOD 44 m", "Mix 3 : Deco 50 : Secondary : MOD 19 m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(text(facade->getPrintPartialStage()), c.partial);
        EXPECT_EQ(text(facade->getPrintContinuousStage()), c.continuous);
        EXPECT_EQ(items(facade->getSelectedMix()), c.choices);
        EXPECT_EQ(facade->getSelectedMix().getSelection(), 1);
        EXPECT_EQ(text(facade->getPrintWantedPressure()), c.wantedPressure);
        EXPECT_EQ(selected(facade->getWantedO2()), "21");
        EXPECT_EQ(selected(facade->getWantedHe()), "35");
        EXPECT_FALSE(partialUseGas());
    }
}

// The pressures live in hPa: switching units rebuilds the pressure pickers in the new unit from them and
// recomputes without offering to write the blend into the chosen mixture.
TEST_F(GasMixFacadeTest, UnitSystemChangeKeepsTheWantedValues)
{
    trimixPlan();
    build();
    facade->getSelectedMix().setSelection(1);
    leftover("50", "21", "35");
    wanted("200", "21", "35");
    facade->getPartialUseGas()();
    EXPECT_FALSE(partialUseGas());

    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    EXPECT_EQ(text(facade->getPressureLabel()), "Pressure (psi):");
    // 360 bar is 5221.4 psi.
    EXPECT_EQ(facade->getWantedPressure().getCount(), 5222);
    EXPECT_EQ(facade->getLeftoverPressure().getCount(), 5222);
    EXPECT_EQ(selected(facade->getWantedPressure()), "2901");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "2900.8 psi");
    EXPECT_EQ(text(facade->getPrintLeftoverPressure()), "725.2 psi");
    EXPECT_EQ(steps(), (std::vector<std::string>{"0.0 (725.2) psi", "202.4 (927.6) psi", "761.4 (1689.0) psi",
                                                 "1211.7 (2900.8) psi"}));
    EXPECT_FALSE(partialUseGas());
    EXPECT_EQ(selected(facade->getWantedO2()), "21");
    EXPECT_EQ(selected(facade->getWantedHe()), "35");

    settings.getUnit().setValue(METRIC_SYSTEM);
    EXPECT_EQ(text(facade->getPressureLabel()), "Pressure (bar):");
    EXPECT_EQ(facade->getWantedPressure().getCount(), 361);
    EXPECT_EQ(selected(facade->getWantedPressure()), "200");
    EXPECT_EQ(selected(facade->getLeftoverPressure()), "50");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "200.0 bar");
    EXPECT_EQ(steps(), (std::vector<std::string>{"0.0 (50.0) bar", "14.0 (64.0) bar", "52.5 (116.5) bar",
                                                 "83.5 (200.0) bar"}));
    EXPECT_FALSE(partialUseGas());
}

// The pressure inputs' caption is in the language loaded, with the unit in force.
TEST_F(GasMixFacadeTest, PressureCaptionIsTranslated)
{
    Halvex::SwToolkit::setLanguageStrings({{1914, "Druck ({0}):"}});
    build();
    EXPECT_EQ(text(facade->getPressureLabel()), "Druck (bar):");
    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    EXPECT_EQ(text(facade->getPressureLabel()), "Druck (psi):");
    Halvex::SwToolkit::setLanguageStrings({});
}

// Built in imperial units the wanted pressure is 232 bar in psi, not a whole number of psi: its field
// shows it rounded as every page does (3364.88 psi reads 3365), the sheet and the blend use it as it is.
TEST_F(GasMixFacadeTest, BuiltInImperialUnits)
{
    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    build();
    EXPECT_EQ(facade->getWantedPressure().getCount(), 5222);
    EXPECT_EQ(selected(facade->getWantedPressure()), "3365");
    EXPECT_EQ(selected(facade->getLeftoverPressure()), "1450");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "3364.9 psi");
    EXPECT_EQ(text(facade->getPrintLeftoverPressure()), "1450.4 psi");
    EXPECT_EQ(text(facade->getTopupValue()), "1914.5 (3364.9) psi");
}

// A pressure field entered and left as it shows keeps the pressure behind it; a new number is taken as
// entered. So does a choice of a mixture whose pressure shows as the number already shown.
TEST_F(GasMixFacadeTest, APressureShownInWholeUnitsKeepsItsValue)
{
    trimixPlan();
    setMixture(1, PlannerMixture::PRIMARY, 32, 0, Cylinder::BOTTOM, 232000);
    build();
    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    pick(facade->getWantedPressure(), "3365");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "3364.9 psi");
    pick(facade->getWantedPressure(), "3366");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "3366.0 psi");
    pick(facade->getWantedPressure(), "3365");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "3365.0 psi");

    facade->getSelectedMix().setSelection(2); // mixture 2, 232 bar
    EXPECT_EQ(selected(facade->getWantedPressure()), "3365");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "3364.9 psi");
    EXPECT_EQ(text(facade->getTopupValue()), "1446.0 (3364.9) psi");

    settings.getUnit().setValue(METRIC_SYSTEM);
    EXPECT_EQ(selected(facade->getWantedPressure()), "232");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "232.0 bar");
}

// The choice lists the current plan's active mixtures with English state and type names, whatever
// language is loaded, and the depth at the limit of the cylinder's use.
TEST_F(GasMixFacadeTest, MixtureChoicesOfTheCurrentPlan)
{
    build();
    EXPECT_EQ(items(facade->getSelectedMix()),
              (std::vector<std::string>{"None", "Mix 1 : Bottom 21 : Primary : MOD 53 m"}));

    trimixPlan();
    EXPECT_EQ(items(facade->getSelectedMix()),
              (std::vector<std::string>{"None", "Mix 1 : Bottom 21/35 : Primary : MOD 53 m",
                                        "Mix 3 : Deco 50 : Secondary : MOD 21 m"}));

    Halvex::SwToolkit::setLanguageStrings({{27, "Gemisch"}, {55, "Keins"}, {11, "Primär"}, {15, "Boden"}});
    setMixture(5, PlannerMixture::PRIMARY, 100, 0, Cylinder::TRAVEL, 200000);
    Halvex::SwToolkit::setLanguageStrings({});
    EXPECT_EQ(items(facade->getSelectedMix()),
              (std::vector<std::string>{"Keins", "Gemisch 1 : Bottom 21/35 : Primary : MOD 53 m",
                                        "Gemisch 3 : Deco 50 : Secondary : MOD 21 m",
                                        "Gemisch 6 : Travel 100 : Primary : MOD 6 m"}));

    settings.getUnit().setValue(IMPERIAL_SYSTEM);
    setMixture(5, PlannerMixture::OFF, 100, 0, Cylinder::TRAVEL, 200000);
    EXPECT_EQ(items(facade->getSelectedMix()),
              (std::vector<std::string>{"None", "Mix 1 : Bottom 21/35 : Primary : MOD 175 ft",
                                        "Mix 3 : Deco 50 : Secondary : MOD 70 ft"}));

    for (std::uint32_t i = 0; i < DivePlan::NUMBER_OF_MIXTURES; ++i) {
        setMixture(i, PlannerMixture::OFF, 21, 0, Cylinder::BOTTOM, 200000);
    }
    EXPECT_EQ(items(facade->getSelectedMix()), (std::vector<std::string>{"None"}));
    EXPECT_FALSE(partialUseGas());
    EXPECT_FALSE(continuousUseGas());
}

// Choosing a mixture loads its cylinder and gas into the wanted inputs; only an edit of them after that
// offers to write the blend back.
TEST_F(GasMixFacadeTest, ChoosingAMixtureLoadsItIntoTheWantedInputs)
{
    trimixPlan();
    setMixture(2, PlannerMixture::SECONDARY, 50, 0, Cylinder::DECO, 180500);
    build();
    facade->getSelectedMix().setSelection(2);
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "180.5 bar"); // not rounded
    EXPECT_EQ(selected(facade->getWantedO2()), "50");
    EXPECT_EQ(selected(facade->getWantedHe()), "0");
    EXPECT_FALSE(partialUseGas());
    EXPECT_TRUE(continuousUseGas()); // air is a gas a plan may hold

    pick(facade->getWantedHe(), "10");
    EXPECT_TRUE(partialUseGas());

    // "None" keeps the inputs and offers nothing.
    facade->getSelectedMix().setSelection(0);
    EXPECT_FALSE(partialUseGas());
    EXPECT_FALSE(continuousUseGas());
    EXPECT_EQ(selected(facade->getWantedHe()), "10");
    pick(facade->getWantedHe(), "20");
    EXPECT_FALSE(partialUseGas());
}

// The choice keeps its position when the list changes: switching an earlier mixture off moves the next
// one under it, and its values are loaded; past the end nothing is chosen and the inputs stay.
TEST_F(GasMixFacadeTest, ChoiceKeepsItsPositionWhenThePlanChanges)
{
    trimixPlan();
    setMixture(4, PlannerMixture::SECONDARY, 80, 0, Cylinder::DECO, 150000);
    build();
    facade->getSelectedMix().setSelection(2); // mixture 3
    EXPECT_EQ(selected(facade->getWantedO2()), "50");

    setMixture(0, PlannerMixture::OFF, 21, 35, Cylinder::BOTTOM, 207000);
    EXPECT_EQ(facade->getSelectedMix().getSelection(), 2);
    EXPECT_EQ(selected(facade->getSelectedMix()), "Mix 5 : Deco 80 : Secondary : MOD 9 m");
    EXPECT_EQ(selected(facade->getWantedO2()), "80");
    EXPECT_EQ(text(facade->getPrintWantedPressure()), "150.0 bar");

    // Edited elsewhere: the text and the inputs follow, replacing what was entered.
    pick(facade->getWantedO2(), "70");
    EXPECT_TRUE(partialUseGas());
    setMixture(4, PlannerMixture::SECONDARY, 79, 0, Cylinder::DECO, 150000);
    EXPECT_EQ(selected(facade->getSelectedMix()), "Mix 5 : Deco 79 : Secondary : MOD 10 m");
    EXPECT_EQ(selected(facade->getWantedO2()), "79");
    EXPECT_FALSE(partialUseGas());

    setMixture(2, PlannerMixture::OFF, 50, 0, Cylinder::DECO, 180000);
    EXPECT_EQ(facade->getSelectedMix().getSelection(), -1);
    EXPECT_EQ(selected(facade->getWantedO2()), "79");
    EXPECT_FALSE(partialUseGas());
    EXPECT_FALSE(continuousUseGas());
    // With nothing chosen an edit offers nothing to write either.
    pick(facade->getWantedO2(), "60");
    EXPECT_FALSE(partialUseGas());

    // A new current plan: the mixture at the same position of the new plan.
    facade->getSelectedMix().setSelection(1);
    const std::shared_ptr<DivePlan> first = plan();
    const std::shared_ptr<DivePlan> next = serie.insertPlan(1, "", 3600); // with the same gases
    setMixture(0, PlannerMixture::PRIMARY, 18, 45, Cylinder::BOTTOM, 220000);
    serie.setCurrentPlan(first);
    EXPECT_EQ(selected(facade->getWantedO2()), "79");
    serie.setCurrentPlan(next);
    EXPECT_EQ(selected(facade->getWantedO2()), "18");
    EXPECT_EQ(selected(facade->getWantedHe()), "45");
    EXPECT_EQ(selected(facade->getWantedPressure()), "220");
}

TEST_F(GasMixFacadeTest, PartialUseGasWritesTheWantedMix)
{
    trimixPlan();
    build();
    facade->getSelectedMix().setSelection(2); // the secondary deco mixture 3
    wanted("200", "18", "45");
    ASSERT_TRUE(partialUseGas());
    facade->getPartialUseGas()();

    const PlannerMixture& mixture = plan()->getMixtures()[2];
    EXPECT_EQ(mixture.getState(), PlannerMixture::SECONDARY);
    EXPECT_EQ(mixture.getOxygen(), 18);
    EXPECT_EQ(mixture.getHelium(), 45);
    EXPECT_EQ(mixture.getCylinder(), Cylinder("Cyl 3", Cylinder::DECO, 0.012, 200000));
    EXPECT_FALSE(partialUseGas());
    EXPECT_EQ(facade->getSelectedMix().getSelection(), 2);
    EXPECT_EQ(selected(facade->getSelectedMix()), "Mix 3 : Deco 18/45 : Secondary : MOD 74 m");
}

// Only a result that a plan mixture may hold (oxygen at least 8 %, helium at most 92 %) can be written.
TEST_F(GasMixFacadeTest, ContinuousUseGasWritesTheResult)
{
    trimixPlan();
    build();
    facade->getSelectedMix().setSelection(1);
    pick(facade->getLeftoverPressure(), "0");
    pick(facade->getWantedPressure(), "210");
    const struct
    {
        const char* oxygen;
        const char* helium;
        bool enabled;
    } cases[] = {
        {"7", "0", false}, {"8", "0", true}, {"8", "92", true}, {"7", "93", false}, {"21", "0", true}};
    for (const auto& c : cases) {
        fill(c.oxygen, c.helium);
        EXPECT_EQ(continuousUseGas(), c.enabled) << c.oxygen << "/" << c.helium;
    }

    fill("7", "0");
    facade->getContinuousUseGas()(); // a hypoxic result is never written, even if asked
    EXPECT_EQ(plan()->getMixtures()[0].getOxygen(), 21);

    pick(facade->getLeftoverPressure(), "50");
    leftover("50", "21", "35");
    fill("32", "0");
    ASSERT_TRUE(continuousUseGas());
    facade->getContinuousUseGas()();
    const PlannerMixture& mixture = plan()->getMixtures()[0];
    EXPECT_EQ(mixture.getState(), PlannerMixture::PRIMARY);
    EXPECT_EQ(mixture.getOxygen(), 29);
    EXPECT_EQ(mixture.getHelium(), 8);
    EXPECT_EQ(mixture.getCylinder().pressure, 210000);
    EXPECT_FALSE(continuousUseGas());
    EXPECT_FALSE(partialUseGas());
}

// Nothing the pages can enter reaches the mixer's fatal checks, and nothing is logged on the way.
TEST_F(GasMixFacadeTest, NoInputTripsTheArithmetic)
{
    const ErrorLogCapture log;
    build();
    customTopup("99", "0");
    pick(facade->getTopupHe(), "99");
    leftover("360", "0", "100");
    wanted("0", "8", "92");
    pick(facade->getWantedO2(), "99");
    pick(facade->getLeftoverO2(), "100");
    EXPECT_TRUE(log.lines().empty()) << log.text();
}
