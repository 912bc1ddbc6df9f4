// Purchase fulfilment by pay key, driven through the purchase ledger as the
// store's completions are: what each product is worth, its records and chains,
// the windows it reaches, and that every road grants it once or not at all.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/PurchaseLedger.h"
#include "core/SubscriptionState.h"
#include "core/platform/AdvertFront.h"
#include "core/Util.h"
#include "economy/PurchaseWindows.h"
#include "engine/Log.h"
#include "level/MuTong.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "presentation/panels/UI.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// The package name a native completion must carry. The native-road test sends this name for real
// deliveries and another one for a forgery, which must grant nothing.
const std::string kPackage = "com.desktop.bubbleshooter";

// Stands in for the analytics service and keeps each pay event as one text, key and money joined
// by a space, so a test can compare a purchase with a single string such as "Bubble_GOLD2 30".
struct RecordingPayAnalytics : FireBase {
    std::vector<std::string> pays;
    std::vector<std::string> vip;
    void GAUnityGAEventPay(const std::string& key, const std::string& money) override {
        pays.push_back(key + " " + money);
    }
    void UnityUpFaceBookVip7(const std::string& end) override { vip.push_back(end); }
};

// A shop panel that draws nothing and notes its refresh calls in the order they come, so a test
// can tell which parts of an open shop a purchase redraws.
struct RecordingShop : ChinaShopPanel {
    std::vector<std::string> calls;
    void LoadDataShopUI() override { calls.push_back("LoadDataShopUI"); }
    void ResLibao() override { calls.push_back("ResLibao"); }
    void ResZs() override { calls.push_back("ResZs"); }
    void UpdateClearAdBtn() override { calls.push_back("UpdateClearAdBtn"); }
};

// What the player holds and what the purchase records say.
struct Holdings {
    std::map<std::string, float> v;
    // A key that was not recorded reads as zero, which lets delta() compare two snapshots without
    // first checking that both hold the key.
    float operator[](const std::string& k) const {
        auto it = v.find(k);
        return it == v.end() ? 0.0f : it->second;
    }
};

// Drives a purchase from token to goods. complete() admits the token to the ledger and lets the
// ledger run the store's success call, while holdings() is taken before and after and delta()
// names what moved. The service objects are published through static pointers, so the code under
// test finds the recording versions by itself.
class FulfilmentTest : public CoreTest {
protected:
    // The base set-up comes first because everything after it needs a running engine. The
    // recorders must be in place before the first purchase, since the fulfilment looks them up
    // through their static pointers.
    void SetUp() override {
        CoreTest::SetUp();
        wallet();
        RegisterPurchaseWindows();
        shop = publish<InitAndroid>(InitAndroid::action);
        analytics = publish<RecordingPayAnalytics>(FireBase::Action);
        shown = publish<coretest::RecordingRewardShow>(BaseUIAnimation::action);
        // Rewards go to whatever BaseUIAnimation::action points at when the call is made, here the
        // recorder, so tests can read both the items shown and the node they were anchored to.
        ChinaPay::ShowProp = [](const std::vector<std::pair<int, int>>& r, engine::Node* anchor) {
            BaseUIAnimation::action->ShowProp(r, anchor);
        };
    }
    void TearDown() override {
        // The hook is static and would outlive this fixture. It is cleared before the engine goes
        // down so that no later test calls into a reward display that no longer exists.
        ChinaPay::ShowProp = nullptr;
        CoreTest::TearDown();
    }

    // One completed purchase of `key` under `token`, as both roads fulfil it.
    bool complete(const std::string& key, const std::string& token) {
        PurchaseLedger& ledger = PurchaseLedger::Instance();
        // A token that is not new stops here with false, before anything is granted. A token whose
        // fulfilment failed counts as new again: "tok-x" in the throwing test fails once and then
        // succeeds.
        if (ledger.Admit(token) != PurchaseLedger::Entry::New) return false;
        // The grant runs inside the ledger, so the ledger can tie the goods to the token: success
        // marks it fulfilled, while a refusal or an exception leaves it open.
        return ledger.Fulfil(token, key, [&] { InitAndroid::action->onPaySuccessChina(key, ""); });
    }
    // Takes a snapshot of currencies, boosters, purchase marks and advert flags. The PAY marks are
    // read for the given key alone, so a mark changed on another pack by a chain does not appear
    // here and is checked in the chain test.
    Holdings holdings(const std::string& key) {
        Holdings h;
        for (const char* k : {"DB_GOLD", "DB_GB", "DB_LoveCount", "DB_LoveInfinite", "iMoneyLog", "DB_CHONGZHI",
                              "DB_DoublePay", "First_Pay", "FirstBuyBubble", "GooglePayfreeAD", "DB_XINSHOULIBAO"})
            h.v[k] = static_cast<float>(stored(k));
        h.v["DB_PayGOLDCount"] = data().GetUserDataF("DB_PayGOLDCount");
        for (int i = 0; i <= 6; ++i) h.v["skill" + std::to_string(i)] = static_cast<float>(stored("DB_Skill_Count_" + std::to_string(i)));
        h.v["PAY"] = static_cast<float>(stored("PAY" + key));
        // The daily mark has the day appended to the purchase mark's name, so it stays behind even
        // when a chain clears the plain mark of the same key.
        h.v["PAYday"] = static_cast<float>(stored("PAY" + key + Util::GetNowTime_Day()));
        h.v["pass"] = static_cast<float>(stored("DB_iNowDaySaleAd3" + Util::GetNowTime_Day()));
        h.v["IsClearAd"] = static_cast<float>(store().GetInt("IsClearAd"));
        h.v["subRemoveAds"] = static_cast<float>(store().GetInt("subRemoveAds"));
        return h;
    }
    // Returns the changed keys with their differences and leaves out the rest, so an empty map
    // means nothing moved. Walking the later snapshot is enough because holdings() fills in the
    // same names each time.
    static std::map<std::string, float> delta(const Holdings& before, const Holdings& after) {
        std::map<std::string, float> d;
        for (const auto& [k, v] : after.v)
            if (v != before[k]) d[k] = v - before[k];
        return d;
    }
    // A level with its out-of-bubbles panel open.
    NowBuyBubbleUIPanel* openLevelWithOffer(int bubblesLeft) {
        // A bubble purchase needs a running level and its open panel, both found through static
        // pointers. Without them the delivery is refused with "has ended", as the test of
        // undeliverable keys shows.
        GameUI::action = eng().createNode("GameUI")->addComponent<coretest::RecordingGameUI>();
        level().iBubbleCount = bubblesLeft;
        NowBuyBubbleUIPanel* panel = eng().createNode("NowBuyBubble")->addComponent<NowBuyBubbleUIPanel>();
        NowBuyBubbleUIPanel::panel = panel;
        return panel;
    }

    InitAndroid* shop = nullptr;
    RecordingPayAnalytics* analytics = nullptr;
    coretest::RecordingRewardShow* shown = nullptr;
};

// Every pay key of the table, with what it must change; keys left out of
// `expected` must at least grant something and be written once.
TEST_F(FulfilmentTest, EveryPayKeyBecomesItsGoodsOnce) {
    using D = std::map<std::string, float>;
    // The numbers are changes, not totals: five lives are held at the start, so Fivelives with 5
    // means ten afterwards. End times in DB_LoveInfinite start from zero, so their change is the
    // whole Unix time; a float rounds it to steps of 128 seconds, but the expected and the found
    // value are rounded alike.
    const std::map<std::string, D> expected = {
        {"Bubble_GOLD1", {{"DB_GOLD", 60}, {"iMoneyLog", 6}, {"DB_PayGOLDCount", 0.99f}, {"DB_CHONGZHI", 1},
                          {"DB_DoublePay", 1}, {"PAY", 1}, {"PAYday", 1}, {"GooglePayfreeAD", 1}}},
        {"Bubble_GOLD6", {{"DB_GOLD", 8748}, {"iMoneyLog", 648}, {"DB_PayGOLDCount", 99.99f}, {"DB_CHONGZHI", 1},
                          {"DB_DoublePay", 1}, {"PAY", 1}, {"PAYday", 1}, {"GooglePayfreeAD", 1}}},
        // A pass pack: diamonds through the list, no money count, its day drawn again.
        {"Pack_Pass_6", {{"DB_GOLD", 60}, {"iMoneyLog", 6}, {"DB_CHONGZHI", 1}, {"DB_DoublePay", 1}, {"PAY", 1},
                         {"PAYday", 1}, {"pass", 101}, {"GooglePayfreeAD", 1}}},
        // A bundle: its hours once, as the list's entry (1 hour from now).
        {"Live_Pack", {{"DB_LoveCount", 10}, {"DB_LoveInfinite", 3600 + coretest::kNow}, {"iMoneyLog", 6},
                       {"DB_PayGOLDCount", 0.99f}, {"DB_CHONGZHI", 1}, {"PAY", 1}, {"PAYday", 1},
                       {"GooglePayfreeAD", 1}}},
        {"First_Pay", {{"DB_GOLD", 120}, {"DB_LoveCount", 5}, {"skill1", 2}, {"skill2", 2}, {"skill3", 2},
                       {"iMoneyLog", 6}, {"DB_PayGOLDCount", 0.99f}, {"DB_CHONGZHI", 1}, {"PAY", 1}, {"PAYday", 1},
                       {"First_Pay", 1}, {"GooglePayfreeAD", 1}}},
        {"Fivelives", {{"DB_LoveCount", 5}}},
        {"TwoHourUnlimitedLives", {{"DB_LoveInfinite", 7200 + coretest::kNow}}},
        {"Adsfree", {{"IsClearAd", 1}}},
        {"pack_pass_sub_month",
         {{"DB_GOLD", 3000}, {"DB_GB", 8000}, {"DB_LoveInfinite", 7200 + coretest::kNow}, {"subRemoveAds", 1}}},
    };
    std::vector<std::string> keys;
    for (const auto& [key, row] : data().dDataChinaPay) keys.push_back(key);
    // The subscription is added to the keys read from the table so that it passes through the same
    // loop and the same second delivery.
    keys.push_back("pack_pass_sub_month");
    int n = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Each key starts from nothing held.
        eng().prefs().deleteAll();
        // Clearing the preferences does not touch static pointers. Without these resets a key
        // would still find the level, panel or board that an earlier key opened.
        GameUI::action = nullptr;
        NowBuyBubbleUIPanel::panel = nullptr;
        BubbleSpawner::Instance = nullptr;
        // Written after the wipe and before the first snapshot, so the starting lives are part of
        // both snapshots and do not show up as a change.
        data().SaveUserDate("DB_LoveCount", 5);
        NowBuyBubbleUIPanel* offer = nullptr;
        // A result of zero from find means the key begins with this text, so the numbered variants
        // such as BuyBubble1 all get an open level with three bubbles left.
        if (key.find("BuyBubble") == 0) offer = openLevelWithOffer(3);
        if (key.find("BuyGang") == 0) {
            GameUI::action = eng().createNode("GameUI")->addComponent<coretest::RecordingGameUI>();
            BubbleSpawner::Instance = eng().createNode("Board")->addComponent<BubbleSpawner>();
            engine::Node* bucket = eng().createNode("Bucket");
            bucket->addComponent<MuTong>();
            // The bucket purchase is delivered to the component on this node, which the check
            // further down reads back through the same pointer.
            BubbleSpawner::Instance->buyskillGang = bucket;
        }
        const Holdings before = holdings(key);
        // Each key gets its own token, from "tok-1" upwards, because a token used twice would be
        // turned away as a repeat.
        const std::string token = "tok-" + std::to_string(++n);
        ASSERT_TRUE(complete(key, token));
        const Holdings after = holdings(key);
        const auto changed = delta(before, after);
        if (auto it = expected.find(key); it != expected.end()) {
            // Both directions are checked. A listed key that did not move counts as zero and fails
            // here, and the next line fails on a change that is not listed. The tolerance is for
            // money amounts such as 99.99, which a float cannot hold exactly.
            for (const auto& [k, v] : it->second) EXPECT_NEAR(changed.count(k) ? changed.at(k) : 0, v, 0.01) << k;
            for (const auto& [k, v] : changed) EXPECT_TRUE(it->second.count(k)) << "unexpected change of " << k;
        } else if (key == "VipPlayer") {
            // Bought on 1 January: the pass runs to 7 January, today's reward paid with it.
            EXPECT_EQ(data().GetUserDataS("DB_Vip7"), "20260107");
            // The pass is recorded by its end date and leaves no ordinary purchase mark.
            EXPECT_EQ(changed.count("PAY"), 0u);
            EXPECT_EQ(after["DB_GOLD"] - before["DB_GOLD"], 500);
            EXPECT_TRUE(InitGame::bVip7);
        } else if (key.find("BuyBubble") == 0) {
            // The level was opened with three bubbles and the purchase adds ten.
            EXPECT_EQ(level().iBubbleCount, 13);
            EXPECT_TRUE(offer->isBuy);
        } else if (key.find("BuyGang") == 0) {
            EXPECT_EQ(BubbleSpawner::Instance->buyskillGang->getComponent<MuTong>()->iAddSkillCalls, 1);
        } else {
            // "PAY" + key itself may be cleared again by its chain.
            EXPECT_EQ(changed.count("PAYday"), 1u);
            EXPECT_EQ(changed.count("DB_CHONGZHI"), 1u);
        }
        // Delivered again under the same token: nothing more.
        const Holdings settled = holdings(key);
        EXPECT_FALSE(complete(key, token));
        EXPECT_TRUE(delta(settled, holdings(key)).empty());
    }
}

TEST_F(FulfilmentTest, AKeyGivenAsItsStoreIdIsFulfilledAsItsRow) {
    // The lower-case store id leads to the row Bubble_GOLD2. Goods, purchase mark and analytics
    // event must all use the row's own spelling, or the same product would be recorded under two
    // names.
    ASSERT_TRUE(complete("bubble_gold2", "tok-a"));
    EXPECT_EQ(stored("DB_GOLD"), 330);
    EXPECT_EQ(stored("PAYBubble_GOLD2"), 1);
    EXPECT_EQ(analytics->pays, std::vector<std::string>{"Bubble_GOLD2 30"});
}

TEST_F(FulfilmentTest, PackChainsReopenEarlierPacks) {
    // Four packs start as bought. Buying LB8 then clears the marks of LB5 and LB3 and sets its
    // own, and a cleared mark reads as not bought.
    for (const char* k : {"PAYBubble_LB3", "PAYBubble_LB5", "PAYBubble_LB6", "PAYBubble_LB7"}) data().SaveUserDate(k, 1);
    ASSERT_TRUE(complete("Bubble_LB8", "tok-8"));
    EXPECT_EQ(stored("PAYBubble_LB5"), 0);
    EXPECT_EQ(stored("PAYBubble_LB3"), 0);
    EXPECT_EQ(stored("PAYBubble_LB8"), 1);
    ASSERT_TRUE(complete("Bubble_LB7", "tok-7"));
    // LB7 closes its chain by clearing its own mark along with that of LB8. This is why the test
    // over the whole table looks at the daily mark for ordinary packs.
    EXPECT_EQ(stored("PAYBubble_LB7"), 0);
    EXPECT_EQ(stored("PAYBubble_LB8"), 0);
    // Marked again so that the last step starts from a known state, whatever the two purchases
    // before it did to this mark.
    data().SaveUserDate("PAYBubble_LB6", 1);
    ASSERT_TRUE(complete("Bubble_LB3", "tok-3"));
    EXPECT_EQ(stored("PAYBubble_LB6"), 0);
    EXPECT_EQ(stored("PAYBubble_LB3"), 1);
}

TEST_F(FulfilmentTest, APassPackGrantsItsDrawnItems) {
    // The day's draw is stored as pairs of item id and count. Two slots are filled here, and the
    // third has id zero and no count.
    data().SaveUserDate("DB_SaleAd3_ID1", 2);
    data().SaveUserDate("DB_SaleAd3_Count1", 1);
    data().SaveUserDate("DB_SaleAd3_ID2", 9);
    data().SaveUserDate("DB_SaleAd3_Count2", 3);
    data().SaveUserDate("DB_SaleAd3_ID3", 0);
    ASSERT_TRUE(complete("Pack_Pass_30", "tok-p"));
    EXPECT_EQ(stored("DB_GOLD"), 300);
    EXPECT_EQ(stored("DB_LoveCount") - 5, 15);  // five lives held to begin with
    EXPECT_EQ(stored("DB_Skill_Count_0"), 3);
    EXPECT_EQ(stored("DB_LoveInfinite"), 0);
    // Pass packs leave the money count alone, as the table test also expects for Pack_Pass_6.
    EXPECT_FLOAT_EQ(data().GetUserDataF("DB_PayGOLDCount"), 0.0f);
    ASSERT_FALSE(shown->shown.empty());
    // The items shown must match what was stored: 300 diamonds, 15 lives and three of booster 0.
    EXPECT_EQ(shown->shown.back().first, (std::vector<std::pair<int, int>>{{3, 300}, {1, 15}, {17, 3}}));
}

// A diamond row sold as a pack (pay id 50 or more) keeps the diamond road and the hours.
TEST_F(FulfilmentTest, ADiamondPackAboveTheOffersGetsDiamondsAndHours) {
    // The whole table is replaced by one row, parsed from text with its column names on the second
    // line. The row gives 500 diamonds and 2 hours, so the end time is now plus 7200 seconds. The
    // money count takes the 4.99 column, not the 30.
    data().dDataChinaPay = ConfigTable::Parse(
        "ChinaPay", "t\nid,iMoney,iMoneyios,iMoneyiosen,payid,googlekey,iType,igold,iLoveInfinite,\n"
                    "Big_Pack,30,30,4.99,58,big_pack,1,500,2,\n");
    ASSERT_TRUE(complete("Big_Pack", "tok-b"));
    EXPECT_EQ(stored("DB_GOLD"), 500);
    EXPECT_EQ(stored("DB_LoveInfinite"), static_cast<int>(coretest::kNow) + 7200);
    EXPECT_NEAR(data().GetUserDataF("DB_PayGOLDCount"), 4.99f, 0.001f);
}

// The lower edge of the same purchase: from zero bubbles it must end at ten, where the table test
// goes from 3 to 13. It also sets the first-purchase mark.
TEST_F(FulfilmentTest, BuyBubbleWithNoneLeftSetsExactlyTen) {
    NowBuyBubbleUIPanel* offer = openLevelWithOffer(0);
    ASSERT_TRUE(complete("BuyBubble1", "tok-0"));
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_TRUE(offer->isBuy);
    EXPECT_EQ(stored("FirstBuyBubble"), 1);
}

// What cannot be delivered changes nothing and stays open for a later delivery.
TEST_F(FulfilmentTest, WhatCannotBeDeliveredNowStaysOpen) {
    struct Case {
        const char* key;
        const char* why;
    };
    // The first two keys are known but have no level to go to, and the third has no row in the
    // table. The second text is what the error log must contain for each.
    for (const Case& c : {Case{"BuyBubble1", "has ended"}, Case{"BuyGang2", "has ended"},
                          Case{"NoSuchKey", "no row"}}) {
        SCOPED_TRACE(c.key);
        engine::LogRecorder log;
        const Holdings before = holdings(c.key);
        const std::string token = std::string("tok-") + c.key;
        EXPECT_FALSE(complete(c.key, token));
        EXPECT_TRUE(delta(before, holdings(c.key)).empty());
        // The token must not count as used, otherwise the goods could never be delivered once a
        // level is open again.
        EXPECT_FALSE(PurchaseLedger::IsFulfilled(token));
        EXPECT_TRUE(log.contains(engine::LogKind::Error, c.why));
    }
}

TEST_F(FulfilmentTest, BuyBubbleAfterItsLevelEndedGrantsNothing) {
    NowBuyBubbleUIPanel* offer = openLevelWithOffer(0);
    // The nodes are destroyed but the static pointers are not reset here, so the fulfilment has to
    // notice by itself that their owners are gone. The frame lets the destruction take effect
    // before the late delivery arrives.
    eng().destroy(&offer->node());
    eng().destroy(&GameUI::action->node());
    eng().runFrames(1);
    EXPECT_FALSE(complete("BuyBubble1", "tok-late"));
    EXPECT_EQ(stored("FirstBuyBubble"), 0);
    EXPECT_FALSE(PurchaseLedger::IsFulfilled("tok-late"));
}

TEST_F(FulfilmentTest, LivesAreGrantedWithTheirPanelClosed) {
    ASSERT_TRUE(complete("Fivelives", "tok-l"));
    EXPECT_EQ(stored("DB_LoveCount"), 10);
    ASSERT_EQ(shown->shown.size(), 1u);
    // The second value is the anchor node. With the lives panel closed there is none, and the
    // reward is still shown.
    EXPECT_EQ(shown->shown[0].second, nullptr);
}

TEST_F(FulfilmentTest, TheOpenShopIsRefreshedNotClosed) {
    RecordingShop* panel = publish<RecordingShop>(ChinaShopPanel::panel);
    ASSERT_TRUE(complete("Bubble_LB1", "tok-s"));
    // A pack redraws the packs and the diamond count, in that order and with nothing else. The
    // exact comparison also proves that LoadDataShopUI has not run yet, so finding it after the
    // next purchase ties it to the diamond row.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"ResLibao", "ResZs"}));
    ASSERT_TRUE(complete("Bubble_GOLD1", "tok-g"));
    EXPECT_EQ(panel->calls.back(), "ResZs");
    EXPECT_NE(std::find(panel->calls.begin(), panel->calls.end(), "LoadDataShopUI"), panel->calls.end());
    ASSERT_TRUE(complete("Adsfree", "tok-ad"));
    EXPECT_EQ(panel->calls.back(), "UpdateClearAdBtn");
}

TEST_F(FulfilmentTest, TheSubscriptionBonusIsPaidOncePerPurchase) {
    ASSERT_TRUE(complete("pack_pass_sub_month", "tok-sub"));
    EXPECT_FALSE(complete("pack_pass_sub_month", "tok-sub"));
    EXPECT_EQ(stored("DB_GOLD"), 3000);
    EXPECT_EQ(store().GetInt("subRemoveAds"), 1);
    // The subscription leaves no purchase mark under its own key; its state is held in
    // subRemoveAds.
    EXPECT_EQ(stored("PAYpack_pass_sub_month"), 0);
}

// The native road: twice, forged, and a used token.
TEST_F(FulfilmentTest, TheNativeRoadGrantsOnceAndRefusesForgeries) {
    // Builds the native message as key, package, product and token joined by "#", for example
    // "Bubble_GOLD1#com.desktop.bubbleshooter#bubble_gold1#tok-n1". The frames afterwards let it
    // be handled before anything is checked.
    auto send = [&](const std::string& key, const std::string& product, const std::string& token,
                    const std::string& package) {
        eng().bridge().send(PayManager::kNativeObject, "GoogleCallBack",
                            key + "#" + package + "#" + product + "#" + token);
        eng().runFrames(3);
    };
    send("Bubble_GOLD1", "bubble_gold1", "tok-n1", kPackage);
    send("Bubble_GOLD1", "bubble_gold1", "tok-n1", kPackage);
    EXPECT_EQ(stored("DB_GOLD"), 60);
    // Both forgeries carry fresh tokens, so it is not the ledger's memory that stops them. One
    // names a foreign package, and the other asks for the Bubble_GOLD5 goods with the product of
    // Bubble_GOLD1.
    send("Bubble_GOLD1", "bubble_gold1", "tok-n2", "com.other.game");
    send("Bubble_GOLD5", "bubble_gold1", "tok-n3", kPackage);
    send("Bubble_GOLD1", "bubble_gold1", "tok-n1", kPackage);
    EXPECT_EQ(stored("DB_GOLD"), 60);
    EXPECT_EQ(stored("PAYBubble_GOLD5"), 0);
}

// A throw inside fulfilment keeps none of its writes: the purchase comes back whole.
TEST_F(FulfilmentTest, AFulfilmentThatThrowsHalfwayKeepsNothing) {
    // The window refresh is made to throw in the middle of fulfilment. The exception must not
    // leave complete(): the ledger turns it into false and undoes the diamonds and the mark.
    InitAndroid::PayWindows::ResHaohuaBtnUI = [] { throw std::runtime_error("window gone"); };
    EXPECT_FALSE(complete("Bubble_LB4", "tok-x"));
    EXPECT_EQ(stored("DB_GOLD"), 0);
    EXPECT_EQ(stored("PAYBubble_LB4"), 0);
    // The hook is static, so it has to be cleared both for the second delivery here and for later
    // tests.
    InitAndroid::PayWindows::ResHaohuaBtnUI = nullptr;
    EXPECT_TRUE(complete("Bubble_LB4", "tok-x"));
    EXPECT_EQ(stored("DB_GOLD"), 1536);
    EXPECT_EQ(stored("PAYBubble_LB4"), 1);
}

TEST_F(FulfilmentTest, ALapsedSubscriptionBringsAdvertsBackOnce) {
    ASSERT_TRUE(complete("pack_pass_sub_month", "tok-m"));
    AdvertFront::RemoveAds();
    // Thirty days after the purchase the month is still running.
    clock().set(coretest::kNow + 30 * 86400.0);
    EXPECT_FALSE(SubscriptionState::CheckLapse());
    EXPECT_TRUE(SubscriptionState::IsSubscriber());
    // A renewal adds its month to what is left.
    ASSERT_TRUE(complete("pack_pass_sub_month", "tok-m2"));
    // The second month was bought on day 30, before the first ran out. Still active on day 61 and
    // over by day 63, the two months run one after the other.
    clock().set(coretest::kNow + 61 * 86400.0);
    EXPECT_FALSE(SubscriptionState::CheckLapse());
    clock().set(coretest::kNow + 63 * 86400.0);
    EXPECT_TRUE(SubscriptionState::CheckLapse());
    EXPECT_FALSE(SubscriptionState::IsSubscriber());
    EXPECT_FALSE(AdvertFront::AdsRemoved());
    // The check answers true at the moment the subscription ends. Asked again, it finds no
    // subscriber and reports nothing.
    EXPECT_FALSE(SubscriptionState::CheckLapse());
}

// Two purchases can remove adverts, each with its own flag. When the store ends the subscription,
// the flag of the one-time purchase must keep adverts away.
TEST_F(FulfilmentTest, TheStoresLapseKeepsTheAdvertFreePurchase) {
    ASSERT_TRUE(complete("Adsfree", "tok-free"));
    ASSERT_TRUE(complete("pack_pass_sub_month", "tok-m"));
    AdvertFront::RemoveAds();
    SubscriptionState::Lapsed();
    EXPECT_FALSE(SubscriptionState::IsSubscriber());
    EXPECT_TRUE(AdvertFront::AdsRemoved());
}

TEST_F(FulfilmentTest, AMarkWithoutAKnownExpiryWaitsForTheStore) {
    // The mark is set directly, without a purchase, so no end date was ever stored. Even 400 days
    // later the clock alone must not end such a subscription.
    store().SetInt("subRemoveAds", 1);
    clock().set(coretest::kNow + 400 * 86400.0);
    EXPECT_FALSE(SubscriptionState::CheckLapse());
    EXPECT_TRUE(SubscriptionState::IsSubscriber());
}

// 15 January and 5 November share their digits without zero padding; both days pay.
TEST_F(FulfilmentTest, TheSubscribersGiftIsPaidOnceEachDay) {
    // Written without padding, 2026-1-15 and 2026-11-5 both become 2026115, and the second gift
    // would be taken for one already paid.
    clock().set(1768435200.0);  // 2026-01-15
    EXPECT_TRUE(SubscriptionState::GiveTodayGift());
    EXPECT_FALSE(SubscriptionState::GiveTodayGift());
    EXPECT_EQ(stored("DB_GOLD"), 500);
    EXPECT_EQ(stored("DB_GB"), 3000);
    clock().set(1793836800.0);  // 2026-11-05
    EXPECT_TRUE(SubscriptionState::GiveTodayGift());
    // The November gift comes on top of the January one, 500 and 500.
    EXPECT_EQ(stored("DB_GOLD"), 1000);
    ASSERT_FALSE(shown->shown.empty());
    EXPECT_EQ(shown->shown.back().first, (std::vector<std::pair<int, int>>{{10, 2}, {3, 500}, {2, 3000}, {8, 2}}));
}

}  // namespace
