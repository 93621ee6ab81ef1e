// The main of every benchmark. Its stdout carries the report alone, so that
// --benchmark_format=json parses: the engine's log lines go to stderr.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    engine::log::setConsoleInfoToStderr(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
