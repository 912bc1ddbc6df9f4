// The boosters chosen before a level, played on the real game scene: they are
// spent when the ready-go banner closes, then play one after another (third
// ready bubble, ten more bubbles, a bucket filled) while the shooter waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/BubbleBoard.h"
#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "level/GameUI.h"
#include "level/ReadyGoUIPanel.h"
#include "level/PassLevel.h"
#include "level/SkillTipPanel.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Works with real saved data: boosters are owned and chosen before start(), which plays up to the
// moment they are spent. Tests then follow the effects by running the clock on from there.
class PreLevelBoosterTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The wallet and the reward granter of the first scene, which every later scene uses.
        engine::Node* wallet = eng().createNode(PayManager::kNativeObject);
        wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        // Loading a level replaces the scene, and the wallet has to outlive that because the
        // display spends the boosters through it.
        eng().keepAcrossLoads(wallet);
    }

    // Writes the same saved marks the display reads at the banner's close, so it must come before
    // start(). The display clears them, which is why a loop over cases chooses again each time.
    void choose(std::vector<int> boosters) {
        for (int id : boosters) data().SaveUserDate("DB_Skill_Select_" + std::to_string(id), 1);
    }
    void own(int booster, int count) { data().SaveUserDate("DB_Skill_Count_" + std::to_string(booster), count); }
    // Reads through the wallet rather than the saved key that own() writes, so the wallet's view
    // of the count is what gets checked.
    int owned(int booster) { return PayManager::action->GetSkillCount(booster); }
    int chosen(int booster) { return data().GetUserDataI("DB_Skill_Select_" + std::to_string(booster)); }
    DataManager& data() { return DataManager::Instance(); }

    // Plays the test level as level `level`, with the buckets that have a
    // booster and the bucket draw set before the banner closes; returns at the
    // banner's close.
    void start(int level, std::vector<int> bucketsWithBooster, int draw) {
        // The board is always that of level 101; only the number is changed afterwards, so rules
        // tied to a level number can be tested on the same bubbles.
        loadLevel(101);
        LevelManager::Instance().iNowSelectLevelIndex = level;
        buckets = recordBuckets();
        ASSERT_EQ(buckets.size(), 4u);
        // The buckets read the level's own boosters shortly after they start,
        // and the banner draws the bucket booster's bucket as it opens; these follow.
        eng().runFor(MuTong::kGrantWait + 0.05, kFrame);
        ASSERT_TRUE(eng().runUntil([] { return static_cast<bool>(ReadyGoUIPanel::panel); }, 5, kFrame));
        // The recorded buckets stand in this order and there is no number 3, so index 2 is bucket
        // 4. The mark is only ever added, never removed from a bucket that has it.
        const int order[] = {1, 2, 4, 5};
        for (std::size_t i = 0; i < 4; ++i)
            for (int b : bucketsWithBooster) buckets[i]->isSkill |= b == order[i];
        // Written after the banner has opened, because the banner makes its own draw then and
        // would overwrite an earlier value.
        GameUI::action->skilliRand = draw;
        // The game start flag marks the banner's close. The waits in the tests are counted from
        // here.
        ASSERT_TRUE(eng().runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30, kFrame));
    }
    std::vector<int> fills() {
        std::vector<int> out;
        for (RecordingBucket* b : buckets) out.push_back(b->iAddSkillCalls);
        return out;
    }
    void run(double seconds) { eng().runFor(seconds, kFrame); }

    std::vector<RecordingBucket*> buckets;
};

TEST_F(PreLevelBoosterTest, ThirdBubbleThenExtraBubblesThenABucketWhileTheShooterWaits) {
    for (int id = 0; id <= 3; ++id) own(id, 2);
    choose({0, 1, 2, 3});
    start(101, {1, 2, 4, 5}, 10);
    GameUI& ui = *GameUI::action;
    // At the banner's close each choice is cleared and one of each booster is spent, before any
    // effect has played.
    EXPECT_EQ((std::vector<int>{chosen(0), chosen(1), chosen(2), chosen(3)}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>{owned(0), owned(1), owned(2), owned(3)}), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(ui.bGangSkill && ui.bMaxLine && ui.bBubble3 && ui.bAddBubble);
    EXPECT_TRUE(ui.bUseSkill);
    const int shots = LevelManager::Instance().iBubbleCount;

    // The checks follow one timeline from the close: third bubble by 2.1 s, extra bubbles added by
    // 5.7 s, bucket filled by 8.8 s. The busy flag must stay true through the gaps between
    // effects, or a shot could slip in.
    run(2.1);  // the third-bubble effect has arrived
    EXPECT_EQ(spawner().board().iReadyNum, 3);
    EXPECT_TRUE(ui.bUseSkill);
    run(0.8);  // its "hit" has ended: the extra bubbles begin
    EXPECT_TRUE(ui.bUseSkill);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots);
    run(2.8);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots + 10);
    // The ten bubbles raise the shots left without counting as shots used.
    EXPECT_EQ(LevelManager::Instance().iBubbleUseCount, 0);
    EXPECT_TRUE(ui.bUseSkill) << "the bucket fill plays last";
    EXPECT_EQ(fills(), (std::vector<int>{0, 0, 0, 0}));
    // The shooter refuses while a booster plays.
    tap(aimPoint(90));
    step(3);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots + 10);
    run(3.1);
    EXPECT_FALSE(ui.bUseSkill);
    EXPECT_EQ(fills(), (std::vector<int>{1, 0, 0, 0})) << "a draw of 10 fills bucket 1";
    // A further wait with no new fill shows that the booster does not repeat.
    run(3.0);
    EXPECT_EQ(fills(), (std::vector<int>{1, 0, 0, 0})) << "once";
}

TEST_F(PreLevelBoosterTest, TheBucketDrawFallsBackInTheOrderTwoFourOneFive) {
    struct Case {
        int draw;
        std::vector<int> withBooster;
        std::vector<int> filled;  // MT1, MT2, MT4, MT5
    };
    // The draw names a first choice, used if that bucket has a booster: 60 takes bucket 4 although
    // 2 leads the fallback order, and 100 takes 5 ahead of 1. Otherwise the order decides: 60 with
    // only bucket 2 gives 2, and 14 with only bucket 5 reaches the last place. With no booster in
    // any bucket nothing is filled.
    for (const Case& c : {Case{60, {2}, {0, 1, 0, 0}}, Case{60, {4, 2}, {0, 0, 1, 0}}, Case{90, {1, 4}, {0, 0, 1, 0}},
                          Case{14, {5}, {0, 0, 0, 1}}, Case{15, {}, {0, 0, 0, 0}}, Case{100, {5, 1}, {0, 0, 0, 1}}}) {
        SCOPED_TRACE(c.draw);
        own(0, 1);
        choose({0});
        start(101, c.withBooster, c.draw);
        EXPECT_EQ(owned(0), 0) << "the booster is spent whether or not a bucket takes it";
        run(3.1);
        EXPECT_EQ(fills(), c.filled);
        EXPECT_FALSE(GameUI::action->bUseSkill);
    }
}

TEST_F(PreLevelBoosterTest, TheFreeBoosterOfATutorialLevelIsNotSpent) {
    own(2, 1);
    own(1, 1);
    choose({1, 2});
    // Both boosters are chosen and owned once, so the two counts afterwards tell the free one from
    // the paid one.
    start(28, {}, 1);
    EXPECT_EQ(owned(2), 1) << "level 28's booster 2 is free";
    EXPECT_EQ(owned(1), 0) << "booster 1 is still spent";
    run(2.1);
    // Being free does not stop the effect: the third ready bubble still arrives.
    EXPECT_EQ(spawner().board().iReadyNum, 3);
    run(1.0);
    EXPECT_FALSE(GameUI::action->bUseSkill);
}

TEST_F(PreLevelBoosterTest, AChosenBoosterNotOwnedStillPlaysAndSpendsNothing) {
    // A count of zero must not go negative. With no other booster ahead of it, the ten bubbles are
    // in by 2.9 s.
    own(3, 0);
    choose({3});
    start(101, {}, 1);
    const int shots = LevelManager::Instance().iBubbleCount;
    run(2.9);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots + 10);
    EXPECT_EQ(owned(3), 0);
    EXPECT_FALSE(GameUI::action->bUseSkill);
}

TEST_F(PreLevelBoosterTest, NothingChosenPlaysNothing) {
    // Buckets 1 and 2 have boosters and a draw is set, so only the missing choice keeps them from
    // being filled.
    start(101, {1, 2}, 30);
    GameUI& ui = *GameUI::action;
    EXPECT_FALSE(ui.bUseSkill || ui.bGangSkill || ui.bMaxLine || ui.bBubble3 || ui.bAddBubble);
    run(4.0);
    EXPECT_EQ(fills(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PreLevelBoosterTest, TheUnlockTipGrantsItsBoosterOncePerLevel) {
    struct Case {
        int level, booster;
    };
    EXPECT_FALSE(SkillTipPanel::ShouldShow(13, true)) << "the domestic edition shows no tip";
    for (const Case c : {Case{13, 1}, Case{17, 2}, Case{27, 3}}) {
        SCOPED_TRACE(c.level);
        const int before = owned(c.booster);
        EXPECT_TRUE(SkillTipPanel::ShouldShow(c.level, false));
        // The first grant stores a mark for the level and adds one booster. The second call finds
        // the mark and returns false, and the tip is no longer offered.
        EXPECT_TRUE(SkillTipPanel::GrantOnce(c.level));
        EXPECT_FALSE(SkillTipPanel::GrantOnce(c.level));
        EXPECT_EQ(owned(c.booster), before + 1);
        EXPECT_EQ(data().GetUserDataI("DB_iMaxGuideReward_" + std::to_string(c.level)), 1);
        EXPECT_FALSE(SkillTipPanel::ShouldShow(c.level, false));
    }
    // Level 14 has no tip, so there is nothing to show and a grant returns false.
    EXPECT_FALSE(SkillTipPanel::ShouldShow(14, false));
    EXPECT_FALSE(SkillTipPanel::GrantOnce(14));
}

TEST_F(PreLevelBoosterTest, TheUnlockTipPanelGrantsOnItsClose) {
    start(13, {}, 1);
    // Read after start(), so that only the panel's grant can change the count.
    const int before = owned(1);
    UI::Instance().OpenPanel(UIPanelType::SkillTip);
    step(2);
    ASSERT_TRUE(SkillTipPanel::panel);
    SkillTipPanel::panel->OnOKBtn();
    // The grant comes with the panel's close, which needs a little time after the button.
    eng().runFor(0.4, kFrame);
    EXPECT_EQ(owned(1), before + 1);
    // Opening the panel directly bypasses ShouldShow, so the level's stored mark alone has to
    // prevent a second booster.
    UI::Instance().OpenPanel(UIPanelType::SkillTip);
    step(2);
    SkillTipPanel::panel->OnOKBtn();
    eng().runFor(0.4, kFrame);
    EXPECT_EQ(owned(1), before + 1) << "once per level";
}

}  // namespace
}  // namespace boardtest
