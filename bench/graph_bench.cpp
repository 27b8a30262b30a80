// The graphics library's heavy operations.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

// A whole screen: cleared, then flood-filled from a corner in the game's
// background pattern.
void FloodFillWholeScreen(benchmark::State& state) {
    const bench::Adapter& a = bench::Adapters[state.range(0)];
    bench::freshPc();
    int driver = a.driver, mode = a.mode;
    graph::initGraph(driver, mode, "");
    if (graph::graphResult() != graph::GrOk) {
        state.SkipWithError("no graphics mode");
        return;
    }
    graph::setFillStyle(graph::LtBkSlashFill, 4);
    for (auto _ : state) {
        graph::clearDevice();
        graph::floodFill(graph::getMaxX() / 2, graph::getMaxY() / 2, graph::getMaxColor());
    }
    state.SetLabel(a.name);
    graph::closeGraph();
}
BENCHMARK(FloodFillWholeScreen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
