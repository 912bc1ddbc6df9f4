// A level mid-play and its win, drawn headless: the top bar with the goal
// counter, the score and a part-filled star bar, a floating score, the combo
// banner and glow; then the sweep's fireworks. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

using LevelDisplayScreenshotTest = leveltest::LevelSceneTest;

constexpr const char* kElvesBoard = R"(
palette: A=1 B=1 C=1
AJ  A  B  C  A  B  C  A  B  C  A
 A  B  C  A  B  C  A  B  C  A
 B  C  A  B  AJ  C  A  B  C  A  B
)";

TEST_F(LevelDisplayScreenshotTest, ALevelMidPlayAndItsFireworks) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
    play(33);
    LevelManager& level = LevelManager::Instance();
    layOut(kElvesBoard);
    level.iLevelCount = 2;
    flow().InitMubiao();
    GameUI* ui = GameUI::action.get();
    ASSERT_NE(ui, nullptr);

    // Mid-play: a score between the first and second star, a floating score and a combo.
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    ui->InitStarData();
    ui->AddScore(1400);
    engine::Node* bubble = spawner().BallParent->child(3);
    ui->ShowScore(320, bubble, false, true, 0.1f, false);
    ui->BubbleCombo(6);
    runFor(0.5);
    ASSERT_TRUE(ui->_fx_combleObj);
    ASSERT_TRUE(shoot(*render, "level_mid_play.png").has_value());
    runFor(1.2);  // the first star has landed

    // The goal: both elves fly to the goal icon; the sweep and the fireworks follow.
    level.iBubbleCount = 6;
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    ASSERT_TRUE(spawner().RemoveBubble({2, 4}));
    runFor(0.5);
    ASSERT_TRUE(shoot(*render, "elves_flying.png").has_value());
    ASSERT_TRUE(runUntil([this] { return flow().bFlyOverDone; }, 5.0));
    runFor(0.6);
    ASSERT_TRUE(shoot(*render, "fireworks_1.png").has_value());
    runFor(0.4);
    ASSERT_TRUE(shoot(*render, "fireworks_2.png").has_value());
    EXPECT_TRUE(PassLevel::bWin);
}

}  // namespace
