// The shop panel on the real map: its first tab, its rows, the advert cell,
// the real-money buttons, and the two panels over the items tab (the item
// confirmation and the paid refresh), each on the roads that could pay or
// grant twice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/PayManager.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/InitAndroid.h"
#include "economy/BuyDaojuPanel.h"
#include "economy/ChinaShopPanel.h"
#include "economy/ItemOffers.h"
#include "economy/ShopRows.h"
#include "engine/NativeBridge.h"
#include "engine/render/RenderSystem.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "modes/event/FuBenManager.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// A list the tests can reason about: the first tier everywhere, coin id 13
// (position 5, the first the panel shows), a special booster offer at
// position 8 (id 38) and the 24-hour booster at position 4 (id 12, count 100).
const std::string kList = "1,4,7,12,13,16,19,38,25,28,31,";

// Fixture for the shop tests: enters the map, then offers short ways to set balances, store a
// known offer list, open a tab and read the calls made to the phone's services. Balances and lists
// live in the saved data, so they are set before the action that reads them.
class ChinaShopPanelTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);
    }
    DataManager& data() { return DataManager::Instance(); }
    int gold() { return data().GetUserDataI("DB_GOLD"); }
    int coins() { return data().GetUserDataI("DB_GB"); }
    void setGold(int n) { data().SaveUserDate("DB_GOLD", n); }
    void setCoins(int n) { data().SaveUserDate("DB_GB", n); }
    // Stores a list that is ten minutes into its eight-hour period, with the id of the one offer
    // sold for coins. It must run before the panel opens, or the panel shows another list.
    void storeList(const std::string& list = kList, int coinId = 13) {
        data().SaveUserDate("DB_RDaojuList", list);
        data().SaveUserStamp("DB_RDaojuList_Time", Util::GetNowTime() - 600);
        data().SaveUserDate("DB_RDaojuGB", coinId);
    }
    // The two flags choose the first tab, and the panel clears them as it opens, so they are set
    // anew on each call. Half a second of frames lets the panel build its rows.
    ChinaShopPanel& open(bool items, bool diamonds) {
        data().ChinaShopOpendaoju = items;
        data().ChinaShopOpenZuanshi = diamonds;
        UI::Instance().OpenPanel(UIPanelType::ChinaShop);
        run(0.5);
        ChinaShopPanel* shop = ChinaShopPanel::panel.get();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    static std::string textOf(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "(none)"; }
    static bool activeAt(engine::Node& root, const char* path) {
        engine::Node* n = root.find(path);
        return n && n->activeInHierarchy();
    }
    // Finds a row by offer id and returns null when the list lacks it. Hidden rows are found too,
    // since only the id is compared. Look the row up again after a purchase rather than keep an
    // old pointer.
    ShopDaoju* row(ChinaShopPanel& shop, int id) {
        for (const auto& r : shop.L_DaojuObjIcon)
            if (r && r->iType == id) return r.get();
        return nullptr;
    }
    // Opens the confirmation of one offer as its row's tap does.
    BuyDaojuPanel* confirm(ChinaShopPanel& shop, int id) {
        ShopDaoju* r = row(shop, id);
        EXPECT_NE(r, nullptr) << id;
        if (!r) return nullptr;
        r->ClickBuy();
        run(0.5);
        return BuyDaojuPanel::panel.get();
    }
    // Lists the pack ids asked of the store, in call order, since the calls were last cleared.
    std::vector<std::string> purchases() {
        std::vector<std::string> ids;
        for (const engine::NativeCall& c : eng().bridge().calls())
            if (c.target == "Store" && c.method == "purchase" && !c.args.empty()) ids.push_back(c.args[0]);
        return ids;
    }
    // Counts the calls to one advert method whose first argument is "banner"; the condition adds 1
    // or 0, and the empty check comes before args[0] is read.
    int bannerCalls(const std::string& method) {
        int n = 0;
        for (const engine::NativeCall& c : eng().bridge().calls())
            n += c.target == "Ads" && c.method == method && !c.args.empty() && c.args[0] == "banner";
        return n;
    }
};

// When both flags are set the items tab wins; with neither, the gift tab opens. Each case closes
// the panel before the next, so the choice is made anew.
TEST_F(ChinaShopPanelTest, TheTabFlagsChooseTheFirstTabOnceAndAreCleared) {
    struct Case {
        bool items, diamonds;
        int tab;
        const char* page;
    } cases[] = {{true, true, 2, "bg/daojuobj"}, {false, true, 3, "bg/zuanshiobj"}, {false, false, 1, "bg/libaoobj"}};
    for (const Case& c : cases) {
        ChinaShopPanel& shop = open(c.items, c.diamonds);
        EXPECT_EQ(shop.clickIndex, c.tab);
        EXPECT_FALSE(data().ChinaShopOpendaoju);
        EXPECT_FALSE(data().ChinaShopOpenZuanshi);
        // All three pages are checked, so a page left visible under the chosen one fails too.
        for (const char* page : {"bg/libaoobj", "bg/daojuobj", "bg/zuanshiobj"})
            EXPECT_EQ(activeAt(shop.node(), page), std::string(page) == c.page) << c.tab << " " << page;
        EXPECT_EQ(textOf(shop.detail.UITitle_Text), "Shop");
        EXPECT_EQ(textOf(shop.detail.Imagegemzstext_Text), std::to_string(gold()));
        EXPECT_FALSE(activeAt(shop.node(), "bg/N_ClearAd"));
        shop.OnCloseButton();
        run(0.5);
        EXPECT_FALSE(ChinaShopPanel::panel);
    }
}

// All eleven rows are built, but the first four are switched off, so index 4 is the first one
// visible. Only the stored coin offer and the 24-hour booster are priced in coins.
TEST_F(ChinaShopPanelTest, TheItemsTabShowsPositionsFiveToElevenPricedInTheirCurrency) {
    storeList();
    ChinaShopPanel& shop = open(true, false);
    ASSERT_EQ(shop.L_DaojuObjIcon.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(shop.L_DaojuObjIcon[i]->node().activeSelf(), i >= 4) << i;
    // 28800 seconds less the 600 already gone leaves 28200, which is 07:50:00.
    EXPECT_EQ(textOf(shop.detail.daojusTime_Text), "07:50:00");
    struct Case {
        int id;
        bool coins;
        int price;
    } cases[] = {{13, true, 1000}, {12, true, 4000}, {16, false, 10}, {38, false, 20}};
    for (const Case& c : cases) {
        ShopDaoju* r = row(shop, c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->bGBBuy, c.coins) << c.id;
        EXPECT_EQ(r->price, c.price) << c.id;
        EXPECT_EQ(textOf(r->moneyText), std::to_string(c.price)) << c.id;
        ASSERT_TRUE(r->TypeImage);
        EXPECT_EQ(r->TypeImage->sprite().path, c.coins ? "Img/kit/icon_coin" : "Img/kit/icon_diamond") << c.id;
    }
    // The 24-hour booster hides its count; a sale-free offer hides its badge.
    ShopDaoju* timed = row(shop, 12);
    ASSERT_TRUE(timed->NumberText);
    // activeSelf is asked because this offer sits at position 4, in a hidden row;
    // activeInHierarchy would be false whatever the label's own state.
    EXPECT_FALSE(timed->NumberText->node().activeSelf());
    EXPECT_FALSE(row(shop, 16)->sale2Obj->activeSelf());
    EXPECT_TRUE(row(shop, 38)->sale2Obj->activeSelf());
}

// The list holds packs 1 to 3, while packs 4 and 5 stand in the two fixed places. A pack without a
// bonus hides its badge, and one without unlimited-life hours hides that label and moves the
// diamonds to fill the gap.
TEST_F(ChinaShopPanelTest, DiamondRowsShowTheirBonusAndMoveWithoutHours) {
    ChinaShopPanel& shop = open(false, true);
    ASSERT_EQ(shop._zuanshiSon.size(), 3u);
    ChinaPaySon* first = shop._zuanshiSon[0].get();
    ChinaPaySon* second = shop._zuanshiSon[1].get();
    ASSERT_TRUE(first && second && shop.defaultChinaPaySonLeft && shop.defaultChinaPaySonRight);
    EXPECT_EQ(shop.defaultChinaPaySonLeft->indexiap, 4);
    EXPECT_EQ(shop.defaultChinaPaySonRight->indexiap, 5);
    // Pack 1 has no bonus; pack 2 has 10 %.
    EXPECT_FALSE(first->LeftImg->activeSelf());
    EXPECT_TRUE(second->LeftImg->activeSelf());
    EXPECT_EQ(textOf(second->BuyDoubleText), "+10%");
    EXPECT_EQ(textOf(second->Money1), "300");
    // No unlimited-life hours: the hours go and the diamonds move left.
    EXPECT_FALSE(first->Money4->node().activeSelf());
    EXPECT_FLOAT_EQ(first->zs->localPosition().x, -38.0f);
    EXPECT_FLOAT_EQ(first->zs->localPosition().y, 0.0f);
    EXPECT_EQ(first->PayIcon->sprite().path, "Img/payiconcn/buygem_gem_1");
    EXPECT_EQ(textOf(first->Money3), "$0.99");
}

// A pack's row shows at most four cells, and a row of three gets a spacing of 50 to spread it out.
// The third pack has one field more than the second, yet both end with four cells.
TEST_F(ChinaShopPanelTest, GiftPacksOfThreeCellsAreSpacedAndLongerOnesShowTheirFirstFour) {
    // The table is replaced before the panel opens, because the gift rows are built from it then.
    data().dDatashoplb = ConfigTable::Parse("shoplb", "packs,\nid,sdata,\n1,3|120F1|2F4|2,\n2,3|360F1|5F4|3F5|3,\n"
                                                      "3,3|780F10|2F4|5F5|5F6|1,");
    ChinaShopPanel& shop = open(false, false);
    ASSERT_EQ(shop.libaoRows_.size(), 3u);
    struct Case {
        int cells;
        float spacing;
    } cases[] = {{3, 50}, {4, 0}, {4, 0}};
    for (int i = 0; i < 3; ++i) {
        ShopLibao* lb = shop.libaoRows_[static_cast<std::size_t>(i)].get();
        ASSERT_NE(lb, nullptr);
        EXPECT_EQ(lb->cells.size(), static_cast<std::size_t>(cases[i].cells)) << i;
        EXPECT_FLOAT_EQ(lb->father->spacing.x, cases[i].spacing) << i;
    }
    // The second cell comes from the field 2F4: its number before the F appears as "X2".
    engine::Node* cell = shop.libaoRows_[0]->cells[1].get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getComponent<engine::ui::Image>()->sprite().path, "Img/SigninUI/signin_icon_1");
    EXPECT_EQ(cell->find("Text")->getComponent<engine::ui::Text>()->text(), "X2");
}

// A tap only sends a request to the store; the diamonds arrive later, when the purchase completes.
// The gift pack and the diamond pack are asked for once each, and completion both grants them and
// frees the button for another purchase.
TEST_F(ChinaShopPanelTest, RealMoneyButtonsAskTheStoreAndTheCompletionRefreshesThePanel) {
    ChinaShopPanel& shop = open(false, false);
    // Clears the calls made while the map and the panel opened, so the list holds only the taps
    // below.
    eng().bridge().clearCalls();
    shop.libaoRows_[1]->ClickLb();
    shop.Clickzuanshiobj();
    shop._zuanshiSon[1]->ClickPay();
    shop._zuanshiSon[1]->ClickPay();  // a double tap asks once
    EXPECT_EQ(purchases(), (std::vector<std::string>{"bubble_lb2", "bubble_gold2"}));
    const int before = gold();
    run(3.0);  // the store stand-in completes both; fulfilment grants
    // The diamond pack alone gives 300, so a strictly larger gain shows that the gift pack was
    // granted as well.
    EXPECT_GT(gold(), before + 300);
    EXPECT_EQ(textOf(shop.detail.Imagegemzstext_Text), std::to_string(gold()));
    // Fulfilment redrew the diamond rows: the pack may be bought again.
    eng().bridge().clearCalls();
    shop._zuanshiSon[1]->ClickPay();
    EXPECT_EQ(purchases(), (std::vector<std::string>{"bubble_gold2"}));
}

// Three roads are tried: a tap during the wait shows no advert, another window's completed advert
// pays nothing, and the panel's own advert pays exactly once.
TEST_F(ChinaShopPanelTest, TheAdvertCellWaitsPaysTheRungOnceAndIgnoresOtherWindows) {
    int paid = 0;
    // The hook's lambda captures nothing, so it reaches the local count through a static pointer,
    // which is set again on each run.
    static int* counter = nullptr;
    counter = &paid;
    ChinaShopPanel::PayVideoRung = [] { ++*counter; };
    // The cell may be used again in five seconds; it starts locked and counts down.
    data().SaveUserStamp("DB_VideoNextTime", Util::GetNowTime() + 5);
    ChinaShopPanel& shop = open(false, false);
    engine::AdvertStandIn& ads = engine::PhoneStandIns::of(eng()).adverts();
    const std::size_t shownBefore = ads.shown().size();
    EXPECT_FALSE(shop.bfree);
    shop.ClickAdReward();
    run(1.0);
    EXPECT_EQ(ads.shown().size(), shownBefore);
    EXPECT_EQ(textOf(shop.adtimes), "4s");
    // Another window's advert completes: nothing is paid here.
    eng().events().emit(AdvertFront::kRewardedCompleted, "test#other");
    // Long enough for the wait to end, so bfree turns true while the foreign event still has paid
    // nothing.
    run(5.0);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(shop.bfree);
    ASSERT_TRUE(AdvertFront::IsRewardedReady());
    shop.ClickAdReward();
    run(3.0);
    EXPECT_GT(ads.shown().size(), shownBefore);
    EXPECT_EQ(paid, 1);
    // Back to 0 after the payment, so a later completion is not taken for an advert this panel
    // asked for.
    EXPECT_EQ(shop.advert.indexads, 0);
    // The hook writes to a local of this test, so it must be gone before that local is.
    ChinaShopPanel::PayVideoRung = nullptr;
}

// With no hook set, the payment takes its normal road. Two taps move the ladder from rung 1 to 2
// and not to 3, and the cell locks again for the next wait.
TEST_F(ChinaShopPanelTest, TheAdvertCellPaysTheLaddersRungOnceAndMovesItOn) {
    ASSERT_NE(InitAndroid::action, nullptr);
    ChinaShopPanel::PayVideoRung = nullptr;
    data().SaveUserDate("DB_VideoIndex", 1);
    // A stamp of 0 lies in the past, so the cell is free as soon as the panel opens.
    data().SaveUserStamp("DB_VideoNextTime", 0);
    ChinaShopPanel& shop = open(false, false);
    ASSERT_TRUE(AdvertFront::IsRewardedReady());
    shop.ClickAdReward();
    shop.ClickAdReward();  // a double tap asks once
    run(3.0);
    EXPECT_EQ(data().GetUserDataI("DB_VideoIndex"), 2);
    EXPECT_FALSE(shop.bfree);
}

// Opening hides the map's banner, and closing brings it back. Two close taps must give one show
// call, hence the comparison with the count taken before closing.
TEST_F(ChinaShopPanelTest, OpeningHidesTheBannerAndClosingShowsItAgain) {
    eng().bridge().clearCalls();
    ChinaShopPanel& shop = open(false, false);
    EXPECT_GE(bannerCalls("hide"), 1);
    const int shows = bannerCalls("show");
    shop.OnCloseButton();
    shop.OnCloseButton();
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::ChinaShop));
    // The show call is checked only when a banner is loaded; without one the test still covers the
    // hiding and the closing.
    if (AdvertFront::IsBannerLoaded()) {
        EXPECT_EQ(bannerCalls("show"), shows + 1);
    }
}

// ---------------------------------------------------------------- confirmation

TEST_F(ChinaShopPanelTest, BuyingWithExactlyThePriceLeavesZeroAndASecondTapDoesNothing) {
    storeList();
    ChinaShopPanel& shop = open(true, false);
    setGold(10);
    const int coinsBefore = coins();
    BuyDaojuPanel* buy = confirm(shop, 16);  // one of booster 3 for 10 diamonds
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(textOf(buy->detail.GoldNumber_Text), "10");
    EXPECT_EQ(textOf(buy->detail.Daojutitle_Text), "Extra bubbles");
    const int before = PayManager::action->GetSkillCount(3);
    buy->OnPayBubble();
    buy->OnPayBubble();
    run(0.5);
    EXPECT_EQ(gold(), 0);
    // The coins are compared too, so paying from the wrong balance would show.
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(PayManager::action->GetSkillCount(3), before + 1);
    EXPECT_TRUE(ItemOffers::Recorded(16));
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::BuyDaoju));
    // The row shows its cover and refuses another confirmation.
    ShopDaoju* r = row(shop, 16);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->MaskObj->activeSelf());
    r->ClickBuy();
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::BuyDaoju));
    EXPECT_EQ(gold(), 0);
}

// The purchase records the offer, takes the payment and then grants. When the last step fails, the
// first two must be undone: the balance returns from 30 to 40 and the offer can be bought again.
TEST_F(ChinaShopPanelTest, APurchaseThatCannotGrantKeepsNeitherItsRecordNorItsPayment) {
    storeList();
    ChinaShopPanel& shop = open(true, false);
    setGold(40);
    BuyDaojuPanel* buy = confirm(shop, 16);
    ASSERT_NE(buy, nullptr);
    // Keeps the real granter so that it can be put back at once, before frames run and other code
    // needs it.
    const engine::Weak<ChinaPay> granter = ChinaPay::action;
    ChinaPay::action = nullptr;  // the grant fails after the record and the payment
    buy->OnPayBubble();
    ChinaPay::action = granter;
    run(0.5);
    EXPECT_EQ(gold(), 40);
    EXPECT_FALSE(ItemOffers::Recorded(16));
    EXPECT_FALSE(row(shop, 16)->MaskObj->activeSelf());
}

// The two currencies fail differently. Short of coins, the confirmation stays open, so the same
// panel can pay once the balance reaches 1000. Short of diamonds, it closes and the shop moves to
// its diamond tab.
TEST_F(ChinaShopPanelTest, ACoinOfferPaysCoinsAndShortBalancesPayNothing) {
    storeList();
    ChinaShopPanel& shop = open(true, false);
    setCoins(999);
    BuyDaojuPanel* buy = confirm(shop, 13);  // 1000 coins
    ASSERT_NE(buy, nullptr);
    buy->OnPayBubble();
    run(0.5);
    EXPECT_EQ(coins(), 999);
    EXPECT_TRUE(UI::Instance().IsOpen(UIPanelType::BuyDaoju));  // short of coins: it stays
    // One coin more makes the balance equal to the price, and the same open panel now goes through
    // and leaves 0.
    setCoins(1000);
    buy->OnPayBubble();
    run(0.5);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(ItemOffers::Recorded(13));
    // Short of diamonds: the diamond tab, nothing recorded or paid.
    setGold(19);
    buy = confirm(shop, 38);
    ASSERT_NE(buy, nullptr);
    buy->OnPayBubble();
    run(0.5);
    EXPECT_EQ(gold(), 19);
    EXPECT_FALSE(ItemOffers::Recorded(38));
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::BuyDaoju));
    EXPECT_EQ(shop.clickIndex, 3);
}

// The eleventh record makes the shop draw a new list and clear its records in the middle of the
// purchase. The buyer must still pay once (100 to 90) and receive the booster, although the
// offer's record is gone by then.
TEST_F(ChinaShopPanelTest, APurchaseMakingElevenRecordsIsPaidGrantedAndReplacesTheList) {
    storeList();
    // Ten records of ids outside the stored list, so no visible row is covered and the purchase of
    // 19 is the eleventh.
    for (int id : {2, 3, 5, 6, 8, 9, 11, 14, 15, 17}) ItemOffers::Record(id);
    ChinaShopPanel& shop = open(true, false);
    setGold(100);
    BuyDaojuPanel* buy = confirm(shop, 19);  // one of booster 4 for 10 diamonds
    ASSERT_NE(buy, nullptr);
    const int before = PayManager::action->GetSkillCount(4);
    buy->OnPayBubble();
    run(0.5);
    EXPECT_EQ(gold(), 90);
    EXPECT_EQ(PayManager::action->GetSkillCount(4), before + 1);
    EXPECT_NE(data().GetUserDataS("DB_RDaojuList"), kList);
    EXPECT_EQ(ItemOffers::RecordCount(), 0);
    EXPECT_EQ(shop.L_DaojuObjIcon.size(), 11u);
}

// Without the map's top bar there is no node to anchor the reward display to, so it must be shown
// once with a null anchor, and the booster must still be granted.
TEST_F(ChinaShopPanelTest, TheEventSceneGrantShowsUnanchoredOnce) {
    // The map's top bar gone, the event mode's screen up.
    storeList();
    ChinaShopPanel& shop = open(true, false);
    // Clearing the map's pointer and setting the event screen's makes the grant believe it runs in
    // the event scene.
    MapUI::action = nullptr;
    engine::Node* screen = eng().createNode("FuBen");
    FuBenManager::THIS = screen->addComponent<FuBenManager>();
    // Static because the replaced hook captures nothing and still has to fill it; cleared since
    // its content outlives a run.
    static std::vector<std::pair<int, engine::Node*>> shows;
    shows.clear();
    auto* previous = ChinaPay::ShowProp;
    ChinaPay::ShowProp = [](const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) {
        shows.emplace_back(rewards.empty() ? 0 : rewards[0].first, anchor);
    };
    setGold(50);
    BuyDaojuPanel* buy = confirm(shop, 38);  // two of booster 5 for 20
    ASSERT_NE(buy, nullptr);
    const int before = PayManager::action->GetSkillCount(5);
    buy->OnPayBubble();
    run(0.5);
    // The hook and the screen pointer are put back before the ASSERT below, which leaves the test
    // early when it fails.
    ChinaPay::ShowProp = previous;
    FuBenManager::THIS = nullptr;
    ASSERT_EQ(shows.size(), 1u);
    // The display receives pairs; the first number of the first pair is 8 here for booster 5, so
    // it is not the booster's own number.
    EXPECT_EQ(shows[0].first, 8);
    EXPECT_EQ(shows[0].second, nullptr);
    EXPECT_EQ(PayManager::action->GetSkillCount(5), before + 2);
    EXPECT_EQ(gold(), 30);
}

// ---------------------------------------------------------------- paid refresh

TEST_F(ChinaShopPanelTest, ARefreshWithTwentyFiveGoesThroughAndWithTwentyFourLeadsToDiamonds) {
    storeList();
    ItemOffers::Record(16);
    ChinaShopPanel& shop = open(true, false);
    // Kept to show that a paid refresh does not restart the eight-hour period: the stamp must be
    // the same afterwards.
    const int start = data().GetUserDataI("DB_RDaojuList_Time");
    setGold(24);
    shop.OndaojuResBtn();
    run(0.5);
    ASSERT_TRUE(okbuyPanel::panel);
    okbuyPanel::panel->OnPayBubble();
    run(0.5);
    EXPECT_EQ(gold(), 24);
    EXPECT_EQ(data().GetUserDataS("DB_RDaojuList"), kList);
    EXPECT_EQ(shop.clickIndex, 3);

    // The failed attempt left the shop on the diamond tab, so the items tab is chosen again before
    // the second attempt.
    shop.Clicklidaojuobj();
    setGold(25);
    shop.OndaojuResBtn();
    run(0.5);
    ASSERT_TRUE(okbuyPanel::panel);
    okbuyPanel::panel->OnPayBubble();
    // A second tap before the next frame; it must not count as another refresh, which the count of
    // 1 below confirms.
    okbuyPanel::panel->OnPayBubble();
    run(0.5);
    EXPECT_EQ(gold(), 0);
    EXPECT_NE(data().GetUserDataS("DB_RDaojuList"), kList);
    EXPECT_FALSE(ItemOffers::Recorded(16));
    EXPECT_EQ(ItemOffers::RefreshesToday(), 1);
    EXPECT_EQ(data().GetUserDataI("DB_RDaojuList_Time"), start);
    EXPECT_EQ(textOf(shop.detail.Imagegemzstext_Text), "0");
    // The close button refreshes nothing.
    setGold(100);
    const std::string list = data().GetUserDataS("DB_RDaojuList");
    shop.OndaojuResBtn();
    run(0.5);
    okbuyPanel::panel->OnCloseButton();
    run(0.5);
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(data().GetUserDataS("DB_RDaojuList"), list);
}

// The period of 28800 seconds has 3 left, so its end falls inside the loop. The list must change
// there once, not at every later tick, and the records must be cleared with it.
TEST_F(ChinaShopPanelTest, TheCountdownAcrossTheEndOfThePeriodDrawsOnceAndRedrawsTheRows) {
    storeList();
    data().SaveUserStamp("DB_RDaojuList_Time", Util::GetNowTime() - 28797);
    ItemOffers::Record(16);
    ChinaShopPanel& shop = open(true, false);
    int redraws = 0;
    std::string last = data().GetUserDataS("DB_RDaojuList");
    for (int i = 0; i < 8; ++i) {
        // Moves the calendar clock by a second alongside each second of frames, as the countdown
        // compares the stored stamp with the time of day.
        clock().set(clock().utcNow() + 1);
        run(1.0);
        const std::string now = data().GetUserDataS("DB_RDaojuList");
        // Adds 1 only when the list differs from the one seen a second before, so a second draw
        // would make the total 2.
        redraws += now != last;
        last = now;
    }
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ItemOffers::RecordCount(), 0);
    const std::string label = textOf(shop.detail.daojusTime_Text);
    // A fresh period is a few seconds old by now, so the label reads 07:59 and some seconds; only
    // the hours are compared.
    EXPECT_EQ(label.substr(0, 3), "07:") << label;
}

// Opens each tab and both panels over the items tab in two languages and saves a picture of each,
// using a renderer without a window. It checks that drawing and saving succeed, not what the
// pictures show.
TEST_F(ChinaShopPanelTest, TheShopAndItsPanelsDrawInEnglishAndChinese) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    storeList();
    setGold(120);
    setCoins(3400);
    for (const auto& [type, language] : {std::pair{LanguageType::English, "English"},
                                         std::pair{LanguageType::Simplified_Chinese, "Simplified_Chinese"}}) {
        // Both language fields change together and before the panel opens, so its texts are built
        // in that language.
        BaseUIAnimation::LanguageTp = type;
        BaseUIAnimation::Language = language;
        ChinaShopPanel& shop = open(false, false);
        // The language is part of the file name, so the second round does not overwrite the first.
        const std::string suffix = std::string("_") + language + ".png";
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("shop_gifts" + suffix)));
        shop.Clicklidaojuobj();
        run(0.5);
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("shop_items" + suffix)));
        row(shop, 16)->ClickBuy();
        run(1.0);
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("shop_confirm" + suffix)));
        // Each panel is closed before the next opens, so no picture shows one left over from an
        // earlier step.
        BuyDaojuPanel::panel->OnCloseButton();
        run(0.5);
        shop.OndaojuResBtn();
        run(1.0);
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("shop_refresh" + suffix)));
        okbuyPanel::panel->OnCloseButton();
        run(0.5);
        shop.Clickzuanshiobj();
        run(0.5);
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("shop_diamonds" + suffix)));
        shop.OnCloseButton();
        run(0.5);
    }
}

}  // namespace
