// The wallet's native messages: purchase completion (granted once per token,
// only for this game's package and a product the tables know), the price list,
// the account id, and the purchase button, the money total and the sign-in offer.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "core/PurchaseLedger.h"
#include "core/Util.h"
#include "engine/ui/Canvas.h"
#include "presentation/panels/UI.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

const std::string kPackage = "com.desktop.bubbleshooter";
// The word SECRET is the marker tokenLogged looks for, so other tokens in these tests keep it too
// ("tok-SECRET-other"). A token without it could reach the log unnoticed.
const std::string kToken = "tok-SECRET-0123456789";

class PurchaseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wallet();
        // The recorder takes the slot the wallet reads its fulfilment from, so a grant lands in
        // shop->paid instead of changing goods, and shop->fail makes the fulfilment refuse.
        shop = publish<coretest::RecordingFulfilment>(InitAndroid::action);
        // The panels the offers open stand under the scene's "Canvas".
        engine::Node* canvas = eng().createNode("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
        eng().createNode("Mask", canvas)->setActive(false);
    }
    // Sending only queues the message. A test has to run one frame for it to arrive and a second
    // for the fulfilment before it checks the result.
    void send(const std::string& method, const std::string& text) {
        eng().bridge().send(PayManager::kNativeObject, method, text);
    }
    // Joins the four fields in the order the wallet expects: pay key, package, product, token.
    // completion("Fivelives", "fivelives") gives
    // "Fivelives#com.desktop.bubbleshooter#fivelives#tok-SECRET-0123456789". The defaults are the
    // valid values, so a test overrides just the field it wants to break.
    static std::string completion(const std::string& payKey, const std::string& product,
                                  const std::string& token = kToken, const std::string& package = kPackage) {
        return payKey + "#" + package + "#" + product + "#" + token;
    }
    // Searches the recorded lines of every kind, not errors alone, because a purchase token must
    // not appear in the log whether the purchase succeeds or is refused.
    bool tokenLogged(const engine::LogRecorder& log) const {
        for (const auto& line : log.lines())
            if (line.text.find("SECRET") != std::string::npos) return true;
        return false;
    }
    // The recorder belongs to its node, not to the fixture. After that node is destroyed or the
    // engine restarted the pointer is dead, and a new recorder has to be published before shop is
    // used again.
    coretest::RecordingFulfilment* shop = nullptr;
};

TEST_F(PurchaseTest, AValidCompletionIsFulfilledOneFrameLater) {
    engine::LogRecorder log;
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(1);  // the message arrives; the fulfilment waits a frame
    EXPECT_TRUE(shop->paid.empty());
    eng().runFrames(1);
    ASSERT_EQ(shop->paid.size(), 1u);
    EXPECT_EQ(shop->paid[0], (std::pair<std::string, std::string>{"Fivelives", ""}));
    EXPECT_TRUE(PayManager::IsTokenFulfilled(kToken));
    EXPECT_TRUE(log.contains("Fivelives"));
    EXPECT_FALSE(tokenLogged(log));
}

TEST_F(PurchaseTest, TheSameTokenIsFulfilledOnce) {
    engine::LogRecorder log;
    // Twice in one frame, and once more later.
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    // This copy arrives while the first still waits its frame, when the token is not yet marked as
    // fulfilled, so the in-flight state has to stop it. The copy sent three frames later is
    // stopped by the fulfilled mark instead.
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_EQ(shop->paid.size(), 1u);
    EXPECT_EQ(stored("DB_TestGranted"), 1);
    // Another token of the same product is another purchase.
    send("GoogleCallBack", completion("Fivelives", "fivelives", "tok-SECRET-other"));
    eng().runFrames(3);
    EXPECT_EQ(shop->paid.size(), 2u);
    EXPECT_FALSE(tokenLogged(log));
}

TEST_F(PurchaseTest, ATokenIsAcknowledgedOnlyOnceItsFulfilmentCommitted) {
    // Counts the acknowledge calls for exactly this token since the engine started. The numbers
    // expected below are therefore running totals, 0, 0, 1 and 2, not calls per step.
    auto acknowledgements = [this] {
        int n = 0;
        for (const auto& call : eng().bridge().calls())
            n += call.target == "Store" && call.method == "acknowledge" && call.args == std::vector<std::string>{kToken};
        return n;
    };
    // A refused fulfilment must not be acknowledged, and the token must leave the in-flight state,
    // or the second delivery below would be dropped as a duplicate.
    shop->fail = true;
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_EQ(acknowledgements(), 0);
    shop->fail = false;
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(1);  // arrived, waiting its frame: in flight
    EXPECT_TRUE(PurchaseLedger::Instance().IsInFlight(kToken));
    EXPECT_EQ(acknowledgements(), 0);
    eng().runFrames(1);
    EXPECT_EQ(acknowledgements(), 1);
    EXPECT_FALSE(PurchaseLedger::Instance().IsInFlight(kToken));
    // Delivered again: acknowledged again, nothing else.
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_EQ(acknowledgements(), 2);
    EXPECT_EQ(shop->paid.size(), 1u);
}

// The lookup goes from the lower-case product id to the pay key in the spelling of the tables, and
// gives an empty string for an unknown or empty id. The completion check relies on it to tell
// whether a message's pay key belongs to its product.
TEST_F(PurchaseTest, PayKeysComeFromTheProductTables) {
    EXPECT_EQ(PayManager::PayKeyForProduct("fivelives"), "Fivelives");
    EXPECT_EQ(PayManager::PayKeyForProduct("bubble_gold3"), "Bubble_GOLD3");
    EXPECT_EQ(PayManager::PayKeyForProduct("vipplayer"), "VipPlayer");
    EXPECT_EQ(PayManager::PayKeyForProduct("package00099"), "PACKAGE00099");  // only in the pay table
    EXPECT_EQ(PayManager::PayKeyForProduct("nosuchproduct"), "");
    EXPECT_EQ(PayManager::PayKeyForProduct(""), "");

    send("GoogleCallBack", completion("Bubble_GOLD3", "bubble_gold3"));
    // Two frames are just enough, one for arrival and one for fulfilment.
    eng().runFrames(2);
    ASSERT_EQ(shop->paid.size(), 1u);
    EXPECT_EQ(shop->paid[0].first, "Bubble_GOLD3");
}

TEST_F(PurchaseTest, ForgedOrBrokenMessagesGrantNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Every text breaks one rule or more. In the first case both names are real, but
    // "bubble_gold1" does not lead to "Bubble_GOLD5", so knowing the key is not enough: it must be
    // the one the tables give for that product. The field count must be exactly four, so an extra
    // field is refused as firmly as a missing one.
    const Case cases[] = {
        {"pay key of a dearer product", completion("Bubble_GOLD5", "bubble_gold1")},
        {"pay key of nothing", completion("FreeEverything", "fivelives")},
        {"another package", completion("Fivelives", "fivelives", kToken, "com.other.game")},
        {"no package", completion("Fivelives", "fivelives", kToken, "")},
        {"unknown product", completion("Nosuchproduct", "nosuchproduct")},
        {"empty token", completion("Fivelives", "fivelives", "")},
        {"three fields", "Fivelives#" + kPackage + "#fivelives"},
        {"five fields", completion("Fivelives", "fivelives") + "#extra"},
        {"empty", ""},
        {"garbage", "\x01\xff###\n"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so that an error logged for an earlier text cannot
        // satisfy the check for this one.
        engine::LogRecorder log;
        send("GoogleCallBack", c.text);
        eng().runFrames(3);
        EXPECT_TRUE(shop->paid.empty()) << c.name;
        EXPECT_TRUE(log.count(engine::LogKind::Error) >= 1) << c.name;
        EXPECT_FALSE(tokenLogged(log)) << c.name;
    }
    // Several refused messages carried the good token. It must stay unmarked, or a proper
    // completion with the same token would later be taken for a repeat.
    EXPECT_FALSE(PayManager::IsTokenFulfilled(kToken));
}

TEST_F(PurchaseTest, WithoutAPackageSettingNothingIsGranted) {
    // The message itself is valid here. With no package configured there is nothing to compare it
    // with, and the wallet must refuse rather than skip the comparison.
    eng().settings().set(PayManager::kPackageSetting, "");
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_TRUE(shop->paid.empty());
}

TEST_F(PurchaseTest, AFailedFulfilmentLeavesThePurchaseOpen) {
    shop->fail = true;
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_FALSE(PayManager::IsTokenFulfilled(kToken));
    shop->fail = false;
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    // One entry after two deliveries: the refused attempt left no trace in paid, and the retry
    // with the same token was accepted.
    EXPECT_EQ(shop->paid.size(), 1u);
    EXPECT_TRUE(PayManager::IsTokenFulfilled(kToken));

    // No fulfilment at all: nothing is marked either.
    eng().destroyImmediate(&shop->node());
    send("GoogleCallBack", completion("Fivelives", "fivelives", "tok-SECRET-2"));
    eng().runFrames(3);
    EXPECT_FALSE(PayManager::IsTokenFulfilled("tok-SECRET-2"));

    // The real fulfilment, for goods it cannot deliver now (extra bubbles with no level): likewise.
    publish<InitAndroid>(InitAndroid::action);
    engine::LogRecorder log;
    send("GoogleCallBack", completion("BuyBubble1", "buybubble1", "tok-SECRET-2"));
    eng().runFrames(3);
    EXPECT_FALSE(PayManager::IsTokenFulfilled("tok-SECRET-2"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "BuyBubble1"));
    EXPECT_FALSE(tokenLogged(log));
}

class PersistentPurchaseTest : public PurchaseTest {
protected:
    void SetUp() override {
        // The base SetUp builds the engine on this directory, so it has to be set first. Being a
        // real directory, it keeps the store through restart().
        dataDir_ = dir_.path();
        PurchaseTest::SetUp();
    }
    testsupport::TempDir dir_;
};

TEST_F(PersistentPurchaseTest, AFulfilledTokenStaysFulfilledAfterARestart) {
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    ASSERT_EQ(shop->paid.size(), 1u);
    // The restart discards the wallet and the recorder along with the engine, so both are set up
    // again. The new recorder starts with an empty list, and the stored count of 1 shows that the
    // second delivery added nothing.
    restart();
    wallet();
    shop = publish<coretest::RecordingFulfilment>(InitAndroid::action);
    send("GoogleCallBack", completion("Fivelives", "fivelives"));
    eng().runFrames(3);
    EXPECT_TRUE(shop->paid.empty());
    EXPECT_EQ(stored("DB_TestGranted"), 1);
}

TEST_F(PurchaseTest, ThePriceListIsReplacedOnlyByAListWithPrices) {
    struct Case {
        const char* text;
        std::size_t entries;
    };
    // Entries are split by '|' and product from price by '#'. The last text gives two entries
    // although three of its items are well formed, so a broken item can cost more than itself.
    const Case cases[] = {
        {"fivelives#$0.99|vipplayer#$4.99", 2},
        {"fivelives#$0.99|vipplayer", 1},
        {"fivelives#$0.99|fivelives#$1.99", 1},
        {"fivelives#$0.99|", 1},
        {"a#1|b#2|#3|c#4", 2},
    };
    // The lists go to the same engine one after another. A size of 1 after a list of 2 shows that
    // a new list replaces the old one instead of being merged into it.
    for (const Case& c : cases) {
        send("CommodityPricesSave", c.text);
        eng().runFrames(1);
        EXPECT_EQ(data().CommodityPricesDic.size(), c.entries) << c.text;
    }
    send("CommodityPricesSave", "fivelives#$0.99|fivelives#$1.99");
    eng().runFrames(1);
    // For a product named twice the first price stays.
    EXPECT_EQ(data().CommodityPricesDic.at("fivelives"), "$0.99");

    // None of these has an item with both a product and a price, so the list stored just before
    // must survive unchanged.
    for (const char* bad : {"", "|", "nonsense", "#", "#1.00"}) {
        send("CommodityPricesSave", bad);
        eng().runFrames(1);
        ASSERT_EQ(data().CommodityPricesDic.size(), 1u) << bad;
        EXPECT_EQ(data().CommodityPricesDic.at("fivelives"), "$0.99");
    }
}

TEST_F(PurchaseTest, AccountIdAndVideoResults) {
    engine::LogRecorder log;
    send("SaveGoogleID", "player-42");
    // An empty id must not wipe the one saved by the message before it.
    send("SaveGoogleID", "");
    send("ResultVideo", "999999");
    send("ResultVideo", "3");
    send("sign", "whatever");
    eng().runFrames(1);
    EXPECT_EQ(data().GetUserDataS("DB_GoogleID"), "player-42");
    EXPECT_TRUE(log.contains("ResultVideo   2====  999999"));
    EXPECT_TRUE(log.contains("ResultVideo  3 ====  "));
}

TEST_F(PurchaseTest, APurchasePressWithinFiveSecondsIsIgnored) {
    auto* social = publish<coretest::RecordingSocial>(FaceBookApi::Action);
    wallet().Pay("Bubble_GOLD2");
    EXPECT_EQ(social->checkouts, 1);
    EXPECT_EQ(social->lastItems, 330);
    EXPECT_NEAR(social->lastPrice, 4.99, 1e-4);
    // Three seconds after the first press is too early; three plus two makes exactly five, which
    // is accepted. The ignored press must not restart the wait, or the third would be only two
    // seconds after it.
    clock().advance(3);
    wallet().Pay("Bubble_GOLD2");
    EXPECT_EQ(social->checkouts, 1);
    clock().advance(2);
    wallet().Pay("Bubble_GOLD2");
    EXPECT_EQ(social->checkouts, 2);
    EXPECT_TRUE(shop->paid.empty());  // a press starts nothing by itself

    // A key the pay table does not know is an error of that press alone.
    clock().advance(10);
    // The clock has moved past the wait, so the error comes from the key lookup. The stamp must
    // stay as it was, or a press with a bad key would hold up the next good one.
    const int last = stored("DB_PayLastTime");
    engine::LogRecorder log;
    wallet().Pay("NoSuchKey");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "NoSuchKey"));
    EXPECT_EQ(stored("DB_PayLastTime"), last);

    // A press stamped in the future (the clock was set back) does not lock the button.
    data().SaveUserDate("DB_PayLastTime", static_cast<int>(now() + 3600));
    // The stamp lies 3600 seconds ahead, so the elapsed time is negative. Tested only for being
    // under five seconds, it would block the button for an hour.
    wallet().Pay("Bubble_GOLD2");
    EXPECT_EQ(social->checkouts, 3);
}

TEST_F(PurchaseTest, MoneyTotalAddsUp) {
    engine::LogRecorder log;
    wallet().AddPayCountMoney(4.99f);
    wallet().AddPayCountMoney(4.99f);
    EXPECT_NEAR(data().GetUserDataF("DB_PayGOLDCount"), 9.98f, 1e-4);
    EXPECT_NEAR(wallet().Static_fPayGOLDCount, 9.98f, 1e-4);
    int buys = 0;
    // The reported amount is in hundredths, 4.99 becoming 499. The float 4.99f lies slightly below
    // 4.99, so cutting off the fraction instead of rounding could give 498.
    for (const auto& line : log.lines()) buys += line.text == "FirebaseController Buy 499";
    EXPECT_EQ(buys, 2);
    EXPECT_FALSE(wallet().CheckUserisBigMoney());
    // The total becomes 9.98 + 45 = 54.98. The limit lies somewhere between those two totals; this
    // test does not fix it more closely.
    wallet().AddPayCountMoney(45.0f);
    EXPECT_TRUE(wallet().CheckUserisBigMoney());
    EXPECT_EQ(wallet().SetVk_User_ltvData_props(4, 7), "1/1/1/7/1/1/1");
    EXPECT_EQ(wallet().SetVk_User_ltvData_props(9, 7), "1/1/1/11/1/1/1");
}

TEST_F(PurchaseTest, SevenDaySignInIsOfferedOnceADay) {
    EXPECT_FALSE(wallet().CheckOpenSign());  // highest level 0
    // Level 10 is refused and 11 accepted, so the offer starts only past level 10.
    data().SaveUserDate("DB_iNowPassLevelID", 10);
    EXPECT_FALSE(wallet().CheckOpenSign());
    data().SaveUserDate("DB_iNowPassLevelID", 11);
    EXPECT_TRUE(wallet().CheckOpenSign());
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Qiandao7Panel);
    EXPECT_FALSE(wallet().CheckOpenSign());
    clock().advance(86400);
    EXPECT_TRUE(wallet().CheckOpenSign());
    // The clock moves before the key is built, because the claimed mark carries the current day in
    // its name. On this new day no offer was made yet, so the mark alone must refuse it.
    clock().advance(86400);
    data().SaveUserDate("DB_SignOK7" + Util::GetNowTime_Day(), 1);  // today claimed
    EXPECT_FALSE(wallet().CheckOpenSign());
    clock().advance(86400);
    data().SaveUserDate("DB_iqiandao7Count", 8);  // all seven claimed
    EXPECT_FALSE(wallet().CheckOpenSign());
    EXPECT_EQ(UI::Instance().GetPanelCount(), 1) << "the second day's offer found the panel in front";
}

TEST_F(PurchaseTest, SignInOrLevelStart) {
    data().SaveUserDate("DB_iNowPassLevelID", 20);
    wallet().OpenSignOrPlay();
    EXPECT_TRUE(data().bOpenPlayforSign);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Qiandao7Panel);
    // Offered already today, a panel open: nothing.
    wallet().OpenSignOrPlay();
    EXPECT_EQ(UI::Instance().GetPanelCount(), 1);
    // With the panel closed and today's offer used up, the next call falls through to the level
    // start panel.
    UI::Instance().ClosePanel();
    wallet().OpenSignOrPlay();
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Play);
}

}  // namespace
