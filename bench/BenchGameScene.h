#pragma once
// The game scene on level 1 in a headless engine, played up to the start of
// play, for benchmarks that then lay out a board of their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "board/BubbleSpawner.h"
#include "board/GameScene.h"
#include "board/rules/LevelLayers.h"
#include "board/MapMoveSpawner.h"
#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
inline const char* const kColours[] = {"A", "B", "C", "D", "E"};

// Every cell of all the board's rows filled, five colours spawning alike.
// `colourOf(row, col, random)` names each cell's colour from a fixed random
// sequence, or gives nullptr to leave the cell empty.
template <typename ColourOf>
LevelLayers fullBoard(ColourOf colourOf) {
    LevelLayers level;
    for (const char* c : kColours) level.gemSpawnChance.emplace_back(c, 20);
    std::uint32_t seed = 12345;
    for (int r = 0; r < BoardGrid::rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            seed = seed * 1664525u + 1013904223u;
            if (const char* colour = colourOf(r, c, seed >> 16)) level.LTbubble.push_back({colour, r, c, 0, 0});
        }
    }
    return level;
}

// The whole game installed in a headless engine on a data folder of its own,
// as on a first start; the folder goes with it.
struct FreshGame {
    explicit FreshGame(const std::string& name) {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        ResetAllSingletonsForTests();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("bubble-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = dir;
        e = std::make_unique<engine::Engine>(config);
        InstallGame(*e);
    }
    ~FreshGame() {
        e.reset();
        ResetAllSingletonsForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> e;
};

struct BenchGameScene {
    // `draw`: the headless renderer draws every frame, as the headless game's do.
    explicit BenchGameScene(bool draw = false) {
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
        ok = e->runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 60.0, kFrame) &&
             (!draw || render);
    }
    ~BenchGameScene() {
        e.reset();
        ResetAllSingletonsForTests();
    }
    BenchGameScene(const BenchGameScene&) = delete;
    BenchGameScene& operator=(const BenchGameScene&) = delete;

    BubbleSpawner& board() const { return *BubbleSpawner::Instance.get(); }

    // Lays `level` out afresh and brings the camera down to its bottom, hurried
    // as a touch would; false when the board or the camera did not get there.
    bool layOut(const LevelLayers& level) {
        if (!BubbleSpawner::Instance || !board().SetUp(level, 0)) return false;
        MapMoveSpawner::Instance->MoveLevelUp();
        MapMoveSpawner::Instance->quickMove();
        return e->runUntil([] { return MapMoveSpawner::Instance->isMoveEnd; }, 60.0, kFrame);
    }

    std::unique_ptr<engine::Engine> e;
    engine::RenderSystem* render = nullptr;
    bool ok = false;
};

}  // namespace bench
