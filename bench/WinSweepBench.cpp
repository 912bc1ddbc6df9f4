// The win sweep on a full 150-row board: the frame in which it asks for the
// removal of every grid bubble (at 100 points each) and takes away what stays.
// Timed by hand: only that frame counts, found as the one the board empties in.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchGameScene.h"
#include "board/rules/LevelLayers.h"
#include "core/LevelManager.h"
#include "level/PassLevel.h"

namespace {

LevelLayers fullColours() {
    return bench::fullBoard([](int r, int c, std::uint32_t) -> const char* { return bench::kColours[(r + c) % 5]; });
}

void BM_WinSweepRemovesAFullBoard(benchmark::State& state) {
    bench::BenchGameScene scene;
    if (!scene.ok) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    const LevelLayers level = fullColours();
    for (auto _ : state) {
        if (!scene.layOut(level)) {
            state.SkipWithError("the full board did not come up");
            return;
        }
        // No fireworks afterwards: they are not this frame's work.
        LevelManager::Instance().iBubbleCount = 0;
        PassLevel::bWin = true;
        scene.board().WinFallBubble();
        double seconds = 0;
        for (int frame = 0; frame < 60 && scene.board().board().bubbleCount() > 0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            scene.e->runFrames(1, bench::kFrame);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (scene.board().board().bubbleCount() > 0) {
            state.SkipWithError("the sweep did not clear the board");
            return;
        }
        state.SetIterationTime(seconds);
        scene.e->runFor(3.0, bench::kFrame);  // the pops play out before the next board
        PassLevel::bWin = false;
    }
}
BENCHMARK(BM_WinSweepRemovesAFullBoard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
