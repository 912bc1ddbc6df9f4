// Player progress: won levels and chapters, task counters, gift-pack draws,
// the flower windows and doubling, and the player-tier bookkeeping.
#include <gtest/gtest.h>

#include <set>

#include "core/UserLevelManager.h"
#include "map/ClickBtnFun.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// Stands in for an offer button and counts how often the draw asks it to refresh, without doing a
// real button's work.
struct RecordingOfferButton : ClickBtnFun {
    int refreshes = 0;
    void ResLbUI() override { ++refreshes; }
};

class ProgressTest : public CoreTest {};

// Stars and score are stored as a pair that changes on a better score, while the streak and the
// task counters follow every win in their own way.
TEST_F(ProgressTest, ANewBestScoreKeepsItsStars) {
    user().SetLevelStarAndScore(12, 2, 5000);
    EXPECT_EQ(stored("DB_LevelStar_12"), 2);
    EXPECT_EQ(stored("DB_LevelScore_12"), 5000);
    EXPECT_EQ(user().iNowPassLevelID, 12);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 12);
    EXPECT_TRUE(level().bOpenNewLevel);
    EXPECT_EQ(user().iPassLevelCount, 1);
    EXPECT_EQ(user().GetTaskCount("starCount2"), 1);

    // Three stars on a lower score: neither value changes, the streak ends,
    // the star tasks still count.
    user().SetLevelStarAndScore(12, 3, 4000);
    // 4000 is below the stored 5000, so the three stars are not kept even though they are more
    // than two.
    EXPECT_EQ(stored("DB_LevelStar_12"), 2);
    EXPECT_EQ(stored("DB_LevelScore_12"), 5000);
    EXPECT_EQ(user().iPassLevelCount, 0);
    EXPECT_EQ(user().GetTaskCount("starCount3"), 1);
    EXPECT_EQ(user().GetTaskCount("PassStar3"), 1);
    // Still 1 although the streak fell to 0: this counter keeps the highest value it was given.
    EXPECT_EQ(user().GetTaskCount("PassLevelCount"), 1);

    // A better score later brings its stars.
    user().SetLevelStarAndScore(12, 3, 6000);
    // 6000 beats 5000, so now the pair is replaced and the third star arrives with it.
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
    EXPECT_EQ(user().GetLevelStar(12), 3);
}

TEST_F(ProgressTest, ChapterEndsMoveTheChapterOn) {
    // Won in order from 1, each level is a new highest one. The first chapter ends at level 10, so
    // nine wins must leave the chapter index at 0.
    for (int id = 1; id <= 9; ++id) user().SetLevelStarAndScore(id, 1, 200);
    EXPECT_EQ(user().iNowMapID, 0);
    EXPECT_FALSE(level().bGoNextMap);
    user().SetLevelStarAndScore(10, 1, 200);
    EXPECT_EQ(user().iNowMapID, 1);
    EXPECT_EQ(stored("DB_iNowMapID"), 1);
    EXPECT_TRUE(level().bGoNextMap);
    // The flag is set both in the store and in the loaded data, and the two must agree.
    EXPECT_EQ(stored("DB_FirstLoginGameLoadCloud"), 1);
    EXPECT_EQ(data().iFirstLoginGameLoadCloud, 1);
    // Ten new levels in a row make a streak of ten.
    EXPECT_EQ(user().GetTaskCount("PassLevelCount"), 10);

    // The last level: no new level to open, no chapter after it.
    level().bOpenNewLevel = level().bGoNextMap = false;
    // Puts the player one win before the end, in the last chapter and with 599 as the highest
    // level, instead of playing all the levels.
    user().iNowMapID = 25;
    user().iNowPassLevelID = 599;
    user().SetLevelStarAndScore(600, 3, 9000);
    EXPECT_FALSE(level().bOpenNewLevel);
    EXPECT_FALSE(level().bGoNextMap);
    EXPECT_EQ(user().iNowMapID, 25);
    // The highest level still moves up to 600; it is the opening of a next level and chapter that
    // must not happen.
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 600);
}

TEST_F(ProgressTest, ChallengeLevelsCountOnlyTheirTasks) {
    // An id of this size is a challenge level. It must leave stars, score and highest level alone,
    // or one win would mark the whole normal map as passed.
    user().SetLevelStarAndScore(10004, 3, 8000);
    EXPECT_EQ(stored("DB_LevelStar_10004"), 0);
    EXPECT_EQ(stored("DB_LevelScore_10004"), 0);
    EXPECT_EQ(user().iNowPassLevelID, 0);
    EXPECT_EQ(user().iPassLevelCount, 1);
    EXPECT_EQ(user().GetTaskCount("PassStar3"), 1);
    EXPECT_EQ(user().GetTaskCount("PassLevelCount"), 1);
}

TEST_F(ProgressTest, StarsAboveTheHighestLevelDoNotCount) {
    // Written straight to the store, so the highest level does not move along. Level 8 then reads
    // as 0 stars while the highest is 7, and as 3 once it is 8.
    data().SaveUserDate("DB_LevelStar_8", 3);
    user().iNowPassLevelID = 7;
    EXPECT_EQ(user().GetLevelStar(8), 0);
    user().iNowPassLevelID = 8;
    EXPECT_EQ(user().GetLevelStar(8), 3);
}

TEST_F(ProgressTest, ChapterStarsAndChapters) {
    // Three stars at the first and last level of two chapters show that both ends are counted: 3 +
    // 3 = 6 each. The third chapter has 3 from level 21 and 1 from level 35, so 4.
    for (int id : {1, 10, 11, 20, 21}) data().SaveUserDate("DB_LevelStar_" + std::to_string(id), 3);
    data().SaveUserDate("DB_LevelStar_35", 1);
    EXPECT_EQ(user().GetMapStar(0), 6);
    EXPECT_EQ(user().GetMapStar(1), 6);
    EXPECT_EQ(user().GetMapStar(2), 4);  // levels 21 to 35
    EXPECT_EQ(user().GetMapStar(26), 0);
    // This chapter number starts at 1, where GetMapStar starts at 0. Level 0 gives 0, and a
    // challenge level gives 26, one past the normal chapters.
    EXPECT_EQ(user().GetMapForLevelID(1), 1);
    EXPECT_EQ(user().GetMapForLevelID(36), 4);
    EXPECT_EQ(user().GetMapForLevelID(10004), 26);
    EXPECT_EQ(user().GetMapForLevelID(0), 0);
}

TEST_F(ProgressTest, TaskCountersByDayAndUndated) {
    // PassLevelCount keeps the highest value, so 3 after 5 changes nothing and 6 replaces it.
    // KillBubble below adds up instead: 7 + 3 = 10.
    user().SetPassTask("PassLevelCount", 5);
    user().SetPassTask("PassLevelCount", 3);
    EXPECT_EQ(user().GetTaskCount("PassLevelCount"), 5);
    user().SetPassTask("PassLevelCount", 6);
    EXPECT_EQ(user().GetTaskCount("PassLevelCount"), 6);
    user().SetPassTask("KillBubble", 7);
    user().SetPassTask("KillBubble", 3);
    EXPECT_EQ(user().GetTaskCount("KillBubble"), 10);
    // No network day yet: the day key is "0".
    EXPECT_EQ(store().GetInt("168DB_TaskCountKillBubble0"), 10);
    // The undated counters add up too, 2 + 1 = 3, under keys without a day.
    user().SetPassTask1("Use_gbdj", 2);
    user().SetPassTask1("Use_gbdj", 1);
    EXPECT_EQ(user().GetTaskCount1("Use_gbdj"), 3);
}

TEST_F(ProgressTest, ScoresReachTheCloudRankingOnlyWhenWorthIt) {
    auto* cloud = publish<coretest::RecordingCloud>(FireBase::Action);
    user().SetLevelStarAndScore(3, 0, 90);
    // Exactly 100 is not enough for an upload; the next score, 101, is.
    user().SetLevelStarAndScore(4, 1, 100);
    EXPECT_TRUE(cloud->uploads.empty());
    user().SetLevelStarAndScore(5, 1, 101);
    // Asserted, since the next line reads the first upload.
    ASSERT_EQ(cloud->uploads.size(), 1u);
    EXPECT_EQ(cloud->uploads[0], (std::vector<int>{5, 1, 101}));
}

// The draws are random, so the rules are checked over 300 rounds, the second half of them after a
// first payment.
TEST_F(ProgressTest, GiftPackOffersNeverRepeatOrBreakTheirRules) {
    auto* first = publish<RecordingOfferButton>(ClickBtnFun::_HaohuaObj);
    auto* second = publish<RecordingOfferButton>(ClickBtnFun::_24Obj);
    std::set<int> seen;
    for (int k = 0; k < 300; ++k) {
        // Set before the draw of this round, so from here on no new draw may give offer 9.
        if (k == 150) data().SaveUserDate("First_Pay", 1);
        user().NextLb2();
        const int a = stored("DB_NextLb1");
        const int b = stored("DB_NextLb2");
        ASSERT_GE(b, 2);
        ASSERT_LE(b, 13);
        ASSERT_NE(b, 3);
        ASSERT_NE(a, b);
        // The second offer alone is checked here. The first one may still be a 9 drawn before the
        // payment until NextLb1 replaces it below.
        if (k >= 150) {
            ASSERT_NE(b, 9);
        }
        user().NextLb1();
        ASSERT_NE(stored("DB_NextLb1"), stored("DB_NextLb2"));
        if (k >= 150) {
            ASSERT_NE(stored("DB_NextLb1"), 9);
        }
        seen.insert(stored("DB_NextLb1"));
    }
    EXPECT_TRUE(seen.count(3));  // only the second offer leaves 3 out
    // One refresh per button and round: 300 rounds, 300 refreshes each.
    EXPECT_EQ(first->refreshes, 300);
    EXPECT_EQ(second->refreshes, 300);
}

TEST_F(ProgressTest, GiftPackKindFromTheDrawBands) {
    std::set<int> kinds;
    // 500 draws make it practically certain that every kind turns up, so the set shows that none
    // is missing and none is foreign.
    for (int k = 0; k < 500; ++k) kinds.insert(user().GetLb(20, 50, 99));
    EXPECT_EQ(kinds, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    // A first band of 101 takes in every draw and gives kind 4 each time; the same width in the
    // second band gives kinds 5 to 7.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(user().GetLb(101, 0, 0), 4);
    for (int k = 0; k < 100; ++k) {
        const int kind = user().GetLb(0, 101, 0);
        EXPECT_TRUE(kind >= 5 && kind <= 7) << kind;
    }
}

TEST_F(ProgressTest, FlowerEventWindows) {
    // hua5: 2026-01-01 to 2026-02-01 and 2026-03-01 to 2026-04-01.
    user().iNowPassLevelID = 40;
    // Ten days on lies in the first window, 40 days on in the gap and 60 days on in the second
    // window. The buy id is the start date of the open window, and empty in the gap.
    clock().set(coretest::kNow + 10 * 86400);
    EXPECT_EQ(user().getHuaBuyID(), "20260101");
    // The call has an effect: it answers true once per window, so the same question right after
    // gives false. The second window answers true again.
    EXPECT_TRUE(user().bOpenHuaUI());
    EXPECT_FALSE(user().bOpenHuaUI());
    // The English iOS edition keeps the flower mode closed.
    EXPECT_EQ(user().bOpenHua(), 0);
    clock().set(coretest::kNow + 40 * 86400);
    EXPECT_EQ(user().getHuaBuyID(), "");
    EXPECT_FALSE(user().bOpenHuaUI());
    clock().set(coretest::kNow + 60 * 86400);
    EXPECT_EQ(user().getHuaBuyID(), "20260301");
    EXPECT_TRUE(user().bOpenHuaUI());
}

TEST_F(ProgressTest, FlowerDoublingStartsOrExtends) {
    // hua4 row 4: one hour per reward; the speed of the flower screen last seen.
    HuaGame::ichengzhangLast = 2;
    // The amount is rewards times speed times 6 for each hour, here 1 x 2 x 6 = 12.
    user().AddFeiliaoDouble(1);
    EXPECT_EQ(stored("iFeiliaoDoubleiTime"), now() + 3600);
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeShui"), 12);
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeFei"), 12);
    auto* flower = publish<coretest::RecordingFlower>(HuaGame::action);
    // With a flower screen present its own speed counts instead of the last one seen: 2 x 3 x 6 =
    // 36 is added. The end moves from one hour to three, as the running period is extended.
    flower->ichengzhang = 3;
    user().AddFeiliaoDouble(2);
    EXPECT_EQ(stored("iFeiliaoDoubleiTime"), now() + 3 * 3600);
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeShui"), 12 + 36);
    // The two arguments choose between the two counters, each of which drops from 48 to 47.
    user().CutDouble(0);
    user().CutDouble(1);
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeShui"), 47);
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeFei"), 47);
    EXPECT_TRUE(user().ResFeiliaoDouble());
    // One second past the end. The check then answers false and also clears what was left, which
    // the next lines rely on.
    clock().advance(3 * 3600 + 1);
    EXPECT_FALSE(user().ResFeiliaoDouble());
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeShui"), 0);
    EXPECT_EQ(stored("iFeiliaoDoubleiTime"), 0);
    // After the end a new period replaces what was left.
    user().AddFeiliaoDouble(1);
    // 1 x 3 x 6 = 18 with the screen's speed of 3; the 47 left before are not added.
    EXPECT_EQ(stored("iFeiliaoDoubleiTimeShui"), 18);
}

TEST_F(ProgressTest, KillHuaClearsTheGrowthButNotTheStock) {
    for (const char* key : {"iHuaShuiCount1", "DB_HuaShuiStarTime", "Huajieduan", "DB_NowHuaID", "DB_NowHuangChong",
                            "iinitjiankang", "DB_HuaShuiCount"})
        data().SaveUserDate(key, 5);
    // The stored number is part of the name of the next key, so KillHua has to read it before
    // clearing it, or the second key would stay behind.
    data().SaveUserDate("DB_NowHuaRandID", 12345);
    data().SaveUserDate("DB_NowHuaRandID12345", 1);
    user().KillHua();
    for (const char* key : {"iHuaShuiCount1", "DB_HuaShuiStarTime", "Huajieduan", "DB_NowHuaID", "DB_NowHuangChong",
                            "iinitjiankang", "DB_NowHuaRandID", "DB_NowHuaRandID12345"})
        EXPECT_EQ(stored(key), 0) << key;
    EXPECT_EQ(stored("DB_HuaShuiCount"), 5);
}

TEST_F(ProgressTest, RandomUserIdIsMadeOnceAndKept) {
    // The first call makes the id and stores it under sRandomUserID; the last call must return
    // that one and not draw again.
    const std::string id = user().initUserID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of(UserManager::constant), std::string::npos);
    EXPECT_EQ(data().GetUserDataS("sRandomUserID"), id);
    EXPECT_EQ(user().initUserID(), id);
}

class PersistentProgressTest : public CoreTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which starts the engine on this folder.
        dataDir_ = dir_.path();
        CoreTest::SetUp();
    }
    // Lives for the whole test, so the run after the restart finds the files of the first.
    testsupport::TempDir dir_;
};

TEST_F(PersistentProgressTest, ProgressSurvivesARestart) {
    user().SetLevelStarAndScore(1, 3, 800);
    const std::string id = user().initUserID();
    // Drops what was held in memory. The level has to be loaded again explicitly, and a lost id
    // would show as a newly drawn one.
    restart();
    user().LoadNowPassLevelNumber();
    EXPECT_EQ(user().iNowPassLevelID, 1);
    EXPECT_EQ(user().initUserID(), id);
}

// ---------------------------------------------------------------- player tier

class TierTest : public CoreTest {
protected:
    UserLevelManager& tier() { return UserLevelManager::Instance(); }
};

TEST_F(TierTest, LossesAndWinsOfALevel) {
    // UserLevelManager row 1: S 3, Z 1.5, SL 5.
    level().iNowSelectLevelIndex = 14;
    // The score starts at 100, and the raise is 1.5 x (losses - 3) x 5, so the first losses leave
    // it alone.
    tier().Gamelose();
    EXPECT_EQ(stored("UserLevelGamelose14"), 1);
    EXPECT_EQ(tier().GetUserLevelScore(), 100);
    tier().Gamelose();
    tier().Gamelose();  // the third loss: a raise of 0
    EXPECT_EQ(tier().GetUserLevelScore(), 100);
    // The fourth loss gives 7.5, which is cut to 7: 100 + 7 = 107.
    tier().Gamelose();  // 1.5 x 1 x 5
    EXPECT_EQ(tier().GetUserLevelScore(), 107);
    // A win clears the level's loss counter and takes 5 off the score: 107 - 5 = 102.
    tier().GameWin();
    EXPECT_EQ(stored("UserLevelGamelose14"), 0);
    EXPECT_EQ(tier().GetUserLevelScore(), 102);
    EXPECT_EQ(tier().GetUserLevel(), 1);
}

TEST_F(TierTest, ScoreNeverGoesBelowZero) {
    // A win takes 5, and 3 - 5 would be -2, so the score has to stop at 0.
    data().SaveUserDate("UserLevelScore", 3);
    tier().GameWin();
    EXPECT_EQ(tier().GetUserLevelScore(), 0);
}

TEST_F(TierTest, LoginDaysAndUsage) {
    tier().LoginGame();
    EXPECT_EQ(tier().day, 0);
    EXPECT_EQ(stored("LoginGameTime"), now());
    // Two days and five seconds count as 2, since whole days are counted.
    clock().advance(2 * 86400 + 5);
    tier().LoginGame();
    EXPECT_EQ(tier().day, 2);
    tier().UseAdded();
    tier().UseAdded();
    EXPECT_EQ(tier().GetAdded(), 2);
    EXPECT_EQ(tier().CheckPay(), 0);
    // With this payment mark stored the result changes from 0 to -5.
    data().SaveUserDate("CheckPay49", 1);
    EXPECT_EQ(tier().CheckPay(), -5);
}

}  // namespace
