// The current level: shots and the ten-shots warning, lives and their refill
// deadline on the manual clock, unlimited lives, and the failure assistance.
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// Puts the level manager into a known state, makes one call, and reads back the saved values and
// what the recording objects noted. Lives are written by setLives, whose deadline is an absolute
// time with 0 for none, so the tests add now() to an offset and subtract it again before
// comparing. Shots are driven by setting iBubbleCount before CutBubble. The assistance cases save
// a loss count, call FailedGoGame and compare shots, boosters and buckets. Table rows share one
// manager within a test, so each row must set again whatever it depends on.
class LivesTest : public CoreTest {
protected:
    void setLives(int lives, long long deadline) {
        data().SaveUserDate("DB_LoveCount", lives);
        data().SaveUserDate("DB_FullLoveTime", static_cast<int>(deadline));
    }
};

// Each life spent below the maximum of 5 adds 1800 s, counted from the pending deadline or, if
// that is absent or past, from now. With 2400 s pending the result is 2400 + 1800 = 4200; with a
// deadline 600 s past it is 1800. From 7 or 6 lives the count stays at 5 or more afterwards, so no
// deadline starts.
TEST_F(LivesTest, CutLoveSpendsOneLifeAndPushesTheRefillDeadline) {
    struct Case {
        const char* name;
        int lives;
        long long deadline;  // relative to now; 0 = nothing pending
        int livesAfter;
        long long deadlineAfter;  // relative to now
    };
    const Case cases[] = {
        {"full", 5, 0, 4, 1800},
        {"three, 40 minutes pending", 3, 2400, 2, 4200},
        {"deadline already past", 3, -600, 2, 1800},
        {"above the maximum", 7, 0, 6, 0},
        {"exactly one over", 6, 0, 5, 0},
        {"last life", 1, 7200, 0, 9000},
        // Never below 0: nothing is spent and the deadline stays.
        {"none left", 0, 9000, 0, 9000},
        {"negative stored reads as none", -2, 9000, 0, 9000},
    };
    for (const Case& c : cases) {
        // An offset of 0 stands for no deadline and has to be stored as a plain 0; now() + 0 would
        // be a deadline that falls due this second.
        setLives(c.lives, c.deadline == 0 ? 0 : now() + c.deadline);
        level().CutLove();
        EXPECT_EQ(stored("DB_LoveCount"), c.livesAfter) << c.name;
        const long long deadline = stored("DB_FullLoveTime");
        EXPECT_EQ(deadline == 0 ? 0 : deadline - now(), c.deadlineAfter) << c.name;
    }
}

TEST_F(LivesTest, AMissingLifeCountMeansFullLives) {
    // Guards the premise: a stored 0 means no lives and spends nothing, so only a key that is
    // really absent may read as 5. The raw store is asked with the "168" prefix, which the data()
    // calls leave out.
    ASSERT_FALSE(store().i_HasKey("168DB_LoveCount"));
    level().CutLove();
    EXPECT_EQ(stored("DB_LoveCount"), 4);
    EXPECT_EQ(stored("DB_FullLoveTime"), now() + 1800);
}

TEST_F(LivesTest, SpendingOnTheClockAddsUpPerMissingLife) {
    setLives(5, 0);
    level().CutLove();  // deadline now + 1800
    clock().advance(600);
    level().CutLove();  // still pending: the deadline moves on from itself
    EXPECT_EQ(stored("DB_LoveCount"), 3);
    // The second life was spent 600 s later, yet the deadline is 1800 + 1800 from the start.
    // Counting from the current time would have given kNow + 2400.
    EXPECT_EQ(stored("DB_FullLoveTime"), coretest::kNow + 3600);
    clock().advance(4000);  // both refilled by now
    // CutLove does not refill the count itself, so the test writes the 5 lives and keeps the old
    // deadline, now 1000 s past. The next life must then count from now instead of adding to it.
    setLives(5, stored("DB_FullLoveTime"));
    level().CutLove();
    EXPECT_EQ(stored("DB_FullLoveTime"), now() + 1800);
}

TEST_F(LivesTest, UnlimitedLivesSpendNothing) {
    setLives(3, now() + 1000);
    user().AddLoveInfinite(1.0f);
    level().CutLove();
    EXPECT_EQ(stored("DB_LoveCount"), 3);
    EXPECT_EQ(stored("DB_FullLoveTime"), now() + 1000);
}

// Each missing life that is filled takes 1800 s off the deadline, and reaching 5 clears it. From 1
// life with 7200 s pending, one life leaves 7200 - 1800 = 5400. Lives above 5 are kept, as in 4 +
// 5 = 9, and an amount of 0 or less changes nothing.
TEST_F(LivesTest, AddLoveMovesTheDeadlineForTheLivesItFills) {
    struct Case {
        const char* name;
        int lives;
        long long deadline;
        int add;
        int livesAfter;
        long long deadlineAfter;
    };
    const Case cases[] = {
        {"fills two of two", 3, 3600, 2, 5, 0},
        {"fills one, keeps four over", 4, 1800, 5, 9, 0},
        {"four missing, one given", 1, 7200, 1, 2, 5400},
        {"already full", 5, 0, 1, 6, 0},
        {"above the maximum", 8, 0, 3, 11, 0},
        {"zero", 3, 3600, 0, 3, 3600},
        {"negative", 3, 3600, -2, 3, 3600},
    };
    for (const Case& c : cases) {
        setLives(c.lives, c.deadline == 0 ? 0 : now() + c.deadline);
        level().AddLove(c.add);
        EXPECT_EQ(stored("DB_LoveCount"), c.livesAfter) << c.name;
        const long long deadline = stored("DB_FullLoveTime");
        EXPECT_EQ(deadline == 0 ? 0 : deadline - now(), c.deadlineAfter) << c.name;
    }
}

// Hours become whole seconds on top of what is left: 2.0 h with 600 s left gives 7200 + 600 =
// 7800. The float 0.9f lies just below 0.9, so cutting off a double product would give 3239
// instead of 3240. Zero or negative hours leave the remaining time as it was.
TEST_F(LivesTest, UnlimitedLivesArePaidToTheSecond) {
    struct Case {
        float hours;
        long long leftBefore;
        long long leftAfter;
    };
    const Case cases[] = {
        {0.5f, 0, 1800}, {0.9f, 0, 3240}, {1.0f, 0, 3600}, {1.5f, 0, 5400},
        {2.0f, 600, 7800}, {0.25f, 0, 900}, {0.0f, 0, 0}, {-1.0f, 300, 300},
    };
    for (const Case& c : cases) {
        data().SaveUserDate("DB_LoveInfinite", c.leftBefore ? static_cast<int>(now() + c.leftBefore) : 0);
        user().AddLoveInfinite(c.hours);
        EXPECT_EQ(user().getLoveInfinite(), c.leftAfter) << c.hours;
    }
}

TEST_F(LivesTest, ReadingUnlimitedLivesAfterTheirEndClearsThem) {
    user().AddLoveInfinite(1.0f);
    EXPECT_EQ(user().getLoveInfinite(), 3600);
    clock().advance(3599);
    EXPECT_EQ(user().getLoveInfinite(), 1);
    clock().advance(1);
    EXPECT_EQ(user().getLoveInfinite(), 0);
    EXPECT_EQ(stored("DB_LoveInfinite"), 0);
    // The end is recorded by writing 0 under the key; the key itself is not removed.
    EXPECT_TRUE(store().i_HasKey("168DB_LoveInfinite"));
}

// ---------------------------------------------------------------- shots

class ShotsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ui = publish<coretest::RecordingGameUI>(GameUI::action);
        goal = publish<coretest::RecordingPassLevel>(PassLevel::action);
        sound = publish<coretest::RecordingSound>(SoundController::action);
        // Arms the ten-shots warning; CutBubble clears the flag when it has warned, which is what
        // keeps it from warning twice.
        level().isNew = true;
    }
    // These pointers do not own the recorders. One test below destroys ui through its node, after
    // which ui must not be used.
    coretest::RecordingGameUI* ui = nullptr;
    coretest::RecordingPassLevel* goal = nullptr;
    coretest::RecordingSound* sound = nullptr;
};

TEST_F(ShotsTest, TenShotsLeftWarnsOncePerAttempt) {
    level().iBubbleCount = 11;
    level().CutBubble();
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_EQ(sound->count("b_remain_10_bubbles"), 1);
    EXPECT_EQ(ui->count("ShowTipBubbleObj"), 1);
    EXPECT_EQ(ui->count("CreateNowBuyBubble"), 1);
    EXPECT_EQ(ui->count("PlaySkillAniRandmo"), 1);
    EXPECT_FALSE(level().isNew);
    // Shots bought back above ten, then down to ten again: no second warning.
    level().iBubbleCount = 12;
    level().CutBubble();
    level().CutBubble();
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_EQ(sound->count("b_remain_10_bubbles"), 1);
    // One shot before the refill and two after it: setting iBubbleCount directly leaves the
    // running sum alone.
    EXPECT_EQ(level().RBubbleSum, 3);
    EXPECT_TRUE(level().bstartbubble);
}

// The reaction belongs to the step from 6 to 5; going on to 4 must not trigger it again.
TEST_F(ShotsTest, FiveShotsLeftWorriesTheGoalCharacter) {
    level().iBubbleCount = 6;
    level().CutBubble();
    EXPECT_EQ(goal->liuhan, 1);
    level().CutBubble();
    EXPECT_EQ(goal->liuhan, 1);
}

TEST_F(ShotsTest, AfterTheWinShotsStillGoButAreNotCounted) {
    // The flag is static and outlives this test's objects. It is switched back below, which also
    // shows that CheckBubble refused because of the win and not for lack of shots.
    PassLevel::bWin = true;
    level().iBubbleCount = 11;
    level().CutBubble();
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_EQ(level().RBubbleSum, 0);
    EXPECT_EQ(sound->count("b_remain_10_bubbles"), 0);
    EXPECT_FALSE(level().CheckBubble());
    PassLevel::bWin = false;
    EXPECT_TRUE(level().CheckBubble());
}

TEST_F(ShotsTest, TheDisplayNeverShowsANegativeCount) {
    level().iBubbleCount = 0;
    level().CutBubble();
    EXPECT_EQ(level().iBubbleCount, 0);
    EXPECT_FALSE(level().CheckBubble());
}

TEST_F(ShotsTest, WithoutTheDisplayOnlyTheCountChanges) {
    // Destroyed at once, so CutBubble already finds no display. The sound recorder is still
    // published, so its silence shows that the call goes no further than the count.
    ui->node().engine().destroyImmediate(&ui->node());
    level().iBubbleCount = 11;
    level().CutBubble();
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_EQ(level().RBubbleSum, 0);
    EXPECT_EQ(sound->count("b_remain_10_bubbles"), 0);
}

// ---------------------------------------------------------------- failure assistance

class AssistanceTest : public CoreTest {
protected:
    // Saves the loss count under the level's own key and clears the four booster marks, so that
    // marked() sees only what the next FailedGoGame sets.
    void lose(int id, int losses) {
        level().iNowSelectLevelIndex = id;
        data().SaveUserDate("UserLevelGamelose" + std::to_string(id), losses);
        for (int k = 0; k < 4; ++k) data().SaveUserDate("DB_Skill_SelectNew_" + std::to_string(k), 0);
    }
    std::set<int> marked() {
        std::set<int> out;
        for (int k = 0; k < 4; ++k)
            if (stored("DB_Skill_SelectNew_" + std::to_string(k)) == 1) out.insert(k);
        return out;
    }
};

// The rows sit on both sides of the band edges 50/51, 150/151 and 200/201. Level 150 with 3 losses
// goes from 20 to 25 shots, gets boosters 0 and 1 and one bucket; level 151 with 1 loss gets 3
// shots and nothing else.
TEST_F(AssistanceTest, BandsByLevelAndLosses) {
    struct Case {
        int level;
        int losses;
        int extraShots;
        std::set<int> boosters;
        int extraBuckets;
    };
    const Case cases[] = {
        {1, 0, 0, {}, 0},           {1, -1, 0, {}, 0},
        {1, 1, 5, {1}, 0},          {50, 2, 8, {1, 2}, 0},       {12, 7, 8, {1, 2}, 0},
        {51, 1, 3, {}, 0},          {100, 2, 3, {1}, 0},         {150, 3, 5, {0, 1}, 1},
        {151, 1, 3, {}, 0},         {200, 2, 3, {1}, 0},         {180, 4, 3, {1, 2}, 0},
        {201, 1, 3, {}, 0},         {600, 3, 3, {}, 0},          {10005, 2, 3, {}, 0}, {80003, 9, 3, {}, 0},
    };
    for (const Case& c : cases) {
        lose(c.level, c.losses);
        level().iBubbleCount = 20;
        level().G1 = level().G2 = level().G3 = level().G4 = level().G5 = 0;
        level().FailedGoGame();
        EXPECT_EQ(level().iBubbleCount, 20 + c.extraShots) << c.level << "/" << c.losses;
        EXPECT_EQ(marked(), c.boosters) << c.level << "/" << c.losses;
        // lose() does not reset these flags, so FailedGoGame has to switch off those of the row
        // before: level 12 sets 1 and 2, and level 51 then expects none.
        const bool* flags[4] = {&level().Skill_Select_0_Gamelose, &level().Skill_Select_1_Gamelose,
                                &level().Skill_Select_2_Gamelose, &level().Skill_Select_3_Gamelose};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(*flags[k], c.boosters.count(k) == 1) << c.level << " booster " << k;
        EXPECT_EQ(level().G1 + level().G2 + level().G4 + level().G5, c.extraBuckets) << c.level << "/" << c.losses;
        EXPECT_EQ(level().G3, 0);
    }
}

TEST_F(AssistanceTest, TheExtraBucketIsOneNotYetGranted) {
    std::set<int> given;
    // The pick varies, so it is repeated until both free buckets have surely come up. With 1 and 2
    // already granted, each round must add exactly one of 4 and 5.
    for (int k = 0; k < 200; ++k) {
        lose(120, 3);
        level().G1 = level().G2 = 1;
        level().G4 = level().G5 = 0;
        level().FailedGoGame();
        ASSERT_EQ(level().G4 + level().G5, 1);
        given.insert(level().G4 ? 4 : 5);
    }
    EXPECT_EQ(given, (std::set<int>{4, 5}));

    lose(120, 3);
    // With all four granted there is nothing left to add; the sum stays 4 and the boosters are
    // still given.
    level().G1 = level().G2 = level().G4 = level().G5 = 1;
    level().FailedGoGame();
    EXPECT_EQ(level().G1 + level().G2 + level().G4 + level().G5, 4);
    EXPECT_EQ(marked(), (std::set<int>{0, 1}));
}

TEST_F(AssistanceTest, AppliedAfterTheMinimumOfThreeShots) {
    useOwnResources();
    writeLevel("Level_60", R"({"BallNumber":1,"Star":{"star1":1,"star2":2,"star3":3},"LevelType":{"Type":1,"Number":1},
        "ObjChance":[],"bubble":[],"sub":[]})");
    // Saved before the load, because LoadLevelData applies the assistance itself. The single ball
    // is first raised to 3, then one loss on level 60 adds 3, giving 6; the other order would give
    // 4.
    data().SaveUserDate("UserLevelGamelose60", 1);
    level().iNowSelectLevelIndex = 60;
    ASSERT_TRUE(level().LoadLevelData());
    EXPECT_EQ(level().iBubbleCount, 6);
}

TEST_F(CoreTest, LogsOfBucketsAndBoosters) {
    auto* cloud = publish<coretest::RecordingCloud>(FireBase::Action);
    level().iNowSelectLevelIndex = 30;
    level().LogGangUSE(2);
    level().iNowSelectLevelIndex = 31;
    level().LogGangUSE(4);
    ASSERT_EQ(cloud->logs.size(), 2u);
    EXPECT_EQ(cloud->logs[0], (std::pair<std::string, std::string>{"LOG_GangUSE", "30|0|2"}));
    EXPECT_EQ(cloud->logs[1].second, "31|1|4");

    level().LogSKILL_USE(3, 0);
    level().LogSKILL_USE(3, 0);
    EXPECT_EQ(user().GetTaskCount("SKILL3"), 2);
}

}  // namespace
