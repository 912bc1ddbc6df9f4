// One frame of the game scene with a full board: every one of the 150 rows
// filled (1,575 bubbles on 1,650 cell markers), the queue dealt, the camera at
// rest at the board's bottom and play started, as a player waiting to aim sees
// it. Measured without drawing (the game's own work in a frame) and with the
// headless renderer drawing it to the off-screen surface, as a frame of the
// headless game does.
#include <benchmark/benchmark.h>

#include "board/BubbleSpawner.h"
#include "board/GameScene.h"
#include "board/LevelLayers.h"
#include "board/MapMoveSpawner.h"
#include "core/DataManager.h"
#include "core/GameSetup.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "level/PassLevel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

LevelLayers fullBoard() {
    LevelLayers level;
    const char* colours[] = {"A", "B", "C", "D", "E"};
    for (const char* c : colours) level.gemSpawnChance.emplace_back(c, 20);
    std::uint32_t seed = 12345;
    for (int r = 0; r < BoardGrid::rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            seed = seed * 1664525u + 1013904223u;
            level.LTbubble.push_back({colours[(seed >> 16) % 5], r, c, 0, 0});
        }
    }
    return level;
}

// The game scene on level 1, laid out afresh as a full board and settled.
struct FullBoardScene {
    explicit FullBoardScene(bool draw) {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        ResetAllSingletonsForTests();
        engine::EngineConfig config;
        config.headless = true;
        e = std::make_unique<engine::Engine>(config);
        InstallGame(*e);
        if (draw) render = engine::RenderSystem::installHeadless(*e);
        DataManager& data = DataManager::Instance();
        data.dBubble = data.LoadData("Bubble");
        LevelManager::Instance().iNowSelectLevelIndex = 1;
        e->loadScene(GameScene::kSceneName);
        e->runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 60.0, kFrame);
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        ok = board && board->SetUp(fullBoard(), 0);
        if (!ok) return;
        // The camera goes down to the 150th row, hurried as a touch would.
        MapMoveSpawner::Instance->MoveLevelUp();
        MapMoveSpawner::Instance->quickMove();
        ok = e->runUntil([] { return MapMoveSpawner::Instance->isMoveEnd; }, 60.0, kFrame);
        e->runFrames(10, kFrame);
    }
    ~FullBoardScene() {
        e.reset();
        ResetAllSingletonsForTests();
    }
    std::unique_ptr<engine::Engine> e;
    engine::RenderSystem* render = nullptr;
    bool ok = false;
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
