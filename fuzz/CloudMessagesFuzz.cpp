// libFuzzer target for the native side's messages to the cloud receiver, the
// native bridge and the wallet, with and without the request they would
// answer: any bytes must be handled without a crash, and the player's goods
// and progress must stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/platform/FireBase.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/RedeemCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

struct Message {
    const char* object;
    const char* method;
};

constexpr Message kMessages[] = {
    {"FireBase", "InitUnityConfig1"}, {"FireBase", "InitUnityConfig2"}, {"FireBase", "TestGoogle"},
    {"FireBase", "ErrorCdKey"}, {"FireBase", "ResultCdKey"}, {"FireBase", "ReturnVip7"},
    {"FireBase", "DownFaceBookData"}, {"FireBase", "ReturnReadFBNowLevel"},
    {"FireBase", "ReturnDownLoadGoogleScore"}, {"FireBase", "ReturnFBFriendFBNowLevel"},
    {"FireBase", "ReturnReadUserDate"}, {"FireBase", "ReturnSearchFriendSum"}, {"FireBase", "ReturnRankScore"},
    {"InitAndroid", "OstrelKey"}, {"InitAndroid", "firebasereturn"}, {"InitAndroid", "openTest"},
    {"InitAndroid", "PLAY_FINISH3"}, {"InitAndroid", "ReturnshowMarket"},
    {"PayManager", "GoogleCallBack"}, {"PayManager", "CommodityPricesSave"}, {"PayManager", "SaveGoogleID"},
    {"PayManager", "ResultVideo"}, {"PayManager", "sign"},
};

engine::Engine& game() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        engine::EngineConfig config;
        config.headless = true;
        auto e = std::make_unique<engine::Engine>(config);
        InstallGame(*e);
        e->runUntil([] { return InitGame::bStartFlag; }, 10.0, 0.01f);
        return e;
    }();
    return *engine;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    engine::Engine& e = game();
    const Message& m = kMessages[data[0] % (sizeof(kMessages) / sizeof(kMessages[0]))];
    const std::uint8_t open = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    // Open the requests the message might answer, as the game would have.
    if (open & 1) RedeemCodes::Begin();
    if (open & 2)
        if (FireBase* cloud = FireBase::Action.get()) cloud->UnityCheckVip7();
    if (open & 4)
        if (FireBase* cloud = FireBase::Action.get()) cloud->UnityDownLoadGoogleScore();
    if (open & 8)
        if (FireBase* cloud = FireBase::Action.get()) cloud->UnitySearchRankScore({"a", "b", "c"}, 0);
    e.bridge().send(m.object, m.method, text);
    e.runFrames(2, 0.01f);
    if (open & 16) e.runFor(6.0, 0.05f);  // let the timed steps run out

    DataManager& d = DataManager::Instance();
    check(d.GetUserDataI("DB_GOLD") >= 0);
    check(d.GetUserDataI("DB_GB") >= 0);
    const int passed = d.GetUserDataI("DB_iNowPassLevelID");
    check(passed >= 0 && passed <= 600);
    for (int level : {1, 12, 600}) {
        const int stars = d.GetUserDataI("DB_LevelStar_" + std::to_string(level));
        check(stars >= 0 && stars <= 3);
    }
    return 0;
}
