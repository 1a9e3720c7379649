#pragma once

#include "core/simulation/DepthSampleContainer.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/ReferencePlans.h"

#include <memory>

namespace Halvex::Bench {

using namespace Halvex::TestSupport::ReferencePlans;

// The series with every dive's samples stored and a container over it, its first runs done.
struct Road
{
    Series series;
    Halvex::TestSupport::FakeMainThread mainThread;
    std::unique_ptr<DepthSampleContainer> container;

    explicit Road(void (*planP)(Series&))
    {
        planP(series);
        for (const Dive& dive : series.dives) {
            dive.plan->setSamples(dive.samples);
        }
        series.makeCurrent();
        // The current plan's samples come into the model: its own run at once, the series' after it.
        container = std::make_unique<DepthSampleContainer>(series.settings, series.serie);
        serve();
    }

    ~Road() { container.reset(); }

    // Runs the posted completion as the main thread would.
    void serve()
    {
        mainThread.waitForPosted(1);
        mainThread.runPending();
    }
};

} // namespace Halvex::Bench
