// The daily pass offer on the real map, on a seeded random source: the tier
// and its pack, the items drawn once a day, the cells shown, the countdown,
// and a purchase through the scripted store that grants the pack once and
// sends the next opening to a new draw.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "economy/SaleAd3UIPanel.h"
#include "engine/input/Input.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/StoreStandIn.h"
#include "engine/ui/UiSystem.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// Plants the day's saved tier, opens the offer and compares what the panel shows with what it
// saved. The tier and the mark that today's items are drawn are kept under keys ending in the day,
// the item ids and counts under fixed keys. On opening, the panel keeps a valid tier and draws a
// new one for a day marked as bought. The random source is seeded, so a draw can be repeated, and
// purchases go through the scripted store, which records the requests.
class PassOfferTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);
        closeAll();
        // Seeded last, so draws made while entering the map do not shift those of the test.
        eng().random().seed(48);
    }
    DataManager& data() { return DataManager::Instance(); }
    // Built anew on each call from today's date, so a new day starts under an unused key.
    std::string tierKey() { return "DB_iNowDaySaleAd3" + Util::GetNowTime_Day(); }
    engine::StoreStandIn& store() { return engine::PhoneStandIns::of(eng()).store(); }
    void closeAll() {
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        run(0.5);
    }
    // Uses EXPECT since it returns a value; a failed opening reaches the caller as a null pointer
    // to check.
    SaleAd3UIPanel* open() {
        UI::Instance().OpenPanel(UIPanelType::SaleAd3UI);
        run(0.6);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::SaleAd3UI);
        return SaleAd3UIPanel::panel.get();
    }
    // Reads the three saved item slots in order; 0 marks a slot the tier does not use.
    std::vector<int> ids() {
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i) out.push_back(data().GetUserDataI("DB_SaleAd3_ID" + std::to_string(i)));
        return out;
    }
    void tap(engine::ui::Button* button) {
        // A failure here ends only the tap, not the test that called it.
        ASSERT_NE(button, nullptr);
        const auto screen = engine::ui::UiSystem::of(eng()).screenPointOf(button->node());
        ASSERT_TRUE(screen.has_value());
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(*screen);
        // The press needs a frame of its own before the release.
        eng().step(kFrame);
        input.pointerUp(*screen);
        eng().step(kFrame);
    }
};

TEST_F(PassOfferTest, EachTierOffersItsPackAndItsItems) {
    // One row: the saved tier, the pack key and price it must show, how many different items it
    // holds, how many of each, and the diamond text of the first cell.
    struct Case {
        int tier;
        const char* key;
        const char* price;
        int items;
        int count;
        const char* diamonds;
    };
    // A double pack holds 20 diamonds per yuan: 6 gives 120 and 328 gives 6560. The price texts
    // are written with spaces between the digits, so they are compared exactly as shown.
    const Case cases[] = {
        {1, "Pack_Pass_Double_6", "6 yuan", 1, 1, "x120"},
        {2, "Pack_Pass_Double_12", "1 2 yuan", 2, 2, "x240"},
        {3, "Pack_Pass_Double_30", "3 0 yuan", 3, 3, "x600"},
        {4, "Pack_Pass_Double_68", "6 8 yuan", 3, 2, "x1360"},
        {5, "Pack_Pass_Double_128", "1 2 8 yuan", 3, 4, "x2560"},
        {6, "Pack_Pass_Double_328", "3 2 8 yuan", 3, 10, "x6560"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The map's sale button drew the tier; the panel keeps it and draws today's items.
        data().SaveUserDate(tierKey(), c.tier);
        // Zero marks today's items as not drawn, so this row draws its own instead of keeping
        // those of the row before.
        data().SaveUserDate("DB_iNowDaySaleAd3Res" + Util::GetNowTime_Day(), 0);
        SaleAd3UIPanel* offer = open();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->iKey, c.tier);
        EXPECT_EQ(offer->KeyStr, c.key);
        EXPECT_EQ(offer->iCount, c.items);
        const SaleAd3UIPanelDetail& d = offer->detail;
        EXPECT_EQ(d.ADMoney->text(), c.price);
        EXPECT_EQ(d.AD3T1->text(), c.diamonds);
        std::set<int> drawn;
        // Read back from the saved data, so the draw is checked as stored and not just as shown.
        const std::vector<int> stored = ids();
        for (int i = 0; i < 3; ++i) {
            if (i < c.items) {
                // Ids run from 1 to 9, which leaves 0 free to mean an empty slot.
                EXPECT_GE(stored[i], 1);
                EXPECT_LE(stored[i], 9);
                drawn.insert(stored[i]);
                EXPECT_EQ(data().GetUserDataI("DB_SaleAd3_Count" + std::to_string(i + 1)), c.count);
            } else {
                EXPECT_EQ(stored[i], 0);
            }
        }
        // A set drops repeats, so ids 3, 7, 3 would give a size of 2 where tier 4 needs 3.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.items)) << "the ids differ";
        // The item cells show their counts and pictures; the unused ones are gone.
        engine::ui::Text* counts[] = {d.AD3T2.get(), d.AD3T3.get(), d.AD3T4.get()};
        // Runs in step with the counts above: index i is slot i + 1 in the saved data and cell i +
        // 2 on the panel, because the first cell holds the diamonds.
        engine::ui::Image* pictures[] = {d.AD3I2.get(), d.AD3I3.get(), d.AD3I4.get()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(counts[i]->node().activeInHierarchy(), i < c.items) << "cell " << i + 2;
            // A hidden cell has no text or picture to compare, and its id of 0 would give the
            // index -1 below.
            if (i >= c.items) continue;
            EXPECT_EQ(counts[i]->text(), "x" + std::to_string(c.count));
            // Ids start at 1 and the list at 0, so id 1 is the list's first picture.
            EXPECT_EQ(pictures[i]->sprite().path, offer->ListLove[static_cast<std::size_t>(stored[i] - 1)].path);
        }
        // The panel must be opened afresh to read the next row's tier.
        closeAll();
    }
}

TEST_F(PassOfferTest, TheDayKeepsItsOfferUntilBoughtAndTheMapControlDrawsAgain) {
    // A day bought (101) is never shown: a new tier and new items.
    data().SaveUserDate(tierKey(), SaleAd3UIPanel::kBoughtToday);
    // Says that the items are already drawn, yet a bought day has to draw again in spite of it.
    data().SaveUserDate("DB_iNowDaySaleAd3Res" + Util::GetNowTime_Day(), 1);
    SaleAd3UIPanel* offer = open();
    ASSERT_NE(offer, nullptr);
    const int tier = offer->iKey;
    EXPECT_GE(tier, 1);
    EXPECT_LE(tier, 6);
    // The new tier replaces the bought mark in the saved day, which is what lets the next opening
    // keep it.
    EXPECT_EQ(data().GetUserDataI(tierKey()), tier);
    const std::vector<int> items = ids();
    // Only the first slot is sure to be filled: tier 1 holds one item and leaves the other two at
    // 0.
    EXPECT_NE(items[0], 0);
    closeAll();
    // Opened again the same day: the same offer.
    offer = open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->iKey, tier);
    // Equal ids show that the second opening drew nothing.
    EXPECT_EQ(ids(), items);
    closeAll();
    // The map's control clears the day first: a new draw, the same on the same seed.
    eng().random().seed(7);
    ASSERT_TRUE(MapUI::action);
    // This opens the panel by itself, so the result is read from the static pointer and not
    // through open().
    MapUI::action->clickTestBtn();
    run(0.6);
    ASSERT_TRUE(SaleAd3UIPanel::panel);
    const int first = SaleAd3UIPanel::panel->iKey;
    const std::vector<int> firstItems = ids();
    closeAll();
    // The same seed before the same click repeats the draws, so tier and items must match the
    // first round.
    eng().random().seed(7);
    MapUI::action->clickTestBtn();
    run(0.6);
    ASSERT_TRUE(SaleAd3UIPanel::panel);
    EXPECT_EQ(SaleAd3UIPanel::panel->iKey, first);
    EXPECT_EQ(ids(), firstItems);
}

TEST_F(PassOfferTest, AfterItsDoublePackATierOffersThePlainOneWhichTheStoreSells) {
    // A saved 1 under PAY and the pack key marks that double pack as bought; tiers 4 and 1 then
    // fall back to their plain packs.
    data().SaveUserDate("PAYPack_Pass_Double_68", 1);
    data().SaveUserDate("PAYPack_Pass_Double_6", 1);
    data().SaveUserDate(tierKey(), 4);
    SaleAd3UIPanel* offer = open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->KeyStr, "Pack_Pass_68");
    // Half of the double pack's 1360.
    EXPECT_EQ(offer->detail.AD3T1->text(), "x680");
    closeAll();
    data().SaveUserDate(tierKey(), 1);
    offer = open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->KeyStr, "Pack_Pass_6");
    tap(offer->detail.PayBtn.get());
    // Enough for the request to reach the store; this test does not wait for the goods.
    run(0.5);
    ASSERT_EQ(store().requests().size(), 1u);
    // The store's id is the pack key in lower case.
    EXPECT_EQ(store().requests().front(), "pack_pass_6");
}

TEST_F(PassOfferTest, ABoughtPackGrantsItsDiamondsAndItemsOnceAndClosesTheOffer) {
    data().SaveUserDate(tierKey(), 2);
    SaleAd3UIPanel* offer = open();
    ASSERT_NE(offer, nullptr);
    // Makes sure the double pack is on offer, since the plain one would grant another sum.
    ASSERT_EQ(offer->KeyStr, "Pack_Pass_Double_12");
    const int gold = data().GetUserDataI("DB_GOLD");
    tap(offer->detail.PayBtn.get());
    tap(offer->detail.PayBtn.get());  // a double tap buys once
    EXPECT_TRUE(UI::Instance().IsOpen(UIPanelType::SaleAd3UI)) << "the offer waits for the store";
    // Covers the store's answer as well as the closing of the offer.
    run(3.0);
    ASSERT_EQ(store().requests().size(), 1u);
    EXPECT_EQ(data().GetUserDataI("DB_GOLD"), gold + 240);
    // Two marks are left by one sale: this one moves the tier to its plain pack for good, the next
    // one ends today's offer.
    EXPECT_EQ(data().GetUserDataI("PAYPack_Pass_Double_12"), 1);
    EXPECT_EQ(data().GetUserDataI(tierKey()), SaleAd3UIPanel::kBoughtToday);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::SaleAd3UI));
    // The next opening draws a new offer.
    offer = open();
    ASSERT_NE(offer, nullptr);
    // Opening was enough to replace the bought mark with a new tier.
    EXPECT_NE(data().GetUserDataI(tierKey()), SaleAd3UIPanel::kBoughtToday);
}

TEST_F(PassOfferTest, InChineseThePriceReadsInYuanAsEver) {
    // The language type and the name of its text column are separate values and are set together,
    // before the panel opens and fills in its texts.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Chinese;
    BaseUIAnimation::Language = std::string(BaseUIAnimation::ColumnOf(LanguageType::Simplified_Chinese));
    data().SaveUserDate(tierKey(), 5);
    SaleAd3UIPanel* offer = open();
    ASSERT_NE(offer, nullptr);
    // Tier 5 again, with the same spaced digits as in English and only the unit changed.
    EXPECT_EQ(offer->detail.ADMoney->text(), "1 2 8 元");
    EXPECT_EQ(offer->detail.Title->text(), "今日特惠");
}

TEST_F(PassOfferTest, TheCountdownRunsToLocalMidnight) {
    EXPECT_EQ(SaleAd3UIPanel::FormatCountdown(0), "00:00:00");
    // 3661 s is one hour, one minute and one second. A full day reads 24:00:00 and does not wrap
    // to zero, and a negative rest is shown as zero.
    EXPECT_EQ(SaleAd3UIPanel::FormatCountdown(3661), "01:01:01");
    EXPECT_EQ(SaleAd3UIPanel::FormatCountdown(86400), "24:00:00");
    EXPECT_EQ(SaleAd3UIPanel::FormatCountdown(-5), "00:00:00");
    SaleAd3UIPanel* offer = open();
    ASSERT_NE(offer, nullptr);
    run(1.0);
    // Rewritten every second: at most a second behind.
    const std::string shown = offer->detail.ADTime->text();
    // Taken after the text was read, so the clock may have moved on: a text for 3661 s is still
    // right when 3660 are left, hence the second comparison with left + 1.
    const std::int64_t left = Util::getAdd1Time();
    EXPECT_TRUE(shown == SaleAd3UIPanel::FormatCountdown(left) || shown == SaleAd3UIPanel::FormatCountdown(left + 1))
        << shown;
    // Without this, a time left of 0 would pass the comparison above with a countdown that had
    // never started.
    EXPECT_NE(offer->detail.ADTime->text(), "00:00:00");
}

}  // namespace
