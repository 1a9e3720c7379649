/*
 * Draws the planned and the logged dive on a Qt chart and turns mouse and key input into changes
 * of the plan. Values come in from the facade: an observer fires, a load method fills the series,
 * and updateAxes fits the scales. Input arrives through eventFilter, is judged by m_editor, and
 * its outcome is written to the facade's plan points. The cursor, minor ticks and mark pictures
 * are placed by pixel, so they must be placed again after a change of range or size, in the order
 * ranges, chartResize, relabelAxes, placeOverlay.
 */
#include "ui/chart/TfraChart.h"

#include "toolkit/TSharedVector.h"
#include "ui/ColorConversion.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/chart/ChartHitTest.h"
#include "ui/chart/ChartLine.h"
#include "ui/chart/ChartMarks.h"
#include "ui/chart/ChartScale.h"
#include "ui/widgets/FocusMark.h"

#include <QActionGroup>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using Halvex::Adapters::toQColor;
using Halvex::Diving::ChartEditor;
using Halvex::Diving::ChartPoint;
using Halvex::Diving::DEPTH_SCALE;
using Halvex::Diving::IChartFacade;
using Halvex::Diving::MarkImage;
using Halvex::Diving::TIME_SCALE;
using Halvex::SwToolkit::makeSharedVector;

namespace {

// Colours 0x00BBGGRR.
const int BACK_WALL = 0xE1E2E0;
const int DEPTH_GRID = 0xFF8000;
const int PROFILE_FILL = 0xFFC896;
const int BACKUP_FILL = 0xC08000;
const int ACTUAL_FILL = 0xE88C9F;
const double SEE_THROUGH = 0.7; // "30 % transparent"
const int POINT_SIZE = 16;
const int ASCENT_WARNING_SIZE = 18;
const int HELP_CONTEXT = 1000;
const int MARK_TIP_DELAY = 700; // ms
const int CURSOR_Z = 1000;
// Between two labelled ticks of the time axis, drawn outside the plot.
const int MINOR_TICKS = 4;
const double MINOR_TICK_LENGTH = 3.0;

QColor withOpacity(int colorP, double opacityP)
{
    QColor color = toQColor(colorP);
    color.setAlphaF(static_cast<float>(opacityP));
    return color;
}

QList<QPointF> seriesPoints(const std::vector<IChartFacade::Sample>& samplesP)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(samplesP.size()));
    for (const IChartFacade::Sample& sample : samplesP) {
        points.append(QPointF(sample.time, sample.depth));
    }
    return points;
}

// An area down from the surface: the lower line lies at depth 0 under the whole upper one.
void fillArea(QAreaSeries& areaP, const QList<QPointF>& pointsP)
{
    areaP.upperSeries()->replace(pointsP);
    // Stays empty for an empty upper line, which wipes the area and keeps front() and back() off
    // an empty list.
    QList<QPointF> surface;
    if (!pointsP.isEmpty()) {
        // The surface is level, so two points are enough: an upper line from time 0 to 1800 gets
        // (0, 0) and (1800, 0). This counts on points in time order.
        surface = {QPointF(pointsP.front().x(), 0.0), QPointF(pointsP.back().x(), 0.0)};
    }
    areaP.lowerSeries()->replace(surface);
}

// The running maximum goes in as startP and comes out grown, so updateAxes can chain several
// lists; an empty list hands startP back unchanged.
double largest(const QList<QPointF>& pointsP, bool depthP, double startP)
{
    double result = startP;
    for (const QPointF& point : pointsP) {
        result = std::max(result, depthP ? point.y() : point.x());
    }
    return result;
}

// A pixel as the hit tests take it.
ChartPoint asChartPoint(QPoint pixelP)
{
    return {static_cast<double>(pixelP.x()), static_cast<double>(pixelP.y())};
}

QImage blankImage(int sizeP)
{
    QImage image(sizeP, sizeP, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before the first stroke.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Order matters here: the images are drawn before buildChart hands them to the series, and
// buildMenu makes Delete2 and the action group before loadMixtureNames puts entries in front of
// it. The loads fill the series without fitting the scales, so updateAxes comes last, when it can
// read them all.
TfraChart::TfraChart(QWidget* ownerP, IChartFacade& facadeP) : QWidget(ownerP), m_facade(facadeP)
{
    setObjectName(QStringLiteral("fraChart"));
    drawImages();
    buildChart();
    buildMenu();

    m_markTipTimer.setSingleShot(true);
    m_markTipTimer.setInterval(MARK_TIP_DELAY);
    connect(&m_markTipTimer, &QTimer::timeout, this, &TfraChart::markTipTimeout);

    m_actualProfileObserver.emplace(m_facade.getActualProfile(), *this, &TfraChart::onActualProfileChanged);
    m_planPointsObserver.emplace(m_facade.getPlanPoints(), *this, &TfraChart::onEditPointsChanged);
    m_profileObserver.emplace(m_facade.getProfile(), *this, &TfraChart::onProfileChanged);
    m_ascentObserver.emplace(m_facade.getAscent(), *this, &TfraChart::onAscentChanged);
    m_backupObserver.emplace(m_facade.getLostDecoAscent(), *this, &TfraChart::onBackupChanged);
    m_marksObserver.emplace(m_facade.getMarks(), *this, &TfraChart::onMarksChanged);
    m_selectedSecondObserver.emplace(m_facade.getSelectedSecond(), *this,
                                     &TfraChart::onSelectedSecondChanged);
    m_lostDecoShownObserver.emplace(m_facade.getLostDecoShown(), *this, &TfraChart::onLostDecoShownChanged);
    m_namesObserver.emplace(m_facade.getMixtureNames(), *this, &TfraChart::onMixNamesChanged);
    m_titleObserver.emplace(m_facade.getDepthAxisTitle(), *this, &TfraChart::onTextChanged);
    m_documentObserver.emplace(m_facade.getDocument(), *this, &TfraChart::onDocumentChanged);

    loadMarks();
    loadPoints();
    loadProfile();
    loadAscent();
    loadActualProfile();
    loadBackup();
    loadSelectedSecond();
    loadMixtureNames();
    loadDepthTitle();
    loadLostDecoShown();
    updateAxes();
}

// The subscriptions go first, before the series they fill.
TfraChart::~TfraChart()
{
    m_documentObserver.reset();
    m_titleObserver.reset();
    m_namesObserver.reset();
    m_lostDecoShownObserver.reset();
    m_selectedSecondObserver.reset();
    m_marksObserver.reset();
    m_backupObserver.reset();
    m_ascentObserver.reset();
    m_profileObserver.reset();
    m_planPointsObserver.reset();
    m_actualProfileObserver.reset();
    // Held as plain pointers, so they are deleted by hand, while the chart and axes they were
    // built on still stand; those go later with the child widgets.
    delete serProfileLine;
    delete serBackupLine;
    delete serAscentLine;
}

void TfraChart::buildChart()
{
    chartArea = new QChart();
    chartArea->legend()->hide();
    chartArea->setBackgroundVisible(false);
    chartArea->setMargins(QMargins(4, 8, 12, 4));
    chartArea->setPlotAreaBackgroundBrush(toQColor(BACK_WALL));
    chartArea->setPlotAreaBackgroundVisible(true);

    axisBottom = new QCategoryAxis(chartArea);
    // Puts a label at the value that ends its category rather than in the middle of it, which
    // relabelAxes counts on when it appends one category per tick.
    axisBottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisBottom->setTitleText(uiText(TextId::DIVE_TIME_MINUTES));
    axisBottom->setGridLineVisible(false);
    axisBottom->setRange(0, TIME_SCALE.position);
    axisLeft = new QCategoryAxis(chartArea);
    axisLeft->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisLeft->setReverse(true);
    QPen grid(toQColor(DEPTH_GRID), 1, Qt::DotLine);
    axisLeft->setGridLinePen(grid);
    axisLeft->setRange(0, DEPTH_SCALE.position);
    for (QCategoryAxis* axis : {axisBottom, axisLeft}) {
        QFont title = axis->titleFont();
        title.setBold(false);
        axis->setTitleFont(title);
    }
    // The axes must be in the chart before a series can be attached to them, so this comes ahead
    // of the series made below.
    chartArea->addAxis(axisBottom, Qt::AlignBottom);
    chartArea->addAxis(axisLeft, Qt::AlignLeft);

    const auto area = [this](int colorP, double opacityP) {
        auto* upper = new QLineSeries();
        auto* lower = new QLineSeries();
        auto* series = new QAreaSeries(upper, lower);
        // QAreaSeries does not own its two lines; as its children they are deleted with it.
        upper->setParent(series);
        lower->setParent(series);
        series->setBrush(withOpacity(colorP, opacityP));
        // Opaque areas meet without a seam when their edges are drawn in their own colour.
        series->setPen(opacityP < 1.0 ? QPen(Qt::NoPen) : QPen(toQColor(colorP), 1));
        chartArea->addSeries(series);
        series->attachAxis(axisBottom);
        series->attachAxis(axisLeft);
        return series;
    };
    const auto images = [this](const QImage& imageP) {
        auto* series = new QScatterSeries(chartArea);
        series->setLightMarker(imageP);
        // The image is scaled to the marker size, so taking its own width keeps the 18-pixel
        // ascent warning as sharp as the 16-pixel pictures.
        series->setMarkerSize(imageP.width());
        series->setPen(Qt::NoPen);
        chartArea->addSeries(series);
        series->attachAxis(axisBottom);
        series->attachAxis(axisLeft);
        return series;
    };
    // In drawing order.
    serProfile = area(PROFILE_FILL, 1.0);
    serBackup = area(BACKUP_FILL, SEE_THROUGH);
    // Opaque and added after the backup area, so it covers the backup wherever the two overlap.
    serAscent = area(PROFILE_FILL, 1.0);
    serProfileLine = new ChartLine(*chartArea, *axisBottom, *axisLeft);
    serBackupLine = new ChartLine(*chartArea, *axisBottom, *axisLeft);
    serAscentLine = new ChartLine(*chartArea, *axisBottom, *axisLeft);
    serBackupLine->setVisible(false);
    serProfileActualAvg = area(ACTUAL_FILL, SEE_THROUGH);
    // Besides showing the points, this series is the reference for mapToPosition and mapToValue
    // throughout the class: it is attached to both axes, so it must stay in the chart even while
    // it holds no points.
    serProfilePoints = images(imgPoint);
    serMarks = {images(imgGasChange), images(imgAscentWarning), images(imgDecoStop), images(imgDeepStop),
                images(imgWarning)};
    m_marks = std::make_unique<ChartMarks>(*chartArea, *serProfilePoints, serMarks);

    // A child of the chart, so its path is in the chart's own coordinates, the ones mapToPosition
    // returns; the same goes for the cursor line below.
    axisBottomMinorTicks = new QGraphicsPathItem(chartArea);
    axisBottomMinorTicks->setPen(axisBottom->linePen());

    toolAddSample = new QGraphicsLineItem(chartArea);
    QPen cursor(Qt::red, 1, Qt::DotLine);
    toolAddSample->setPen(cursor);
    toolAddSample->setZValue(CURSOR_Z);
    toolAddSample->hide();

    chart = new QChartView(chartArea, this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setRubberBand(QChartView::NoRubberBand);
    chart->setFocusPolicy(Qt::StrongFocus);
    FocusMark::attach(*chart);
    chart->setProperty("helpContext", HELP_CONTEXT);
    chart->setFrameShape(QFrame::NoFrame);
    setPanelColor(*this);
    chart->setBackgroundBrush(palette().window());
    // Without tracking, moves arrive only while a button is held, and the cursor and mark tips
    // would not follow a free pointer.
    chart->viewport()->setMouseTracking(true);
    // Mouse events go to the viewport and key events to the view itself, so the filter is needed
    // on both.
    chart->viewport()->installEventFilter(this);
    chart->installEventFilter(this);

    sbLeft = new QScrollBar(Qt::Vertical, this);
    sbLeft->setObjectName(QStringLiteral("sbLeft"));
    sbLeft->setRange(DEPTH_SCALE.min, DEPTH_SCALE.max);
    sbLeft->setValue(DEPTH_SCALE.position);
    sbLeft->setSingleStep(100);
    sbLeft->setPageStep(1000);
    sbLeft->setToolTip(uiText(TextId::HINT_DEPTH_SCALE));
    sbBottom = new QScrollBar(Qt::Horizontal, this);
    sbBottom->setObjectName(QStringLiteral("sbBottom"));
    sbBottom->setRange(TIME_SCALE.min, TIME_SCALE.max);
    sbBottom->setValue(TIME_SCALE.position);
    sbBottom->setSingleStep(60);
    sbBottom->setPageStep(600);
    sbBottom->setToolTip(uiText(TextId::HINT_TIME_SCALE));
    // Connected after the first values are set, so that setting up the bars does not run the
    // handlers.
    connect(sbLeft, &QScrollBar::valueChanged, this, &TfraChart::sbLeftChange);
    connect(sbBottom, &QScrollBar::valueChanged, this, &TfraChart::sbBottomChange);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sbLeft, 0, 0);
    layout->addWidget(chart, 0, 1);
    layout->addWidget(sbBottom, 1, 1);

    connect(chartArea, &QChart::plotAreaChanged, this, [this] { chartResize(); });
}

void TfraChart::buildMenu()
{
    pmEditPoint = new QMenu(this);
    pmEditPoint->setObjectName(QStringLiteral("pmEditPoint"));
    m_mixtureGroup = new QActionGroup(this);
    // At most one entry is checked, and none is allowed too, so chartMouseUp can clear them all
    // when no entry matches.
    m_mixtureGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    QImage cross = blankImage(POINT_SIZE);
    {
        // The block ends the painter before the image is made into a pixmap.
        QPainter painter(&cross);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    Delete2 = pmEditPoint->addAction(QIcon(QPixmap::fromImage(cross)), uiText(TextId::CHART_DELETE));
    Delete2->setObjectName(QStringLiteral("Delete2"));
    connect(Delete2, &QAction::triggered, this, &TfraChart::Delete2Click);
}

// The pictures of the points and marks, drawn here rather than loaded.
void TfraChart::drawImages()
{
    const auto draw = [](int sizeP, auto paintP) {
        QImage image = blankImage(sizeP);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintP(painter);
        return image;
    };
    imgPoint = draw(POINT_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x40, 0x80));
        p.drawEllipse(QPointF(8, 8), 2, 2);
    });
    // Two arrows, one each way: one gas given up for another.
    imgGasChange = draw(POINT_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x1E, 0x6E, 0x3C), 1));
        p.setBrush(QColor(0x2E, 0xA0, 0x5A));
        // A pen 1 wide spreads half a pixel to both sides, so a circle from 0.5 to 15.5 fills the
        // 16-pixel picture exactly and is not cut at its edge.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 6), QPointF(11.5, 6));
        p.drawPolyline(QPolygonF({QPointF(9.5, 4), QPointF(11.5, 6), QPointF(9.5, 8)}));
        p.drawLine(QPointF(12, 10), QPointF(4.5, 10));
        p.drawPolyline(QPolygonF({QPointF(6.5, 8), QPointF(4.5, 10), QPointF(6.5, 12)}));
    });
    imgWarning = draw(POINT_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xFF, 0xD0, 0x20));
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.2));
    });
    // Up too fast.
    imgAscentWarning = draw(ASCENT_WARNING_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x90, 0x10, 0x10), 1));
        p.setBrush(QColor(0xE0, 0x30, 0x30));
        p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9, 3.5), QPointF(14, 9), QPointF(11, 9), QPointF(11, 14.5),
                                 QPointF(7, 14.5), QPointF(7, 9), QPointF(4, 9)}));
    });
    // Hold here: a level bar between two ticks.
    imgDecoStop = draw(POINT_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x10, 0x30, 0x70), 1));
        p.setBrush(QColor(0x30, 0x60, 0xC0));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(3.5, 4.5), QPointF(3.5, 11.5));
        p.drawLine(QPointF(12.5, 4.5), QPointF(12.5, 11.5));
    });
    // A stop on the way up from depth: a level bar over a down-pointing wedge.
    imgDeepStop = draw(POINT_SIZE, [](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x18, 0x60), 1));
        p.setBrush(QColor(0x80, 0x40, 0xB0));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3.5, 5), QPointF(12.5, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4.5, 8), QPointF(11.5, 8), QPointF(8, 13)}));
    });
}

std::vector<QString> TfraChart::gasChangeLabels() const
{
    return m_marks->labels();
}

std::vector<QRectF> TfraChart::gasChangeLabelBoxes() const
{
    return m_marks->labelBoxes();
}

std::vector<QLineF> TfraChart::gasChangeLeaders() const
{
    return m_marks->leaders();
}

QPoint TfraChart::toPixel(double timeP, double chartValueP) const
{
    // From the axes to the chart, the scene and then the viewport, where mouse positions are
    // given; the last step rounds to whole pixels. Times and depths beyond the axes give pixels
    // outside the plot.
    const QPointF position = chartArea->mapToPosition(QPointF(timeP, chartValueP), serProfilePoints);
    return chart->mapFromScene(chartArea->mapToScene(position));
}

QPointF TfraChart::toValue(QPoint pixelP) const
{
    // The steps of toPixel in reverse order. Nothing is clamped, so a pixel outside the plot gives
    // a time or depth beyond the axes, even a negative one.
    return chartArea->mapToValue(chartArea->mapFromScene(chart->mapToScene(pixelP)), serProfilePoints);
}

QString TfraChart::markTipText(int indexP) const
{
    const IChartFacade::Marks marks = m_facade.getMarks().getValue();
    // Both lists keep the order of the facade's marks, so indexP must be an index into that list.
    // The positions are those of the events themselves, not of pictures moved aside by placement.
    std::vector<ChartPoint> positions;
    std::vector<std::string> texts;
    for (const IChartFacade::Mark& mark : *marks) {
        positions.push_back(asChartPoint(toPixel(mark.time, mark.depth)));
        texts.push_back(mark.text);
    }
    return QString::fromStdString(Halvex::Diving::markTip(positions, texts, indexP));
}

QStringList TfraChart::axisLabels(bool depthP) const
{
    return (depthP ? axisLeft : axisBottom)->categoriesLabels();
}

// Takes the chart's input before QChartView handles it. Returning true ends an event here; the
// others, such as keys besides left and right, go on to their usual handling.
bool TfraChart::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (watchedP == chart->viewport()) {
        switch (eventP->type()) {
        case QEvent::MouseButtonPress:
            chartMouseDown(static_cast<QMouseEvent*>(eventP));
            return true;
        case QEvent::MouseMove:
            chartMouseMove(static_cast<QMouseEvent*>(eventP));
            return true;
        case QEvent::MouseButtonRelease:
            chartMouseUp(static_cast<QMouseEvent*>(eventP));
            return true;
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // No zoom, no panning: the scroll bars set the scales.
            return true;
        case QEvent::Leave:
            // The pointer is gone, so a tip still waiting must not open; forgetting the mark lets
            // a return to it start the wait afresh.
            m_markTipTimer.stop();
            m_hoveredMark = -1;
            break;
        default:
            break;
        }
    } else if (watchedP == chart && eventP->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(eventP)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            chartKeyDown(key);
            return true;
        }
    }
    return QWidget::eventFilter(watchedP, eventP);
}

namespace {

ChartEditor::Button editorButton(Qt::MouseButton buttonP)
{
    switch (buttonP) {
    case Qt::LeftButton:
        return ChartEditor::Button::LEFT;
    case Qt::RightButton:
        return ChartEditor::Button::RIGHT;
    default:
        return ChartEditor::Button::OTHER;
    }
}

} // namespace

void TfraChart::chartMouseDown(QMouseEvent* eventP)
{
    // eventFilter sees the arrow keys only while the chart has the focus, so a click makes them
    // move the cursor.
    chart->setFocus(Qt::MouseFocusReason);
    m_pressPixel = eventP->position().toPoint();
    m_dragStarted = false;
    // The editor learns which point was hit, a negative index for none, and keeps it for the drag
    // and the menu.
    m_editor.press(editorButton(eventP->button()), pointAt(m_pressPixel));
}

void TfraChart::chartMouseMove(QMouseEvent* eventP)
{
    const QPoint pixel = eventP->position().toPoint();
    const QPointF value = toValue(pixel);
    // Distance is counted as across plus down: with a threshold of 10, a move of 6 and 3 is still
    // a click, 6 and 4 a drag. Once begun, the drag stays on even if the pointer comes back near
    // the press.
    if (m_editor.isDragging()) {
        // A hand that shakes while clicking does not move the point.
        m_dragStarted =
            m_dragStarted || (pixel - m_pressPixel).manhattanLength() >= QApplication::startDragDistance();
        if (m_dragStarted) {
            toolMoveProfilePointDragPoint(value);
        }
    }
    // The cursor keeps its last time while the pointer is over the axes or margins; a drag goes on
    // there.
    if (chartArea->plotArea().contains(chartArea->mapFromScene(chart->mapToScene(pixel)))) {
        toolAddSampleChange(value.x());
    }

    const int mark = markAt(pixel);
    if (mark >= 0 || pointAt(pixel) >= 0) {
        chart->viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        chart->viewport()->unsetCursor();
    }
    // The wait restarts when the mark under the pointer changes, not with each move, so a pointer
    // trembling on one mark still gets its tip after 700 ms.
    if (mark != m_hoveredMark) {
        m_hoveredMark = mark;
        QToolTip::hideText();
        if (mark >= 0) {
            m_markTipTimer.start();
        } else {
            m_markTipTimer.stop();
        }
    }
    // Updated on each move, so the tip opens where the pointer is by then, not where it came upon
    // the mark.
    m_hoveredPixel = pixel;
}

void TfraChart::chartMouseUp(QMouseEvent* eventP)
{
    const QPoint pixel = eventP->position().toPoint();
    const QPointF value = toValue(pixel);
    // The editor alone decides what a release means and answers with an outcome: MENU is handled
    // here, WRITE in apply, and other kinds write nothing.
    const ChartEditor::Outcome outcome = m_editor.release(
        editorButton(eventP->button()), {value.x(), value.y()}, pointAt(pixel), axisBottom->max(),
        axisLeft->max(), *m_facade.getPlanPoints().getValue(), *m_facade.getMixtureNames().getValue());
    if (outcome.kind == ChartEditor::Outcome::MENU) {
        // The entries serve whichever point was clicked, so the check marks are set anew each
        // time; a checkedEntry that matches no entry leaves the menu with none checked.
        const QList<QAction*> entries = m_mixtureGroup->actions();
        for (int i = 0; i < entries.size(); ++i) {
            entries[i]->setChecked(i == outcome.checkedEntry);
        }
        // popup returns at once. The choice comes later, through ChangeMixtureClick or
        // Delete2Click, which ask the editor about the point it still remembers.
        pmEditPoint->popup(chart->viewport()->mapToGlobal(pixel));
        return;
    }
    apply(outcome);
}

void TfraChart::chartKeyDown(int keyP)
{
    // Steps from m_cursorTime rather than from the facade's selected second, which is a whole
    // number, and passes the ends of the time axis as limits.
    const double time = Halvex::Diving::cursorStep(m_cursorTime, keyP == Qt::Key_Right ? 1 : -1,
                                                   axisBottom->min(), axisBottom->max());
    toolAddSampleChange(time);
}

// Runs when the plot changes size: the logged profile keeps about one averaged point per four pixels,
// and the labels, cursor and switch labels follow.
void TfraChart::chartResize()
{
    // The period depends on where the last sample falls in pixels, so the time axis must already
    // have its range. With no samples the period comes out as 1 and the area is emptied.
    m_averagePeriod = Halvex::Diving::averagePeriod(m_actual.size(), lastPixelOfActualProfile());
    m_averaged = Halvex::Diving::averagedProfile(m_actual, m_averagePeriod);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(m_averaged.size()));
    for (const ChartPoint& point : m_averaged) {
        points.append(QPointF(point.x, point.y));
    }
    fillArea(*serProfileActualAvg, points);
    // Labels before overlay: relabelAxes may shift the plot by activating the layout, and the
    // cursor and pictures have to be placed on the plot as it then stands.
    relabelAxes();
    placeOverlay();
}

void TfraChart::toolAddSampleChange(double timeP)
{
    moveCursor(timeP);
    // While the flag is up, onSelectedSecondChanged ignores the change made here. Without it the
    // cursor would be moved from, say, 90.4 to the whole second that the facade holds, and would
    // jerk under the pointer.
    m_cursorSetting = true;
    m_facade.getSelectedSecond().setValue(Halvex::Diving::cursorSecond(timeP));
    m_cursorSetting = false;
}

void TfraChart::toolMoveProfilePointDragPoint(QPointF valueP)
{
    // The marks and both ascents belong to the plan as it was before the drag, so they are taken
    // away as soon as a point moves.
    clearStaleModels();
    const int index = m_editor.getPressedPoint();
    // The points can be reloaded between press and move, so the index is checked against the
    // series as it now is.
    if (index < 0 || index >= serProfilePoints->count()) {
        return;
    }
    const ChartPoint at = m_editor.dragStep({valueP.x(), valueP.y()});
    // Moves the point on screen alone; the plan points in the facade change when the release is
    // applied.
    serProfilePoints->replace(index, QPointF(at.x, at.y));
}

void TfraChart::markTipTimeout()
{
    if (m_hoveredMark >= 0) {
        QToolTip::showText(chart->viewport()->mapToGlobal(m_hoveredPixel), markTipText(m_hoveredMark), chart);
    }
}

void TfraChart::apply(const ChartEditor::Outcome& outcomeP)
{
    if (outcomeP.kind != ChartEditor::Outcome::WRITE) {
        return;
    }
    if (outcomeP.clearStale) {
        // Before the points, not after: results that an observer of the new points had already set
        // would otherwise be wiped.
        clearStaleModels();
    }
    m_facade.getPlanPoints().setValue(makeSharedVector(outcomeP.points));
}

void TfraChart::clearStaleModels()
{
    // Set to empty vectors, since the load methods dereference what they get. The observers of
    // this class then empty the matching series.
    m_facade.getMarks().setValue(makeSharedVector<IChartFacade::Mark>());
    m_facade.getAscent().setValue(makeSharedVector<IChartFacade::Sample>());
    m_facade.getLostDecoAscent().setValue(makeSharedVector<IChartFacade::Sample>());
}

void TfraChart::updateAxes()
{
    const QList<QPointF> points = serProfilePoints->points();
    const QList<QPointF> ascent = serAscent->upperSeries()->points();
    const QList<QPointF> backup = serBackup->upperSeries()->points();
    double width = 0.0;
    double depth = 0.0;
    for (const QList<QPointF>* list : {&points, &ascent, &backup}) {
        width = largest(*list, false, width);
        depth = largest(*list, true, depth);
    }
    // The raw samples count, not the averaged ones: averaging flattens the deepest moment, and the
    // axis could end short of it.
    for (const Halvex::Diving::ProfileSample& sample : m_actual) {
        width = std::max(width, static_cast<double>(sample.time));
        depth = std::max(depth, sample.depth);
    }
    {
        // With signals on, each setValue could run its own handler and redraw the chart while one
        // axis still had its old range. Blocked, both ranges are set first and the chart is redone
        // after them.
        const QSignalBlocker bottomBlocker(sbBottom);
        const QSignalBlocker leftBlocker(sbLeft);
        sbBottom->setValue(Halvex::Diving::grownPosition(
            width, {sbBottom->minimum(), sbBottom->maximum(), sbBottom->value()}));
        sbLeft->setValue(
            Halvex::Diving::grownPosition(depth, {sbLeft->minimum(), sbLeft->maximum(), sbLeft->value()}));
    }
    // Read back from the bars, which hold a value within their minimum and maximum.
    axisBottom->setRange(0, sbBottom->value());
    axisLeft->setRange(0, sbLeft->value());
    chartResize();
}

void TfraChart::restartScales()
{
    {
        const QSignalBlocker bottomBlocker(sbBottom);
        const QSignalBlocker leftBlocker(sbLeft);
        // updateAxes starts from the bars' present positions, so these are put back first;
        // otherwise a new document would be fitted starting from the scales of the one before.
        sbBottom->setValue(TIME_SCALE.position);
        sbLeft->setValue(DEPTH_SCALE.position);
    }
    updateAxes();
}

void TfraChart::sbLeftChange(int positionP)
{
    // The depth scale does not change how many pixels a second takes, so the averages stand and
    // just the labels and the overlay are redone.
    axisLeft->setRange(0, positionP);
    relabelAxes();
    placeOverlay();
}

void TfraChart::sbBottomChange(int positionP)
{
    // A new time range moves the last sample, so the averaging is redone: 3000 samples ending at
    // pixel 800 are merged by 16, at pixel 400 by 31.
    axisBottom->setRange(0, positionP);
    chartResize();
}

void TfraChart::ChangeMixtureClick()
{
    // sender() gives the menu entry that was triggered; called outside a signal it is null and
    // nothing happens.
    const auto* entry = qobject_cast<QAction*>(sender());
    if (!entry) {
        return;
    }
    apply(m_editor.chooseMixture(entry->data().toInt(), *m_facade.getPlanPoints().getValue(),
                                 *m_facade.getMixtureNames().getValue()));
}

void TfraChart::Delete2Click()
{
    apply(m_editor.deletePoint(*m_facade.getPlanPoints().getValue()));
}

void TfraChart::onMarksChanged(ValueEvent<Facade::Marks>)
{
    loadMarks();
}

// The plan's own points grow the axes too: a plan the model cannot follow to its end has no ascent
// whose reload would.
void TfraChart::onEditPointsChanged(ValueEvent<Facade::Samples>)
{
    loadPoints();
    updateAxes();
}

void TfraChart::onProfileChanged(ValueEvent<Facade::Samples>)
{
    // updateAxes does not read this series, so the scales are left as they are.
    loadProfile();
}

void TfraChart::onActualProfileChanged(ValueEvent<Facade::ProfileSamples>)
{
    loadActualProfile();
    updateAxes();
}

void TfraChart::onAscentChanged(ValueEvent<Facade::Samples>)
{
    loadAscent();
    updateAxes();
}

void TfraChart::onBackupChanged(ValueEvent<Facade::Samples>)
{
    loadBackup();
    updateAxes();
}

void TfraChart::onMixNamesChanged(ValueEvent<Facade::Names>)
{
    loadMixtureNames();
}

void TfraChart::onSelectedSecondChanged(ValueEvent<std::uint32_t>)
{
    if (!m_cursorSetting) {
        loadSelectedSecond();
    }
}

void TfraChart::onLostDecoShownChanged(ValueEvent<bool>)
{
    loadLostDecoShown();
}

void TfraChart::onTextChanged(const Halvex::ModelToolkit::ITextModel::Event&)
{
    loadDepthTitle();
}

void TfraChart::onDocumentChanged(ValueEvent<std::uint32_t>)
{
    restartScales();
}

void TfraChart::loadMarks()
{
    m_marks->load(m_facade.getMarks().getValue());
    placeOverlay();
}

// The marks stand clear of the points.
void TfraChart::loadPoints()
{
    serProfilePoints->replace(seriesPoints(*m_facade.getPlanPoints().getValue()));
    m_marks->place();
}

void TfraChart::loadProfile()
{
    // Read once, so that area and line are drawn from the same value.
    const IChartFacade::Samples profile = m_facade.getProfile().getValue();
    fillArea(*serProfile, seriesPoints(*profile));
    serProfileLine->load(*profile);
}

void TfraChart::loadActualProfile()
{
    // Just stores the samples. The area is filled by chartResize, so updateAxes has to follow, as
    // it does in the constructor and in onActualProfileChanged.
    m_actual = *m_facade.getActualProfile().getValue();
}

void TfraChart::loadAscent()
{
    const IChartFacade::Samples ascent = m_facade.getAscent().getValue();
    fillArea(*serAscent, seriesPoints(*ascent));
    serAscentLine->load(*ascent);
}

void TfraChart::loadBackup()
{
    const IChartFacade::Samples backup = m_facade.getLostDecoAscent().getValue();
    fillArea(*serBackup, seriesPoints(*backup));
    serBackupLine->load(*backup);
}

void TfraChart::loadMixtureNames()
{
    // actions() returns a copy, so entries can be taken out of the group while the loop runs.
    // Delete2 is not in the group and stays.
    for (QAction* entry : m_mixtureGroup->actions()) {
        m_mixtureGroup->removeAction(entry);
        pmEditPoint->removeAction(entry);
        delete entry;
    }
    // Counts the entries, not the names: "Air", an empty name and "Oxygen" give entries 0 and 1,
    // so the data of the second is 1 though its name has index 2. chooseMixture gets this number.
    int position = 0;
    for (const std::string& name : *m_facade.getMixtureNames().getValue()) {
        if (name.empty()) {
            continue;
        }
        auto* entry = new QAction(QString::fromStdString(name), pmEditPoint);
        entry->setCheckable(true);
        entry->setData(position++);
        m_mixtureGroup->addAction(entry);
        // In front of Delete2, which keeps the gases in their order and deletion at the end.
        pmEditPoint->insertAction(Delete2, entry);
        connect(entry, &QAction::triggered, this, &TfraChart::ChangeMixtureClick);
    }
}

void TfraChart::loadSelectedSecond()
{
    moveCursor(m_facade.getSelectedSecond().getValue());
}

void TfraChart::loadLostDecoShown()
{
    const bool lostDeco = m_facade.getLostDecoShown().getValue();
    // One of the two lines is shown at a time; the areas below them both stay.
    serBackupLine->setVisible(lostDeco);
    serAscentLine->setVisible(!lostDeco);
}

void TfraChart::loadDepthTitle()
{
    axisLeft->setTitleText(
        QString::fromStdString(Halvex::ModelToolkit::ITextModel::getString(m_facade.getDepthAxisTitle())));
    // The cached pair holds a step and a range but not the length unit. Forgetting it forces new
    // texts even when both numbers come out the same in another unit.
    m_depthLabels = {};
    relabelAxes();
}

void TfraChart::relabelAxes()
{
    // The labels share the chart's contents, its margins off.
    QRectF contents = chartArea->rect().marginsRemoved(QMarginsF(chartArea->margins()));
    if (const QGraphicsLayout* layout = chartArea->layout()) {
        qreal left = 0;
        qreal top = 0;
        qreal right = 0;
        qreal bottom = 0;
        layout->getContentsMargins(&left, &top, &right, &bottom);
        contents.adjust(left, top, -right, -bottom);
    }
    // The steps are chosen from the room of the whole contents, not of the plot: the plot's size
    // depends on the labels, and a step chosen from it could change with the labels it produces.
    const double depthStep = Halvex::Diving::depthLabelStep(axisLeft->max(), contents.height(),
                                                            QFontMetricsF(axisLeft->labelsFont()).height(),
                                                            m_facade.getLengthUnit());
    // The label of the largest time is the widest.
    const double timeStep = Halvex::Diving::timeLabelStep(
        axisBottom->max(), contents.width(),
        QFontMetricsF(axisBottom->labelsFont())
            .horizontalAdvance(QString::fromStdString(Halvex::Diving::timeLabel(axisBottom->max()))));
    const auto label = [](QCategoryAxis& axisP, double stepP, std::pair<double, double>& shownP, auto textP) {
        const std::pair<double, double> wanted{stepP, axisP.max()};
        // Same step and same range mean the same labels. Leaving here also ends the round trip in
        // which activating the layout changes the plot area, which calls chartResize and so this
        // method again.
        if (wanted == shownP) {
            return;
        }
        shownP = wanted;
        // QCategoryAxis ignores a label it already has and an end not beyond the last one, so the
        // old categories have to go first.
        for (const QString& old : axisP.categoriesLabels()) {
            axisP.remove(old);
        }
        axisP.setStartValue(0);
        // A category is labelled at its end, so the label of 0 ends a category of next to no width.
        const double zero = axisP.max() * 1e-6;
        for (double value : Halvex::Diving::tickValues(axisP.max(), stepP)) {
            // For a range up to 3600 the label of 0 ends its category at 0.0036; the later ticks
            // lie beyond that and keep their values.
            axisP.append(QString::fromStdString(textP(value)), std::max(value, zero));
        }
    };
    label(*axisLeft, depthStep, m_depthLabels,
          [this](double valueP) { return Halvex::Diving::depthLabel(valueP, m_facade.getLengthUnit()); });
    label(*axisBottom, timeStep, m_timeLabels,
          [](double valueP) { return Halvex::Diving::timeLabel(valueP); });
    // New labels reach the axes at the chart's next layout, which is queued: until then the chart would
    // paint the old ones spread over the new range.
    if (QGraphicsLayout* layout = chartArea->layout()) {
        layout->activate();
    }

    // Read after the layout is activated, since new labels can move the plot's lower edge.
    const double bottom = chartArea->plotArea().bottom();
    QPainterPath ticks;
    // m_timeLabels.first is the step that the label call above has just stored or confirmed, so
    // the short ticks fit the labelled ones.
    for (double value : Halvex::Diving::minorTickValues(axisBottom->max(), m_timeLabels.first, MINOR_TICKS)) {
        // On a pixel's centre, so that a thin line stays crisp.
        const double x = std::floor(chartArea->mapToPosition(QPointF(value, 0), serProfilePoints).x()) + 0.5;
        ticks.moveTo(x, bottom);
        ticks.lineTo(x, bottom + MINOR_TICK_LENGTH);
    }
    axisBottomMinorTicks->setPath(ticks);
}

void TfraChart::placeOverlay()
{
    placeCursor();
    m_marks->place();
}

void TfraChart::placeCursor()
{
    const QRectF plot = chartArea->plotArea();
    const QPointF cursor = chartArea->mapToPosition(QPointF(m_cursorTime, 0), serProfilePoints);
    toolAddSample->setLine(QLineF(cursor.x(), plot.top(), cursor.x(), plot.bottom()));
    // The half pixel allows for rounding, so that a cursor at either end of the axis stays
    // visible; a time beyond the range hides it, though m_cursorTime is kept.
    toolAddSample->setVisible(cursor.x() >= plot.left() - 0.5 && cursor.x() <= plot.right() + 0.5);
}

void TfraChart::moveCursor(double timeP)
{
    // Kept as a time, not a pixel, so placeCursor can find the line's place again at another
    // scale.
    m_cursorTime = timeP;
    placeCursor();
}

int TfraChart::pointAt(QPoint pixelP) const
{
    // Compared in pixels, so how near a click must be does not change with the scale. The index
    // found is the point's place in the series.
    std::vector<ChartPoint> pixels;
    for (const QPointF& point : serProfilePoints->points()) {
        pixels.push_back(asChartPoint(toPixel(point.x(), point.y())));
    }
    return Halvex::Diving::hitPoint(pixels, asChartPoint(pixelP));
}

// A mark is hovered where its picture stands; one without a picture stands nowhere.
int TfraChart::markAt(QPoint pixelP) const
{
    std::vector<ChartPoint> pixels;
    for (const QPointF& centre : m_marks->centres()) {
        pixels.push_back(asChartPoint(chart->mapFromScene(chartArea->mapToScene(centre))));
    }
    return Halvex::Diving::hitPoint(pixels, asChartPoint(pixelP));
}

double TfraChart::lastPixelOfActualProfile() const
{
    if (m_actual.empty()) {
        // 0 takes averagePeriod down its branch for narrow profiles, where nothing is divided by
        // the width.
        return 0.0;
    }
    const QPointF last =
        chartArea->mapToPosition(QPointF(m_actual.back().time, m_actual.back().depth), serProfilePoints);
    // Counted from the plot's left edge and not cut at its right: with the axis ending halfway
    // through the dive, this is twice the plot's width, which keeps the spacing of the averaged
    // points.
    return last.x() - chartArea->plotArea().left();
}
