/*
 * Builds a stacked bar chart of the tissue loads and keeps it in step with the facade. The
 * constructor sets up series, axes, legend and tooltip timer, then calls notify() itself to fill
 * the bars; the subscription brings later events to the same method. Each call reads the model
 * anew and replaces the values of both bar sets. Hovering over a bar starts a timer, and its
 * expiry shows the value as a tooltip.
 */
#include "ui/panels/TfraTissue.h"

#include "ui/ColorConversion.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"

#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

namespace {

const int HELP_CONTEXT = 1200;
const int BACKGROUND = 0xF8F8F8;
const QColor BACK_WALL(239, 239, 237);
const QColor NITROGEN(132, 226, 68);
const QColor HELIUM(88, 128, 255);
const QColor GRID(211, 207, 199);
const QColor MINOR_GRID(127, 192, 231);
const int SMALL_POINTS = 7;
const qreal TITLE_GAP = 2;

// Takes the keyboard focus only when clicked, and swallows the wheel: it neither scrolls nor zooms the
// chart, nor reaches another control.
class TissueChartView : public QChartView
{
public:
    using QChartView::QChartView;

protected:
    void wheelEvent(QWheelEvent* eventP) override { eventP->accept(); }
};

QPen dotted(const QColor& colourP)
{
    QPen pen(colourP);
    pen.setStyle(Qt::DotLine);
    return pen;
}

} // namespace

// The facade is dereferenced in the initialiser list, so it must not be null. The subscription is
// the last member declared and therefore the first destroyed, while the timer pointer and the tip
// text still exist.
TfraTissue::TfraTissue(QWidget* ownerP, Halvex::Diving::ITissueFacade* facadeP)
    : QWidget(ownerP), m_facade(facadeP), m_tipTimer(new QTimer(this)),
      m_loadsObserver(facadeP->getTissueLoads(), *this, &TfraTissue::notify)
{
    setObjectName(QStringLiteral("fraTissue"));
    // The vertical size hint is ignored, so the surrounding layout alone decides how tall the
    // chart becomes.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    panelContainer = hostFrame(this, new QWidget(this));
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    setPanelColor(*panelContainer);

    QFont small = font();
    small.setPointSize(SMALL_POINTS);
    auto* chart = new QChart;
    chart->setBackgroundBrush(Halvex::Adapters::toQColor(BACKGROUND));
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundBrush(BACK_WALL);
    chart->setPlotAreaBackgroundVisible(true);

    N = new QBarSet(QStringLiteral("N2"));
    N->setColor(NITROGEN);
    N->setPen(Qt::NoPen);
    He = new QBarSet(QStringLiteral("He"));
    He->setColor(HELIUM);
    He->setPen(Qt::NoPen);
    bars = new QStackedBarSeries;
    bars->setBarWidth(0.75);
    bars->append(N);
    bars->append(He);
    chart->addSeries(bars);

    Series2 = new QLineSeries;
    Series2->setPen(QPen(Qt::red, 3));
    // The line runs from -1 to 9, beyond the visible -0.5 to 8.5, so neither of its ends shows
    // inside the plot.
    Series2->append(-1, 100);
    Series2->append(9, 100);
    chart->addSeries(Series2);

    auto* axisX = new QValueAxis;
    // Bars are centred on 0, 1, 2 and so on; this range holds nine of them with half a step on
    // either side.
    axisX->setRange(-0.5, 8.5);
    axisX->setLabelsVisible(false);
    axisX->setGridLineVisible(false);
    axisX->setTickCount(2);
    auto* axisY = new QValueAxis;
    axisY->setRange(0, 200);
    // Five ticks over 0 to 200 put labels at 0, 50, 100, 150 and 200; the single minor tick adds
    // lines at 25, 75, 125 and 175.
    axisY->setTickCount(5);
    axisY->setLabelFormat(QStringLiteral("%d"));
    axisY->setGridLinePen(dotted(GRID));
    axisY->setMinorTickCount(1);
    axisY->setMinorGridLinePen(dotted(MINOR_GRID));
    axisY->setLinePenColor(Qt::black);
    axisY->setLabelsFont(small);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(Series2)}) {
        // A series can be attached only to axes the chart already has, hence the order. Sharing
        // axisY puts the red line on the same scale as the bars.
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }

    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setBackgroundVisible(false);
    chart->legend()->setFont(small);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // The title's first and last word, drawn below the axis's two ends.
    const QStringList words = uiText(TextId::FAST_SLOW).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // value(0) gives an empty string where the text has no words, and a text of one word leaves
    // the slow end blank.
    m_fastTitle = new QGraphicsSimpleTextItem(words.value(0), chart);
    m_slowTitle = new QGraphicsSimpleTextItem(words.size() > 1 ? words.last() : QString(), chart);
    for (QGraphicsSimpleTextItem* title : {m_fastTitle, m_slowTitle}) {
        title->setFont(small);
    }
    // The axis words are placed by hand, so the layout knows nothing of them; the bottom margin
    // keeps one line of the small font plus 2 pixels free.
    chart->setMargins(QMargins(0, 0, 4, QFontMetrics(small).height() + 2));
    // Connected only after both title items exist, because placeAxisTitle() dereferences them.
    connect(chart, &QChart::plotAreaChanged, this,
            [this](const QRectF& plotAreaP) { placeAxisTitle(plotAreaP); });
    for (QLegendMarker* marker : chart->legend()->markers(Series2)) {
        marker->setVisible(false);
    }

    tcTissue = hostFrame(panelContainer, new TissueChartView(chart, panelContainer));
    tcTissue->setObjectName(QStringLiteral("tcTissue"));
    tcTissue->setRenderHint(QPainter::Antialiasing);
    tcTissue->setProperty("helpContext", HELP_CONTEXT);
    tcTissue->setFocusPolicy(Qt::ClickFocus);
    tcTissue->setBackgroundBrush(Halvex::Adapters::toQColor(BACKGROUND));

    m_tipTimer->setSingleShot(true);
    m_tipTimer->setInterval(TIP_DELAY_MS);
    // Text and mouse position are read when the timer fires, not when the hovering began.
    connect(m_tipTimer, &QTimer::timeout, this,
            [this] { QToolTip::showText(QCursor::pos(), m_tip, tcTissue); });
    connect(bars, &QStackedBarSeries::hovered, this,
            [this](bool statusP, int indexP, QBarSet* setP) { barHovered(statusP, indexP, setP); });

    notify(LoadsEvent{&m_facade->getTissueLoads()});
}

TfraTissue::~TfraTissue() = default;

void TfraTissue::notify(LoadsEvent)
{
    const Halvex::Diving::ITissueFacade::TissueSetData loads = m_facade->getTissueLoads().getValue();
    // Every addition to a set reaches the chart anew: the sets take all their values at once.
    QList<qreal> helium;
    QList<qreal> nitrogen;
    for (int i = 0; i < Halvex::Diving::ITissueFacade::COMPARTMENTS; ++i) {
        helium.append(loads.helium[i]);
        nitrogen.append(loads.nitrogen[i]);
    }
    // append() adds at the end, so without this removal every event would lengthen the sets.
    He->remove(0, He->count());
    N->remove(0, N->count());
    He->append(helium);
    N->append(nitrogen);
}

void TfraTissue::placeAxisTitle(const QRectF& plotAreaP)
{
    const qreal top = plotAreaP.bottom() + TITLE_GAP;
    m_fastTitle->setPos(plotAreaP.left(), top);
    // setPos() places the left edge, so the word moves left by its own width: with the plot ending
    // at 200 and a word 30 wide, it starts at 170.
    m_slowTitle->setPos(plotAreaP.right() - m_slowTitle->boundingRect().width(), top);
}

// The value of the bar under the mouse, shown when the mouse has rested there a while.
void TfraTissue::barHovered(bool statusP, int indexP, QBarSet* setP)
{
    // Stopping first covers both leaving a bar and passing straight to another: the old tip cannot
    // appear late, and the delay starts over.
    m_tipTimer->stop();
    m_tip.clear();
    if (!statusP) {
        QToolTip::hideText();
        return;
    }
    // setP is the hovered part of the column, so the tip gives the nitrogen or the helium value,
    // not their sum.
    m_tip = QString::number(setP->at(indexP));
    m_tipTimer->start();
}
