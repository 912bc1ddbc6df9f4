// One frame of the game scene with a full board: every one of the 150 rows
// filled (1,575 bubbles on 1,650 cell markers), the queue dealt, the camera at
// rest at the board's bottom and play started, as a player waiting to aim sees
// it. Measured without drawing (the game's own work in a frame) and with the
// headless renderer drawing it to the off-screen surface, as a frame of the
// headless game does.
#include <benchmark/benchmark.h>

#include "bench/BenchGameScene.h"
#include "board/BubbleSpawner.h"
#include "board/rules/LevelLayers.h"
#include "engine/render/RenderSystem.h"

namespace {

using bench::kFrame;

LevelLayers randomFullBoard() {
    return bench::fullBoard([](int, int, std::uint32_t random) { return bench::kColours[random % 5]; });
}

// The game scene on level 1, laid out afresh as a full board and settled.
struct FullBoardScene : bench::BenchGameScene {
    explicit FullBoardScene(bool draw) : BenchGameScene(draw) {
        ok = ok && layOut(randomFullBoard());
        if (ok) e->runFrames(10, bench::kFrame);
    }
};

void frame(benchmark::State& state, bool draw) {
    FullBoardScene scene(draw);
    if (!scene.ok || (draw && !scene.render)) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    for (auto _ : state) scene.e->step(kFrame);
    const BubbleSpawner& board = *BubbleSpawner::Instance.get();
    state.counters["bubbles"] = static_cast<double>(board.board().bubbleCount());
    state.counters["components"] = static_cast<double>(scene.e->componentCount());
    if (scene.render) state.counters["nodes"] = static_cast<double>(scene.render->walker().nodesVisited());
}

void BM_GameSceneFrameFullBoard(benchmark::State& state) { frame(state, false); }
BENCHMARK(BM_GameSceneFrameFullBoard)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameFullBoardDrawn(benchmark::State& state) { frame(state, true); }
BENCHMARK(BM_GameSceneFrameFullBoardDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
