// The out-of-shots offer on a level shot empty: diamonds, the shop when they
// are short, the fail banner when it closes unbought, the event mode's exits,
// and the older offer windows.
#include <gtest/gtest.h>

#include <string>

#include "core/InitGame.h"
#include "core/FuBenDataManager.h"
#include "core/platform/PurchaseFront.h"
#include "engine/ui/Button.h"
#include "level/BuyBubbleUI.h"
#include "level/NowBuyBubbleUI.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

// Plays a level until its last shot is gone and checks the ways out of the offer that follows:
// diamonds, the shop, an advert or Close. Closing leads to the fail banner unless a purchase, a
// win or the event mode decides otherwise. shootEmpty runs first, as it loads the level and waits
// for the panel; the wallet and the price table are set before it when the offer should open with
// them. closeOffer then presses Close and lets the slide finish. The older offer windows are
// opened directly through UIManager.
constexpr int kPrice = 8;  // "SystemConfig" "BuyBubble1"

// Both helpers run the clock past the slide, so the top panel and the panel count are settled when
// a test reads them.
class NowBuyBubbleUIPanelTest : public LevelPlayTest {
protected:
    // The level shot empty and settled: the offer is up and bound.
    NowBuyBubbleUIPanel& shootEmpty() {
        playLevel();
        shootLast();
        // An EXPECT and not an ASSERT, because the helper returns a reference and ASSERT needs a
        // function returning void.
        EXPECT_TRUE(eng().runUntil([] { return bool(NowBuyBubbleUIPanel::panel); }, 10.0, kFrame));
        run(0.4);  // slid in
        return *NowBuyBubbleUIPanel::panel.get();
    }
    // Goes through the static pointer, so it closes whichever offer is up now, even when a test
    // has played several levels.
    void closeOffer() {
        NowBuyBubbleUIPanel::panel->OnCloseButton();
        run(0.3);  // the slide-out
    }
};

TEST_F(NowBuyBubbleUIPanelTest, OpensWithItsTextsPriceAndBalance) {
    setGold(23);
    NowBuyBubbleUIPanel& offer = shootEmpty();
    EXPECT_EQ(top(), UIPanelType::NowBuyBubbleUI);
    EXPECT_TRUE(data().bAutoOpen);
    EXPECT_EQ(offer.iBubblePrice, kPrice);
    EXPECT_EQ(offer.detail.GoldNumberm_Text->text(), "8");
    EXPECT_EQ(offer.detail.mygold_Text->text(), "23");
    EXPECT_EQ(offer.detail.BuyBubbleTtitle_Text->text(), "Out of bubbles!");
    EXPECT_EQ(offer.detail.GoldNumber1233_Text->text(), "+5 bubbles");
    EXPECT_TRUE(offer.detail.PayBubblead_Button->node().activeSelf());
    // The balance follows the wallet while the offer is up.
    setGold(30);
    step();
    EXPECT_EQ(offer.detail.mygold_Text->text(), "30");
}

TEST_F(NowBuyBubbleUIPanelTest, ExactlyThePriceBuysFiveShotsAndPlayGoesOn) {
    // The edge case of the balance check: 8 diamonds against a price of 8 must buy and leave 0.
    setGold(kPrice);
    NowBuyBubbleUIPanel& offer = shootEmpty();
    EXPECT_EQ(level().iBubbleCount, 0);
    offer.OnPayBubble();
    // After the first press 0 diamonds are left, which on its own would send a press to the shop.
    // The panel count of 0 below shows that this one was ignored.
    offer.OnPayBubble();  // a double tap spends once
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(level().iBubbleCount, 5);
    EXPECT_EQ(ui().buyBuShuCount, 1);
    run(0.5);
    EXPECT_FALSE(NowBuyBubbleUIPanel::panel);
    EXPECT_EQ(panels().GetPanelCount(), 0) << "no fail banner";
    // Five new shots are no use without bubbles to fire, so play must become ready again with both
    // the front and the second bubble in place.
    ASSERT_TRUE(runUntilReady());
    EXPECT_NE(front(), nullptr) << "the queue was dealt afresh";
    EXPECT_NE(second(), nullptr);
}

TEST_F(NowBuyBubbleUIPanelTest, ClosingUnboughtWithNoShotsLeftOpensTheFailBanner) {
    shootEmpty();
    closeOffer();
    EXPECT_EQ(top(), UIPanelType::TipFail);
}

TEST_F(NowBuyBubbleUIPanelTest, TooFewDiamondsOpenTheShopAndThePressStopsCountingWhenItCloses) {
    // One short, 7 against 8, is the smallest lack that must lead to the shop and leave the wallet
    // untouched.
    setGold(kPrice - 1);
    NowBuyBubbleUIPanel& offer = shootEmpty();
    offer.OnPayBubble();
    EXPECT_EQ(top(), UIPanelType::ChinaShop);
    EXPECT_TRUE(data().ChinaShopOpenZuanshi);
    EXPECT_FALSE(data().ChinaShopOpendaoju);
    EXPECT_TRUE(offer.isBuy);
    EXPECT_EQ(gold(), kPrice - 1);
    EXPECT_EQ(level().iBubbleCount, 0);
    // The offer stays in place under the shop; its close does not close the shop.
    EXPECT_FLOAT_EQ(offer.node().localPosition().y, 0);
    offer.OnCloseButton();
    EXPECT_EQ(top(), UIPanelType::ChinaShop);
    panels().ClosePanel(true);
    run(0.3);
    EXPECT_EQ(top(), UIPanelType::NowBuyBubbleUI);
    // isBuy is set while the shop is open and drops when the shop goes without a purchase, so the
    // close that follows counts as unbought and brings the fail banner.
    EXPECT_FALSE(offer.isBuy);
    closeOffer();
    EXPECT_EQ(top(), UIPanelType::TipFail);
}

TEST_F(NowBuyBubbleUIPanelTest, UnderTheShopTheDiamondPressBuysNothing) {
    setGold(kPrice - 1);
    NowBuyBubbleUIPanel& offer = shootEmpty();
    offer.OnPayBubble();
    ASSERT_EQ(top(), UIPanelType::ChinaShop);
    // 24 diamonds would pay for three purchases, so only the shop lying on top can be what stops
    // the two presses. Once it is closed, one press takes 8 and leaves 16.
    setGold(3 * kPrice);  // diamonds bought in the shop
    offer.OnPayBubble();  // the double tap lands on the offer below
    offer.OnPayBubble();
    EXPECT_EQ(gold(), 3 * kPrice);
    EXPECT_EQ(level().iBubbleCount, 0);
    EXPECT_EQ(ui().buyBuShuCount, 0);
    panels().ClosePanel(true);
    run(0.3);
    ASSERT_EQ(top(), UIPanelType::NowBuyBubbleUI);
    offer.OnPayBubble();  // on top again, one press buys once
    EXPECT_EQ(gold(), 2 * kPrice);
    EXPECT_EQ(level().iBubbleCount, 5);
}

TEST_F(NowBuyBubbleUIPanelTest, AWinWhileTheOfferIsUpClosesItAndFailsNothing) {
    // A fly level's character reaches the top: the win is set before its flight ends.
    shootEmpty();
    // Set by hand to stand for a win that comes while the offer is open. The shot count is still
    // 0, so without the flag this close would open the fail banner.
    PassLevel::bWin = true;
    closeOffer();
    EXPECT_FALSE(panels().IsOpen(UIPanelType::TipFail));
    EXPECT_EQ(panels().GetPanelCount(), 0);
    // bWin is static and outlives the level, so it is cleared before the next one is played.
    PassLevel::bWin = false;

    // The win's end closes an offer still up, with the shop over it.
    setGold(0);
    NowBuyBubbleUIPanel& offer = shootEmpty();
    offer.OnPayBubble();
    ASSERT_EQ(top(), UIPanelType::ChinaShop);
    PassLevel::bWin = true;
    // FlyOver has to take down both the shop and the offer beneath it, without the offer's closing
    // being taken for a loss.
    PassLevel::action->FlyOver();
    run(0.5);
    EXPECT_FALSE(panels().IsOpen(UIPanelType::NowBuyBubbleUI));
    EXPECT_FALSE(panels().IsOpen(UIPanelType::ChinaShop));
    EXPECT_FALSE(panels().IsOpen(UIPanelType::TipFail));
    PassLevel::bWin = false;
}

TEST_F(NowBuyBubbleUIPanelTest, APriceThatCannotBeChargedDisablesTheDiamondButton) {
    // Four bad prices: no row for BuyBubble1, a text, zero and a negative. Charging the last two
    // would give shots away or even add diamonds, as 50 - (-3) = 53.
    for (const char* table : {"t,\nid,V,\nBuyBubble2,12,\n", "t,\nid,V,\nBuyBubble1,abc,\n",
                              "t,\nid,V,\nBuyBubble1,0,\n", "t,\nid,V,\nBuyBubble1,-3,\n"}) {
        SCOPED_TRACE(table);
        data().dDataSystemConfig = data().LoadData("SystemConfig", table);
        // Far more than the usual price of 8, so a refusal can only come from the price and not
        // from the balance.
        setGold(50);
        NowBuyBubbleUIPanel& offer = shootEmpty();
        EXPECT_FALSE(offer.detail.PayBubble_Button->interactable);
        // Calls the handler directly, past the disabled button, so the handler itself has to
        // refuse the price as well.
        offer.OnPayBubble();
        EXPECT_EQ(gold(), 50);
        EXPECT_EQ(level().iBubbleCount, 0);
        EXPECT_TRUE(offer.detail.PayBubblead_Button->node().activeSelf()) << "the advert still works";
        closeOffer();
        EXPECT_EQ(top(), UIPanelType::TipFail) << "and Close";
    }
}

TEST_F(NowBuyBubbleUIPanelTest, ABuyOkFromElsewherePaysForTheClose) {
    NowBuyBubbleUIPanel& offer = shootEmpty();
    // No offer button is pressed here. The count of 0 after the close stands against the 1 that an
    // unbought close leaves, the fail banner.
    offer.BuyOk();
    closeOffer();
    EXPECT_EQ(panels().GetPanelCount(), 0);
}

TEST_F(NowBuyBubbleUIPanelTest, TheEventModeEndsItsLevelByLivesAndWonSteps) {
    // The reward panel opens for 0 lives with 2 won steps. With lives left (2 and 1), or with
    // nothing won (0 and 0), the close goes to the event scene.
    const struct {
        int lives, wins;
        bool toEventScene;
    } cases[] = {{2, 1, true}, {0, 0, true}, {0, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lives " << c.lives << ", wins " << c.wins);
        shootEmpty();
        // Switched on only after the level is shot empty, so the level is played as usual and the
        // event mode bears on the close alone.
        eventMode();
        // The event mode's state is kept across scene loads, as the real one is.
        engine::Node* eventNode = eng().createNode("FuBenDataManager");
        eng().keepAcrossLoads(eventNode);
        auto* event = eventNode->addComponent<FuBenDataManager>();
        FuBenDataManager::THIS = event;
        // Starts as true so that the false expected below proves that the close cleared it.
        event->serialSuccess = true;
        event->FuBenProccessSuccessConfig = c.wins;
        data().SaveUserDate("FuBenLifeCount", c.lives);
        data().ChangeSceneType = EnumSceneType::GameScene;
        // The count of adverts shown may carry over from earlier rounds, so each round compares
        // against its own starting value.
        const int interstitials = shows("interstitial");
        NowBuyBubbleUIPanel::panel->OnCloseButton();
        // The event scene is asked for (the registry goes to the map without one), or the reward panel opens.
        EXPECT_TRUE(eng().runUntil(
            [&] {
                return data().ChangeSceneType == EnumSceneType::FuBenScene ||
                       top() == UIPanelType::FuBenSendRewardPanel;
            },
            0.5, kFrame));
        EXPECT_FALSE(event->serialSuccess);
        EXPECT_EQ(top() == UIPanelType::FuBenSendRewardPanel, !c.toEventScene);
        // The interstitial belongs to the way back to the event scene; the reward panel opens
        // without one.
        EXPECT_EQ(shows("interstitial") - interstitials, c.toEventScene ? 1 : 0);
        EXPECT_FALSE(panels().IsOpen(UIPanelType::TipFail));
        InitGame::Action = nullptr;
        // Cleared before the node is destroyed, so that no pointer to the destroyed component is
        // left for the next round.
        FuBenDataManager::THIS = nullptr;
        eng().destroy(eventNode);
        step();
    }
}

TEST_F(NowBuyBubbleUIPanelTest, OneAdvertPaysFiveShotsOnceAndItsButtonIsGoneForTheLevel) {
    NowBuyBubbleUIPanel& offer = shootEmpty();
    run(0.6);  // an advert has loaded
    // A precondition: if no rewarded advert were ready, the press below would have nothing to
    // show.
    ASSERT_TRUE(AdvertFront::IsRewardedReady());
    offer.OnPayBubblead();
    offer.OnPayBubblead();  // one advert at a time
    EXPECT_EQ(offer.advert.indexads, 1);
    // The panel may already be gone or still be sliding out, so the null test comes first and
    // guards the IsClosing call. The five shots are there by the time either is true.
    ASSERT_TRUE(eng().runUntil([] { return !NowBuyBubbleUIPanel::panel || NowBuyBubbleUIPanel::panel->IsClosing(); },
                               3.0, kFrame));
    EXPECT_EQ(level().iBubbleCount, 5);
    // adbuy goes false once the advert has paid. It is the level's mark for that, and the next
    // offer comes without the advert button.
    EXPECT_FALSE(ui().adbuy);
    run(0.5);
    EXPECT_EQ(panels().GetPanelCount(), 0) << "no fail banner";

    // The next offer of the level has no advert button; a new play has it again.
    ASSERT_TRUE(runUntilReady());
    shootLast();
    ASSERT_TRUE(eng().runUntil([] { return bool(NowBuyBubbleUIPanel::panel); }, 10.0, kFrame));
    step(2);
    EXPECT_FALSE(NowBuyBubbleUIPanel::panel->detail.PayBubblead_Button->node().activeSelf());
    // shootEmpty plays the level from the start, which is what brings the advert button back.
    EXPECT_TRUE(shootEmpty().detail.PayBubblead_Button->node().activeSelf());
}

TEST_F(NowBuyBubbleUIPanelTest, AnAdvertStartedElsewhereGrantsNothing) {
    NowBuyBubbleUIPanel& offer = shootEmpty();
    run(0.6);
    // Shown directly and not through OnPayBubblead, so the offer has no claim on the result: no
    // shots, adbuy still true, and the panel stays open.
    ASSERT_TRUE(AdvertFront::ShowRewarded());  // another screen's advert
    run(1.5);
    EXPECT_EQ(level().iBubbleCount, 0);
    EXPECT_TRUE(ui().adbuy);
    EXPECT_FALSE(offer.IsClosing());
}

// These tests open their windows by hand through UIManager, so shootEmpty's wait for the newer
// offer is not part of the set-up.
class OlderOfferWindowTest : public LevelPlayTest {};

TEST_F(OlderOfferWindowTest, NowBuyBubbleUIShowsTheMoneyPriceAndClosesWithoutTheFailBanner) {
    playLevel();
    UIManager::Instance().OpenUI(EnumUIType::NowBuyBubbleUI);
    step(3);
    NowBuyBubbleUI* window = NowBuyBubbleUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textAt(&window->node(), "Panel/Price"), "Only 0.99");
    EXPECT_EQ(textAt(&window->node(), "Panel/PayBtn/PayText"), "Pay");
    // The window shows a money price, yet iBubblePrice still holds the diamond price of 8 from the
    // table.
    EXPECT_EQ(window->iBubblePrice, kPrice);
    // One purchase a press, none while one is pending.
    engine::Node* pay = window->node().find("Panel/PayBtn");
    pay->getComponent<engine::ui::Button>()->onClick.invoke();
    pay->getComponent<engine::ui::Button>()->onClick.invoke();
    int requests = 0;
    // The bridge records calls to other targets too, so only purchases sent to the store are
    // counted.
    for (const auto& call : eng().bridge().calls())
        if (call.target == "Store" && call.method == "purchase") {
            ++requests;
            EXPECT_EQ(call.args.front(), "buybubble1");
        }
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(window->PurchasePending());
    // A cancel in the store re-arms the button: the next press asks again.
    eng().createNode(PurchaseFront::kNativeObject)->addComponent<PurchaseFront>();
    // The message carries the product id, a # and the reason. The id is the same one the purchase
    // was requested with.
    eng().bridge().send(PurchaseFront::kNativeObject, "PurchaseFailed", "buybubble1#UserCancelled");
    step(2);
    EXPECT_FALSE(window->PurchasePending());
    pay->getComponent<engine::ui::Button>()->onClick.invoke();
    // calls() still holds the first request, so the recount from zero gives 2: one from before the
    // cancel and one from after it.
    requests = 0;
    for (const auto& call : eng().bridge().calls()) requests += call.target == "Store" && call.method == "purchase";
    EXPECT_EQ(requests, 2);
    window->ChangeText();
    EXPECT_EQ(textAt(&window->node(), "Panel/PayBtn/PayText"), "Claim now");
    window->node().find("Panel/CloseBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
    run(1.0);
    EXPECT_FALSE(NowBuyBubbleUI::action);
    EXPECT_EQ(panels().GetPanelCount(), 0);
}

TEST_F(OlderOfferWindowTest, AMissingMoneyPriceHidesThePayButton) {
    playLevel();
    // The table has a price only in the iMoney column, while this edition reads iMoneyiosen, so
    // the window finds no price to show and hides the button.
    data().dDataChinaPay = data().LoadData("ChinaPay", "t,\nid,iMoney,\nBuyBubble1,6,\n");
    UIManager::Instance().OpenUI(EnumUIType::NowBuyBubbleUI);
    step(3);
    ASSERT_TRUE(NowBuyBubbleUI::action);
    EXPECT_FALSE(NowBuyBubbleUI::action->node().find("Panel/PayBtn")->activeSelf());
}

TEST_F(OlderOfferWindowTest, MoneyPricesComeFromTheEditionsColumn) {
    // bEnios is looked at first and bChinaIos second. Each copy below turns off one more flag,
    // which steps the column from iMoneyiosen to iMoneyios to iMoney.
    EXPECT_EQ(BubbleOfferWindow::MoneyColumn(kEdition), "iMoneyiosen");
    EditionFlags domesticIos = kEdition;
    domesticIos.bEnios = false;
    EXPECT_EQ(BubbleOfferWindow::MoneyColumn(domesticIos), "iMoneyios");
    EditionFlags domesticAndroid = domesticIos;
    domesticAndroid.bChinaIos = false;
    EXPECT_EQ(BubbleOfferWindow::MoneyColumn(domesticAndroid), "iMoney");
}

TEST_F(OlderOfferWindowTest, BuyBubbleUISetsTenShotsWhenPaidAndOpensTheFailBannerWhenClosed) {
    playLevel();
    shootLast();
    ASSERT_TRUE(eng().runUntil([] { return bool(NowBuyBubbleUIPanel::panel); }, 10.0, kFrame));
    // Marks the offer as bought, so that taking it down does not put the fail banner in the older
    // window's way.
    NowBuyBubbleUIPanel::panel->BuyOk();
    panels().ClosePanel(false, true);  // the offer is replaced by the older window here
    step(2);
    UIManager::Instance().OpenUI(EnumUIType::BuyBubbleUI);
    step(3);
    ASSERT_TRUE(BuyBubbleUI::action);
    EXPECT_EQ(textAt(&BuyBubbleUI::action->node(), "Panel/Price"), "Only 1.99");
    BuyBubbleUI::action->PayBubbleChina();
    // The level was shot empty, so all 10 come from this payment, against 5 from the newer offer.
    EXPECT_EQ(level().iBubbleCount, 10);
    run(1.0);
    EXPECT_FALSE(BuyBubbleUI::action);
    ASSERT_TRUE(runUntilReady());
    EXPECT_NE(front(), nullptr);

    UIManager::Instance().OpenUI(EnumUIType::BuyBubbleUI);
    step(3);
    ASSERT_TRUE(BuyBubbleUI::action);
    // No shot was fired since the ten were granted, so this window's Close brings the fail banner
    // even with shots in hand.
    BuyBubbleUI::action->node().find("Panel/CloseBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
    run(0.1);
    EXPECT_EQ(top(), UIPanelType::TipFail);
}

}  // namespace
}  // namespace leveltest
