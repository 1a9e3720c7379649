#include <benchmark/benchmark.h>

#ifdef FATHOMIX_BENCH_UI
#include "QtApplication.h"
#endif

// Google Benchmark's own main, but the application of the user-interface benchmarks ends before the
// program does.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef FATHOMIX_BENCH_UI
    Halvex::Bench::closeApplication();
#endif
    return 0;
}
