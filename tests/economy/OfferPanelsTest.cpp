// The subscription and advert-free offers on the real map, bought through the
// desktop's scripted store: their texts and prices, one request however often
// the buy button is tapped, the goods once, and the one-tap close.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/PurchaseFront.h"
#include "economy/MonthDingYueGiftPanels.h"
#include "economy/MonthDingYuePanel.h"
#include "economy/RemoveAdsInfoPanel.h"
#include "engine/input/Input.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/StoreStandIn.h"
#include "engine/ui/UiSystem.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// Buys and closes the two offers by pointer taps on the real map and checks what the sale leaves
// behind. The fixture enters the map and clears it of panels, so a later panel count of zero means
// the offer has gone. A test opens an offer, taps it, lets game time run for the store's answer,
// then reads the saved gold, the saved flags and the store's list of requests. Once time has run,
// a panel is fetched again through its static pointer, because a purchase may have closed it.
class OfferPanelsTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);  // past the entry's own offer
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        // Gives the closed panels time to go before a test counts panels or asks for the top one.
        run(0.5);
    }
    engine::StoreStandIn& store() { return engine::PhoneStandIns::of(eng()).store(); }
    TestScript& prefs() { return TestScript::Instance(); }
    // A player's tap on a button, then the press animation's time.
    void tap(engine::ui::Button* button) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(button, nullptr);
        // The point is taken once, before the press, so down and up land on the same spot.
        const auto screen = engine::ui::UiSystem::of(eng()).screenPointOf(button->node());
        ASSERT_TRUE(screen.has_value()) << button->node().path();
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(*screen);
        // Down and up get a frame apiece, so a second tap comes just two frames after the first.
        eng().step(kFrame);
        input.pointerUp(*screen);
        eng().step(kFrame);
    }
    // Panel must be the class that kind opens, since the result comes from that class's static
    // pointer. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value; callers test for null themselves.
    template <class Panel>
    Panel* open(UIPanelType kind) {
        UI::Instance().OpenPanel(kind);
        run(0.6);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), kind);
        return Panel::panel.get();
    }
};

TEST_F(OfferPanelsTest, TheSubscriptionOfferSellsTheMonthOnceAndItsGiftFollows) {
    MonthDingYuePanel* offer = open<MonthDingYuePanel>(UIPanelType::MonthDingYuePanel);
    ASSERT_NE(offer, nullptr);
    const MonthDingYuePanelDetail& d = offer->detail;
    EXPECT_EQ(d.title->text(), "Monthly Pass");
    EXPECT_EQ(d.OnceTimeTitle->text(), "Right away");
    EXPECT_EQ(d.EverydayTitle->text(), "Every day");
    EXPECT_FALSE(d.OnceTimeDesc->text().empty());
    EXPECT_FALSE(d.RemoveSubDesc->text().empty());
    // The store has named no price yet: the unit alone.
    EXPECT_EQ(d.buyBtnText->text(), "/Month");

    // Read before the first tap, so both later sums count from the same start: with 1000 gold,
    // 4000 after the purchase and 4500 after the gift.
    const int gold = DataManager::Instance().GetUserDataI("DB_GOLD");
    tap(d.buyBtn.get());
    tap(d.buyBtn.get());  // a double tap asks once
    run(3.0);
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(store().requests().size(), 1u);
    EXPECT_EQ(store().requests().front(), "pack_pass_sub_month");
    // The bonus once, the offer gone, today's gift offered.
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_GOLD"), gold + 3000);
    EXPECT_EQ(prefs().GetInt("subRemoveAds"), 1);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::MonthDingYuePanel));
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MonthDingYueSendRewardEveryDayPanel);
    run(3.0);  // the bonus flies in first
    // The first day's gift is taken there.
    ASSERT_TRUE(MonthDingYueSendRewardEveryDayPanel::panel);
    // The purchase opened this panel, not open(), so it is reached through its static pointer.
    tap(MonthDingYueSendRewardEveryDayPanel::panel->detail.GetRewardBtn.get());
    run(1.0);
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_GOLD"), gold + 3000 + 500);
    // Taking the gift also closes its panel, which leaves the map bare.
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
}

TEST_F(OfferPanelsTest, TheSubscriptionPriceIsTheStoresAMonthAndOneTapCloses) {
    // The message holds the product id, a '#' and the price text. It goes out before the offer
    // opens, and the next frame lets it arrive.
    eng().bridge().send(PurchaseFront::kNativeObject, "ProductsFetched", "pack_pass_sub_month#4,99 €");
    eng().step(kFrame);
    MonthDingYuePanel* offer = open<MonthDingYuePanel>(UIPanelType::MonthDingYuePanel);
    ASSERT_NE(offer, nullptr);
    // The price is shown as the store wrote it, comma and currency sign included, with the unit
    // added behind.
    EXPECT_EQ(offer->detail.buyBtnText->text(), "4,99 €/Month");
    tap(offer->detail.CloseBtn.get());
    // Presses the button of a panel that is already closing, so the panel has to outlive the two
    // frames of the first tap.
    tap(offer->detail.CloseBtn.get());
    run(1.0);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_TRUE(store().requests().empty());
}

TEST_F(OfferPanelsTest, TheAdvertFreeOfferIsBoughtOnceAndAdvertsStayOff) {
    RemoveAdsInfoPanel* offer = open<RemoveAdsInfoPanel>(UIPanelType::RemoveAdsPanel);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->detail.title->text(), "Remove ads");
    EXPECT_FALSE(offer->detail.RemoveAdsDesc->text().empty());
    // No store price: the pay table's dollar price.
    EXPECT_EQ(offer->detail.BuyRemoveAdsBtnText->text(), "$2.99");
    tap(offer->detail.BuyRemoveAdsBtn.get());
    tap(offer->detail.BuyRemoveAdsBtn.get());
    // Time for the scripted store to answer; the flags below are set by the answer, not by the
    // tap.
    run(3.0);
    ASSERT_EQ(store().requests().size(), 1u);
    EXPECT_EQ(store().requests().front(), "adsfree");
    EXPECT_EQ(prefs().GetInt("IsClearAd"), 1);
    // Asks the advert side as well as the saved flag, so the purchase is seen to reach the code
    // that shows adverts.
    EXPECT_TRUE(AdvertFront::AdsRemoved());
    // Owned now: the button asks the store for nothing more.
    ASSERT_TRUE(RemoveAdsInfoPanel::panel);
    tap(RemoveAdsInfoPanel::panel->detail.BuyRemoveAdsBtn.get());
    run(2.0);
    // Still the one request from the first purchase.
    EXPECT_EQ(store().requests().size(), 1u);
}

TEST_F(OfferPanelsTest, ClosingTheAdvertFreeOfferLeadsToTheNextLevelWhenNothingElseIsOpen) {
    // One row: the highest level passed, whether a panel lies under the offer, and the top panel
    // and selected level expected after the close.
    struct Case {
        const char* name;
        int passed;
        bool panelBelow;
        UIPanelType topAfter;
        int selected;
    };
    // The selected level is the one after the last passed, 12 giving 13, but stays at 600 when 600
    // are passed. The second row leaves 600 selected, so the 13 in the third shows that the
    // selection moves even where Play does not open.
    const Case cases[] = {
        {"alone, level 12 passed", 12, false, UIPanelType::Play, 13},
        {"alone, every level passed", 600, false, UIPanelType::Play, 600},
        {"over the settings", 12, true, UIPanelType::set1Panel, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::Instance().SaveUserDate("DB_iNowPassLevelID", c.passed);
        if (c.panelBelow) {
            // Opened before the offer so that it lies beneath and becomes the top panel again
            // after the close.
            UI::Instance().OpenPanel(UIPanelType::set1Panel);
            run(0.6);
        }
        RemoveAdsInfoPanel* offer = open<RemoveAdsInfoPanel>(UIPanelType::RemoveAdsPanel);
        ASSERT_NE(offer, nullptr);
        tap(offer->detail.CloseBtn.get());
        tap(offer->detail.CloseBtn.get());
        run(1.0);
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::RemoveAdsPanel));
        EXPECT_EQ(UI::Instance().GetTopPanelType(), c.topAfter);
        EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, c.selected);
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        // The next row must start with no panel open, or its offer would not be alone.
        run(0.6);
    }
}

}  // namespace
