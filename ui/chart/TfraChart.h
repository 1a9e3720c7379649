#pragma once

#include "facades/IChartFacade.h"
#include "toolkit/TSubscription.h"
#include "ui/chart/ChartEditor.h"
#include "ui/chart/ChartMarks.h"
#include "ui/chart/ProfileAverage.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsPathItem;
class QLineSeries;
class QMenu;
class QMouseEvent;
class QScatterSeries;
class QScrollBar;

class ChartLine;

// The profile chart: the dive as depth over time with the plan's points, the simulated profile and
// ascent (with all deco gases, or without the lost ones), the logged profile of an imported dive as a
// moving average, the gas-switch labels and an icon per event, each line segment in the colour of the
// gas breathed on it. The cursor follows the mouse and selects the second the other views show. The
// diver edits the plan here: drags a point, clicks an empty spot to add one, and sets a point's gas or
// deletes it from its menu. The scroll bars set the depth and time scales; both axes start at 0.
//
// It binds the chart facade's models itself and writes edited points into its plan-point model.
class TfraChart : public QWidget
{
    Q_OBJECT
public:
    TfraChart(QWidget* ownerP, Halvex::Diving::IChartFacade& facadeP);
    ~TfraChart() override;

    // The chart's components.
    QChartView* chart;
    QChart* chartArea;
    QCategoryAxis* axisLeft;
    QCategoryAxis* axisBottom;
    QScrollBar* sbLeft;
    QScrollBar* sbBottom;
    QAreaSeries* serProfile;
    QAreaSeries* serBackup;
    QAreaSeries* serAscent;
    ChartLine* serProfileLine;
    ChartLine* serBackupLine;
    ChartLine* serAscentLine;
    QAreaSeries* serProfileActualAvg;
    QScatterSeries* serProfilePoints;
    // One series per picture of a mark; a mark of an unknown kind is drawn by none.
    ChartMarks::PictureSeries serMarks;
    // Qt Charts draws no minor ticks on a category axis: the time axis gets them from here.
    QGraphicsPathItem* axisBottomMinorTicks;
    QGraphicsLineItem* toolAddSample;
    QMenu* pmEditPoint;
    QAction* Delete2;

    QImage imgGasChange;
    QImage imgWarning;
    QImage imgAscentWarning;
    QImage imgDecoStop;
    QImage imgDeepStop;
    QImage imgPoint;

    // The cursor's place on the time axis, in seconds.
    double cursorTime() const { return m_cursorTime; }
    // The logged profile as drawn, and the number of samples behind each averaged point.
    const std::vector<Halvex::Diving::ChartPoint>& averagedProfile() const { return m_averaged; }
    int averagePeriod() const { return m_averagePeriod; }
    // The labels of the gas switches, in the order of the marks.
    std::vector<QString> gasChangeLabels() const;
    // Where the shown ones stand, in the chart's pixels, and their lines to their switches (null for a
    // label beside its switch).
    std::vector<QRectF> gasChangeLabelBoxes() const;
    std::vector<QLineF> gasChangeLeaders() const;
    // Where a value lies on the widget chart, and back.
    QPoint toPixel(double timeP, double chartValueP) const;
    QPointF toValue(QPoint pixelP) const;
    // The tip shown when the mouse rests on the mark at indexP.
    QString markTipText(int indexP) const;
    // The frame's ticks and labels of an axis, for a look without a picture.
    QStringList axisLabels(bool depthP) const;

    // Sets the axes to their scroll bars' positions after growing these to the content.
    void updateAxes();
    // Puts the scroll bars back to where a fresh chart has them and grows them to the content: another
    // document is no edit, and its plan should not be drawn in a corner of the last one's scales.
    void restartScales();
    // Empties the ascent and marks while points are edited; the next simulation brings them back.
    void clearStaleModels();

public slots:
    void sbLeftChange(int positionP);
    void sbBottomChange(int positionP);
    void ChangeMixtureClick();
    void Delete2Click();

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    using Facade = Halvex::Diving::IChartFacade;
    template <class T>
    using ValueEvent = const typename Halvex::ModelToolkit::IValueModel<T>::Event&;
    template <class E>
    using Subscription = std::optional<Halvex::SwToolkit::TSubscription<TfraChart, E>>;

    void buildChart();
    void buildMenu();
    void drawImages();

    void chartMouseDown(QMouseEvent* eventP);
    void chartMouseMove(QMouseEvent* eventP);
    void chartMouseUp(QMouseEvent* eventP);
    void chartKeyDown(int keyP);
    void chartResize();
    void toolAddSampleChange(double timeP);
    void toolMoveProfilePointDragPoint(QPointF valueP);
    void markTipTimeout();
    void apply(const Halvex::Diving::ChartEditor::Outcome& outcomeP);

    void onMarksChanged(ValueEvent<Facade::Marks> eventP);
    void onEditPointsChanged(ValueEvent<Facade::Samples> eventP);
    void onProfileChanged(ValueEvent<Facade::Samples> eventP);
    void onActualProfileChanged(ValueEvent<Facade::ProfileSamples> eventP);
    void onAscentChanged(ValueEvent<Facade::Samples> eventP);
    void onBackupChanged(ValueEvent<Facade::Samples> eventP);
    void onMixNamesChanged(ValueEvent<Facade::Names> eventP);
    void onSelectedSecondChanged(ValueEvent<std::uint32_t> eventP);
    void onLostDecoShownChanged(ValueEvent<bool> eventP);
    void onTextChanged(const Halvex::ModelToolkit::ITextModel::Event& eventP);
    void onDocumentChanged(ValueEvent<std::uint32_t> eventP);

    void loadMarks();
    void loadPoints();
    void loadProfile();
    void loadActualProfile();
    void loadAscent();
    void loadBackup();
    void loadMixtureNames();
    void loadSelectedSecond();
    void loadLostDecoShown();
    void loadDepthTitle();

    // Axis labels and minor ticks for the present ranges, units and sizes.
    void relabelAxes();
    // The cursor, the marks' pictures and the labels follow the plot.
    void placeOverlay();
    void placeCursor();
    void moveCursor(double timeP);
    int pointAt(QPoint pixelP) const;
    int markAt(QPoint pixelP) const;
    double lastPixelOfActualProfile() const;

    Facade& m_facade;
    Halvex::Diving::ChartEditor m_editor;
    bool m_cursorSetting = false;
    double m_cursorTime = 0.0;
    QPoint m_pressPixel;
    bool m_dragStarted = false;

    std::vector<Halvex::Diving::ProfileSample> m_actual;
    std::vector<Halvex::Diving::ChartPoint> m_averaged;
    int m_averagePeriod = 1;
    // The pictures of the marks and the gas-switch labels over the plot.
    std::unique_ptr<ChartMarks> m_marks;
    QActionGroup* m_mixtureGroup = nullptr;
    // The step and maximum each axis is labelled for.
    std::pair<double, double> m_depthLabels;
    std::pair<double, double> m_timeLabels;

    QTimer m_markTipTimer;
    int m_hoveredMark = -1;
    QPoint m_hoveredPixel;

    Subscription<ValueEvent<Facade::ProfileSamples>> m_actualProfileObserver;
    Subscription<ValueEvent<Facade::Samples>> m_planPointsObserver;
    Subscription<ValueEvent<Facade::Samples>> m_profileObserver;
    Subscription<ValueEvent<Facade::Samples>> m_ascentObserver;
    Subscription<ValueEvent<Facade::Samples>> m_backupObserver;
    Subscription<ValueEvent<Facade::Marks>> m_marksObserver;
    Subscription<ValueEvent<std::uint32_t>> m_selectedSecondObserver;
    Subscription<ValueEvent<bool>> m_lostDecoShownObserver;
    Subscription<ValueEvent<Facade::Names>> m_namesObserver;
    Subscription<const Halvex::ModelToolkit::ITextModel::Event&> m_titleObserver;
    Subscription<ValueEvent<std::uint32_t>> m_documentObserver;
};
