// One tick of the live aim on a full 150-row board whose lowest rows hold a
// 300-bubble group the shot would join: the landing prediction, the group
// search, the highlight update and the beam trace. Beside it, the older form
// of the aim built here for comparison: a candidate list of every bubble from
// the bottom up to 13 rows above the lowest occupied one, and a march of 300
// steps testing every candidate at every step, the last one in reach winning.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGameScene.h"
#include "board/BoardTouch.h"
#include "board/BubbleObj.h"
#include "board/GameSceneLeanpoolManager.h"
#include "board/ZeltDrawline2.h"
#include "board/ZeltJiGuangManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Rows 0 to 148 full; the 29 rows above the bottom one all "A" (over 300
// bubbles); the bottom row empty, so the shot lands there and joins the group.
LevelLayers groupedBoard() {
    return bench::fullBoard([](int row, int /*col*/, std::uint32_t r) -> const char* {
        if (row == BoardGrid::rows - 1) return nullptr;
        if (row >= BoardGrid::rows - 30) return "A";
        const char* others[] = {"B", "C", "D", "E"};
        return others[r % 4];
    });
}

struct AimScene : bench::BenchGameScene {
    AimScene() {
        ok = ok && layOut(groupedBoard());
        if (!ok) return;
        BubbleSpawner& sp = board();
        sp.ready_1->InitData({"A", -1, -1, 1, 0}, true, false);
        e->step(bench::kFrame);
        engine::Node* lineNode = e->find("ZeltDrawline2");
        line = lineNode ? lineNode->getComponent<ZeltDrawline2>() : nullptr;
        beam = ZeltJiGuangManager::THIS.get();
        if (!line || !beam) {
            ok = false;
            return;
        }
        // Straight up, slightly to the right: one wall bounce on the way.
        const Vec3 from = sp.ready_1->node().position();
        const Vec2 screen = engine::Camera::main()->worldToScreenPoint(from, BoardTouch::ScreenSize(*e));
        touch = {screen.x + 180.0f, screen.y + 600.0f};
        engine::InputSystem::of(*e).pointerDown(touch);
        e->step(bench::kFrame);
        e->step(bench::kFrame);
    }
    ZeltDrawline2* line = nullptr;
    ZeltJiGuangManager* beam = nullptr;
    Vec2 touch{};
};

void BM_AimTickFullBoardGroup300(benchmark::State& state) {
    AimScene scene;
    if (!scene.ok) {
        state.SkipWithError("the aim scene did not come up");
        return;
    }
    for (auto _ : state) {
        scene.line->Tick(scene.touch);
        scene.beam->ShootSheXian();
        benchmark::DoNotOptimize(scene.line->prediction().landing);
    }
    state.counters["group"] = static_cast<double>(scene.line->currentMofaTipBubbleList.size());
    state.counters["markers"] = static_cast<double>(GameSceneLeanpoolManager::THIS->LeanPool_FxMofaElfSelect->spawnedCount());
    state.counters["steps"] = static_cast<double>(scene.line->prediction().steps);
}
BENCHMARK(BM_AimTickFullBoardGroup300)->Unit(benchmark::kMicrosecond);

// The older march: per press the candidate list, per tick 300 steps over it.
struct Candidate {
    Cell cell;
    Vec2 pos;
    bool passThrough;
};

void BM_AimTickOlderMarchOverCandidates(benchmark::State& state) {
    AimScene scene;
    if (!scene.ok) {
        state.SkipWithError("the aim scene did not come up");
        return;
    }
    BubbleSpawner& sp = scene.board();
    const int lowrow = sp.board().lowestRow();
    const Vec2 start = sp.WorldToBoard(sp.ready_1->node().position());
    const Vec2 step = scene.line->direction.xy() * 0.1f;
    std::vector<Candidate> candidates;  // collected once per press
    for (int row = BoardGrid::rows - 1; row >= 0 && row >= lowrow - 13; --row)
        for (int col = 0; col < BoardGrid::cols - row % 2; ++col)
            if (BubbleObj* b = sp.BubbleArray(row, col))
                candidates.push_back({{row, col}, BoardGrid::GetPosByRowAndCol(row, col),
                                      b->attributes() == BubbleAttr::PassThrough});
    for (auto _ : state) {
        Vec2 p = start;
        Cell hit{};
        for (int c = 0; c < 300 && hit.row < 0; ++c) {
            p = p + step;
            const Vec2 q = sp.MoveToPos({p.x, p.y, 0}).xy();
            bool solid = false;
            Cell last{};
            for (const Candidate& k : candidates)
                if (LandingPredictor::Touches(k.cell, k.pos, q)) {
                    last = k.cell;
                    solid = solid || !k.passThrough;
                }
            if (solid) hit = last;
        }
        benchmark::DoNotOptimize(hit);
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_AimTickOlderMarchOverCandidates)->Unit(benchmark::kMicrosecond);

}  // namespace
