#pragma once

#include "core/plan/DivePlan.h"

#include <QWidget>

#include <vector>

class QStackedWidget;
class TfraMix;
class TfraMixItem;

// The gas-plan page: a column of eight tiles, one per gas of the current dive, above the editor of the
// gas whose tile was pressed last (the first at the start). Every value lives in the adjuster facade.
class TfraGasPlan : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MIXTURES = static_cast<int>(Halvex::Diving::DivePlan::NUMBER_OF_MIXTURES);

    // Takes its facade from the application manager (dmAppManager must exist).
    explicit TfraGasPlan(QWidget* ownerP = nullptr);
    ~TfraGasPlan() override;

    TfraGasPlan(const TfraGasPlan&) = delete;
    TfraGasPlan& operator=(const TfraGasPlan&) = delete;

    // The editor of a gas, by index.
    TfraMix* mix(int mixtureP) const { return m_mixes[static_cast<std::size_t>(mixtureP)]; }

    QWidget* panelMixItems;
    TfraMixItem* fraMixItem[MIXTURES];
    QWidget* panelMixes;
    QStackedWidget* pageControlMixes;
    QWidget* tabMix[MIXTURES];

private:
    std::vector<TfraMix*> m_mixes;
};
