/*
 * Builds the input form for partial-pressure blending: leftover gas, new mix, top-up gas, the gas
 * to add first, and the rows with the filling steps. Eight spin boxes and two combo boxes are
 * watched, so their changes travel through the frame's adapter to the facade; the step rows are
 * filled the other way, from the facade. The adapter is made after all controls, as it binds to
 * them in its constructor.
 */
#include "gasblending/ui/TfraGasMixPartial.h"

#include "gasblending/ui/BlendingForm.h"
#include "gasblending/ui/TfraGasMixPartialAdapter.h"
#include "gasblending/ui/TqrGasMixPartial.h"
#include "root/AppManager.h"
#include "toolkit/TextIds.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/widgets/TWrapComboBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {

const int HELP_INPUTS = 710;

} // namespace

TfraGasMixPartial::TfraGasMixPartial(QWidget* ownerP) : TfraGasMixFrame(ownerP)
{
    setObjectName(QStringLiteral("fraGasMixPartial"));
    BlendingForm form(*this);
    labelLeftoverMix = addLeftover(form, HELP_INPUTS);
    panelLine2 = form.line();
    // The form builds the whole group of rows at once; its control pointers are copied into the
    // frame's members, through which the adapter finds them.
    const BlendingForm::GasInputs newMix = form.gas(uiText(TextId::NEW_MIX), HELP_INPUTS);
    labelNewMix = newMix.heading;
    labelNewMixPressure = newMix.pressureLabel;
    spinNewPressure = newMix.pressure;
    lbelNewMixO2 = newMix.o2Label;
    spinNewO2 = newMix.o2;
    labelNewMixHe = newMix.heLabel;
    spinNewHe = newMix.he;
    panelLine1 = form.line();

    labelTopup = form.label(uiText(TextId::TOP_UP), true);
    form.span(labelTopup);
    comboMixingMode = new TWrapComboBox(&form.widget());
    form.span(comboMixingMode);
    Label2 = form.label(uiText(TextId::O2_PERCENT));
    spinTopupO2 = form.spin(HELP_INPUTS);
    Label1 = form.label(uiText(TextId::HE_PERCENT));
    spinTopupHe = form.spin(HELP_INPUTS);
    form.pair(Label2, spinTopupO2, Label1, spinTopupHe);
    panelLine3 = form.line();

    // The captions of the drop and step rows come from the facade.
    labelAddFirst = form.label(uiText(TextId::ADD_FIRST));
    comboAddFirst = new TWrapComboBox(&form.widget());
    comboAddFirst->setProperty("helpContext", HELP_INPUTS);
    form.row(labelAddFirst, comboAddFirst);
    // This caption and the three step captions below start empty; for example, labelResultAir
    // takes its text from the facade's top-up label and labelAddAirValue takes the matching value.
    labelDropPressure = form.label(QString());
    labelDropPressureValue = form.value();
    form.row(labelDropPressure, labelDropPressureValue);
    labelResultFirst = form.label(QString());
    labelAddFirstValue = form.value();
    form.row(labelResultFirst, labelAddFirstValue);
    labelResultSecond = form.label(QString());
    labelAddSecondValue = form.value();
    form.row(labelResultSecond, labelAddSecondValue);
    labelResultAir = form.label(QString());
    labelAddAirValue = form.value();
    form.row(labelResultAir, labelAddAirValue);
    addButtons(form);

    for (QDoubleSpinBox* spin : {spinLeftoverPressure, spinLeftoverO2, spinLeftoverHe, spinNewPressure,
                                 spinNewO2, spinNewHe, spinTopupO2, spinTopupHe}) {
        watch(*spin);
    }
    watch(*comboAddFirst);
    watch(*comboMixingMode);
    // The order follows the rows down the form: the mode comes between the new mix's helium and
    // the top-up's oxygen, and the choice of the first gas ends the list.
    BlendingForm::tabOrder({spinLeftoverPressure, spinLeftoverO2, spinLeftoverHe, spinNewPressure, spinNewO2,
                            spinNewHe, comboMixingMode, spinTopupO2, spinTopupHe, comboAddFirst});

    Halvex::Diving::IGasMixFacade& facade = dmAppManager->getAppManager().getGasMixFacade();
    // While the adapter is being built the frame's own pointer to it is still null, so a change
    // that a control reports in that time goes nowhere.
    setAdapter(std::make_unique<TfraGasMixPartialAdapter>(*this, facade),
               std::make_unique<TqrGasMixPartial>(&facade));
}
