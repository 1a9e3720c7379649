#pragma once

#include "facades/ITissueFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QChartView>
#include <QWidget>

class QBarSet;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QStackedBarSeries;
class QTimer;

// The chart of the tissue loads: one column per compartment, fastest at the left, nitrogen below and
// helium on top, against a red line at 100 % of the tolerated overpressure. The axes are fixed; the
// mouse wheel does nothing over it.
class TfraTissue : public QWidget
{
    Q_OBJECT
public:
    using LoadsEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::ITissueFacade::TissueSetData>::Event&;

    // The facade must outlive the chart.
    TfraTissue(QWidget* ownerP, Halvex::Diving::ITissueFacade* facadeP);
    ~TfraTissue() override;

    TfraTissue(const TfraTissue&) = delete;
    TfraTissue& operator=(const TfraTissue&) = delete;

    // Draws the loads anew.
    void notify(LoadsEvent eventP);

    static constexpr int TIP_DELAY_MS = 700;

    QWidget* panelContainer;
    QChartView* tcTissue;
    QStackedBarSeries* bars;
    QBarSet* N;
    QBarSet* He;
    QLineSeries* Series2;

private:
    void barHovered(bool statusP, int indexP, QBarSet* setP);
    // The two words of the axis title stand under the fast and the slow end, however wide the chart is.
    void placeAxisTitle(const QRectF& plotAreaP);

    Halvex::Diving::ITissueFacade* m_facade;
    QGraphicsSimpleTextItem* m_fastTitle;
    QGraphicsSimpleTextItem* m_slowTitle;
    QTimer* m_tipTimer;
    QString m_tip;
    Halvex::SwToolkit::TSubscription<TfraTissue, LoadsEvent> m_loadsObserver;
};
