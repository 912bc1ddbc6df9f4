// The resolution of a shot that completes a group of 200 on a full board
// (150 rows, 1,575 bubbles): the frame it lands in, from the resolver's start
// to the end of that frame — the group's search, texts and counters, and the
// 200 bubbles leaving the grid for "-Remove" with their removal routines
// started. The pops themselves play over the next 0.2 s of frames.
#include <benchmark/benchmark.h>

#include "bench/BenchGameScene.h"
#include "board/BubbleObj.h"
#include "board/rules/LevelLayers.h"
#include "board/RemoveController.h"

namespace {

using bench::kFrame;
// The group: columns 0 to 9 of the 20 lowest rows, less the cell the shot takes.
constexpr int groupFirstRow = 130;
constexpr Cell shotCell{149, 0};

LevelLayers boardWithAGroupOf200() {
    return bench::fullBoard([](int r, int c, std::uint32_t random) -> const char* {
        const bool inGroup = r >= groupFirstRow && c <= 9;
        if (inGroup && r == shotCell.row && c == shotCell.col) return nullptr;
        // No other "A" anywhere: the group is exactly the 200.
        return inGroup ? "A" : bench::kColours[1 + random % 4];
    });
}

// The scene with the board laid out afresh and the shot in its cell.
struct Scene : bench::BenchGameScene {
    BubbleObj* prepare() {
        if (!layOut(boardWithAGroupOf200())) return nullptr;
        e->runFrames(2, bench::kFrame);
        BubbleBoard& b = board().board();
        b.Place({"A", shotCell.row, shotCell.col, 0, 0}, b.kinds().find("A"));
        return board().SpawnerInitData(shotCell);
    }
};

void BM_ResolveShotRemoving200(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    std::size_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BubbleObj* shot = scene.prepare();
        state.ResumeTiming();
        RemoveController::Instance->CheckRemove(shot, "");
        scene.e->step(kFrame);
        state.PauseTiming();
        removed = BubbleSpawner::Instance->RemoveParent->childCount();
        // Let the pops play out before the next layout.
        scene.e->runUntil([] { return BubbleSpawner::Instance->RemoveParent->childCount() == 0; }, 5.0, kFrame);
        state.ResumeTiming();
    }
    state.counters["removed"] = static_cast<double>(removed);
}
BENCHMARK(BM_ResolveShotRemoving200)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
