// The purchase road, headless on the manual clock with the scripted store:
// a window asks, the store completes, the completion handler hands the pay
// key over, and the ledger fulfils it once, whatever the store delivers twice,
// late, unasked, or again after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/PurchaseLedger.h"
#include "core/platform/PurchaseFront.h"
#include "economy/InAppPurchaseComplete.h"
#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/StoreStandIn.h"
#include "core/platform/AdvertFront.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using engine::StoreStandIn;
using Ended = PurchaseLedger::Ended;

constexpr double kStoreDelay = 0.2;
// Tests allow three of these frames, 0.05 s, as tolerance on a time, since the clock moves in
// whole frames and an event lands on the first frame after it falls due.
constexpr float kFrame = 1.0f / 60.0f;

// The start-up object only as the host of the hand-over's wait.
struct RoutineHost : InitGame {
    // Each hook is overridden with an empty body, so a frame runs none of the start-up work and
    // the object adds nothing to what the tests measure.
    void awake() override {}
    void start() override {}
    void update(float) override {}
    void onApplicationPause(bool) override {}
    void onApplicationQuit() override {}
    void onDestroy() override {}
};

// Adds the time and the pay key to what the base recorder keeps. The base call comes first: both
// vectors must stay empty after a failed fulfilment, so with `fail` set the base must not return
// normally to the two lines below it.
struct TimedFulfilment : coretest::RecordingFulfilment {
    std::vector<double> at;
    std::vector<std::string> keys;
    void onPaySuccessChina(const std::string& key, const std::string& transaction) override {
        coretest::RecordingFulfilment::onPaySuccessChina(key, transaction);
        at.push_back(engine().time());
        keys.push_back(key);
    }
};

class PurchaseRoadTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        // The folder is chosen before the base set-up runs. It belongs to the fixture, not to one
        // boot, so saved data is still there after `reboot()`.
        dataDir_ = dir_.path();
        CoreTest::SetUp();
        boot();
    }

    // What the first scene makes of the road, then its first frame (the front connects).
    void boot() {
        eng().registerScene("Other", [](engine::Engine& e) { e.createNode("OtherScene"); });
        store = &engine::PhoneStandIns::of(eng()).store();
        store->setRoad(StoreStandIn::Road::Front);
        store->setDelay(kStoreDelay);
        engine::Node* host = eng().createNode("InitGame");
        // The half-second wait between completion and fulfilment runs on this object. The node is
        // kept across scene loads, because a wait lost with its scene would leave a purchase
        // pending and never granted.
        InitGame::Action = host->addComponent<RoutineHost>();
        eng().keepAcrossLoads(host);
        sound = publish<coretest::RecordingSound>(SoundController::action);
        eng().keepAcrossLoads(&sound->node());
        wallet();
        // Each boot publishes a fresh recorder and moves the pointer to it. After a reboot
        // `shop->keys` therefore holds only what was fulfilled since, and `shop->fail` is off
        // again.
        shop = publish<TimedFulfilment>(InitAndroid::action);
        // The node must carry exactly this name: `completeFromStore` addresses its message to it
        // by name.
        eng().createNode(PurchaseFront::kNativeObject)->addComponent<PurchaseFront>();
        eng().createNode("InAppPurchaseComplete")->addComponent<InAppPurchaseComplete>();
        step(1);
    }
    // The game starts again on the same data folder; the store keeps what it holds.
    void reboot() {
        restart();
        clock().set(coretest::kNow);
        clock().setFollowFrames(false);
        // Loading both tables again also undoes a table that a test has cut down, so a row missing
        // before the restart is back after it.
        data().dDataPayGold = data().LoadData("PayGold");
        data().dDataChinaPay = data().LoadData("ChinaPay");
        boot();
    }

    void step(int frames) { eng().runFrames(frames, kFrame); }
    void run(double seconds) { eng().runFor(seconds, kFrame); }
    // Until the store's answer has reached the game.
    void answered() { run(kStoreDelay + 3 * kFrame); }

    // Returns the request number, which a test matches with the entries in `told`. The callback
    // holds the fixture itself, so it must not be called once the test has ended.
    int buy(const std::string& payKey) {
        return PurchaseFront::Buy(payKey, [this](int request, Ended how) { told.emplace_back(request, how); });
    }
    void completeFromStore(const std::string& text) {
        eng().bridge().send(PurchaseFront::kNativeObject, "PurchaseCompleted", text);
    }
    // Read from the saved data, so unlike `shop->keys` it adds up over restarts. Comparing the two
    // tells a second grant from a forgotten one.
    int granted() { return stored("DB_TestGranted"); }

    testsupport::TempDir dir_;
    StoreStandIn* store = nullptr;
    coretest::RecordingSound* sound = nullptr;
    TimedFulfilment* shop = nullptr;
    std::vector<std::pair<int, Ended>> told;
};

// With the purchase at 0 s, the completion comes at 0.2 s and the fulfilment at 0.7 s. The checks
// after `answered()` look in at 0.25 s, those after the next run at 0.75 s.
TEST_F(PurchaseRoadTest, ACompletionIsFulfilledHalfASecondAfterItArrivesAndThenAcknowledged) {
    engine::LogRecorder log;
    store->setTestPurchases(true);
    const double asked = eng().time();
    EXPECT_EQ(buy("Fivelives"), 1);
    answered();
    // The coin sound belongs to the arrival: it has already played while nothing is paid and the
    // token is still in flight.
    EXPECT_EQ(sound->count("ui_coin"), 1);
    EXPECT_TRUE(shop->paid.empty());
    EXPECT_EQ(PurchaseLedger::Instance().TokensInFlight(), 1u);
    run(0.5);
    ASSERT_EQ(shop->keys, std::vector<std::string>{"Fivelives"});
    EXPECT_EQ(shop->paid[0].second, "");  // no transaction id on this road
    EXPECT_NEAR(shop->at[0] - asked, kStoreDelay + 0.5, 3 * kFrame);
    EXPECT_EQ(granted(), 1);
    EXPECT_EQ(PurchaseLedger::Instance().TokensInFlight(), 0u);
    EXPECT_TRUE(store->unacknowledged().empty());
    EXPECT_TRUE(log.contains("fivelives is a test purchase"));
    EXPECT_TRUE(log.contains("购买商品成功 打点:fivelives"));
    // The callback hears only of purchases that end without goods. A success reaches the game
    // through the fulfilment alone.
    EXPECT_TRUE(told.empty());
}

TEST_F(PurchaseRoadTest, OneCompletionDeliveredTwiceIsFulfilledOnceInOneRunAndAfterARestart) {
    store->scriptDoubleDelivery();
    buy("Fivelives");
    run(1.0);
    // The token is what makes a delivery a repeat. Sending the same one again tests the ledger; a
    // new token would be a new purchase.
    const std::string token = store->lastToken();
    // A third delivery, later in the same run.
    completeFromStore("fivelives#" + token);
    run(1.0);
    EXPECT_EQ(shop->keys.size(), 1u);
    EXPECT_EQ(granted(), 1);
    // The second of the two scripted deliveries adds no acknowledgement of its own. The one sent
    // after fulfilment does, since the store may not have heard the first: 1 + 1 = 2.
    EXPECT_EQ(store->acknowledgements(), 2);  // once fulfilled, once again for the late delivery

    // The store lost the acknowledgement and reports it owned at the next start.
    reboot();
    completeFromStore("fivelives#" + token + "#owned");
    run(1.0);
    // The recorder is new since the reboot, so an empty list means that nothing was paid in this
    // run. The saved count staying at 1 says the same across both runs.
    EXPECT_TRUE(shop->keys.empty());
    EXPECT_EQ(granted(), 1);
    EXPECT_EQ(store->acknowledgements(), 1);
}

// Purchases at 0 and 0.3 s arrive at 0.2 and 0.5 s and fall due at 0.7 and 1.0 s. The scene
// changes at 0.55 s, when both are waiting, so one shared timer, or a wait tied to the scene,
// would fail here.
TEST_F(PurchaseRoadTest, TwoCompletionsWithinASecondEachWaitTheirOwnHalfSecondInOrderAcrossASceneChange) {
    const double start = eng().time();
    buy("Fivelives");
    run(0.3);
    buy("VipPlayer");
    answered();
    eng().loadScene("Other");
    run(1.0);
    ASSERT_EQ(shop->keys, (std::vector<std::string>{"Fivelives", "VipPlayer"}));
    EXPECT_NEAR(shop->at[0] - start, kStoreDelay + 0.5, 3 * kFrame);
    EXPECT_NEAR(shop->at[1] - start, 0.3 + kStoreDelay + 0.5, 3 * kFrame);
    EXPECT_EQ(granted(), 2);
    EXPECT_TRUE(store->unacknowledged().empty());
}

TEST_F(PurchaseRoadTest, ACompletionAfterItsWindowClosedArrives) {
    struct Window : engine::Component {
        bool rearmed = false;
    };
    engine::Node* node = eng().createNode("ShopWindow");
    // The callback holds only a weak reference. Once the node is destroyed `get()` gives null and
    // the callback does nothing, where a plain pointer would dangle.
    const engine::Weak<Window> window = node->addComponent<Window>();
    PurchaseFront::Buy("Bubble_GOLD3", [window](int, Ended) {
        if (Window* w = window.get()) w->rearmed = true;
    });
    // Destroyed before a single frame has run, so the window is gone for the whole of the store's
    // delay.
    eng().destroyImmediate(node);
    run(1.0);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Bubble_GOLD3"});
}

TEST_F(PurchaseRoadTest, AdsFreeRemovesAdvertsAtOnceAndIsFulfilledHalfASecondLater) {
    AdvertFront::RestoreAds();
    buy("Adsfree");
    answered();
    // Checked at 0.25 s, with the key list still empty: removing the adverts hangs on the
    // completion's arrival and does not wait for the ledger.
    EXPECT_TRUE(AdvertFront::AdsRemoved());
    EXPECT_TRUE(shop->keys.empty());
    run(0.5);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Adsfree"});
}

TEST_F(PurchaseRoadTest, TheSubscriptionIsHandedOverWithoutARowOrASound) {
    // Guards the point of the test. Other products are refused when the pay table lacks their row,
    // as `Bubble_GOLD1` is in the next test, while this key must pass without one.
    ASSERT_FALSE(data().dDataChinaPay.contains("pack_pass_sub_month"));
    buy("pack_pass_sub_month");
    answered();
    run(0.5);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"pack_pass_sub_month"});
    EXPECT_EQ(sound->count("ui_coin"), 0);
    // A renewal is a purchase the store reports owned: fulfilled as well.
    store->renewSubscription("pack_pass_sub_month");
    run(1.0);
    // The ledger fulfils a token once, so a second key here means that the renewal came with a
    // token of its own.
    EXPECT_EQ(shop->keys.size(), 2u);
}

TEST_F(PurchaseRoadTest, WhatCannotBeFulfilledIsLoggedUnacknowledgedAndDeliveredAgainAtTheNextStart) {
    // The pay table without the row of the first diamond pack.
    std::string table = *eng().resources().loadText("Data/ChinaPay");
    // The leading newline ties the match to the start of a line, and the trailing comma keeps
    // longer keys with the same beginning out.
    const std::size_t row = table.find("\nBubble_GOLD1,");
    // Removes the row with its own line end and keeps the newline before it. With newlines at 100
    // and 130, it erases 30 characters, 101 to 130.
    table.erase(row + 1, table.find('\n', row + 1) - row);
    data().dDataChinaPay = data().LoadData("ChinaPay", table);
    ASSERT_FALSE(data().dDataChinaPay.contains("Bubble_GOLD1"));

    engine::LogRecorder log;
    // Refused although marked owned: completions name products in lower case, and this one has the
    // spelling of the pay key. The next product is unknown, and the third purchase lacks its table
    // row.
    store->deliverUnrequested("Fivelives", true);
    store->deliverUnrequested("nosuchproduct", true);
    buy("Bubble_GOLD1");
    run(1.5);
    EXPECT_TRUE(shop->keys.empty());
    EXPECT_EQ(sound->count("ui_coin"), 0);
    for (const char* what : {"Fivelives", "nosuchproduct", "Bubble_GOLD1"})
        EXPECT_TRUE(log.contains(engine::LogKind::Error, what)) << what;
    EXPECT_EQ(store->unacknowledged().size(), 3u);
    EXPECT_EQ(store->acknowledgements(), 0);
    // A refused completion must not stay in flight. Its token would otherwise look like one
    // already being handled when the store delivers it again.
    EXPECT_EQ(PurchaseLedger::Instance().TokensInFlight(), 0u);

    // Next start, with the row back: the pack is fulfilled, the rest stays open.
    log.clear();
    reboot();
    run(1.5);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Bubble_GOLD1"});
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "Fivelives"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "nosuchproduct"));
    EXPECT_EQ(store->unacknowledged().size(), 2u);
}

TEST_F(PurchaseRoadTest, AFailureOrACancelOnlyLogsAndTellsTheAskingWindow) {
    engine::LogRecorder log;
    // Scripted outcomes are used up in order, one for each purchase: the first fails, the second
    // is cancelled, and the last one in this test finds none left and completes.
    store->scriptNext(StoreStandIn::Outcome::Fail);
    store->scriptNext(StoreStandIn::Outcome::Cancel);
    const int failed = buy("Fivelives");
    const int cancelled = buy("Fivelives");
    run(1.5);
    EXPECT_EQ(told, (std::vector<std::pair<int, Ended>>{{failed, Ended::Failed}, {cancelled, Ended::Cancelled}}));
    EXPECT_TRUE(log.contains("The purchase of product fivelives has failed."));
    EXPECT_TRUE(shop->keys.empty());
    EXPECT_EQ(sound->count("ui_coin"), 0);
    // Both endings close their request, so nothing is left open that a later completion could be
    // matched with.
    EXPECT_EQ(PurchaseLedger::Instance().OpenRequests(), 0u);
    // The window may ask again, and that purchase goes through.
    buy("Fivelives");
    run(1.0);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Fivelives"});
}

TEST_F(PurchaseRoadTest, AForgedCompletionReachesNothing) {
    engine::LogRecorder log;
    store->deliverUnrequested("bubble_gold5");  // not asked for, not owned
    // In order: no token part, an empty token, an empty product, a third part other than `owned`,
    // and a control character inside the token. The escape `\x01` ends before `k`, which is no hex
    // digit.
    for (const char* text : {"bubble_gold5", "bubble_gold5#", "#tok", "bubble_gold5#tok#gift", "bubble_gold5#t\x01k"})
        completeFromStore(text);
    run(1.5);
    EXPECT_TRUE(shop->keys.empty());
    EXPECT_EQ(granted(), 0);
    EXPECT_EQ(store->acknowledgements(), 0);
    EXPECT_EQ(sound->count("ui_coin"), 0);
    // One error at least for the unrequested delivery and one for each of the five texts.
    EXPECT_GE(log.count(engine::LogKind::Error), 6u);
}

TEST_F(PurchaseRoadTest, OneTokenByBothRoadsIsFulfilledOnce) {
    store->setRoad(StoreStandIn::Road::Both);
    buy("Bubble_GOLD2");
    run(1.5);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Bubble_GOLD2"});
    EXPECT_EQ(granted(), 1);
    // One acknowledgement, not two: the copy from the other road is not treated as a late repeat,
    // which would be acknowledged again as in the double delivery test.
    EXPECT_EQ(store->acknowledgements(), 1);
    EXPECT_TRUE(store->unacknowledged().empty());
}

TEST_F(PurchaseRoadTest, AFulfilmentThatCannotDeliverKeepsNothingAndThePurchaseComesBack) {
    shop->fail = true;
    buy("Fivelives");
    run(1.5);
    EXPECT_TRUE(shop->keys.empty());
    EXPECT_EQ(granted(), 0);
    EXPECT_EQ(store->unacknowledged().size(), 1u);
    // The token may be recorded as fulfilled only when the goods were delivered. Recorded any
    // earlier, the delivery after the restart would be dismissed as a repeat and the goods lost.
    EXPECT_FALSE(PurchaseLedger::IsFulfilled(store->lastToken()));
    reboot();  // the store delivers it again, marked owned
    run(1.5);
    EXPECT_EQ(shop->keys, std::vector<std::string>{"Fivelives"});
    EXPECT_EQ(granted(), 1);
    EXPECT_TRUE(store->unacknowledged().empty());
}

TEST_F(PurchaseRoadTest, NoLineOfAPurchaseRunHoldsAToken) {
    engine::LogRecorder log;
    store->setTestPurchases(true);
    store->scriptDoubleDelivery();
    buy("Fivelives");
    store->setRoad(StoreStandIn::Road::Both);
    buy("Bubble_GOLD4");
    store->setRoad(StoreStandIn::Road::Front);
    store->scriptNext(StoreStandIn::Outcome::Fail);
    buy("VipPlayer");
    store->deliverUnrequested("nosuchproduct", true);
    store->deliverUnrequested("bubble_gold1");
    // No frame has run since the first purchase, so this makes every fulfilment of the coming run
    // fail, not just that of `Adsfree`. The reboot brings a recorder that delivers.
    shop->fail = true;
    buy("Adsfree");
    run(2.0);
    // Five tokens from six calls, as the failed purchase takes none. The check also pins the
    // `desktop-` prefix: if tokens looked different, the search below would pass without testing
    // anything.
    ASSERT_EQ(store->lastToken(), "desktop-5");
    reboot();
    run(2.0);
    // Makes sure that there is enough to search. The recorder is not cleared at the reboot, so the
    // lines of both runs are covered.
    ASSERT_GT(log.lines().size(), 20u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("desktop-"), std::string::npos) << line.text;
}

}  // namespace
