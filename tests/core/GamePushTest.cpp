// Going to the background and back: the stored time, the notification clean-up,
// the rewarded-advert flag cleared 2 s after every resume, and the lives reminder.
#include "core/DataManager.h"
#include "core/Util.h"
#include "services/GamePush.h"
#include "tests/support/GameFixture.h"

namespace {

// Drives GamePush through pause, resume and the clean-up of notifications with the clock fixed at
// one moment. Publishing takes a frame after the component is added, so create() runs one. The id
// counter is static and is put back to 1 before each test, while stored times and lives go through
// DataManager.
constexpr double kNow = 1767225600.0;

class GamePushTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().set(kNow);
        GamePush::iPushIDCount = 1;
    }
    GamePush* create() {
        GamePush* push = eng().createNode("GamePush")->addComponent<GamePush>();
        eng().runFrames(1);
        return push;
    }
};

TEST_F(GamePushTest, ClearBeforePublishingDoesNothing) {
    // No component exists yet, so the counter must keep its 4 instead of going back to 1.
    GamePush::iPushIDCount = 4;
    GamePush::ClearAndoridPush();
    EXPECT_EQ(GamePush::iPushIDCount, 4);
}

TEST_F(GamePushTest, ClearCancelsEveryIdInUseAndStartsAgainAtOne) {
    GamePush* push = create();
    EXPECT_TRUE(push->InitOver);
    GamePush::ClearAndoridPush();
    EXPECT_EQ(push->cancelled, std::vector<int>{1});
    GamePush::iPushIDCount = 3;
    GamePush::ClearAndoridPush();
    // With the counter at 3, ids 1 to 3 are cancelled; the 1 from the earlier clear is not listed
    // twice.
    EXPECT_EQ(push->cancelled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GamePush::iPushIDCount, 1);
}

TEST_F(GamePushTest, PauseStoresTheTimeAndResumeClearsTheAdvertFlagTwoSecondsLater) {
    GamePush* push = create();
    push->onApplicationPause(true);
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_showBannerVkTimeHouTai"), static_cast<int>(kNow));
    DataManager::Instance().isrewardad = true;
    push->onApplicationPause(false);
    eng().runFor(1.9);
    EXPECT_TRUE(DataManager::Instance().isrewardad);
    // 1.9 s plus 0.2 s makes 2.1 s after the resume.
    eng().runFor(0.2);
    EXPECT_FALSE(DataManager::Instance().isrewardad);
}

TEST_F(GamePushTest, LivesReminderOnlyWhenLivesAreMissing) {
    GamePush* push = create();
    DataManager::Instance().SaveUserDate("DB_LoveCount", 5);
    push->PushPowerTip();
    EXPECT_FALSE(push->bPowerPush);
    DataManager::Instance().SaveUserDate("DB_LoveCount", 3);
    push->PushPowerTip();
    EXPECT_TRUE(push->bPowerPush);
}

}  // namespace
