#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class TfraDivePropertiesAdapter;

// The current plan's main figures and the personal settings it was simulated with, one row each, as
// the properties facade words them; the two gas-reserve rows turn light red while a reserve is set below
// its threshold. The panel takes no input.
class TfraDiveProperties : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ROWS = 13;

    // Takes its facade from the application manager (dmAppManager must exist).
    explicit TfraDiveProperties(QWidget* ownerP = nullptr);
    ~TfraDiveProperties() override;

    TfraDiveProperties(const TfraDiveProperties&) = delete;
    TfraDiveProperties& operator=(const TfraDiveProperties&) = delete;

    QWidget* panelUpper;
    QWidget* panelContens;
    // The rows, each a caption and its value, 8 pixels apart.
    QWidget* panelRows;

    QLabel* labelDiveTime;
    QLabel* labelMaxDepth;
    QLabel* labelPersonalMode;
    QLabel* labelAltitudeMode;
    QLabel* labelSACBottom;
    QLabel* labelSACDeco;
    QLabel* labelPPO2Bottom;
    QLabel* labelPPO2Deco;
    QLabel* labelReserveBottom;
    QLabel* labelReserveDeco;
    QLabel* labelMaxEND;
    QLabel* labelGasSwitchStop;
    QLabel* labelDescentRate;

    QLabel* labelDiveTimeVal;
    QLabel* labelMaxDepthVal;
    QLabel* labelPersonalModeVal;
    QLabel* labelAltitudeModeVal;
    QLabel* labelSACBottomVal;
    QLabel* labelSACDecoVal;
    QLabel* labelPPO2BottomVal;
    QLabel* labelPPO2DecoVal;
    QLabel* labelReserveBottomVal;
    QLabel* labelReserveDecoVal;
    QLabel* labelMaxENDVal;
    QLabel* labelGasSwitchStopVal;
    QLabel* labelDescentRateVal;

private:
    void buildControls();

    std::unique_ptr<TfraDivePropertiesAdapter> m_adapter;
};
