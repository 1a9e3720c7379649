#pragma once

#include "facades/IChartFacade.h"

#include <cstddef>
#include <vector>

class QAbstractAxis;
class QChart;
class QLineSeries;

// A line of the profile chart drawn in the colours of the gases breathed along it: one line series per
// run of one gas, since a series has one pen. The series are made when the line is built, so that they
// are drawn under whatever the chart adds after them; a line with more runs than that adds series.
class ChartLine
{
public:
    static constexpr int WIDTH = 4;
    static constexpr std::size_t PREPARED_RUNS = 8;

    ChartLine(QChart& chartP, QAbstractAxis& xP, QAbstractAxis& yP);
    ChartLine(const ChartLine&) = delete;
    ChartLine& operator=(const ChartLine&) = delete;

    void load(const std::vector<Halvex::Diving::IChartFacade::Sample>& samplesP);

    void setVisible(bool visibleP);
    bool isVisible() const { return m_visible; }

private:
    void addSeries();

    QChart& m_chart;
    QAbstractAxis& m_x;
    QAbstractAxis& m_y;
    // Owned by the chart.
    std::vector<QLineSeries*> m_series;
    bool m_visible = true;
};
