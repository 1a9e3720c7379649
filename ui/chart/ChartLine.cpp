/*
 * Draws a list of samples as several line series, one for each run of a single gas, each in that
 * gas's colour. The constructor makes a fixed stock of series, and load() fills them in order,
 * adding more when there are more runs. Series are reused between loads and never removed.
 */
#include "ui/chart/ChartLine.h"

#include "facades/ProfileColors.h"
#include "ui/ColorConversion.h"
#include "ui/chart/MixtureRuns.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>

ChartLine::ChartLine(QChart& chartP, QAbstractAxis& xP, QAbstractAxis& yP) : m_chart(chartP), m_x(xP), m_y(yP)
{
    for (std::size_t i = 0; i < PREPARED_RUNS; ++i) {
        addSeries();
    }
}

void ChartLine::load(const std::vector<Halvex::Diving::IChartFacade::Sample>& samplesP)
{
    const std::vector<Halvex::Diving::MixtureRun> runs = Halvex::Diving::mixtureRuns(samplesP);
    while (m_series.size() < runs.size()) {
        addSeries();
    }
    // Goes over all series, not just the runs: one without a run gets an empty list, which wipes
    // what an earlier, longer line left in it. After five runs, a load of three empties the last
    // two.
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        QList<QPointF> points;
        if (i < runs.size()) {
            // The last index belongs to the run, hence the <=.
            for (std::size_t j = runs[i].first; j <= runs[i].last; ++j) {
                points.append(QPointF(samplesP[j].time, samplesP[j].depth));
            }
            QPen pen(Halvex::Adapters::toQColor(Halvex::Diving::mixtureColor(runs[i].mixture)), WIDTH);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            m_series[i]->setPen(pen);
        }
        m_series[i]->replace(points);
    }
}

void ChartLine::setVisible(bool visibleP)
{
    m_visible = visibleP;
    for (QLineSeries* series : m_series) {
        series->setVisible(visibleP);
    }
}

void ChartLine::addSeries()
{
    auto* series = new QLineSeries(&m_chart);
    // The series has to be in the chart before an axis can be attached to it.
    m_chart.addSeries(series);
    series->attachAxis(&m_x);
    series->attachAxis(&m_y);
    // A series added while the line is hidden must start hidden too.
    series->setVisible(m_visible);
    m_series.push_back(series);
}
