// The game's drawing, per adapter.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "ui/colours.h"

namespace {

bool startAdapter(benchmark::State& state) {
    const bench::Adapter& a = bench::kAdapters[state.range(0)];
    bench::freshPc();
    setDefaultColours();
    graphDriver = a.driver;
    graphMode = a.mode;
    state.SetLabel(a.name);
    return true;
}

// The empty game screen: the mode started, every box, the logo, the two
// flood fills and the clock face.
void DrawGameScreen(benchmark::State& state) {
    startAdapter(state);
    for (auto _ : state) {
        drawGameScreen();
        refillClockFace();
    }
    graph::closeGraph();
}
BENCHMARK(DrawGameScreen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
