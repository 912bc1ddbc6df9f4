// Opening the shop panel headless: its template, its binding, and each of its
// three tabs built for the first time (three gift packs, eleven item rows with
// a fresh item list, five diamond rows), as one frame of the game. It must fit
// one 60 Hz frame (16.7 ms).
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
#include "core/TestScript.h"
#include "core/Singleton.h"
#include "economy/ChinaShopPanel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "map/MapScene.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

using bench::kFrame;

struct Map : bench::FreshGame {
    Map() : FreshGame("shop") {
        ok = e->runUntil([] { return InitGame::bStartFlag; }, 20.0, kFrame);
        if (!ok) return;
        // The map of a player past the first pop-ups.
        TestScript::Instance().SetInt(Keys::Plain("DB_iqiandao7Count"), 8);
        TestScript::Instance().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), 1);
        DataManager::Instance().iFirstLoginGameLoadCloud = 1;
        DataManager::Instance().SaveUserDate("DB_iNowPassLevelID", 20);
        e->loadScene(MapScene::kSceneName);
        e->runFor(2.0, kFrame);
        ok = static_cast<bool>(MapUI::action);
    }
    bool ok = false;
};

void BM_ShopPanelOpenAllTabs(benchmark::State& state) {
    Map t;
    if (!t.ok) {
        state.SkipWithError("the map did not come up");
        return;
    }
    DataManager& data = DataManager::Instance();
    for (auto _ : state) {
        data.SaveUserDate("DB_RDaojuList", "");  // a new list each opening
        UI::Instance().OpenPanel(UIPanelType::ChinaShop);
        // Built, bound and on its gift tab within its first frames.
        t.e->runUntil([] { return static_cast<bool>(ChinaShopPanel::panel); }, 0.5, kFrame);
        ChinaShopPanel* shop = ChinaShopPanel::panel.get();
        if (!shop) {
            state.SkipWithError("the shop did not open");
            return;
        }
        shop->Clicklidaojuobj();
        shop->Clickzuanshiobj();
        state.PauseTiming();
        UI::Instance().ClosePanel(false);
        t.e->runFor(0.1, kFrame);
        ChinaShopPanel::panel = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopPanelOpenAllTabs)->Unit(benchmark::kMillisecond);

}  // namespace
