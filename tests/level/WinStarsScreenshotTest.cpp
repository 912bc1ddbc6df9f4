// A won level played out to its win screen, drawn headless: the stars shown,
// paid and stored are the final score's against the level's marks. The
// picture is written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "core/InitGame.h"
#include "engine/render/RenderSystem.h"
#include "level/WinPanmove.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class WinStarsScreenshotTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
        // The start-up object the win is recorded on, as the first scene makes it.
        auto* game = eng().createNode("InitGame")->addComponent<InitGame>();
        game->setEnabled(false);  // its start-up is not under test
        InitGame::Action = game;
        game->gameSceneType = GameSceneType::normal;
    }
    void TearDown() override {
        PassLevel::bWin = false;
        LevelPlayTest::TearDown();
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(WinStarsScreenshotTest, TheSweepsScoreEarnsTheStarsTheScreenShowsPaysAndStores) {
    setGold(0);
    data().SaveUserDate("DB_GB", 0);
    playLevel();
    // The goal is met with most shots left: the sweep turns them into score.
    PassLevel::bWin = true;
    PassLevel::action->FlyOver();
    ASSERT_TRUE(eng().runUntil([] { return WinPanmove::action && WinPanmove::action->movePanelCalls > 0; }, 120.0,
                               kFrame));
    run(3.0);  // the stars have landed and the count-up has ended
    const int score = level().iNowScore;
    const int stars = score >= level().star3 ? 3 : score > level().star2 ? 2 : score > level().star1 ? 1 : 0;
    WinPanmove& screen = *WinPanmove::action.get();
    EXPECT_EQ(level().iNowStar, stars) << "score " << score;
    const int id = level().iNowSelectLevelIndex;
    EXPECT_EQ(data().GetUserDataI("DB_LevelStar_" + std::to_string(id)), stars);
    EXPECT_EQ(data().GetUserDataI("DB_LevelScore_" + std::to_string(id)), score);
    EXPECT_EQ(data().GetUserDataI("DB_GB"), WinPanmove::CoinsForStars(stars));
    const engine::Weak<engine::Node>* shown[] = {&screen.Start1, &screen.Start2, &screen.Start3};
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*shown[i])->activeSelf(), i < stars) << "star " << i + 1;
    ASSERT_TRUE(shoot(*render, "win_stars_follow_score.png").has_value());
}

}  // namespace
}  // namespace leveltest
