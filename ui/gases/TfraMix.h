#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QSlider;
class TSpinEdit;
class TTankGauge;
class TfraMixAdapter;

namespace Halvex::Diving {
class IAdjusterFacade;
}

// The editor of one gas of the current dive: its cylinder template, type, state, size, fill pressure,
// oxygen and helium, the tank level at the selected second, and what follows from them (free gas,
// consumption, MOD with its ppO2 limit, END at the deepest use). Every control is bound to the
// adjuster facade's models of that gas; a value counts when a list is picked from, a slider moved, or
// a spin edit left, confirmed with Enter or released after stepping.
class TfraMix : public QWidget
{
    Q_OBJECT
public:
    // The facade must outlive the editor. The first gas's state cannot be changed here.
    TfraMix(QWidget* ownerP, Halvex::Diving::IAdjusterFacade* facadeP, int mixIndexP);
    ~TfraMix() override;

    TfraMix(const TfraMix&) = delete;
    TfraMix& operator=(const TfraMix&) = delete;

    int mixIndex() const { return m_mixIndex; }

    // The one commit of every control, given the control's address: the binding registered for it
    // reads it into its model. Nothing before the adapter exists, nothing for another control.
    void selectionChanged(const void* senderP);

    QWidget* panelContens;
    QLabel* labelCylinder;
    QComboBox* comboCylinder;
    QLabel* imageTankTop;
    TTankGauge* gaugeTank;
    QLabel* imageTankBottom;
    QLabel* labelGas;
    QComboBox* comboGas;
    QLabel* labelState;
    QComboBox* comboState;
    QLabel* labelSize;
    TSpinEdit* spinSize;
    QLabel* labelSizeUnit;
    QLabel* labelPressure;
    TSpinEdit* spinPressure;
    QLabel* labelPressureUnit;
    QLabel* labelVolume;
    QLabel* labelVolumeValue;
    QLabel* labelGasConsumption;
    QLabel* labelGasConsumptionValue;
    QLabel* labelMOD;
    QLabel* labelMODValue;
    QLabel* labelEND;
    QLabel* labelENDValue;
    QLabel* labelO2;
    TSpinEdit* spinO2;
    QSlider* trackO2;
    QLabel* labelHe;
    TSpinEdit* spinHe;
    QSlider* trackHe;

private:
    void buildControls();

    int m_mixIndex;
    std::unique_ptr<TfraMixAdapter> m_adapter;
};
