// The ready-go banner in the game scene: the bucket draw of the bucket
// booster, the one-time grants waiting in the store, its close that starts the
// play, and the advert that pays only when the banner itself started it.
#include <gtest/gtest.h>

#include <string>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "level/ReadyGoUIPanel.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "presentation/panels/UI.h"
#include "core/platform/AdvertFront.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

using leveltest::LevelSceneTest;
using leveltest::RecordingDisplay;
using ReadyGoBannerTest = LevelSceneTest;

// Checks what the ready-go banner does to a level between its loading and the start of play, and
// when its advert pays. The draw test is plain arithmetic. The grant tests store a one-time grant,
// load level 101 until BubbleSpawner is ready, let the banner run until PassLevel reports the game
// started, then look at the effect and at the grant's return to 0. The advert tests take the open
// banner from ReadyGoUIPanel::panel and compare the level's bubble count before and after an
// advert completes.
TEST(ReadyGoBannerDraw, TheDrawNamesTheBucketTheBoosterFills) {
    const struct {
        int draw;
        int bucket;
    } cases[] = {{0, 0}, {1, 1}, {14, 1}, {15, 2}, {54, 2}, {55, 3}, {84, 3}, {85, 4}, {100, 4}};
    // The cases sit on both edges of each range: 14 still names bucket 1 and 15 already bucket 2,
    // 84 names bucket 3 and 85 bucket 4. A draw of 0 names no bucket.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(ReadyGoUIPanel::BucketOfDraw(c.draw), c.bucket);
    }
}

// Loads the level and holds it just before the banner opens.
class ReadyGoGrantTest : public LevelSceneTest {
protected:
    // A failed ASSERT returns from this helper only, and the calling test runs on.
    void loadToBanner() {
        load(101);
        ASSERT_TRUE(runUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initEnd; }, 5.0));
    }
    // The action pointer is tested before the flag, so the wait also holds while no PassLevel
    // exists.
    void runBanner() {
        ASSERT_TRUE(runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30.0));
    }
    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(ReadyGoGrantTest, ABucketGrantFillsOneOfTheOtherBucketsWithBoosters) {
    data().SaveUserDate("DB_Skill_SelectNew_0", 1);
    loadToBanner();
    GameGuide* guide = GameGuide::Instance.get();
    ASSERT_NE(guide, nullptr);
    // Each bucket reads the level's grant shortly after it starts; grant all four after that.
    runFor(MuTong::kGrantWait + 0.05);
    // Had the game started already, the flags set next would come too late for the banner to see
    // them.
    ASSERT_FALSE(PassLevel::action->bGameStart);
    for (engine::Weak<MuTong>* b : {&guide->MT1, &guide->MT2, &guide->MT4, &guide->MT5}) (*b)->isSkill = true;
    // 60 lies between 55 and 84, so BucketOfDraw gives 3. The grant must pass over that bucket,
    // MT4, and take one of the other three.
    GameUI::action->skilliRand = 60;  // the bucket booster's draw: the third bucket
    runBanner();
    EXPECT_EQ(GameUI::action->skilliRand, 60);  // not chosen this start: no new draw
    EXPECT_EQ(guide->MT4->iAddSkillCalls, 0);
    // Which of the three is filled is left open, so the calls are added up: a sum of 1 means one
    // bucket, filled once.
    EXPECT_EQ(guide->MT1->iAddSkillCalls + guide->MT2->iAddSkillCalls + guide->MT5->iAddSkillCalls, 1);
    EXPECT_EQ(data().GetUserDataI("DB_Skill_SelectNew_0"), 0);
}

TEST_F(ReadyGoGrantTest, ABucketGrantWithoutBucketBoostersFillsNothing) {
    data().SaveUserDate("DB_Skill_SelectNew_0", 1);
    loadToBanner();
    runBanner();
    GameGuide* guide = GameGuide::Instance.get();
    for (engine::Weak<MuTong>* b : {&guide->MT1, &guide->MT2, &guide->MT4, &guide->MT5})
        EXPECT_EQ((*b)->iAddSkillCalls, 0);
    // The grant is spent although it filled nothing; it is not kept for a later level.
    EXPECT_EQ(data().GetUserDataI("DB_Skill_SelectNew_0"), 0);
}

TEST_F(ReadyGoGrantTest, TheBucketBoosterChosenDrawsItsBucket) {
    // The key without "New" holds the booster chosen for this start, while the "SelectNew" keys
    // hold the waiting grants.
    data().SaveUserDate("DB_Skill_Select_0", 1);
    loadToBanner();
    runBanner();
    // The draw is not fixed here, so only its range is checked. A 0 would mean that no draw was
    // made.
    EXPECT_GE(GameUI::action->skilliRand, 1);
    EXPECT_LE(GameUI::action->skilliRand, 100);
}

TEST_F(ReadyGoGrantTest, AThirdBubbleGrantComesOnlyWhenTheBoosterWasNotAlsoChosen) {
    const struct {
        int chosen;
        bool thirdBubble;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Both keys are written in each round, because the first round has already spent the
        // grant.
        data().SaveUserDate("DB_Skill_SelectNew_2", 1);
        data().SaveUserDate("DB_Skill_Select_2", c.chosen);
        loadToBanner();
        runBanner();
        runFor(1.0);  // the queue takes its third bubble
        EXPECT_EQ(bool(spawner().ready_3), c.thirdBubble);
        // The grant is cleared in both rounds, even where the chosen booster kept it from adding a
        // bubble.
        EXPECT_EQ(data().GetUserDataI("DB_Skill_SelectNew_2"), 0);
    }
}

TEST_F(ReadyGoGrantTest, TheLongAimLineGrantIsOnAtTheStart) {
    data().SaveUserDate("DB_Skill_SelectNew_1", 1);
    loadToBanner();
    runBanner();
    EXPECT_TRUE(spawner().useyanchangxian);
    EXPECT_EQ(data().GetUserDataI("DB_Skill_SelectNew_1"), 0);
}

TEST_F(ReadyGoBannerTest, OnlyTheBannersOwnAdvertPaysItsThreeShots) {
    load(101);
    ASSERT_TRUE(runUntil([] { return bool(ReadyGoUIPanel::panel); }, 30.0));
    recordDisplay();
    ReadyGoUIPanel* banner = ReadyGoUIPanel::panel.get();
    LevelManager& level = LevelManager::Instance();
    // These starting values make both effects of a payment visible: the count goes from 4 to 4 + 3
    // = 7, and the use count from 6 to 0.
    level.iBubbleCount = 4;
    level.iBubbleUseCount = 6;
    banner->RewardedAdCompletedHandler("network", "placement");  // another screen's advert
    EXPECT_EQ(level.iBubbleCount, 4);
    EXPECT_EQ(ui_->buyButtonRemoved, 0);

    // indexads marks an advert as the banner's own. At 0 a completion is ignored; at 1 it pays and
    // sets the mark back to 0, so a repeated completion pays nothing.
    banner->advert.indexads = 1;
    banner->RewardedAdCompletedHandler("network", "placement");
    EXPECT_EQ(level.iBubbleCount, 7);
    EXPECT_EQ(level.iBubbleUseCount, 0);
    EXPECT_EQ(banner->advert.indexads, 0);
    EXPECT_EQ(ui_->buyButtonRemoved, 1);
    EXPECT_EQ(ui_->BubbleCountText->getComponent<engine::ui::Text>()->text(), "7");
    banner->RewardedAdCompletedHandler("network", "placement");  // paid once
    EXPECT_EQ(level.iBubbleCount, 7);
}

}  // namespace

namespace {

TEST_F(ReadyGoBannerTest, TheBannersAdvertIsShownWhenReadyAndPaysOnItsCompletion) {
    if (!AdvertFront::THIS) eng().createNode("AdvertFront")->addComponent<AdvertFront>();
    load(101);
    ASSERT_TRUE(runUntil([] { return bool(ReadyGoUIPanel::panel); }, 30.0));
    runFor(0.6);  // the stand-in has an advert ready
    ReadyGoUIPanel* banner = ReadyGoUIPanel::panel.get();
    ASSERT_TRUE(AdvertFront::IsRewardedReady());
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = 5;
    banner->WatchAds();
    // The mark is set as soon as the advert is shown, but the payment waits for its completion: 5
    // + 3 = 8.
    EXPECT_EQ(banner->advert.indexads, 1);
    runFor(1.2);  // watched to its end
    EXPECT_EQ(level.iBubbleCount, 8);
    EXPECT_EQ(banner->advert.indexads, 0);
}

TEST_F(ReadyGoBannerTest, WithNoAdvertReadyNothingIsShown) {
    // Filling is switched off before the level loads and the banner asks, so no advert is ready
    // when WatchAds() is called.
    engine::PhoneStandIns::of(eng()).adverts().setFillAll(false);
    if (!AdvertFront::THIS) eng().createNode("AdvertFront")->addComponent<AdvertFront>();
    load(101);
    ASSERT_TRUE(runUntil([] { return bool(ReadyGoUIPanel::panel); }, 30.0));
    runFor(0.6);
    ReadyGoUIPanel* banner = ReadyGoUIPanel::panel.get();
    banner->WatchAds();
    // The mark must stay 0, or the next advert completed for another screen would pay here.
    EXPECT_EQ(banner->advert.indexads, 0);
}

}  // namespace
