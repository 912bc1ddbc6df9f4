// The older item confirmation on the real map: its names from the item table,
// the badge of a 24-hour booster, buying several within the balance, and the
// way back to the older shop on its items tab.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/PayManager.h"
#include "economy/BuyDaojuUI.h"
#include "economy/ItemOffers.h"
#include "engine/ui/Text.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// Drives the older confirmation window through its real opening path and checks what it leaves in
// the saved data. The offer and its currency are passed in through DataManager before UIManager
// opens the window, which then registers itself in a static action. Paying changes the balance,
// the booster count and the offer record, and sets the flags that pick the shop's tab.
class BuyDaojuUITest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);
    }
    DataManager& data() { return DataManager::Instance(); }
    // The id and the currency flag must be set before OpenUI, as the window takes its offer from
    // them. A true flag means coins, false diamonds.
    BuyDaojuUI* open(const std::string& id, bool coins) {
        data().BuyDaojuID = id;
        data().ChinaShopbGBBuy = coins;
        UIManager::Instance().OpenUI(EnumUIType::BuyDaojuUI);
        run(1.0);
        return BuyDaojuUI::action.get();
    }
    // Returns "(none)" for a missing node or label, so a wrong path fails as a text mismatch and
    // not as a crash.
    std::string text(BuyDaojuUI& w, const char* path) {
        engine::Node* n = w.node().find(path);
        auto* t = n ? n->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "(none)";
    }
    bool shown(BuyDaojuUI& w, const char* path) {
        engine::Node* n = w.node().find(path);
        return n && n->activeInHierarchy();
    }
};

// With 25 diamonds at 10 each, the count stops at 2 (20 to pay) and never drops below 1. Two taps
// on pay take 20 once and leave 5.
TEST_F(BuyDaojuUITest, SeveralOffersWithinTheBalanceArePaidAndGrantedOnceAndTheShopReturns) {
    data().SaveUserDate("DB_GOLD", 25);
    BuyDaojuUI* w = open("16", false);  // one of booster 3 for 10 diamonds
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(*w, "Panel/DaojuTitle"), "Extra bubbles");
    EXPECT_EQ(text(*w, "Panel/Remark"), "Ten more bubbles for the level.");
    EXPECT_TRUE(shown(*w, "Panel/Icon/SkillCount"));
    EXPECT_FALSE(shown(*w, "Panel/xianshiImg"));
    w->ClickAdd();
    w->ClickAdd();  // a third would cost 30
    EXPECT_EQ(w->iNumber, 2);
    EXPECT_EQ(text(*w, "Panel/PayBtn/GoldNumber"), "20");
    w->ClickCut();
    w->ClickCut();
    EXPECT_EQ(w->iNumber, 1);
    w->ClickAdd();
    const int before = PayManager::action->GetSkillCount(3);
    w->OnPayBubble();
    // The second tap comes before any frame runs, while the window still exists, so the window
    // itself must refuse it.
    w->OnPayBubble();
    run(1.0);
    EXPECT_EQ(data().GetUserDataI("DB_GOLD"), 5);
    EXPECT_EQ(PayManager::action->GetSkillCount(3), before + 2);
    EXPECT_TRUE(ItemOffers::Recorded(16));
    EXPECT_FALSE(BuyDaojuUI::action);
    EXPECT_TRUE(data().ChinaShopOpendaoju);
    EXPECT_FALSE(data().ChinaShopOpenZuanshi);
}

// One coin short of 4000: the balance stays, no offer is recorded and the window remains open. For
// a timed booster the badge and its text replace the count.
TEST_F(BuyDaojuUITest, ATwentyFourHourBoosterShowsItsBadgeAndShortCoinsPayNothing) {
    data().SaveUserDate("DB_GB", 3999);
    BuyDaojuUI* w = open("12", true);  // booster 1 for 24 hours, 4000 coins
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(shown(*w, "Panel/Icon/SkillCount"));
    EXPECT_TRUE(shown(*w, "Panel/xianshiImg"));
    EXPECT_TRUE(shown(*w, "Panel/xianshiText"));
    w->OnPayBubble();
    run(0.5);
    EXPECT_EQ(data().GetUserDataI("DB_GB"), 3999);
    EXPECT_FALSE(ItemOffers::Recorded(12));
    EXPECT_TRUE(BuyDaojuUI::action);
}

}  // namespace
