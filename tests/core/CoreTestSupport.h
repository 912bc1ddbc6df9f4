#pragma once
// What the game-core tests share: a fixture with the tables loaded and the
// wallet in place, and recording stand-ins for the windows and services the
// core calls (each publishes itself in its class's slot).
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "economy/ChinaShopPanel.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "map/MapUI.h"
#include "modes/flower/HuaGame.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/InitAndroid.h"
#include "tests/support/GameFixture.h"

namespace coretest {

// 2026-01-01 00:00:00 UTC, the manual clock's start.
constexpr double kNow = 1767225600.0;

// The overrides do not call the base, so a request to play leaves its key in the list and nothing
// more. Order and repeats are kept.
struct RecordingSound : SoundController {
    std::vector<std::string> played;
    int clears = 0;
    void playNow(const std::string& key, bool, int) override { played.push_back(key); }
    void ClearPlay() override { ++clears; }
    int count(const std::string& key) const {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of matches: a, b, a counts 2 for
        // a.
        for (const auto& k : played) n += k == key;
        return n;
    }
};

// Calls share one list, so a test can check their order as well as their number. The overrides
// replace the real work, except in LoadBubbleCount.
struct RecordingGameUI : GameUI {
    std::vector<std::string> calls;
    void CheckBossLevel() override { calls.push_back("CheckBossLevel"); }
    void InitStarData() override { calls.push_back("InitStarData"); }
    void LoadBubbleCount(bool binit) override {
        calls.push_back("LoadBubbleCount");
        // The real method runs after the entry is made, so recorded methods that it calls appear
        // behind it in the list.
        GameUI::LoadBubbleCount(binit);
    }
    void ShowTipBubbleObj() override { calls.push_back("ShowTipBubbleObj"); }
    void CreateNowBuyBubble() override { calls.push_back("CreateNowBuyBubble"); }
    void PlaySkillAniRandmo() override { calls.push_back("PlaySkillAniRandmo"); }
    // The index is part of the entry, so count() must be given "ResSkillCount 3", not the bare
    // name.
    void ResSkillCount(int i) override { calls.push_back("ResSkillCount " + std::to_string(i)); }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

struct RecordingPassLevel : PassLevel {
    int mubiao = 0;
    int liuhan = 0;
    void InitMubiao() override { ++mubiao; }
    void Liuhan() override { ++liuhan; }
};

struct RecordingFulfilment : InitAndroid {
    std::vector<std::pair<std::string, std::string>> paid;
    // Set by a test to make the next fulfilments throw, until it is cleared.
    bool fail = false;
    void onPaySuccessChina(const std::string& key, const std::string& transaction) override {
        // Throws before the payment is recorded or DB_TestGranted is written, so a refused payment
        // leaves both as they were.
        if (fail) throw std::runtime_error("the shop refused");
        paid.emplace_back(key, transaction);
        // What a real fulfilment does: a write that must land with the token's mark.
        DataManager::Instance().SaveUserDate("DB_TestGranted", DataManager::Instance().GetUserDataI("DB_TestGranted") + 1);
    }
};

struct RecordingRewardShow : BaseUIAnimation {
    // One entry per call: the rewards, copied, and the anchor as a plain pointer. The pointer does
    // not keep the node alive, so compare it rather than follow it later.
    std::vector<std::pair<std::vector<std::pair<int, int>>, engine::Node*>> shown;
    void ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) override {
        shown.emplace_back(rewards, anchor);
    }
};

// Counts the checkouts but keeps the price and item count of the latest one alone, so a test of
// several must read them in between.
struct RecordingSocial : FaceBookApi {
    int checkouts = 0;
    double lastPrice = 0;
    int lastItems = 0;
    void LogInitiatedCheckoutEvent(const std::string&, const std::string&, int items, int, const std::string&,
                                   double price) override {
        ++checkouts;
        lastItems = items;
        lastPrice = price;
    }
};

struct RecordingCloud : FireBase {
    std::vector<std::vector<std::string>> searches;
    std::vector<std::pair<std::string, std::string>> logs;
    std::vector<std::vector<int>> uploads;
    void UnitySearchRankScore(const std::vector<std::string>& friends, int) override { searches.push_back(friends); }
    void UnityWriteLog(const std::string& type, const std::string& content) override { logs.emplace_back(type, content); }
    // Each upload is stored as level, star, score, in that order.
    void UnityUpdateScore(int level, int star, int score) override { uploads.push_back({level, star, score}); }
};

// The three calls share one list with their arguments in the text, such as "AddShui 2", so their
// order can be compared in one go.
struct RecordingFlower : HuaGame {
    std::vector<std::string> calls;
    void AddShui(int n) override { calls.push_back("AddShui " + std::to_string(n)); }
    void AddFei(int n) override { calls.push_back("AddFei " + std::to_string(n)); }
    void InitHua(bool b) override { calls.push_back(std::string("InitHua ") + (b ? "true" : "false")); }
};

struct RecordingMap : MapUI {
    std::vector<std::string> calls;
    void start() override {}  // a top bar without the map's entry
    // The arguments are left out of the entry, so calls with different values look alike in the
    // list.
    void LoadGold(bool, int) override { calls.push_back("LoadGold"); }
    void LoadGB(bool, int) override { calls.push_back("LoadGB"); }
    void LoadLove() override { calls.push_back("LoadLove"); }
    void LoadLoveInfiniteTime() override { calls.push_back("LoadLoveInfiniteTime"); }
    void IEUpdateLoveInfinite() override { calls.push_back("IEUpdateLoveInfinite"); }
};

struct RecordingShopPanel : ChinaShopPanel {
    int refreshes = 0;
    void LoadDataShopUI() override { ++refreshes; }
};

class CoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base must come first, since prepare() uses the engine and the clock it sets up.
        EngineTest::SetUp();
        prepare();
    }

    // Builds the engine again on a resource folder of its own (level files the test writes).
    void useOwnResources() {
        engine_.reset();
        ResetAllSingletonsForTests();
        engine::EngineConfig config = testsupport::headlessConfig(dataDir_);
        // The new root holds what the test writes itself. Unless that includes Data/PayGold,
        // prepare() leaves the tables unloaded.
        config.resourceRoot = resources_.path();
        engine_ = std::make_unique<engine::Engine>(config);
        prepare();
    }
    // Writes a level file as the resource "Data/level/" + name.
    void writeLevel(const std::string& name, const std::string& text) {
        const auto dir = resources_.path() / "Data" / "level";
        std::filesystem::create_directories(dir);
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file
        // is closed and complete when this statement ends.
        std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
    }

    // A component of type T on a fresh node, published in its slot.
    template <class T, class Base>
    T* publish(engine::Weak<Base>& slot) {
        T* c = eng().createNode("test")->addComponent<T>();
        // The slot is a weak reference; the node owns the component, and the returned pointer is
        // good as long as that node lives.
        slot = c;
        return c;
    }

    // The wallet and the granter as the first scene makes them, after their first frame.
    PayManager& wallet() {
        // The node is made and the frame run just once; later calls find the slot filled and
        // return the same wallet.
        if (!PayManager::action) {
            engine::Node* n = eng().createNode(PayManager::kNativeObject);
            n->addComponent<PayManager>();
            n->addComponent<ChinaPay>();
            eng().runFrames(1);
        }
        return *PayManager::action;
    }
    ChinaPay& granter() {
        // Called for its effect: it adds ChinaPay next to PayManager, which fills the slot read
        // below.
        wallet();
        return *ChinaPay::action;
    }

    // These fetch the instance on each call. Do not hold on to the reference across
    // useOwnResources(), which resets the singletons.
    DataManager& data() { return DataManager::Instance(); }
    LevelManager& level() { return LevelManager::Instance(); }
    UserManager& user() { return UserManager::Instance(); }
    TestScript& store() { return TestScript::Instance(); }
    int stored(const std::string& name) { return data().GetUserDataI(name); }
    long long now() { return static_cast<long long>(clock().utcNow()); }

    // The engine does not look here until useOwnResources() makes it the resource root; before
    // that, files from writeLevel() have no effect.
    testsupport::TempDir resources_;

private:
    void prepare() {
        clock().set(kNow);
        // Running frames then leaves the time alone, so now() stays at kNow, even after wallet()
        // has run its frame, until a test moves the clock.
        clock().setFollowFrames(false);
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        // Class statics outlive a test, so a win or a value left by an earlier one would otherwise
        // carry over.
        PassLevel::bWin = false;
        HuaGame::ichengzhangLast = 1;
        // The tables the core reads, when this resource folder has them.
        DataManager& d = DataManager::Instance();
        // With no PayGold the folder is taken to have no tables at all, and the chapter data is
        // not built either.
        if (!engine_->resources().exists("Data/PayGold")) return;
        d.dDataPayGold = d.LoadData("PayGold");
        d.dDataChinaPay = d.LoadData("ChinaPay");
        d.dDataHua4 = d.LoadData("hua4");
        d.dDataHua5 = d.LoadData("hua5");
        d.dDataUserLevel = d.LoadData("UserLevelManager");
        // Besides building the chapter lists, this may rewrite DB_iNowMapID from the stored
        // DB_iNowPassLevelID, so a test that sets the latter afterwards has to call it again.
        d.InitMapAndBtnData();
    }
};

}  // namespace coretest
