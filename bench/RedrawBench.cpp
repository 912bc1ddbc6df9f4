// One drawn frame in the software renderer at the window's 540 × 960 pixels
// (the portrait 1080 × 1920 picture at half scale): the title under the
// agreement panel of a first run, level 1 at rest with play started, and the
// map at rest on a full page of level buttons.
// "Whole" draws every frame from scratch, as after a resize or an expose;
// "Changed" draws only the rectangles that changed since the frame before,
// as the window does. Each frame is a full step of the game (its logic too).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/setup/GameSetup.h"
#include "bench/BenchGameScene.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/LoginScene.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"
#include "map/BtnManager.h"
#include "map/MapScene.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

using bench::kFrame;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

std::shared_ptr<engine::SdlRenderer> windowSizedRenderer(engine::Engine& e) {
    auto r = engine::SdlRenderer::createOffscreen(e.resources(), e.platform().screenWidth, e.platform().screenHeight,
                                                  kWindowWidth, kWindowHeight);
    if (r) r->setPartialRedraw(true);
    return r;
}

// Steps frames, drawing each one whole or only what changed.
void drawFrames(benchmark::State& state, engine::Engine& e, engine::SdlRenderer& r, bool whole) {
    const std::uint64_t pixels = r.stats().pixelsRasterized;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (whole) r.invalidate();
        e.step(kFrame);
        ++frames;
    }
    state.counters["pixels/frame"] =
        static_cast<double>(r.stats().pixelsRasterized - pixels) / static_cast<double>(std::max<std::uint64_t>(1, frames));
}

// A first run's title with the agreement panel open over it, in a fresh data folder.
struct TitleWithAgreement : bench::FreshGame {
    TitleWithAgreement() : FreshGame("redraw") {
        renderer = windowSizedRenderer(*e);
        if (!renderer) return;
        engine::RenderSystem::install(*e, renderer);
        if (!e->runUntil([] { return static_cast<bool>(LoginScene::action); }, 20.0, kFrame)) return;
        // The title opens it on a first run; opened here should it not.
        if (!UI::Instance().IsOpen(UIPanelType::StartTipPanel)) UI::Instance().OpenPanel(UIPanelType::StartTipPanel);
        e->runFor(3.0, kFrame);  // the panel's opening and the title's first moves are over
        ok = UI::Instance().IsOpen(UIPanelType::StartTipPanel);
    }
    std::shared_ptr<engine::SdlRenderer> renderer;
    bool ok = false;
};

void title(benchmark::State& state, bool whole) {
    TitleWithAgreement t;
    if (!t.ok) {
        state.SkipWithError("the title with the agreement panel did not come up");
        return;
    }
    drawFrames(state, *t.e, *t.renderer, whole);
}

void BM_TitleAgreementFrameWhole(benchmark::State& state) { title(state, true); }
BENCHMARK(BM_TitleAgreementFrameWhole)->Unit(benchmark::kMicrosecond);

void BM_TitleAgreementFrameChanged(benchmark::State& state) { title(state, false); }
BENCHMARK(BM_TitleAgreementFrameChanged)->Unit(benchmark::kMicrosecond);

void level(benchmark::State& state, bool whole) {
    bench::BenchGameScene scene;
    auto renderer = scene.ok ? windowSizedRenderer(*scene.e) : nullptr;
    if (!renderer) {
        state.SkipWithError("level 1 did not come up");
        return;
    }
    engine::RenderSystem::install(*scene.e, renderer);
    scene.e->runFor(2.0, kFrame);  // at rest: everything has settled
    drawFrames(state, *scene.e, *renderer, whole);
}

void BM_Level1AtRestFrameWhole(benchmark::State& state) { level(state, true); }
BENCHMARK(BM_Level1AtRestFrameWhole)->Unit(benchmark::kMicrosecond);

void BM_Level1AtRestFrameChanged(benchmark::State& state) { level(state, false); }
BENCHMARK(BM_Level1AtRestFrameChanged)->Unit(benchmark::kMicrosecond);

// The map on chapter 6 (25 level buttons, the avatar on level 88), its entry
// pop-ups seen, everything settled.
void map(benchmark::State& state, bool whole) {
    engine::Log::setEchoLevel(engine::LogKind::Error);
    ResetAllSingletonsForTests();
    InitGame::bStartFlag = false;
    BaseUIAnimation::ResetStatics();
    {
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine e(config);
        InstallGame(e);
        auto renderer = windowSizedRenderer(e);
        bool ok = renderer && e.runUntil([] { return InitGame::bStartFlag; }, 10.0, kFrame);
        if (ok) {
            engine::RenderSystem::install(e, renderer);
            TestScript::Instance().SetInt(Keys::Plain("DB_iqiandao7Count"), 8);
            TestScript::Instance().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), 1);
            DataManager& data = DataManager::Instance();
            data.iFirstLoginGameLoadCloud = 1;
            data.SaveUserDate("DB_iNowPassLevelID", 87);
            data.SaveUserDate("DB_iNowMapID", 5);
            LevelManager::Instance().bFirstInMap = true;
            e.loadScene(MapScene::kSceneName);
            ok = e.runUntil([] { return BtnManager::action && BtnManager::action->LBtnObj.size() == 25; }, 5.0, kFrame);
        }
        if (!ok) {
            state.SkipWithError("the map did not come up with a full page");
        } else {
            e.runFor(3.0, kFrame);  // the avatar and the page have settled
            drawFrames(state, e, *renderer, whole);
            state.counters["components"] = static_cast<double>(e.componentCount());
        }
    }
    ResetAllSingletonsForTests();
}

void BM_MapAtRestFrameWhole(benchmark::State& state) { map(state, true); }
BENCHMARK(BM_MapAtRestFrameWhole)->Unit(benchmark::kMicrosecond);

void BM_MapAtRestFrameChanged(benchmark::State& state) { map(state, false); }
BENCHMARK(BM_MapAtRestFrameChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
