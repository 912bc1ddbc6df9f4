// The world map's level-button layer: rebuilding a full page of 25 buttons
// (the avatar among them) and one headless frame of the map scene showing it,
// as a player browsing chapters and then looking at one sees them.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "map/BtnManager.h"
#include "map/MapScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Chapter 6: 25 levels, 76 to 100; the player is on level 88.
constexpr int kPage = 5;
constexpr int kPassed = 87;

struct MapBench {
    MapBench() {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        ResetAllSingletonsForTests();
        engine::EngineConfig config;
        config.headless = true;
        e = std::make_unique<engine::Engine>(config);
        InitGame::bStartFlag = false;
        InstallGame(*e);
        ok = e->runUntil([] { return InitGame::bStartFlag; }, 10.0, kFrame);
        // No entry pop-ups: the sign-in is over and today's offer was seen.
        TestScript::Instance().SetInt(Keys::Plain("DB_iqiandao7Count"), 8);
        TestScript::Instance().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), 1);
        DataManager& data = DataManager::Instance();
        data.iFirstLoginGameLoadCloud = 1;
        data.SaveUserDate("DB_iNowPassLevelID", kPassed);
        data.SaveUserDate("DB_iNowMapID", kPage);
        LevelManager::Instance().bFirstInMap = true;
        e->loadScene(MapScene::kSceneName);
        ok = ok && e->runUntil([] { return BtnManager::action && BtnManager::action->LBtnObj.size() == 25; }, 5.0, kFrame);
        if (ok) e->runFor(2.0, kFrame);
    }
    ~MapBench() {
        e.reset();
        ResetAllSingletonsForTests();
    }
    std::unique_ptr<engine::Engine> e;
    bool ok = false;
};

void BM_MapPageRebuild25Buttons(benchmark::State& state) {
    MapBench map;
    if (!map.ok) {
        state.SkipWithError("the map did not come up with a full page");
        return;
    }
    BtnManager& layer = *BtnManager::action;
    for (auto _ : state) {
        layer.GoMap(kPage);
        // The old page's buttons go at the end of the frame, outside the measure.
        state.PauseTiming();
        map.e->step(0);
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(layer.LBtnObj.size());
}
BENCHMARK(BM_MapPageRebuild25Buttons)->Unit(benchmark::kMicrosecond);

void BM_MapFrameFullPage(benchmark::State& state) {
    MapBench map;
    if (!map.ok) {
        state.SkipWithError("the map did not come up with a full page");
        return;
    }
    for (auto _ : state) map.e->step(kFrame);
    state.counters["components"] = static_cast<double>(map.e->componentCount());
}
BENCHMARK(BM_MapFrameFullPage)->Unit(benchmark::kMicrosecond);

}  // namespace
