// The elves, the win sweep's fireworks and a magic ball drawn headless. The
// pictures are written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "board/BubbleObj.h"
#include "board/rules/LevelLayers.h"
#include "core/LevelManager.h"
#include "engine/render/RenderSystem.h"
#include "level/PassLevel.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class WinScreenshotTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
    }
    void TearDown() override {
        PassLevel::bWin = false;
        GameSceneTest::TearDown();
    }
    // Small elves at (0, 1) and (0, 9), a big elf on (2, 5), plain bubbles around,
    // a magic ball of bucket 1 under (1, 1).
    static LevelLayers elves() {
        LevelLayers level;
        level.gemSpawnChance = {{"A", 1}, {"B", 1}, {"C", 1}};
        const char* colours[] = {"A", "B", "C"};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 11 - r % 2; ++c)
                if (!(r >= 1 && r <= 3 && c >= 4 && c <= 6)) level.LTbubble.push_back({colours[(r + c) % 3], r, c, 0, 0});
        level.LTbubble[1].key = "AJ";
        level.LTbubble[9].key = "BJ";
        level.LTbubble.insert(level.LTbubble.end(), {{"JA", 2, 5, 0, 0}, {"JA", 2, 4, 0, 1}, {"JA", 2, 6, 0, 2},
                                                     {"JA", 1, 5, 0, 3}, {"JA", 3, 5, 0, 4}, {"JA", 1, 4, 0, 5},
                                                     {"JA", 3, 4, 0, 6}});
        level.LTDown = {{"MF1", 1, 1, 0, 0}};
        return level;
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(WinScreenshotTest, ElvesAMagicBallAndTheFireworks) {
    ASSERT_TRUE(spawner().SetUp(elves(), 0));
    step();
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    eng().runFor(0.3, kFrame);
    ASSERT_TRUE(shoot(*render, "win_1_elves.png").has_value());

    ASSERT_TRUE(spawner().RemoveBubble({1, 1}));
    eng().runFor(1.5, kFrame);  // the ball is on its way to its bucket
    ASSERT_TRUE(shoot(*render, "win_2_magic_ball.png").has_value());

    LevelManager& level = LevelManager::Instance();
    level.iLevelCount = 1;
    level.iBubbleCount = 6;
    level.ijiesuanScore = 1000;
    PassLevel::bWin = false;
    PassLevel::action->InitMubiao();
    ASSERT_TRUE(spawner().RemoveBubble({2, 5}));  // the big elf: the goal is met
    ASSERT_TRUE(eng().runUntil([] { return PassLevel::action->bFlyOverDone; }, 5.0, kFrame));  // it has arrived
    eng().runFor(0.25, kFrame);
    ASSERT_TRUE(shoot(*render, "win_3_sweep.png").has_value());
    eng().runFor(0.45, kFrame);
    ASSERT_TRUE(shoot(*render, "win_4_fireworks.png").has_value());
    eng().runFor(0.3, kFrame);
    ASSERT_TRUE(shoot(*render, "win_5_fireworks.png").has_value());
    EXPECT_TRUE(PassLevel::bWin);
}

}  // namespace
}  // namespace boardtest
