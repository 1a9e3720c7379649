// The whole road of one edit as the user makes it in the window, for plan B: a bottom time typed into
// the depth-plan table and the cell left with Tab; the page writes its rows into the depth-plan facade
// and applies them, the plan goes to the simulation worker, the completion runs on the main thread
// (results committed, every facade rebuilt, the table refilled), and the chart shows the new dive: its
// series refilled and one frame painted into an image of a window's chart size. The program's root is
// built over a folder whose default gases are plan B's. The edit moves the bottom time between 20 and
// 21 minutes so that every iteration really changes the plan. Read it beside BM_PlanB_EditRoad (the
// same simulation entered at the container's sample model) and BM_PlanB_ChartResultToFrame (the
// chart's share alone) of the same run.

#include "QtApplication.h"
#include "facades/IBackupPlanFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "root/AppManager.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "ui/TdmAppManager.h"
#include "ui/chart/TfraChart.h"
#include "ui/depthplan/TfraDepthPlan.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Halvex::Diving;
using Halvex::Bench::CHART_SIZE;
using Clock = std::chrono::steady_clock;

// Plan B's gases as a fresh start's default gases: trimix 10/70 at the bottom, 18/45, 50 % and oxygen
// for the deco.
void writePlanBGases(const Halvex::TestSupport::TempDir& folderP)
{
    struct Gas
    {
        int oxygen;
        int helium;
        int type;
    };
    const Gas gases[] = {{10, 70, 1}, {18, 45, 2}, {50, 0, 2}, {100, 0, 2}};
    std::string text = "<?xml version=\"1.0\" ?>\n<HalvexDivePlanMixtures version=\"1\">\n<Mixtures>\n";
    for (const Gas& gas : gases) {
        text += "<Mixture state=\"1\" o2=\"" + std::to_string(gas.oxygen) + "\" he=\"" +
                std::to_string(gas.helium) + "\" cyl_name=\"\" cyl_type=\"" + std::to_string(gas.type) +
                "\" cyl_size=\"" + (gas.type == 2 ? "0.011" : "0.024") + "\" cyl_pressure=\"232000\" />\n";
    }
    for (int i = 4; i < 8; ++i) {
        text += "<Mixture state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"1\" cyl_size=\"0.024\" "
                "cyl_pressure=\"232000\" />\n";
    }
    text += "</Mixtures>\n</HalvexDivePlanMixtures>\n";
    folderP.write("DefaultPlannerGases.xml", text);
}

double micros(Clock::time_point fromP, Clock::time_point toP)
{
    return std::chrono::duration<double, std::micro>(toP - fromP).count();
}

void BM_PlanB_TypedLevelToChart(benchmark::State& stateP)
{
    Halvex::Bench::ensureApplication();
    Halvex::TestSupport::FakeMainThread mainThread;
    Halvex::TestSupport::TempDir folder;
    writePlanBGases(folder);
    TdmAppManager appManager(folder.path());
    AppManager& root = appManager.getAppManager();
    // The page and the chart side by side in one window, as the main window holds them.
    QWidget window;
    auto* page = new TfraDepthPlan(&window);
    page->setGeometry(0, 0, 240, CHART_SIZE.height());
    auto* chart = new TfraChart(&window, root.getChartFacade());
    chart->setGeometry(240, 0, CHART_SIZE.width(), CHART_SIZE.height());
    window.resize(240 + CHART_SIZE.width(), CHART_SIZE.height());
    window.show();
    window.activateWindow();
    QImage image(CHART_SIZE, QImage::Format_ARGB32_Premultiplied);
    if (!QTest::qWaitForWindowActive(&window)) {
        stateP.SkipWithError("the depth-plan page never became active");
        return;
    }

    // Types into a cell as the user does, and leaves it with Tab.
    const auto type = [&](int columnP, const QString& textP) {
        page->dxPlan->setCurrentCell(0, columnP);
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, textP);
        QTest::keyClick(editor, Qt::Key_Tab);
    };
    const auto complete = [&] {
        mainThread.waitForPosted(1);
        mainThread.runPending();
    };
    // 100 m for 20 minutes on the bottom gas, the 50 % lost as in the reference plan.
    type(TfraDepthPlan::columnMaxDepth, QStringLiteral("100"));
    type(TfraDepthPlan::columnBottomTime, QStringLiteral("20"));
    complete();
    IBackupPlanFacade::BackupPlans lost = root.getBackupPlanFacade().getBackupPlans().getValue();
    std::vector<IBackupPlanFacade::BackupPlanData> marked(lost->begin(), lost->end());
    for (IBackupPlanFacade::BackupPlanData& gas : marked) {
        gas.lost = gas.mixture == 2;
    }
    root.getBackupPlanFacade().getBackupPlans().setValue(Halvex::SwToolkit::makeSharedVector(marked));
    while (mainThread.waitForPosted(1, std::chrono::milliseconds(500))) {
        mainThread.runPending();
    }

    const QString times[] = {QStringLiteral("21"), QStringLiteral("20")};
    std::size_t next = 0;
    double typed = 0;
    double simulated = 0;
    double completed = 0;
    for (auto _ : stateP) {
        const auto start = Clock::now();
        type(TfraDepthPlan::columnBottomTime, times[next]);
        const auto handed = Clock::now();
        mainThread.waitForPosted(1);
        const auto posted = Clock::now();
        mainThread.runPending();
        const auto done = Clock::now();
        QCoreApplication::processEvents();
        QPainter painter(&image);
        chart->render(&painter);
        typed += micros(start, handed);
        simulated += micros(handed, posted);
        completed += micros(posted, done);
        next = 1 - next;
    }
    const double count = static_cast<double>(stateP.iterations());
    stateP.counters["typed_to_queued_us"] = typed / count;
    stateP.counters["worker_us"] = simulated / count;
    stateP.counters["completion_us"] = completed / count;
    stateP.counters["lost_gases"] = root.getDiveProfileFacade().getHasLostGases().getValue() ? 1 : 0;
    stateP.counters["marks"] = static_cast<double>(root.getChartFacade().getMarks().getValue()->size());
    if (page->dxPlan->item(0, TfraDepthPlan::columnBottomTime)->text() != times[1 - next]) {
        stateP.SkipWithError("the table does not show the typed bottom time");
    }
}
BENCHMARK(BM_PlanB_TypedLevelToChart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
