/*
 * Builds the input form for continuous-flow blending from top to bottom: leftover gas, end
 * pressure, fill gas, result and buttons. The spin boxes are then watched, so that a committed
 * value reaches the frame's adapter and through it the facade. The result labels are filled by the
 * adapter. Creating the adapter and the sheet is the last step, since the adapter's constructor
 * reads the control pointers set before.
 */
#include "gasblending/ui/TfraGasMixContinious.h"

#include "gasblending/ui/BlendingForm.h"
#include "gasblending/ui/TfraGasMixContiniousAdapter.h"
#include "gasblending/ui/TqrGasMixContinuous.h"
#include "root/AppManager.h"
#include "toolkit/TextIds.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"

#include <QDoubleSpinBox>
#include <QLabel>

namespace {

const int HELP_INPUTS = 720;

const int RESULT_WIDTH = 46;

} // namespace

TfraGasMixContinious::TfraGasMixContinious(QWidget* ownerP) : TfraGasMixFrame(ownerP)
{
    setObjectName(QStringLiteral("fraGasMixContinious"));
    BlendingForm form(*this);
    labelLeftover = addLeftover(form, HELP_INPUTS);
    panelLine1 = form.line();

    // The pressure caption comes from the facade.
    labelWanted = form.label(uiText(TextId::END_PRESSURE), true);
    form.span(labelWanted);
    // Created empty; the adapter binds it to the same pressure caption as the leftover gas's
    // pressure label.
    labelPressure = form.label(QString());
    spinWantedPressure = form.spin(HELP_INPUTS);
    form.row(labelPressure, spinWantedPressure);
    panelLine2 = form.line();

    labelFill = form.label(uiText(TextId::FILL_GAS), true);
    form.span(labelFill);
    labelFillO2 = form.label(uiText(TextId::O2_PERCENT));
    spinFillO2 = form.spin(HELP_INPUTS);
    labelFillHe = form.label(uiText(TextId::HE_PERCENT));
    spinFillHe = form.spin(HELP_INPUTS);
    form.pair(labelFillO2, spinFillO2, labelFillHe, spinFillHe);
    panelLine3 = form.line();

    labelResult = form.label(uiText(TextId::TOPUP_MIX_RESULT), true);
    form.span(labelResult);
    labelResultO2 = form.label(uiText(TextId::O2_PERCENT));
    labelResultO2Value = form.label(QString(), true);
    labelResultHe = form.label(uiText(TextId::HE_PERCENT));
    labelResultHeValue = form.label(QString(), true);
    // The two values start without text, so a minimum width in pixels holds their room until the
    // facade supplies one.
    for (QLabel* result : {labelResultO2Value, labelResultHeValue}) {
        result->setMinimumWidth(RESULT_WIDTH);
    }
    form.pair(labelResultO2, labelResultO2Value, labelResultHe, labelResultHeValue);
    addButtons(form);

    for (QDoubleSpinBox* spin :
         {spinLeftoverPressure, spinLeftoverO2, spinLeftoverHe, spinWantedPressure, spinFillO2, spinFillHe}) {
        watch(*spin);
    }
    BlendingForm::tabOrder(
        {spinLeftoverPressure, spinLeftoverO2, spinLeftoverHe, spinWantedPressure, spinFillO2, spinFillHe});

    Halvex::Diving::IGasMixFacade& facade = dmAppManager->getAppManager().getGasMixFacade();
    // The new adapter is complete before setAdapter stores it. A spin box that reports an edit
    // while the bindings are being made still finds no adapter in selectionChanged, and the event
    // is dropped.
    setAdapter(std::make_unique<TfraGasMixContiniousAdapter>(*this, facade),
               std::make_unique<TqrGasMixContinuous>(&facade));
}
