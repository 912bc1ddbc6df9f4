#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/CloudStandIn.h"
#include "engine/standins/NotificationStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "engine/standins/SocialStandIn.h"
#include "engine/standins/StoreStandIn.h"
#include "tests/support/GameFixture.h"

using engine::PhoneStandIns;
using engine::StoreStandIn;

namespace {

// A power of two, so frame times add up without rounding: 64 frames make exactly 1.0 s. Tests that
// compare arrival times with == depend on this; a step such as 1/60 would need a tolerance.
constexpr float kDt = 1.0f / 64.0f;

// One message as a receiver got it. The defaulted comparison includes the time, exactly, so a
// message that arrives one frame early or late is unequal even when its text matches.
struct Received {
    std::string what;  // object.method argument
    double at;
    bool operator==(const Received&) const = default;
};

class StandInsTest : public testsupport::EngineTest {
protected:
    PhoneStandIns& phone() { return PhoneStandIns::of(eng()); }
    // Receives (object, method) pairs the way the game's receivers would.
    void listen(const std::string& object, std::initializer_list<const char*> methods) {
        // The handler runs in a later frame, after this call has returned, so it captures its own
        // copies of both names. The time stored is that of the frame in which the message is
        // received, not when it was sent. Text and argument are joined by a space, which stays at
        // the end when the argument is empty.
        for (const char* m : methods) {
            const std::string method = m;
            eng().bridge().receive(object, method, [this, object, method](const std::string& arg) {
                received.push_back({object + "." + method + " " + arg, eng().time()});
            });
        }
    }
    // Drops the arrival times, for tests where only the texts and their order matter.
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& r : received) out.push_back(r.what);
        return out;
    }
    void run(double seconds) { eng().runFor(seconds, kDt); }

    std::vector<Received> received;
};

TEST_F(StandInsTest, PurchaseCompletesThroughTheBridgeAfterTheDelay) {
    // The three purchases below cover three sources of the reply's first field: "fivelives" has no
    // entry and gets its first letter capitalised, "twohourunlimitedlives" takes its name from
    // this map, and "vipplayer" brings its own as a second argument.
    eng().settings().set("standins.store.payKeys", nlohmann::json{{"twohourunlimitedlives", "TwoHourUnlimitedLives"}});
    phone();
    listen("PayManager", {"GoogleCallBack"});
    eng().bridge().call("Store", "purchase", {"fivelives"});
    eng().bridge().call("Store", "purchase", {"twohourunlimitedlives"});
    eng().bridge().call("Store", "purchase", {"vipplayer", "VipPlayer"});
    run(1.0);
    EXPECT_TRUE(received.empty());  // due at 1 s: sent at the end of that frame, received the next
    run(kDt);
    const std::vector<Received> expected = {
        {"PayManager.GoogleCallBack Fivelives#com.desktop.bubbleshooter#fivelives#desktop-1", 1.0 + kDt},
        {"PayManager.GoogleCallBack TwoHourUnlimitedLives#com.desktop.bubbleshooter#twohourunlimitedlives#desktop-2",
         1.0 + kDt},
        {"PayManager.GoogleCallBack VipPlayer#com.desktop.bubbleshooter#vipplayer#desktop-3", 1.0 + kDt},
    };
    EXPECT_EQ(received, expected);
    // The request list holds the product ids as they were passed, in call order, not the names
    // used in the reply's first field.
    EXPECT_EQ(phone().store().requests(), (std::vector<std::string>{"fivelives", "twohourunlimitedlives", "vipplayer"}));
}

TEST_F(StandInsTest, PurchaseFailureAndScriptedOutcomes) {
    listen("PayManager", {"GoogleCallBack"});
    listen("PurchaseFront", {"PurchaseCompleted", "PurchaseFailed"});
    auto& store = phone().store();
    store.setDelay(0.25);
    store.setOutcome(StoreStandIn::Outcome::Fail);
    // Scripted outcomes are used up in order, one per purchase, before the standing outcome
    // applies again. Here gold1 completes, gold2 gets no answer at all, gold3 is cancelled, and
    // gold4 finds the script empty and falls back to Fail.
    store.scriptNext(StoreStandIn::Outcome::Complete);
    store.scriptNext(StoreStandIn::Outcome::Never);
    store.scriptNext(StoreStandIn::Outcome::Cancel);
    for (const char* id : {"bubble_gold1", "bubble_gold2", "bubble_gold3", "bubble_gold4"})
        eng().bridge().call("Store", "purchase", {id});
    // Road and outcome are fixed when the purchase is requested, not when the reply is sent. No
    // frame has run yet, but gold1 still answers on PayManager, and the first "adsfree" still
    // fails although the outcome changes to Complete right after it.
    store.setRoad(StoreStandIn::Road::Front);
    eng().bridge().call("Store", "purchase", {"adsfree"});
    store.setOutcome(StoreStandIn::Outcome::Complete);
    eng().bridge().call("Store", "purchase", {"adsfree"});
    engine::LogRecorder log;
    eng().bridge().call("Store", "purchase", {});
    run(1);
    // Only completed purchases take a token number: gold1 gets desktop-1 and the second "adsfree"
    // gets desktop-2, with the unanswered, cancelled and failed ones between them using none.
    // Failures arrive at PurchaseFront even for purchases made before the road was switched.
    const std::vector<std::string> expected = {
        "PayManager.GoogleCallBack Bubble_gold1#com.desktop.bubbleshooter#bubble_gold1#desktop-1",
        "PurchaseFront.PurchaseFailed bubble_gold3#UserCancelled",
        "PurchaseFront.PurchaseFailed bubble_gold4#BillingUnavailable",
        "PurchaseFront.PurchaseFailed adsfree#BillingUnavailable",
        "PurchaseFront.PurchaseCompleted adsfree#desktop-2",
    };
    EXPECT_EQ(whats(), expected);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "without a product id"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("desktop-"), std::string::npos);  // no token logged
}

TEST_F(StandInsTest, PriceListAndAccountComeFromTheSettings) {
    eng().settings().set("standins.store.prices", nlohmann::json{{"fivelives", "¥6.00"}, {"vipplayer", "¥30.00"}});
    eng().settings().set("standins.store.delay", 0.0);
    phone();
    listen("PayManager", {"CommodityPricesSave", "SaveGoogleID"});
    eng().bridge().call("Store", "init");  // logged out: no account id
    eng().bridge().call("Store", "requestPrices");
    phone().store().setAccountId("G-123");
    eng().bridge().call("Store", "init");
    // With a delay of zero a reply still needs two frames: one to send it and the next to receive
    // it.
    run(2 * kDt);
    // The prices come out in key order, because a nlohmann::json object keeps its keys sorted. The
    // first init adds no message; only the one after setAccountId() does.
    const std::vector<std::string> expected = {"PayManager.CommodityPricesSave fivelives#¥6.00|vipplayer#¥30.00",
                                               "PayManager.SaveGoogleID G-123"};
    EXPECT_EQ(whats(), expected);
}

// What the store keeps between runs: purchases not acknowledged, owned
// products and the subscription, each delivered again (marked owned) when the
// game connects at its next start.
class StoreMemoryTest : public StandInsTest {
protected:
    void SetUp() override {
        // The data directory must be chosen before the base SetUp brings the engine up. It belongs
        // to the fixture, so it outlives a reboot and the next engine finds the same state file.
        dataDir_ = dir_.path();
        StandInsTest::SetUp();
        start();
    }
    // Run after every engine start, since settings and receivers have to be given to the new
    // engine again. Clearing the list means a test sees only what arrived since the latest start.
    void start() {
        eng().settings().set("store.catalogue", nlohmann::json{{"fivelives", "consumable"},
                                                               {"adsfree", "permanent"},
                                                               {"pack_pass_sub_month", "subscription"}});
        eng().settings().set("standins.store.delay", 0.0);
        eng().settings().set("standins.store.road", "front");
        // Only "adsfree" has a price, so it is the one product listed in ProductsFetched, though
        // the catalogue holds three.
        eng().settings().set("standins.store.prices", nlohmann::json{{"adsfree", "€2,99"}});
        received.clear();
        listen("PurchaseFront", {"PurchaseCompleted", "PurchaseFailed", "ProductsFetched", "SubscriptionLapsed"});
    }
    void reboot() {
        restart();
        start();
    }
    void buy(const char* id) { eng().bridge().call("Store", "purchase", {id}); }
    testsupport::TempDir dir_;
};

TEST_F(StoreMemoryTest, UnacknowledgedPurchasesAndOwnedProductsComeBackAtTheNextStart) {
    engine::LogRecorder log;
    auto& store = phone().store();
    store.setTestPurchases(true);
    // Delivers the next purchase twice with the same token, so "fivelives" appears two times in
    // the messages but counts as a single unacknowledged purchase.
    store.scriptDoubleDelivery();
    buy("fivelives");   // desktop-1, delivered twice, never acknowledged
    buy("adsfree");     // desktop-2, acknowledged below, still owned
    buy("nosuchthing");  // outside the catalogue
    run(2 * kDt);
    eng().bridge().call("Store", "acknowledge", {"desktop-2"});
    // Acknowledging desktop-2 settles the delivery but not the ownership: a permanent product
    // stays owned, so buying it again is refused with ItemAlreadyOwned.
    buy("adsfree");  // owned already
    run(2 * kDt);
    EXPECT_EQ(whats(), (std::vector<std::string>{
                           "PurchaseFront.PurchaseCompleted fivelives#desktop-1#test",
                           "PurchaseFront.PurchaseCompleted fivelives#desktop-1#test",
                           "PurchaseFront.PurchaseCompleted adsfree#desktop-2#test",
                           "PurchaseFront.PurchaseFailed nosuchthing#ItemUnavailable",
                           "PurchaseFront.PurchaseFailed adsfree#ItemAlreadyOwned",
                       }));
    // Fatal on a mismatch, so the next line never indexes an empty list.
    ASSERT_EQ(store.unacknowledged().size(), 1u);
    EXPECT_EQ(store.unacknowledged()[0].token, "desktop-1");

    // The store is fetched through phone() again from here on, because the reference above belongs
    // to the engine from before the restart.
    reboot();
    EXPECT_EQ(phone().store().unacknowledged().size(), 1u);
    eng().bridge().call("Store", "init");
    run(2 * kDt);
    // Both purchases return with their old tokens, now marked "owned" instead of "test":
    // "fivelives" because it was never acknowledged, "adsfree" because it is permanent.
    EXPECT_EQ(whats(), (std::vector<std::string>{
                           "PurchaseFront.ProductsFetched adsfree#€2,99",
                           "PurchaseFront.PurchaseCompleted fivelives#desktop-1#owned",
                           "PurchaseFront.PurchaseCompleted adsfree#desktop-2#owned",
                       }));
    // New tokens never repeat an earlier run's.
    phone().store().deliverUnrequested("fivelives");
    EXPECT_EQ(phone().store().lastToken(), "desktop-3");
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("desktop-"), std::string::npos) << line.text;
}

TEST_F(StoreMemoryTest, ASubscriptionRenewsAndLapses) {
    auto& store = phone().store();
    buy("pack_pass_sub_month");
    run(2 * kDt);
    // Settles the first purchase, so that what follows comes from the renewal and not from an open
    // delivery.
    eng().bridge().call("Store", "acknowledge", {store.lastToken()});
    // A renewal arrives as a completed purchase under a token of its own, marked "owned" since
    // nobody asked for it in this run. It uses up desktop-2, which is why the purchase after the
    // lapse gets desktop-3.
    const std::string renewal = store.renewSubscription("pack_pass_sub_month");
    run(2 * kDt);
    store.lapseSubscription("pack_pass_sub_month");
    run(2 * kDt);
    EXPECT_EQ(whats(), (std::vector<std::string>{
                           "PurchaseFront.PurchaseCompleted pack_pass_sub_month#desktop-1",
                           "PurchaseFront.PurchaseCompleted pack_pass_sub_month#" + renewal + "#owned",
                           "PurchaseFront.SubscriptionLapsed pack_pass_sub_month",
                       }));
    EXPECT_TRUE(store.owned().empty());
    received.clear();
    buy("pack_pass_sub_month");  // lapsed: it can be bought again
    run(2 * kDt);
    EXPECT_EQ(whats(), (std::vector<std::string>{"PurchaseFront.PurchaseCompleted pack_pass_sub_month#desktop-3"}));
}

TEST_F(StoreMemoryTest, ABrokenStateFileIsReportedAndTheStoreStartsEmpty) {
    buy("fivelives");
    run(2 * kDt);
    // Leaves JSON cut off inside a string, so parsing must fail. The temporary stream closes at
    // the end of this statement, which puts the text on disk before the reboot reads it. The token
    // in it lets the last check show that the error message does not quote the file's content.
    std::ofstream(dir_.path() / "standins-store.json", std::ios::trunc) << "{\"pending\": [{\"token\": \"desktop-9";
    engine::LogRecorder log;
    reboot();
    EXPECT_TRUE(phone().store().unacknowledged().empty());
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "cannot be read"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("desktop-"), std::string::npos) << line.text;
}

TEST_F(StandInsTest, RewardedAdvertLoadsShowsRewardsAndCloses) {
    phone();
    listen("AdvertFront", {"OnAdLoaded", "OnAdFailedToLoad", "OnAdOpened", "OnAdRewarded", "OnAdClosed",
                           "OnAdFailedToShow"});
    listen("PayManager", {"ResultVideo"});
    eng().bridge().call("Ads", "show", {"rewarded"});  // nothing loaded yet
    eng().bridge().call("Ads", "load", {"rewarded", "unit-r"});
    // Loading takes half a second by default, and the extra frame lets the OnAdLoaded message be
    // received.
    run(0.5 + kDt);
    EXPECT_TRUE(phone().adverts().isLoaded("rewarded"));
    eng().bridge().call("Ads", "show", {"rewarded"});
    run(1.0 + kDt);
    eng().bridge().call("Ads", "show", {"rewarded"});  // used up: load again first
    run(2 * kDt);
    const std::vector<std::string> expected = {
        "AdvertFront.OnAdFailedToShow rewarded#Not ready",
        "AdvertFront.OnAdLoaded rewarded#unit-r",
        "AdvertFront.OnAdOpened rewarded",
        "AdvertFront.OnAdRewarded rewarded#1",
        "PayManager.ResultVideo 999999",
        "AdvertFront.OnAdClosed rewarded",
        "AdvertFront.OnAdFailedToShow rewarded#Not ready",
    };
    EXPECT_EQ(whats(), expected);
    // Watched for a second from the show call (the open went out a frame after it).
    EXPECT_NEAR(received[5].at - received[2].at, 1.0, 1.5 * kDt);
}

TEST_F(StandInsTest, AdvertFailuresAndEarlyCloseAreScriptable) {
    eng().settings().set("standins.ads.fill", nlohmann::json{{"interstitial", false}});
    phone();
    listen("AdvertFront", {"OnAdLoaded", "OnAdFailedToLoad", "OnAdOpened", "OnAdRewarded", "OnAdClosed"});
    auto& ads = phone().adverts();
    ads.setLoadDelay(0);
    // The advert is closed early, so "rewarded" goes from OnAdOpened straight to OnAdClosed with
    // no OnAdRewarded between them.
    ads.setWatchToEnd(false);
    eng().bridge().call("Ads", "load", {"interstitial", "unit-i"});
    eng().bridge().call("Ads", "load", {"rewarded", "unit-r"});
    eng().bridge().call("Ads", "load", {"banner", "unit-b"});
    run(2 * kDt);
    eng().bridge().call("Ads", "show", {"rewarded"});
    eng().bridge().call("Ads", "show", {"banner"});
    // Visibility changes within the call itself; no frame has run since, and the OnAdOpened
    // message is still on its way. Unlike a rewarded advert, a banner is not used up: it stays
    // loaded after being hidden, and hiding sends no OnAdClosed.
    EXPECT_TRUE(ads.bannerVisible());
    eng().bridge().call("Ads", "hide", {"banner"});
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_TRUE(ads.isLoaded("banner"));
    run(1.5);
    const std::vector<std::string> expected = {
        "AdvertFront.OnAdFailedToLoad interstitial#unit-i#No fill",
        "AdvertFront.OnAdLoaded rewarded#unit-r",
        "AdvertFront.OnAdLoaded banner#unit-b",
        "AdvertFront.OnAdOpened rewarded",
        "AdvertFront.OnAdOpened banner",
        "AdvertFront.OnAdClosed rewarded",
    };
    EXPECT_EQ(whats(), expected);
}

TEST_F(StandInsTest, AnalyticsCrashReportsAndNotificationsAreRecorded) {
    phone();
    auto& bridge = eng().bridge();
    bridge.call("Analytics", "logEvent", {"level_start", "level", "12"});
    bridge.call("Analytics", "logEvent", {"purchase", "product", "fivelives"});
    bridge.call("CrashReporter", "setUserId", {"guid-1"});
    bridge.call("CrashReporter", "log", {"UI error : x"});
    bridge.call("Notifications", "schedule", {"1", "1800", "Lives", "Your lives are full"});
    bridge.call("Notifications", "schedule", {"2", "60", "Gift", "Come back"});
    bridge.call("Notifications", "cancel", {"2"});
    engine::LogRecorder log;
    // Neither the id nor the delay is a number, and title and text are absent. The call is refused
    // with an error and adds nothing, so the count below stays at one.
    bridge.call("Notifications", "schedule", {"x", "later"});
    EXPECT_EQ(phone().analytics().eventNames(), (std::vector<std::string>{"level_start", "purchase"}));
    EXPECT_EQ(phone().crashReporter().calls("log").at(0).args.at(0), "UI error : x");
    const auto& scheduled = phone().notifications().scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // Entries are looked up by notification id, so 1 is the id given above and not a position. No
    // frame runs in this test, so the time now is the time of scheduling and the due time is
    // exactly 1800 seconds later.
    EXPECT_DOUBLE_EQ(scheduled.at(1).due, eng().time() + 1800);
    EXPECT_EQ(scheduled.at(1).title, "Lives");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "schedule needs"));
}

TEST_F(StandInsTest, SocialAndCloudAreLoggedOutByDefault) {
    phone();
    listen("FaceBookApi", {"OnLoginResult"});
    listen("FireBase", {"ResultCdKey", "ErrorCdKey", "ReturnVip7", "ReturnDownLoadGoogleScore"});
    listen("PayManager", {"SaveGoogleID"});
    auto& bridge = eng().bridge();
    bridge.call("Social", "login");
    bridge.call("Cloud", "signIn");
    bridge.call("Cloud", "UnityCheckVip7");
    bridge.call("Cloud", "UCheckCdKey", {"NOPE"});
    run(1);
    EXPECT_FALSE(phone().social().loggedIn());
    EXPECT_FALSE(phone().cloud().signedIn());
    // Logged out, sign-in and the VIP check stay silent, while the login and the code check each
    // answer with a failure. The trailing space after ErrorCdKey is the separator from listen()
    // before an empty argument.
    EXPECT_EQ(whats(), (std::vector<std::string>{"FaceBookApi.OnLoginResult 0#Not available", "FireBase.ErrorCdKey "}));

    received.clear();
    // This only permits signing in; the account id is sent once the game calls signIn itself.
    phone().cloud().allowSignIn(true, "acc-7");
    phone().cloud().setVipDate("20250131");
    phone().cloud().setRedeemCode("GIFT50", "0,0,50");
    bridge.call("Cloud", "signIn");
    bridge.call("Cloud", "UnityCheckVip7");
    bridge.call("Cloud", "UCheckCdKey", {"GIFT50"});
    // Each row goes out as a message of its own, followed by a closing "ReturnOver" that marks the
    // end of the download.
    phone().cloud().sendDownload({"lv12,3,4500"});
    run(1);
    const std::vector<std::string> expected = {
        "PayManager.SaveGoogleID acc-7",
        "FireBase.ReturnVip7 20250131",
        "FireBase.ResultCdKey 0,0,50",
        "FireBase.ReturnDownLoadGoogleScore lv12,3,4500",
        "FireBase.ReturnDownLoadGoogleScore ReturnOver",
    };
    EXPECT_EQ(whats(), expected);
}

}  // namespace
