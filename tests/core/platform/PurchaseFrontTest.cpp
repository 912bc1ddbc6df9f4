// The purchase front: its messages read strictly (a broken one is no
// purchase), the request every selling window makes, and the caller told of a
// failure or a cancel.
#include <gtest/gtest.h>

#include "core/PurchaseLedger.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;
using Ended = PurchaseLedger::Ended;

TEST(PurchaseFrontMessages, CompletionsAreReadStrictly) {
    // The flags default to false, so a row states them just where the message carries a third
    // field.
    struct Case {
        std::string text;
        bool ok;
        bool test = false;
        bool owned = false;
    };
    // A completion is a product id, a token and an optional field of known flags, separated by
    // "#". The row with a zero byte gives its length, 13, because a plain C string would end at
    // that byte and become the valid "fivelives#t". The long rows check that the id and the token
    // have upper limits.
    const Case cases[] = {
        {"fivelives#tok-1", true},
        {"fivelives#tok-1#", true},
        {"fivelives#tok-1#test", true, true},
        {"adsfree#tok.A_b-9#owned", true, false, true},
        {"adsfree#tok#test,owned", true, true, true},
        {"Fivelives#tok", true},  // read; whether it is a product is decided later
        {"fivelives", false},
        {"fivelives#", false},
        {"#tok", false},
        {"fivelives#tok#free", false},
        {"fivelives#tok#test#more", false},
        {"five lives#tok", false},
        {"fivelives#to k", false},
        {"fivelives#tok\n", false},
        {std::string("fivelives#t\0k", 13), false},
        {"fivelives#" + std::string(5000, 'x'), false},
        {std::string(101, 'a') + "#tok", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto parsed = PurchaseMessages::ParseCompletion(c.text);
        // Stops at a wrong verdict, because the lines below read the parsed value.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->test, c.test) << c.text;
        EXPECT_EQ(parsed->owned, c.owned) << c.text;
    }
    EXPECT_EQ(PurchaseMessages::ParseCompletion("adsfree#tok-7#test")->token, "tok-7");
}

TEST(PurchaseFrontMessages, FailuresAndPrices) {
    // The reason UserCancelled counts as a cancel; another reason, or none, is a failure. The
    // product id is required, and a control character spoils the whole message.
    EXPECT_TRUE(PurchaseMessages::ParseFailure("fivelives#UserCancelled")->cancelled);
    EXPECT_FALSE(PurchaseMessages::ParseFailure("fivelives#BillingUnavailable")->cancelled);
    EXPECT_FALSE(PurchaseMessages::ParseFailure("fivelives")->cancelled);
    EXPECT_EQ(PurchaseMessages::ParseFailure("fivelives#")->reason, "");
    EXPECT_FALSE(PurchaseMessages::ParseFailure(""));
    EXPECT_FALSE(PurchaseMessages::ParseFailure("#UserCancelled"));
    EXPECT_FALSE(PurchaseMessages::ParseFailure("fivelives#bad\x01reason"));

    // Entries are separated by "|". Those without "#", without an id or without a price are
    // dropped one by one and do not spoil their neighbours, so two remain. The price stays as the
    // store wrote it, decimal comma and currency sign included.
    const auto prices = PurchaseMessages::ParsePrices("fivelives#0,99 €|broken|#1|vipplayer#|adsfree#US$2.99|");
    EXPECT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices.at("fivelives"), "0,99 €");
    EXPECT_EQ(prices.at("adsfree"), "US$2.99");
    EXPECT_TRUE(PurchaseMessages::ParsePrices("").empty());
}

// Runs the front against the recording bridge: storeCalls() reads what was asked of the store, and
// send() plays the store's answers.
class PurchaseRequestTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The node must have this name because the bridge addresses its messages by node name. The
        // frame after it lets the component start and make its first calls to the store.
        eng().createNode(PurchaseFront::kNativeObject)->addComponent<PurchaseFront>();
        eng().runFrames(1);
    }
    std::vector<engine::NativeCall> storeCalls(const std::string& method) const {
        std::vector<engine::NativeCall> out;
        for (const auto& c : engine_->bridge().calls())
            if (c.target == PurchaseFront::kStore && c.method == method) out.push_back(c);
        return out;
    }
    void send(const std::string& method, const std::string& text) {
        eng().bridge().send(PurchaseFront::kNativeObject, method, text);
        // Gives the message a frame to be handled before the test looks at the outcome.
        eng().runFrames(1);
    }
};

TEST_F(PurchaseRequestTest, TheStoreIsAskedAtStartAndForTheLowerCaseId) {
    EXPECT_EQ(storeCalls("init").size(), 1u);
    EXPECT_EQ(storeCalls("requestPrices").size(), 1u);
    const int first = PurchaseFront::Buy("Bubble_GOLD2");
    const int second = PurchaseFront::Buy("yiyuantehuilibao");
    // Requests are numbered from 1, which leaves 0 free to mean that nothing was asked.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    const auto purchases = storeCalls("purchase");
    ASSERT_EQ(purchases.size(), 2u);
    // The store gets its lower-case id first and the pay key as written second. The ledger
    // remembers the request under the lower-case id, the spelling used in the store's answers.
    EXPECT_EQ(purchases[0].args, (std::vector<std::string>{"bubble_gold2", "Bubble_GOLD2"}));
    EXPECT_EQ(purchases[1].args, (std::vector<std::string>{"yiyuantehuilibao", "yiyuantehuilibao"}));
    EXPECT_TRUE(PurchaseLedger::Instance().WasRequested("bubble_gold2"));
    EXPECT_FALSE(PurchaseLedger::Instance().WasRequested("Bubble_GOLD2"));

    // No pay key: nothing asked, and the caller hears of it at once.
    std::vector<std::pair<int, Ended>> told;
    engine::LogRecorder log;
    // The callback has run by the time Buy returns, so a selling window is not left waiting for an
    // answer that will never come.
    EXPECT_EQ(PurchaseFront::Buy("", [&](int r, Ended how) { told.emplace_back(r, how); }), 0);
    EXPECT_EQ(PurchaseFront::Buy("two words", [&](int r, Ended how) { told.emplace_back(r, how); }), 0);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(storeCalls("purchase").size(), 2u);
    EXPECT_EQ(log.count(engine::LogKind::Error), 2u);
}

TEST_F(PurchaseRequestTest, AFailureOrCancelTellsTheOldestRequestOfItsProduct) {
    std::vector<std::pair<int, Ended>> told;
    auto tell = [&](int r, Ended how) { told.emplace_back(r, how); };
    // Two requests are open for the same product. The cancel names the product and no request
    // number, so it is matched to the older one, a.
    const int a = PurchaseFront::Buy("Fivelives", tell);
    const int b = PurchaseFront::Buy("Fivelives", tell);
    const int c = PurchaseFront::Buy("VipPlayer", tell);
    send("PurchaseFailed", "fivelives#UserCancelled");
    send("PurchaseFailed", "vipplayer#BillingUnavailable");
    send("PurchaseFailed", "vipplayer#BillingUnavailable");  // no request left open: nobody told
    send("PurchaseFailed", "\x01garbage");
    EXPECT_EQ(told, (std::vector<std::pair<int, Ended>>{{a, Ended::Cancelled}, {c, Ended::Failed}}));
    // A completion ends its request too: a later failure reaches nobody.
    send("PurchaseCompleted", "fivelives#tok-1");
    send("PurchaseFailed", "fivelives#BillingUnavailable");
    EXPECT_EQ(told.size(), 2u);
    // The completion closed b without calling its callback, and a and c ended before it, so
    // nothing is left open.
    EXPECT_EQ(PurchaseLedger::Instance().OpenRequests(), 0u);
    (void)b;
}

TEST_F(PurchaseRequestTest, ACallerGoneBeforeTheAnswerIsNotReached) {
    struct Window : engine::Component {};
    engine::Node* window = eng().createNode("window");
    // The callback holds a weak reference, not a pointer, so it can find out that the window is
    // gone. The window is destroyed at once, before the store answers, and the callback then
    // leaves the counter alone.
    const engine::Weak<Window> self = window->addComponent<Window>();
    int told = 0;
    PurchaseFront::Buy("Fivelives", [self, &told](int, Ended) {
        if (self.get()) ++told;
    });
    eng().destroyImmediate(window);
    send("PurchaseFailed", "fivelives#UserCancelled");
    EXPECT_EQ(told, 0);
}

}  // namespace
