// The bookkeeping of a won level, in its order: the failure count cleared
// before the win is logged, the life given back and the day's task counted
// before the level controller saves its tasks, the level's stars and score
// recorded last.
#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/UserManager.h"
#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;
using coretest::RecordingCloud;

// What the level controller finds when it saves its tasks.
struct SnapshotPassLevel : PassLevel {
    // Copies of the values at the moment of the call, since WInData goes on changing them before
    // the test looks.
    struct Seen {
        int failures, lives, passTasks, passedLevel;
        std::size_t cloudLogs;
    };
    // One entry for each save, so its size also tells how often WInData saved the tasks.
    std::vector<Seen> seen;
    void SaveUserTask() override {
        const LevelManager& level = LevelManager::Instance();
        UserManager& user = UserManager::Instance();
        // Gives null when the slot is empty or holds another kind of receiver; the log count is
        // then taken as 0.
        const auto* cloud = dynamic_cast<const RecordingCloud*>(FireBase::Action.get());
        // Filled by position: a field added to Seen needs its value at the same place here.
        seen.push_back({level.iFailureAll, DataManager::Instance().GetUserDataI("DB_LoveCount"), user.GetTaskCount("PassLevel"),
                        user.iNowPassLevelID, cloud ? cloud->logs.size() : 0});
    }
};

class WInDataTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        game = eng().createNode("InitGame")->addComponent<InitGame>();
        cloud = publish<RecordingCloud>(FireBase::Action);
        pass = publish<SnapshotPassLevel>(PassLevel::action);
        // The starting values differ from the expected ones, so each step shows: 4 failures must
        // drop to 0 and 3 lives must rise to 4.
        level().iNowSelectLevelIndex = 12;
        level().iNowStar = 3;
        level().iNowScore = 4500;
        level().iFailureAll = 4;
        data().SaveUserDate("DB_LoveCount", 3);
    }
    InitGame* game = nullptr;
    RecordingCloud* cloud = nullptr;
    SnapshotPassLevel* pass = nullptr;
};

TEST_F(WInDataTest, AWonLevelIsBookedInOrder) {
    engine::LogRecorder log;
    game->WInData();
    EXPECT_TRUE(log.contains("levelstate,win|thislevelid,12|losecount,0")) << "the failures are cleared before the win log";
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(pass->seen.size(), 1u);
    const auto& s = pass->seen.front();
    EXPECT_EQ(s.failures, 0);
    EXPECT_EQ(s.lives, 4) << "the life comes back before the tasks are saved";
    EXPECT_EQ(s.passTasks, 1);
    EXPECT_EQ(s.passedLevel, 0) << "the level is recorded as passed only after the tasks";
    // The win has already gone to the cloud when the tasks are saved.
    EXPECT_EQ(s.cloudLogs, 1u);
    // The text is the level and the failure count. Comparing the whole list also rules out a
    // second cloud entry.
    EXPECT_EQ(cloud->logs, (std::vector<std::pair<std::string, std::string>>{{"LOG_LevelWin", "12|0"}}));
    // The snapshot still saw 0, so this was written after the save.
    EXPECT_EQ(user().iNowPassLevelID, 12);
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
    EXPECT_EQ(stored("DB_LevelScore_12"), 4500);
}

TEST_F(WInDataTest, ALifeComesBackOnlyWithoutUnlimitedLives) {
    struct Case {
        const char* name;
        float unlimitedHours;
        int lives;
    };
    for (const Case c : {Case{"no unlimited lives", 0, 4}, Case{"unlimited lives running", 1.5f, 3}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one store. Without this reset the second would start from the 4 lives
        // the first one left.
        data().SaveUserDate("DB_LoveCount", 3);
        data().SaveUserDate("DB_LoveInfinite", 0);
        // Zero hours leave no unlimited time running, so a life is returned; with 1.5 hours the
        // count stays at 3.
        user().AddLoveInfinite(c.unlimitedHours);
        game->WInData();
        EXPECT_EQ(stored("DB_LoveCount"), c.lives);
    }
}

TEST_F(WInDataTest, WithoutTheCloudReceiverOrTheLevelControllerTheWinIsStillRecorded) {
    // Emptied after SetUp filled them. The steps behind the missing receivers must still run: the
    // life goes from 3 to 4 and level 12 is recorded.
    FireBase::Action = nullptr;
    PassLevel::action = nullptr;
    game->WInData();
    EXPECT_EQ(user().iNowPassLevelID, 12);
    EXPECT_EQ(stored("DB_LoveCount"), 4);
}

}  // namespace
