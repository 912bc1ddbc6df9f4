// The frames of a shot that clears 100 bubbles on a full board (150 rows),
// each one a whole step of the game drawn by SDL's software renderer at a
// 585 × 1040 window's pixels, only what changed, as a window without a
// graphics device draws: the group pops (58 with the shot), the 42 below it
// drop into the buckets, the buckets score and the texts fly. Every frame from
// the shot's landing until the last bubble has gone is timed; the counters
// give the 99th percentile and the slowest, to hold against a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchGameScene.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/rules/LevelLayers.h"
#include "board/RemoveController.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using bench::kFrame;
constexpr int kWindowWidth = 585, kWindowHeight = 1040;
constexpr Cell shotCell{145, 0};

// Rows 141 to 145 and the first six cells of row 140 are one colour, the group
// the shot completes; rows 146 to 149 hang from it alone and fall with it.
bool inGroup(int r, int c) { return (r >= 141 && r <= 145) || (r == 140 && c < 6); }

LevelLayers boardWithAGroupAboveALooseBand() {
    return bench::fullBoard([](int r, int c, std::uint32_t random) -> const char* {
        if (r == shotCell.row && c == shotCell.col) return nullptr;
        if (inGroup(r, c)) return "A";
        return bench::kColours[1 + random % 4];  // no other "A": the group is exactly its cells
    });
}

struct Scene : bench::BenchGameScene {
    Scene() {
        if (!ok) return;
        renderer = engine::SdlRenderer::createOffscreen(e->resources(), e->platform().screenWidth,
                                                        e->platform().screenHeight, kWindowWidth, kWindowHeight);
        ok = renderer != nullptr;
        if (!ok) return;
        renderer->setPartialRedraw(true);
        engine::RenderSystem::install(*e, renderer);
    }
    BubbleObj* prepare() {
        if (!layOut(boardWithAGroupAboveALooseBand())) return nullptr;
        e->runFrames(30, kFrame);  // the layout's own frames are drawn and over
        BubbleBoard& b = board().board();
        b.Place({"A", shotCell.row, shotCell.col, 0, 0}, b.kinds().find("A"));
        return board().SpawnerInitData(shotCell);
    }
    bool settled() const {
        return BubbleSpawner::Instance->RemoveParent->childCount() == 0 &&
               BubbleSpawner::Instance->FallParent->childCount() == 0;
    }
    std::shared_ptr<engine::SdlRenderer> renderer;
};

void BM_FullBoardRemove100FramesSoftware585x1040(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    std::vector<double> ms;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BubbleObj* shot = scene.prepare();
        if (!shot) {
            state.SkipWithError("the board did not come up");
            return;
        }
        const int before = scene.board().board().bubbleCount();
        state.ResumeTiming();
        RemoveController::Instance->CheckRemove(shot, "");
        for (int frame = 0; frame < 600; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            scene.e->step(kFrame);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // The pops end before the loose band lets go: over once all 100 have gone.
            if (scene.board().board().bubbleCount() <= before - 100 && scene.settled()) break;
        }
        state.PauseTiming();
        cleared = before - scene.board().board().bubbleCount();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    const auto rank = [&](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    state.counters["cleared"] = static_cast<double>(cleared);
    state.counters["frames"] = static_cast<double>(ms.size()) / static_cast<double>(state.iterations());
    state.counters["median_ms"] = rank(0.5);
    state.counters["p99_ms"] = rank(0.99);
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_FullBoardRemove100FramesSoftware585x1040)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
