// The game's drawing, per adapter.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/answer.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "platform/graph/graph.h"
#include "ui/colours.h"

namespace {

void startAdapter(benchmark::State& state) {
    const bench::Adapter& a = bench::Adapters[state.range(0)];
    bench::freshPc();
    setDefaultColours();
    graphDriver = a.driver;
    graphMode = a.mode;
    state.SetLabel(a.name);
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

// One character of a question typed: the glyph drawn in the question's
// style (the bitmap font, magnified on the VGA) and the check for a key; no
// pause (delay 0) and no sound, so that only the program's own work counts.
void TypeOneCharacter(benchmark::State& state) {
    startAdapter(state);
    soundOn = false;
    drawGameScreen();
    applyTextStyle(3);
    const int x = toScreenX(4), y = toScreenY(14) - 5;
    for (auto _ : state) typeText(x, y, "W", 0, false);
    graph::closeGraph();
}
BENCHMARK(TypeOneCharacter)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

// A character of the score page: a stroked glyph at the page's largest size.
void TypeOneStrokedCharacter(benchmark::State& state) {
    startAdapter(state);
    soundOn = false;
    drawGameScreen();
    graph::setTextStyle(graph::GothicFont, graph::HorizDir, 8);
    for (auto _ : state) typeText(100, 100, "W", 0, false);
    graph::closeGraph();
}
BENCHMARK(TypeOneStrokedCharacter)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

}  // namespace
