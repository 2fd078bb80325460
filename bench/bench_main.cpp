// caryo-bench's main: the benchmarks run, then the windows they shared and the application are closed
// while Qt still stands, rather than among the static objects at exit.
#include "gui_application.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    caryo::bench::FermeApplicationGui();
    return 0;
}
