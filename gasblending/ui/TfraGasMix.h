#pragma once

#include "ui/widgets/TWrapComboBox.h"

#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;
class TfraGasMixAdapter;
class TfraGasMixContinious;
class TfraGasMixPartial;
class TfraGasmixingItem;

// The gas blending page of the main window: the plan mixture to blend for, the two methods as items,
// and the frame of the chosen method. It starts on partial pressure. The page and its frames work on
// the one gas-mix facade of dmAppManager.
class TfraGasMix : public QWidget
{
    Q_OBJECT
public:
    explicit TfraGasMix(QWidget* ownerP = nullptr);
    // The adapter goes first, then the controls and frames.
    ~TfraGasMix() override;

    // A mixture was chosen.
    void comboSelectedMixChange();

    QWidget* panelContainer;
    QWidget* panelSelectMix;
    QLabel* labelSelectMix;
    TWrapComboBox* comboSelectedMix;
    TfraGasmixingItem* fraGasmixingPartial;
    TfraGasmixingItem* fraGasmixingContinuous;
    QWidget* panelContens;
    QStackedWidget* pageControlGasmixing;
    QWidget* tabGasMixPartial;
    QWidget* tabGasMixContinuous;
    TfraGasMixPartial* fraGasMixPartial;
    TfraGasMixContinious* fraGasMixContinious;

private:
    std::unique_ptr<TfraGasMixAdapter> m_adapter;
};
