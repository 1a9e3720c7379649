// From a finished simulation of a reference plan to the profile chart showing it: the container
// announces its result, the chart facade rebuilds its models from it, the chart frame refills its
// series, and one frame of the chart is painted into an image of a window's chart size. Each
// iteration starts from a chart whose models were emptied, so every series is refilled. The goal is
// one frame at 60 Hz (16.7 ms); the edit roads of the same run are the figures to read it beside.
// A second benchmark builds the whole frame over a finished result, as the main window does.

#include "QtApplication.h"
#include "Road.h"
#include "core/settings/DiveUnitManager.h"
#include "facades/ChartFacade.h"
#include "toolkit/TSharedVector.h"
#include "ui/chart/TfraChart.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Halvex::Bench;
using namespace Halvex::Diving;
using Halvex::SwToolkit::makeSharedVector;

// The reference plan simulated, with the chart facade over the container.
struct ChartRoad : Road
{
    DiveUnitManager units{series.settings};
    std::unique_ptr<ChartFacade> facade =
        std::make_unique<ChartFacade>(*container, series.serie, units, series.settings);

    explicit ChartRoad(void (*planP)(Series&)) : Road(planP) {}

    void emptyModels()
    {
        facade->getMarks().setValue(makeSharedVector<IChartFacade::Mark>());
        facade->getProfile().setValue(makeSharedVector<IChartFacade::Sample>());
        facade->getAscent().setValue(makeSharedVector<IChartFacade::Sample>());
        facade->getLostDecoAscent().setValue(makeSharedVector<IChartFacade::Sample>());
        facade->getActualProfile().setValue(makeSharedVector<ProfileSample>());
        facade->getMixtureNames().setValue(makeSharedVector<std::string>());
    }
};

void paint(TfraChart& frameP, QImage& imageP)
{
    QCoreApplication::processEvents();
    QPainter painter(&imageP);
    frameP.render(&painter);
}

template <void (*Plan)(Series&)>
void BM_ChartResultToFrame(benchmark::State& stateP)
{
    ensureApplication();
    ChartRoad road(Plan);
    TfraChart frame(nullptr, *road.facade);
    frame.resize(CHART_SIZE);
    frame.show();
    QImage image(CHART_SIZE, QImage::Format_ARGB32_Premultiplied);
    paint(frame, image);
    for (auto _ : stateP) {
        stateP.PauseTiming();
        road.emptyModels();
        QCoreApplication::processEvents();
        stateP.ResumeTiming();
        road.container->notify(*road.container);
        paint(frame, image);
    }
    stateP.counters["marks"] = static_cast<double>(road.facade->getMarks().getValue()->size());
    stateP.counters["ascent_points"] = static_cast<double>(road.facade->getAscent().getValue()->size());
}
BENCHMARK(BM_ChartResultToFrame<planA>)
    ->Name("BM_PlanA_ChartResultToFrame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ChartResultToFrame<planB>)
    ->Name("BM_PlanB_ChartResultToFrame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <void (*Plan)(Series&)>
void BM_ChartFirstFrame(benchmark::State& stateP)
{
    ensureApplication();
    ChartRoad road(Plan);
    QImage image(CHART_SIZE, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : stateP) {
        TfraChart frame(nullptr, *road.facade);
        frame.resize(CHART_SIZE);
        frame.show();
        paint(frame, image);
    }
}
BENCHMARK(BM_ChartFirstFrame<planB>)
    ->Name("BM_PlanB_ChartFirstFrame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
