// The video reward ladder on the real map: the window's rungs and wait, its
// own advert paying the current rung once, the ninth rung back to the first,
// another window's advert paying nothing here, the shop's cell refreshed, and
// the payments with no map or level open or a stored rung out of range.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/InitAndroid.h"
#include "economy/ChinaShopPanel.h"
#include "engine/Log.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapUI.h"
#include "presentation/RewardedPlacement.h"
#include "presentation/panels/UI.h"
#include "services/VideoRewardPanel.h"
#include "tests/map/MapSceneFixture.h"

namespace maptest {
namespace {

// Stands in for the shop and counts the refresh calls. Tests put it in ChinaShopPanel::panel
// themselves and set that back to null at the end, because the static would otherwise carry over
// to the next test.
struct RecordingShop : ChinaShopPanel {
    int cellRefreshes = 0;
    void ResAdReward() override { ++cellRefreshes; }
};

// Another window with its own rewarded advert, open over the ladder.
struct OtherWindow : engine::Component {
    RewardedPlacement advert;
    int paid = 0;
    // The placement is held only while the component is enabled, and the callback runs when this
    // window's own advert is to be paid. Enable and Disable must stay paired, as the callback
    // captures this.
    void onEnable() override {
        advert.Enable(this, [this] { ++paid; });
    }
    void onDisable() override { advert.Disable(); }
};

class VideoRewardLadderTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(1.0);  // the first rewarded advert has loaded
    }
    // Gives null when the window did not open, so callers assert before using it. Half a second
    // has already gone from any wait by the time it returns.
    VideoRewardPanel* openLadder() {
        UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel);
        run(0.5);
        return VideoRewardPanel::panel.get();
    }
    static long long now() { return Util::GetNowTime(); }
    static int coins() { return storedInt("DB_GB"); }
    // Looks at the whole chain of parents, so a text under a hidden node counts as not shown. A
    // text that no longer exists counts as hidden too.
    static bool shown(const engine::Weak<engine::ui::Text>& t) { return t && t->node().activeInHierarchy(); }
    // The button's sprite path tells the two states apart: kFreeSprite or kWaitSprite.
    static std::string face(const VideoRewardPanel& p) { return p.detail.Confirm_Image->sprite().path; }
    void watch() { run(1.8); }
};

// Follows one full round: open, confirm, watch, pay, close. Nothing is stored beforehand, so the
// ladder has to take a missing rung as rung 1.
TEST_F(VideoRewardLadderTest, AFreshPlayersWindowMarksRungOneAndItsAdvertPaysRowOneOnce) {
    VideoRewardPanel* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    for (int index = 1; index <= 9; ++index) {
        VideoSon* cell = ladder->Cell(index);
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_EQ(cell->iNo->text(), std::to_string(index));
        // Holds for all nine cells, so exactly one of them is marked.
        EXPECT_EQ(cell->IsCurrent(), index == 1);
    }
    EXPECT_EQ(ladder->Cell(1)->iCount->text(), "100");
    EXPECT_TRUE(ladder->bfree);
    EXPECT_FALSE(shown(ladder->detail.times_Text));
    EXPECT_EQ(face(*ladder), VideoRewardPanel::kFreeSprite);

    const int before = coins();
    // The payment falls at an unknown moment between here and the end of the advert. The next
    // advert is allowed 60 seconds after it, so the stamp must lie between asked + 60 and now() +
    // 60.
    const long long asked = now();
    ladder->OnConfirm();
    ladder->OnConfirm();  // a double tap starts one advert
    watch();
    EXPECT_EQ(coins(), before + 100);  // row 1: 100 coins
    EXPECT_EQ(InitAndroid::LadderIndex(), 2);
    EXPECT_GE(storedInt("DB_VideoNextTime"), asked + 60);
    EXPECT_LE(storedInt("DB_VideoNextTime"), now() + 60);
    EXPECT_FALSE(VideoRewardPanel::panel) << "the payment closes the window";
    // Leaves time for a second payment from the double tap to show up, if there were one.
    run(2.0);
    EXPECT_EQ(coins(), before + 100);
}

// With the stamp at T + 4 the text counts down while two or more seconds are left. At one second
// left the button is freed, so "1s" is never shown.
TEST_F(VideoRewardLadderTest, AWaitCountsDownToTwoAndFreesTheButtonASecondLater) {
    storeInt("DB_VideoIndex", 3);
    DataManager::Instance().SaveUserStamp("DB_VideoNextTime", now() + 4);
    VideoRewardPanel* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(ladder->Cell(3)->IsCurrent());
    EXPECT_FALSE(ladder->Cell(1)->IsCurrent());
    EXPECT_EQ(face(*ladder), VideoRewardPanel::kWaitSprite);
    EXPECT_FALSE(ladder->bfree);
    const std::string first = ladder->detail.times_Text->text();
    EXPECT_TRUE(first == "4s" || first == "3s") << first;  // the window opened half a second ago
    ladder->OnConfirm();  // not free: nothing is shown
    // Zero means that no advert is pending for this window, so the refused tap has left nothing
    // behind.
    EXPECT_EQ(ladder->advert.indexads, 0);
    // Collects each new text once. Steps of a quarter second are finer than the countdown, so no
    // second is skipped.
    std::vector<std::string> seen{first};
    while (!ladder->bfree && seen.size() < 10) {
        run(0.25);
        if (shown(ladder->detail.times_Text) && ladder->detail.times_Text->text() != seen.back())
            seen.push_back(ladder->detail.times_Text->text());
    }
    EXPECT_EQ(seen.back(), "2s");
    EXPECT_TRUE(ladder->bfree);
    EXPECT_FALSE(shown(ladder->detail.times_Text));
    EXPECT_EQ(face(*ladder), VideoRewardPanel::kFreeSprite);
    // Confirms the early release: the button may be free up to one second before the stored stamp,
    // but not sooner.
    EXPECT_GE(now(), storedInt("DB_VideoNextTime") - 1);
}

// Runs only 0.05 seconds instead of using openLadder, so the button is seen to be free from the
// start and not after a countdown.
TEST_F(VideoRewardLadderTest, AWaitOfOneSecondIsFreeAtOnce) {
    DataManager::Instance().SaveUserStamp("DB_VideoNextTime", now() + 1);
    UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel);
    run(0.05);
    ASSERT_TRUE(VideoRewardPanel::panel);
    EXPECT_TRUE(VideoRewardPanel::panel->bfree);
    EXPECT_FALSE(shown(VideoRewardPanel::panel->detail.times_Text));
}

// Two windows share the same advert service, and the answer must reach only the one that asked.
// The ladder stays open throughout, so it could wrongly take the other's payment.
TEST_F(VideoRewardLadderTest, AnotherWindowsAdvertOverTheLadderPaysOnlyThatWindow) {
    VideoRewardPanel* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    auto* other = eng().createNode("OtherWindow")->addComponent<OtherWindow>();
    run(0.05);
    ASSERT_TRUE(other->advert.Offer());
    watch();
    EXPECT_EQ(other->paid, 1);
    EXPECT_EQ(InitAndroid::LadderIndex(), 1);
    EXPECT_TRUE(VideoRewardPanel::panel);

    // The ladder's advert closed early, then the other window's: the ladder is not paid by it.
    engine::PhoneStandIns::of(eng()).adverts().setWatchToEnd(false);
    ladder->OnConfirm();
    watch();
    engine::PhoneStandIns::of(eng()).adverts().setWatchToEnd(true);
    // An advert closed early must drop the ladder's pending request. If it stayed set, the other
    // window's finished advert below could be taken as the ladder's own.
    EXPECT_EQ(ladder->advert.indexads, 0);
    ASSERT_TRUE(other->advert.Offer());
    watch();
    EXPECT_EQ(other->paid, 2);
    EXPECT_EQ(InitAndroid::LadderIndex(), 1);
    ASSERT_TRUE(VideoRewardPanel::panel) << "still open: it may try again";
}

TEST_F(VideoRewardLadderTest, TheNinthRungLeadsBackToTheFirstAndTheShopsCellIsRefreshed) {
    auto* shop = eng().createNode("ChinaShopPanel")->addComponent<RecordingShop>();
    ChinaShopPanel::panel = shop;
    storeInt("DB_VideoIndex", 9);
    // Reports a finished advert directly, without playing one, so no frame passes before the
    // checks. That is why the stamps below are compared for equality and not within a range.
    InitAndroid::action->PlayVideoVk(true);
    EXPECT_EQ(InitAndroid::LadderIndex(), 1);
    EXPECT_EQ(shop->cellRefreshes, 1);
    EXPECT_EQ(storedInt("DB_showBannerVkTime"), now());
    // The wait grows along the ladder: an hour after the ninth rung against 60 seconds after the
    // first.
    EXPECT_EQ(storedInt("DB_VideoNextTime"), now() + 3600);
    VideoRewardPanel* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(ladder->Cell(1)->IsCurrent());
    EXPECT_FALSE(ladder->bfree);
    ChinaShopPanel::panel = nullptr;
}

TEST_F(VideoRewardLadderTest, AStoredRungOutOfRangePaysNothingAndStartsAgainAtOne) {
    auto* shop = eng().createNode("ChinaShopPanel")->addComponent<RecordingShop>();
    ChinaShopPanel::panel = shop;
    // 0 and 10 are the nearest values outside 1 to 9, and -3 covers a negative one.
    for (const int stored : {0, 10, -3}) {
        SCOPED_TRACE(stored);
        storeInt("DB_VideoIndex", stored);
        // Cleared so that a wait written by mistake would show; a refused rung must not make the
        // player wait.
        storeInt("DB_VideoNextTime", 0);
        const int before = coins();
        engine::LogRecorder log;
        engine::Log::setEcho(false);
        InitAndroid::action->voidvideoReward();
        engine::Log::setEcho(true);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "is not 1 to 9"));
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(storedInt("DB_VideoNextTime"), 0);
        // The bad value is replaced, so the player is not stuck and the next advert pays rung 1.
        EXPECT_EQ(InitAndroid::LadderIndex(), 1);
    }
    // The shop's cell is refreshed on each of the three calls, although none of them paid.
    EXPECT_EQ(shop->cellRefreshes, 3);
    ChinaShopPanel::panel = nullptr;
}

TEST_F(VideoRewardLadderTest, ARungPaidWithNeitherMapNorLevelOpenIsStillGranted) {
    // The frames that follow let the destruction take effect and clear MapUI::action; the assert
    // makes sure of it before the payment.
    eng().destroy(&MapUI::action->node());
    run(0.05);
    ASSERT_FALSE(MapUI::action);
    const int before = coins();
    // The reward must reach the store with no window to show it: row 1's 100 coins, and the ladder
    // moves on to rung 2.
    InitAndroid::action->voidvideoReward();
    EXPECT_EQ(coins(), before + 100);
    EXPECT_EQ(InitAndroid::LadderIndex(), 2);
}

}  // namespace
}  // namespace maptest
