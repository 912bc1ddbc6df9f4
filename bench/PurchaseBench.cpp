// A completed purchase from the store's message to the committed grouped
// write that marks its token and holds its grant: the native road (the
// message, its frame's wait, the commit). Compare with BM_StoreCommittedWrite,
// the cost of one committed write to the same kind of store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/PayManager.h"
#include "core/PurchaseLedger.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/InitAndroid.h"

namespace {

// A fulfilment with one write, as a diamond pack's.
struct OneWriteFulfilment : InitAndroid {
    void onPaySuccessChina(const std::string&, const std::string&) override {
        DataManager& data = DataManager::Instance();
        data.SaveUserDate("DB_GOLD", data.GetUserDataI("DB_GOLD") + 60);
    }
};

// A headless engine on a fresh data folder with the pay tables loaded; `body`
// runs in it, and the folder goes afterwards.
template <class Body>
void inFreshGame(Body body) {
    engine::Log::setEcho(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = dir;
        engine::Engine e(config);
        DataManager& data = DataManager::Instance();
        data.dDataPayGold = data.LoadData("PayGold");
        data.dDataChinaPay = data.LoadData("ChinaPay");
        body(e, data);
        e.bridge().clearCalls();
    }
    ResetAllSingletonsForTests();
    std::filesystem::remove_all(dir);
}

void BM_PurchaseMessageToCommit(benchmark::State& state) {
    inFreshGame([&](engine::Engine& e, DataManager& data) {
        e.createNode(PayManager::kNativeObject)->addComponent<PayManager>();
        InitAndroid::action = e.createNode("InitAndroid")->addComponent<OneWriteFulfilment>();
        e.runFrames(1);
        const std::string package = e.settings().getString(PayManager::kPackageSetting);
        long long n = 0;
        for (auto _ : state) {
            const std::string token = "bench-token-" + std::to_string(++n);
            e.bridge().send(PayManager::kNativeObject, "GoogleCallBack",
                            "Bubble_GOLD1#" + package + "#bubble_gold1#" + token);
            e.runFrames(2);  // delivered, then the frame's wait and the commit
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["fulfilled"] = data.GetUserDataI("DB_GOLD") / 60.0;
    });
}
BENCHMARK(BM_PurchaseMessageToCommit)->Unit(benchmark::kMicrosecond);

// The real fulfilment of the largest gift pack (its whole reward list, records
// and money counters) inside the ledger's one grouped write.
void BM_FulfilBubbleLB4(benchmark::State& state) {
    inFreshGame([&](engine::Engine& e, DataManager& data) {
        engine::Node* wallet = e.createNode(PayManager::kNativeObject);
        wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        InitAndroid::action = e.createNode("InitAndroid")->addComponent<InitAndroid>();
        e.runFrames(1);
        PurchaseLedger& ledger = PurchaseLedger::Instance();
        long long n = 0;
        for (auto _ : state) {
            const std::string token = "bench-token-" + std::to_string(++n);
            ledger.Admit(token);
            ledger.Fulfil(token, "Bubble_LB4", [] { InitAndroid::action->onPaySuccessChina("Bubble_LB4", ""); });
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["fulfilled"] = data.GetUserDataI("DB_GOLD") / 1536.0;
    });
}
BENCHMARK(BM_FulfilBubbleLB4)->Unit(benchmark::kMicrosecond);

}  // namespace
