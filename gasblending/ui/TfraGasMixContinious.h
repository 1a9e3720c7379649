#pragma once

#include "gasblending/ui/TfraGasMixFrame.h"

class QDoubleSpinBox;
class QFrame;
class QLabel;

// The continuous-flow frame of the blending page: the leftover gas, the end pressure and the gas that
// flows in; below them the mix that results, "Use this gas" and "Print". The leftover and the end
// pressure are the same models as on the partial-pressure frame.
class TfraGasMixContinious : public TfraGasMixFrame
{
    Q_OBJECT
public:
    explicit TfraGasMixContinious(QWidget* ownerP = nullptr);

    QLabel* labelLeftover;
    QFrame* panelLine1;
    QLabel* labelWanted;
    QLabel* labelPressure;
    QDoubleSpinBox* spinWantedPressure;
    QFrame* panelLine2;
    QLabel* labelFill;
    QLabel* labelFillO2;
    QDoubleSpinBox* spinFillO2;
    QLabel* labelFillHe;
    QDoubleSpinBox* spinFillHe;
    QFrame* panelLine3;
    QLabel* labelResult;
    QLabel* labelResultO2;
    QLabel* labelResultO2Value;
    QLabel* labelResultHe;
    QLabel* labelResultHeValue;
};
