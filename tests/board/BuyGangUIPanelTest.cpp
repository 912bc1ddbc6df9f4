// The bucket booster purchase in the game scene: what it shows for the bucket
// tapped, when a press buys, when it sends the player to the shop, and a
// price the configuration gets wrong.
#include <gtest/gtest.h>

#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/BuyGangUIPanel.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Starts each test in a ready level 101 with the language and price tables loaded, and buys by
// calling the panel's press handler directly instead of tapping the screen. open() sets the shared
// state that a tapped bucket leaves behind and returns the panel. The outcome is then read from
// the stored balance, the bucket's fill and the panel stack, so setGold has to come before the
// press it pays for.
class BucketPurchaseTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Both managers are reached through a static handle, so one is created only when the
        // handle is empty; an existing one is kept.
        if (!PayManager::action) eng().createNode("PayManager")->addComponent<PayManager>();
        if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
        DataManager& data = DataManager::Instance();
        data.dDataLanguage = data.LoadData("Language");
        data.dDataSystemConfig = data.LoadData("SystemConfig");
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
    }
    // The price table lives in the DataManager singleton and outlasts the scene. Reloading it here
    // keeps the broken prices of the last test from reaching whichever test runs next.
    void TearDown() override {
        DataManager& data = DataManager::Instance();
        data.dDataSystemConfig = data.LoadData("SystemConfig");
        GameSceneTest::TearDown();
    }
    static void setGold(int n) { DataManager::Instance().SaveUserDate("DB_GOLD", n); }
    static int gold() { return DataManager::Instance().GetUserDataI("DB_GOLD"); }
    // The bucket's handler has stored the bucket; the panel opens over the level.
    BuyGangUIPanel* open(MuTong& bucket) {
        bucket.isSkill = true;
        spawner().buyskillGang = &bucket.node();
        // This takes the bucket's index, not its type: bucket 4 goes in as 4, and the panel then
        // reports type 3.
        GameUI::action->iGangType = bucket.mtIndex;
        UI::Instance().OpenPanel(UIPanelType::BuyGangUI);
        // The panel needs frames to open. The handle returned afterwards may be empty, so callers
        // assert on it before use.
        eng().runFor(0.4, kFrame);
        return BuyGangUIPanel::panel.get();
    }
    static std::string text(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    // Takes a bucket index; anything but 1, 2 and 4 gives MT5. The result is dereferenced
    // unchecked, so the level must already be loaded.
    MuTong& bucket(int i) const {
        GameGuide* g = GameGuide::Instance.get();
        return *(i == 1 ? g->MT1 : i == 2 ? g->MT2 : i == 4 ? g->MT4 : g->MT5).get();
    }
};

TEST_F(BucketPurchaseTest, BucketIndexesSellTheirTypes) {
    // Each pair is an index and its expected type. Indexes 3 and 5 share type 4, index 4 has type
    // 3, and 0 and 6, just outside the range, give 0.
    const int types[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 4}, {0, 0}, {6, 0}};
    for (const auto& t : types) EXPECT_EQ(MuTong::GangType(t[0]), t[1]) << t[0];
    // The board's bucket numbers 1 to 4 name the same buckets.
    const int numbers[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {0, 0}, {5, 0}};
    // Chained with GangType, a board number comes back as its own type: 3 gives index 4 and so
    // type 3, while 4 gives index 5 and so type 4.
    for (const auto& n : numbers) EXPECT_EQ(MuTong::IndexOfNumber(n[0]), n[1]) << n[0];
}

TEST_F(BucketPurchaseTest, BucketFourShowsTypeThree) {
    setGold(50);
    BuyGangUIPanel* panel = open(bucket(4));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->iGangType, 3);
    EXPECT_EQ(panel->iGangprice, 8);  // "Gang3"
    const auto& d = panel->detail;
    // The sprite lists count from zero, so type 3 uses element 2.
    EXPECT_EQ(d.GamgIcon1_Image->sprite(), panel->LGangSprite[2]);
    EXPECT_EQ(d.GamgIcon2_Image->sprite(), panel->LGangSprite2[2]);
    EXPECT_EQ(text(d.BuyGangRemark_Text), DataManager::Instance().dDataLanguage.get("BuyGangRemark3", BaseUIAnimation::Language));
    EXPECT_EQ(text(d.BuyGangTitle_Text), DataManager::Instance().dDataLanguage.get("BuyGangTitle", BaseUIAnimation::Language));
    EXPECT_EQ(text(d.Btntext_Text), "8");
    EXPECT_EQ(text(d.moneytext_Text), "50");
    EXPECT_EQ(text(d.GoldText_Text), "50");
}

TEST_F(BucketPurchaseTest, ABalanceEqualToThePriceBuysOnceAndFillsTheBucket) {
    setGold(6);
    MuTong& b = bucket(2);
    BuyGangUIPanel* panel = open(b);
    ASSERT_NE(panel, nullptr);
    panel->OnPayGangBtn();
    // The first press has already taken 6 from 6. Handling this one too would meet a balance of 0,
    // which is short of the price.
    panel->OnPayGangBtn();  // a second press while it closes
    EXPECT_EQ(gold(), 0);
    EXPECT_TRUE(b.Full());
    EXPECT_TRUE(b.jinenglightprefabe);
    eng().runFor(0.5, kFrame);
    // An empty stack shows two things: the purchase panel closed itself, and the second press did
    // not open the shop on top of it.
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_FALSE(BuyGangUIPanel::panel);
}

TEST_F(BucketPurchaseTest, TooFewDiamondsOpenTheShopsDiamondTabAndTheNextPressBuys) {
    // One less than the price of 8, the largest balance that still has to be refused.
    setGold(7);
    MuTong& b = bucket(5);  // type 4: 8 diamonds
    BuyGangUIPanel* panel = open(b);
    ASSERT_NE(panel, nullptr);
    panel->OnPayGangBtn();
    EXPECT_EQ(gold(), 7);
    EXPECT_FALSE(b.Full());
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::ChinaShop);
    EXPECT_TRUE(DataManager::Instance().ChinaShopOpenZuanshi);
    EXPECT_FALSE(DataManager::Instance().ChinaShopOpendaoju);
    eng().runFor(0.4, kFrame);
    // A press on the panel beneath the shop does not close the shop.
    setGold(30);
    // 30 would cover the price of 8, so an unchanged balance can only come from the shop lying on
    // top, not from a lack of diamonds.
    panel->OnPayGangBtn();
    EXPECT_EQ(gold(), 30);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::ChinaShop);
    // The shop closes: the balance is the new one and a press buys.
    UI::Instance().ClosePanel();
    eng().runFor(0.4, kFrame);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::BuyGangUI);
    // The same panel object is still in use, so its balance text has to be refreshed when it
    // becomes the top panel again, without being reopened.
    EXPECT_EQ(text(panel->detail.moneytext_Text), "30");
    panel->OnPayGangBtn();
    // 30 less the price of 8.
    EXPECT_EQ(gold(), 22);
    EXPECT_TRUE(b.Full());
}

TEST_F(BucketPurchaseTest, APriceTheConfigurationGetsWrongSellsNothing) {
    // In turn: no row at all, text, zero, a negative number, and a number with trailing text.
    for (const char* cell : {"", "abc", "0", "-3", "8x"}) {
        SCOPED_TRACE(cell);
        DataManager& data = DataManager::Instance();
        std::string table = "Rows of settings|\nkey,V,\nGang1,6,\nGang2,6,\n";
        // The empty cell leaves the whole Gang3 row out, so that case tests a missing key, not a
        // blank value. Gang1 and Gang2 stay valid throughout.
        if (*cell) table += std::string("Gang3,") + cell + ",\n";
        data.dDataSystemConfig = ConfigTable::Parse("SystemConfig", table);
        setGold(100);
        // The recorder must exist before the panel opens, because the error is expected while the
        // price is being read.
        engine::LogRecorder log;
        BuyGangUIPanel* panel = open(bucket(4));
        ASSERT_NE(panel, nullptr);
        EXPECT_GE(log.count(engine::LogKind::Error), 1u);
        EXPECT_FALSE(panel->detail.PayGangBtn_Button->interactable);
        // The direct call bypasses the disabled button, so the handler itself has to refuse. With
        // 100 in hand, the balance cannot be the reason.
        panel->OnPayGangBtn();
        EXPECT_EQ(gold(), 100);
        EXPECT_FALSE(bucket(4).Full());
        // Closing here makes the next cell open a new panel, which reads its price from the new
        // table.
        UI::Instance().ClosePanel();
        eng().runFor(0.4, kFrame);
    }
}

}  // namespace
}  // namespace boardtest
