// The start-up routine on a fresh and a returning store, the data repair, the
// readiness poll's limit, the foreground minutes, the native messages and the log capture.
#include <memory>

#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/SceneManager.h"
#include "core/TestScript.h"
#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "presentation/BaseUIAnimation.h"
#include "core/platform/GamePush.h"
#include "tests/support/GameFixture.h"

namespace {

// 2026-01-01 00:00:00 UTC; the device zone is UTC here.
constexpr double kNow = 1767225600.0;

class StartupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which opens the store in this directory; the
        // returning-player tests need it to survive a restart.
        dataDir_ = dir.path();
        EngineTest::SetUp();
        prepare();
    }
    // Needed before every start: the statics keep their values from the last run, and after a
    // restart the clock and zone have to be set again.
    void prepare() {
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        clock().set(kNow);
    }
    void start(double seconds = 1.0) {
        InstallGame(eng());
        eng().runFor(seconds);
    }
    // Does not start the game, so a test can still move the clock or change stored values before
    // calling start().
    void restartGame() {
        restart();
        prepare();
    }
    DataManager& data() { return DataManager::Instance(); }
    int I(const std::string& key) { return data().GetUserDataI(key); }
    std::string S(const std::string& key) { return data().GetUserDataS(key); }

    testsupport::TempDir dir;
};

TEST_F(StartupTest, FreshStoreReachesStartFlagWithTheFirstRunValues) {
    start();
    ASSERT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(I("DB_LoveCount"), 5);
    EXPECT_EQ(I("DB_NewUser50"), 1);
    // Stored as whole seconds in an int; 1767225600 still fits in 32 bits.
    EXPECT_EQ(I("DB_InitFistLoginGameDay"), static_cast<int>(kNow));
    EXPECT_EQ(I("DB_InitFistLoginGameDayOppoAd"), static_cast<int>(kNow));
    EXPECT_EQ(S("DB_InitFistLoginGameDayT"), "20260101");
    EXPECT_EQ(S("DB_FistLoginSignRewardDay"), "2026-01-01");
    EXPECT_EQ(I("DB_Sign7"), 1);
    for (int id = 0; id <= 6; ++id) EXPECT_EQ(I("DB_SkillOpen_" + std::to_string(id)), 1) << id;
    const std::string device = S("DB_MACCODE");
    // The generated device id is 32 characters long, and the stored copy and the one in memory
    // must agree.
    EXPECT_EQ(device.size(), 32u);
    EXPECT_EQ(data().MACCODE, device);
    EXPECT_EQ(SceneManager::Instance().GetSceneName(EnumSceneType::MapScene), "MapScene");
}

TEST_F(StartupTest, SecondStartLeavesTheOnceOnlyValuesAlone) {
    start();
    const std::string device = S("DB_MACCODE");
    // Two differs from the first-run value of 5, so a start that filled in the lives again would
    // be noticed. The clock moved on by an hour does the same for the first-start stamp.
    data().SaveUserDate("DB_LoveCount", 2);
    restartGame();
    clock().set(kNow + 3600);
    start();
    ASSERT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(S("DB_MACCODE"), device);
    EXPECT_EQ(I("DB_LoveCount"), 2);
    EXPECT_EQ(I("DB_InitFistLoginGameDay"), static_cast<int>(kNow));
    EXPECT_EQ(I("DB_NewUser50"), 1);
}

TEST_F(StartupTest, NegativeDiamondsAndMissingStarsAreRepaired) {
    // Written before start(), because the repair runs during start-up. With level 4 as the passed
    // level, 1 and 3 have no stars and receive 3 stars and a score of 88888, while level 4 itself
    // is left alone.
    data().SaveUserDate("DB_GOLD", -3);
    data().SaveUserDate("DB_iNowPassLevelID", 4);
    data().SaveUserDate("DB_LevelStar_2", 1);
    start();
    EXPECT_EQ(I("DB_GOLD"), 0);
    EXPECT_EQ(I("DB_LevelStar_1"), 3);
    EXPECT_EQ(I("DB_LevelScore_1"), 88888);
    EXPECT_EQ(I("DB_LevelStar_2"), 1);  // a record of its own stays
    // The repair goes by the stars: level 2 has one, so its missing score is not filled in.
    EXPECT_EQ(I("DB_LevelScore_2"), 0);
    EXPECT_EQ(I("DB_LevelStar_3"), 3);
    EXPECT_EQ(I("DB_LevelStar_4"), 0);
}

TEST_F(StartupTest, NewTaskStateFollowsTheDaysSinceTheFirstStart) {
    start();
    // Eleven days give state 1 and nine give 0; the result for exactly ten is not fixed here.
    for (const auto& [days, state] : {std::pair{11, 1}, std::pair{9, 0}}) {
        data().SaveUserDate("DB_InitFistLoginGameDay", static_cast<int>(kNow) - days * 86400);
        InitGame::Action->InitData();
        EXPECT_EQ(I("DB_NewTask1UIObjState"), state) << days;
    }
}

TEST_F(StartupTest, ReadinessPollGivesUpNamingTheSilentService) {
    InstallGame(eng());
    eng().runFrames(1);
    // Without its node the push service can never report ready. The start must still be waiting
    // after 5 seconds and have gone on without it after 11, so the limit lies in between.
    eng().destroy(&GamePush::action->node());
    engine::LogRecorder log;
    eng().runFor(5.0);
    EXPECT_FALSE(InitGame::bStartFlag);
    eng().runFor(6.0);
    EXPECT_TRUE(InitGame::bStartFlag);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "GamePush"));
}

TEST_F(StartupTest, ForegroundMinutesAddEachSpanOnce) {
    start();
    InitGame& game = *InitGame::Action;
    const std::string total = Keys::PerMonthDay("DB_zaixian_", 1, 1);
    // The span runs from 10:20 to 11:05, which is 45 minutes. Added to the 15 stored in between it
    // makes 60.
    clock().set(kNow + 10 * 3600 + 20 * 60);
    game.onApplicationPause(false);
    TestScript::Instance().SetInt(total, 15);
    clock().set(kNow + 11 * 3600 + 5 * 60);
    game.onApplicationPause(true);
    EXPECT_EQ(TestScript::Instance().GetInt(total), 60);
    // The pause has already closed the span, so quitting right after it must not add the same 45
    // minutes again.
    game.onApplicationQuit();
    EXPECT_EQ(TestScript::Instance().GetInt(total), 60);
    EXPECT_EQ(I("DB_CFTC"), 0);
}

TEST_F(StartupTest, LevelBubbleMessageStoresOnlySaneItems) {
    start();
    engine::LogRecorder log;
    // Items are "level,count" separated by '|'. The lone 7, level 601, the count 1000, the level x
    // and the count 0 are dropped, while the good items around them are still stored.
    InitGame::Action->SetLevelBubble("12,30|7|3,5|601,5|4,1000|x,9|5,0|8,40");
    EXPECT_EQ(I("DB_Level12"), 30);
    EXPECT_EQ(I("DB_Level3"), 5);
    EXPECT_EQ(I("DB_Level8"), 40);
    EXPECT_EQ(I("DB_Level601"), 0);
    EXPECT_EQ(I("DB_Level4"), 0);
    EXPECT_EQ(I("DB_Level5"), 0);
    EXPECT_EQ(I("DB_Level7"), 0);
    EXPECT_TRUE(log.contains("601,5"));
}

TEST_F(StartupTest, OppoAdStateIgnoresARepeatAndBadPercentages) {
    start();
    InitGame& game = *InitGame::Action;
    game.SetOppoAdState("100");
    EXPECT_EQ(I("DB_boppoAdOldNumb"), 100);
    EXPECT_EQ(I("DB_boppoAd"), 1);
    // The whole text has to be a number from 0 to 100, so "5x" is refused rather than read as 5.
    for (const char* bad : {"101", "-1", "abc", "5x", ""}) {
        game.SetOppoAdState(bad);
        EXPECT_EQ(I("DB_boppoAdOldNumb"), 100) << bad;
    }
    // Cleared by hand so that a repeat which was acted on would show as 1.
    data().SaveUserDate("DB_boppoAd", 0);
    game.SetOppoAdState("100");
    EXPECT_EQ(I("DB_boppoAd"), 0);  // the same percentage again changes nothing
}

TEST_F(StartupTest, LogCaptureKeepsABoundedBufferAndHandsEachErrorToTheCrashReporter) {
    start();
    InitGame& game = *InitGame::Action;
    engine::RecordingStandIn& crash = engine::PhoneStandIns::of(eng()).crashReporter();
    // Far more entries than the buffer holds, so its size must equal the limit exactly, with the
    // oldest entries dropped.
    for (int i = 0; i < 500; ++i) engine::Log::warning("w", i);
    EXPECT_EQ(game.message().size(), InitGame::kLogKeep);
    crash.clear();
    engine::Log::error("broken table");
    // The crash reporter's own log receives the error with the entries before it, once.
    const auto logged = crash.calls("log");
    ASSERT_EQ(logged.size(), 1u);
    ASSERT_EQ(logged[0].args.size(), 1u);
    const std::string& report = logged[0].args[0];
    EXPECT_NE(report.find("      receive an Error log,condition=broken table,stackTrace="), std::string::npos);
    EXPECT_NE(report.find("receive an Warning log,condition=w499"), std::string::npos);
    // The report holds w461 to w499, 39 warnings, and the error as the fortieth entry. The comma
    // after the number makes the match exact.
    EXPECT_NE(report.find("receive an Warning log,condition=w461,"), std::string::npos);
    EXPECT_EQ(report.find("condition=w460,"), std::string::npos) << "the context is bounded";
    EXPECT_EQ(report.find("condition=w0,"), std::string::npos);
    // Warnings alone are not handed on.
    engine::Log::warning("only a warning");
    EXPECT_EQ(crash.calls("log").size(), 1u);
}

}  // namespace
