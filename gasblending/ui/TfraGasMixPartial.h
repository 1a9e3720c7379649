#pragma once

#include "gasblending/ui/TfraGasMixFrame.h"

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;

// The partial-pressure frame of the blending page: the leftover gas, the new mix, the top-up gas and
// which pure gas goes in first; below them the steps at the fill station, "Use this gas" and "Print".
// The frame computes nothing: every control is bound to the gas-mix facade of dmAppManager.
class TfraGasMixPartial : public TfraGasMixFrame
{
    Q_OBJECT
public:
    explicit TfraGasMixPartial(QWidget* ownerP = nullptr);

    QLabel* labelLeftoverMix;
    QFrame* panelLine2;
    QLabel* labelNewMix;
    QLabel* labelNewMixPressure;
    QDoubleSpinBox* spinNewPressure;
    QLabel* lbelNewMixO2;
    QDoubleSpinBox* spinNewO2;
    QLabel* labelNewMixHe;
    QDoubleSpinBox* spinNewHe;
    QFrame* panelLine1;
    QLabel* labelTopup;
    QComboBox* comboMixingMode;
    QLabel* Label2;
    QDoubleSpinBox* spinTopupO2;
    QLabel* Label1;
    QDoubleSpinBox* spinTopupHe;
    QFrame* panelLine3;
    QLabel* labelAddFirst;
    QComboBox* comboAddFirst;
    QLabel* labelDropPressure;
    QLabel* labelDropPressureValue;
    QLabel* labelResultFirst;
    QLabel* labelAddFirstValue;
    QLabel* labelResultSecond;
    QLabel* labelAddSecondValue;
    QLabel* labelResultAir;
    QLabel* labelAddAirValue;
};
